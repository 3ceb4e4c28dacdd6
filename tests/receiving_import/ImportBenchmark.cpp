// The import of a 10,000-row .xlsx and a 10,000-row .xls into a reception on the private
// server: rows per second, statements per row, and the share of the time spent reading
// the file. Not run by the tests; start the server first
// (KORVO_DB_DIR=<build>/testdb scripts/db.sh restart-fresh). The workbooks are written
// at start by tests/fixtures/planilhas/make_planilhas.py.
#include "TestDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/ui/Dialogs.h"
#include "receiving/U_ImportaItensRastreados.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Goes to the script as its row count, names the workbooks (itens_10000.xlsx) and is the number of
// rows that each import must write, so the three stay in step.
constexpr int kLinhas = 10000;
constexpr double kRecepcao = 9901;

// Writes the workbooks at the first call and hands the same folder to later ones, so the script
// runs once for both formats. The flag is set after success alone: a call that threw leaves the
// next one to try again. The static folder is removed when the process exits.
QTemporaryDir& Pasta() {
    static QTemporaryDir dir;
    static bool feito = false;
    if (!feito) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KORVO_SOURCE_DIR "/tests/fixtures/planilhas/make_planilhas.py"),
                                                      QStringLiteral("--bench"), QString::number(kLinhas), dir.path()});
        // The wait is at most five minutes. It also returns false when the process could not
        // start, and the merged channels put the script's error output into the exception.
        if (!p.waitForFinished(300000) || p.exitCode() != 0)
            throw std::runtime_error("make_planilhas.py failed: " + p.readAll().toStdString());
        feito = true;
    }
    return dir;
}

// Deletes before inserting, so rows left by a run that was cut short do not collide with the fixed
// ids.
void Prepara(QSqlDatabase db) {
    using korvo::test::ExecSql;
    ExecSql(db, "DELETE FROM korvo_ven.recepcao_produto WHERE id_recepcao_produto = 9901");
    ExecSql(db, "DELETE FROM korvo_ven.produto WHERE sequencial_produto = 9301");
    ExecSql(db, "INSERT INTO korvo_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao) "
                "VALUES (9301, 'CCO-1', 'MEIA CARCACA TESTE', 'CCO')");
    ExecSql(db, "INSERT INTO korvo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao) VALUES (9901, 1, 'R')");
}

void BM_Importa(benchmark::State& state) {
    // Argument 0 gives itens_10000.xlsx, 1 gives itens_10000.xls.
    const QString arquivo = Pasta().filePath(QStringLiteral("itens_%1.%2").arg(kLinhas).arg(state.range(0) ? "xls" : "xlsx"));
    QSqlDatabase conn = korvo::test::OpenTestDatabase(QStringLiteral("bench"));
    korvo::TDatabase db;
    db.SetDatabaseName(QStringLiteral("Data_Base"));
    db.AdoptHandle(&conn);
    Prepara(conn);
    // The rows are prepared once, before the loop, so the second iteration finds the items of the
    // first and is asked whether to replace them. The hook answers yes to that, where a dialog
    // would wait for a user.
    korvo::SetMessageHook([](const korvo::TMessageRequest&) { return int(korvo::mrYes); });

    double segundos = 0, leitura = 0;
    quint64 instrucoes = 0;
    int gravados = 0;
    for (auto _ : state) {
        // Reading alone: open, the sheet, every cell's text.
        auto inicio = std::chrono::steady_clock::now();
        {
            // This pass is separate from the import, which gets the file name and reads the file
            // again within its own time.
            auto book = korvo::TWorkbook::Open(arquivo);
            const korvo::TWorksheet& s = book->Worksheets(1);
            qsizetype n = 0;
            for (int r = 1; r <= s.LastRow(1, 13); ++r)
                for (int c = 1; c <= 13; ++c) n += s.Text(r, c).size();
            // The sum is used nowhere else; this stops the compiler from dropping the reads.
            benchmark::DoNotOptimize(n);
        }
        leitura += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

        korvo::TImportaItensRastreados importa;
        const quint64 antes = korvo::TQuery::StatementsSent();
        inicio = std::chrono::steady_clock::now();
        importa.ImportaExcel(arquivo, kRecepcao);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        instrucoes += korvo::TQuery::StatementsSent() - antes;
        gravados += importa.ItensGravados();
        // One missing row marks the run as failed, so the speed of a partial import does not pass
        // for a result.
        if (importa.ItensGravados() != kLinhas) state.SkipWithError("rows were not imported");
    }
    const double it = double(state.iterations());
    state.counters["rows_per_second"] = gravados / segundos;
    // Both sums cover all iterations: 40,000 statements in 2 iterations give 40,000 / 2 / 10,000 =
    // 2 per row.
    state.counters["statements_per_row"] = double(instrucoes) / it / kLinhas;
    // 1 s of reading alone against 4 s of import gives 25.
    state.counters["read_share_pct"] = 100.0 * leitura / segundos;
    state.counters["read_ms"] = 1000.0 * leitura / it;
    korvo::SetMessageHook({});
    korvo::test::ExecSql(conn, "DELETE FROM korvo_ven.recepcao_produto WHERE id_recepcao_produto = 9901");
    korvo::test::ExecSql(conn, "DELETE FROM korvo_ven.produto WHERE sequencial_produto = 9301");
}
// Wall time is used because waiting for the server costs this process no CPU time. The time
// reported per iteration includes the separate reading pass; rows_per_second does not.
BENCHMARK(BM_Importa)->ArgName("xls")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed. A value already
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORVO_DB_SOCKET")) qputenv("KORVO_DB_SOCKET", KORVO_TEST_DB_SOCKET);
    QApplication app(argc, argv);
    korvo::FormatSettings().DecimalSeparator = QLatin1Char(',');
    korvo::FormatSettings().ThousandSeparator = QLatin1Char('.');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
