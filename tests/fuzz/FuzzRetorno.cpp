// libFuzzer target: the bytes of a return file read through the collection, as
// TCobranca::LerRetorno reads a file (the encoding by its signature, the layout and the
// bank by its first line, the bank's reader), in blocks of a size the input chooses.
//
// Every input must either be read or raise korvo::Exception. A read that raises, or
// answers false, leaves the collection as it was; a read leaves the layout of the
// first line and the slips of the file. Anything else stops the run.
//
// One binary per reader (FUZZ_LEITOR): inputs whose first line goes to another reader
// are not kept in the corpus, so that each run stays on its reader.
#include "boleto/ArquivoCNAB.h"
#include "boleto/BancoRegistry.h"
#include "boleto/Cobranca.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace korvo;

namespace {

enum TLeitor { CNAB400Itau = 1, CNAB400Caixa = 2, CNAB240Caixa = 3 };

[[noreturn]] void Falha(const char* oQue) {
    std::fprintf(stderr, "fuzz: %s\n", oQue);
    std::abort();
}

// The reader that the first line of the file goes to, or 0.
int LeitorDaPrimeiraLinha(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TFonteArquivoTexto fonte(buffer, QStringLiteral("fuzz.ret"));
    const QString* primeira = nullptr;
    try {
        primeira = fonte.Espiar();
    } catch (const Exception&) {
        return 0;
    }
    if (!primeira) return 0;
    if (primeira->size() == 400) {
        const QString banco = primeira->mid(76, 3);
        if (banco == u"341" || banco == u"653") return CNAB400Itau;
        if (banco == u"104") return CNAB400Caixa;
    }
    if (primeira->size() == 240 && primeira->startsWith(u"104")) return CNAB240Caixa;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterBankClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const int leitor = LeitorDaPrimeiraLinha(bytes);

    TCobranca c;
    c.SetNomeArquivo(QStringLiteral("fuzz.ret"));
    TTitulo antigo;
    antigo.SetNossoNumero(QStringLiteral("ANTIGO"));
    c.Titulos().Add(antigo);
    c.SetLayoutArquivo(laOutro);
    c.SetTipoMovimento(tmRemessa);
    c.SetDataArquivo(12345);
    c.SetNumeroArquivo(-7);
    auto nadaMudou = [&] {
        return c.Titulos().Count() == 1 && c.Titulos().Items(0).NossoNumero() == u"ANTIGO" &&
               c.LayoutArquivo() == laOutro && c.TipoMovimento() == tmRemessa && c.DataArquivo() == 12345 &&
               c.NumeroArquivo() == -7;
    };

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TFonteArquivoTexto fonte(buffer, c.NomeArquivo(), 1 + qsizetype(tamanho % 251));
    try {
        if (LerRetornoCobranca(c, fonte)) {
            if (c.TipoMovimento() != tmRetorno) Falha("a return read is no return");
            const TLayoutArquivo esperado = leitor == CNAB240Caixa ? laCNAB240 : laCNAB400;
            if (leitor == 0 || c.LayoutArquivo() != esperado) Falha("a return read with another layout than its first line's");
            for (int i = 0; i < c.Titulos().Count(); ++i)
                if (c.Titulos().Items(i).NossoNumero() == u"ANTIGO") Falha("a return read kept an old slip");
        } else if (!(c.Titulos().Count() == 1 && c.Titulos().Items(0).NossoNumero() == u"ANTIGO")) {
            Falha("a return that was not read changed the slips");
        }
    } catch (const Exception&) {
        if (!nadaMudou()) Falha("a failed return changed the collection");
    }
    return leitor == FUZZ_LEITOR ? 0 : -1;
}
