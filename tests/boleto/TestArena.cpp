// The slips' arena: pieces that never overlap, come back to their pool in any order, and
// blocks that go back to the system once empty.
#include "boleto/ArenaTitulos.h"
#include "boleto/Cobranca.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace korvo;

namespace {

constexpr std::size_t kBloco = std::size_t(2) << 20;

struct TPeca {
    unsigned char* p;
    std::size_t tamanho;
    unsigned char marca;
};

TPeca Nova(std::size_t tamanho, unsigned char marca) {
    auto* p = static_cast<unsigned char*>(arena::Aloca(tamanho));
    std::memset(p, marca, tamanho);
    return {p, tamanho, marca};
}

// Every byte of every live piece still holds its own mark: no two pieces overlap.
void ConfereMarcas(const std::vector<TPeca>& pecas) {
    for (const TPeca& x : pecas) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(x.p) % 16, 0u);
        for (std::size_t i = 0; i < x.tamanho; ++i)
            ASSERT_EQ(x.p[i], x.marca) << "piece of " << x.tamanho << " bytes, byte " << i;
    }
}

TEST(ArenaTitulos, PiecesOfMixedSizesNeverOverlapAndAllComeBack) {
    const arena::TUsoArena inicio = arena::Uso();
    std::vector<TPeca> pecas;
    // Sizes of no slip class, several blocks' worth of the first, and a large object.
    const std::size_t tamanhos[] = {200, 40, 1000, 200, 100 * 1024};
    for (int i = 0; i < 30000; ++i) {
        const std::size_t t = tamanhos[i % 5] == 100 * 1024 && i % 1000 != 4 ? 200 : tamanhos[i % 5];
        pecas.push_back(Nova(t, static_cast<unsigned char>(i * 7 + 1)));
    }
    ConfereMarcas(pecas);
    EXPECT_GE(arena::Uso().Reservados - inicio.Reservados, 3 * kBloco);

    // Free every third piece, make as many again: freed places are taken again.
    std::vector<TPeca> vivas;
    for (std::size_t i = 0; i < pecas.size(); ++i) {
        if (i % 3 == 0) arena::Libera(pecas[i].p);
        else vivas.push_back(pecas[i]);
    }
    const std::size_t reservadosAntes = arena::Uso().Reservados;
    for (int i = 0; i < 10000; ++i) vivas.push_back(Nova(tamanhos[i % 4], static_cast<unsigned char>(i * 3 + 2)));
    ConfereMarcas(vivas);
    EXPECT_LE(arena::Uso().Reservados, reservadosAntes + kBloco);

    // Freed in another order than made: everything is given back, and only one empty block
    // a size is kept.
    for (std::size_t i = vivas.size(); i-- > 0;)
        if (i % 2 == 0) arena::Libera(vivas[i].p);
    for (std::size_t i = 0; i < vivas.size(); ++i)
        if (i % 2 == 1) arena::Libera(vivas[i].p);
    const arena::TUsoArena fim = arena::Uso();
    EXPECT_EQ(fim.EmUso, inicio.EmUso);
    EXPECT_LE(fim.Reservados, inicio.Reservados + 3 * kBloco); // at most one kept block per size
    arena::Libera(nullptr);
}

#ifndef KORVO_ARENA_DESLIGADA
TEST(ArenaTitulos, SlipsAndTheirPartsAreMadeThere) {
    const std::size_t inicio = arena::Uso().EmUso;
    auto t = std::make_unique<TTitulo>();
    const std::size_t soTitulo = arena::Uso().EmUso - inicio;
    EXPECT_GE(soTitulo, sizeof(TTitulo));
    t->Cedente().ContaBancaria().SetNumeroConta(QStringLiteral("123"));
    t->Sacado().Endereco().SetCidade(QStringLiteral("CHAPECO"));
    EXPECT_GE(arena::Uso().EmUso - inicio, soTitulo + sizeof(TContaBancaria) + sizeof(TEndereco));
    std::unique_ptr<TPessoa> avalista = std::make_unique<TCedente>();
    avalista.reset(); // a derived object freed through its base goes back too
    t.reset();
    EXPECT_EQ(arena::Uso().EmUso, inicio);
}
#endif

} // namespace
