// Barcode and typeable line of 100,000 slips spread over the 28 banks.
#include "BoletoTeste.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace korvo;

namespace {

constexpr int QuantidadeTitulos = 100000;

// The slips are made once, before the timed loop starts, so filling their fields does not count in
// the result.
std::vector<std::unique_ptr<TTitulo>> CriarTitulos() {
    RegisterBankClasses();
    std::vector<std::unique_ptr<TTitulo>> titulos;
    titulos.reserve(QuantidadeTitulos);
    for (int i = 0; i < QuantidadeTitulos; ++i) {
        auto t = std::make_unique<TTitulo>();
        // i % 28 deals the banks out in turn: slip 30 gets index 2, code 001. As 100,000 = 28 ×
        // 3571 + 12, the first 12 banks get one slip more.
        boletoteste::PreencherPadrao(*t, QString::fromUtf16(boletoteste::CodigosBancos[i % 28]));
        t->SetNossoNumero(QString::number(10000000 + i));
        // The last slip is worth 100 + 99,999 × 37 = 3,700,063 cents, well within an int.
        t->SetValorDocumento(Currency::FromCents(100 + i * 37));
        t->SetDataVencimento(boletoteste::Data(2025, 1, 1) + i % 700);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

void BM_CodigoBarraELinha(benchmark::State& state) {
    const auto titulos = CriarTitulos();
    for (auto _ : state) {
        for (const auto& t : titulos) {
            const TCobCodBar barras = t->CodigoBarra();
            QString linha = barras.LinhaDigitavel();
            // Counts as a use of the line, so the compiler cannot drop the work behind it.
            benchmark::DoNotOptimize(linha);
        }
    }
    // Time per slip.
    state.counters["por_titulo"] = benchmark::Counter(
        QuantidadeTitulos, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CodigoBarraELinha)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
