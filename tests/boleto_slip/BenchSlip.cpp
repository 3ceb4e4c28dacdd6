// 1,000 slip PDFs through GerarPDF, one file each, into a folder of its own; reports
// slips per second and the mean file size.
//   bench_boleto_slip [--benchmark_...]
#include "SlipTeste.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace slipteste;

namespace {

void BM_GerarPDF(benchmark::State& state) {
    RegisterBankClasses();
    QTemporaryDir dir;
    // Must come before the loop, so that the PDFs land in this run's own folder. QTemporaryDir
    // deletes that folder with its files when the function returns.
    DefinirPastaTemporariaBoleto(dir.path());
    TTitulo t;
    PreencherSlip(t, QStringLiteral("341"));
    t.SetInstrucoes({QStringLiteral("Não receber após 30 dias do vencimento.")});
    double bytes = 0;
    std::int64_t arquivos = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Gives the slips of a pass different numbers, 10000000 to 10000999.
            t.SetNossoNumero(QString::number(10000000 + i));
            QStringList mensagem;
            const QString pdf = t.GerarPDF(QString(), QStringLiteral("A"), mensagem);
            bytes += double(QFileInfo(pdf).size());
            ++arquivos;
        }
    }
    state.SetItemsProcessed(arquivos);
    state.counters["bytes_per_file"] = bytes / double(arquivos);
    state.counters["slips_per_second"] = benchmark::Counter(double(arquivos), benchmark::Counter::kIsRate);
    DefinirPastaTemporariaBoleto(QString());
}
// One iteration is a whole pass of 1,000 slips, so the time reported is milliseconds per thousand.
// UseRealTime makes the rate use wall-clock time: 1,000 slips in 4 s give 250.
BENCHMARK(BM_GerarPDF)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which loads the platform plugin. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
