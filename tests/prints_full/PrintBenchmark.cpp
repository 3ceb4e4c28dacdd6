// A 2,000-row certificate printed against the private server: time per page and the
// statements sent per row. Not run by the tests; start the server first
// (KORVO_DB_DIR=<build>/testdb scripts/db.sh restart-fresh).
#include "HostSession.h"
#include "PrintCommand.h"
#include "TestDb.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/LibraryExports.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kLinhas = 2000;

void Exec(QSqlQuery& q, const QVariantList& values) {
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
}

// Order 1 with kLinhas invoice items, each with one production batch of the company's SIF.
void Carga(QSqlDatabase db) {
    korvo::test::RunSqlFile(db, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
    korvo::test::ExecSql(db, "insert into korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                             " sequencial_romaneio, observacao_certificado) values (1, 5001, 1, 501, 1, 'MANTER CONGELADO.')");
    korvo::test::ExecSql(db, "insert into korvo_mat.nota_saida (sequencial_nota_saida, numero_nota, serie, codigo_empresa,"
                             " sequencial_pedido, data_emissao, situacao) values (1, 1001, '1', 1, 1, DATE '2026-03-05', 'G')");
    db.transaction();
    QSqlQuery produto(db), item(db), saida(db), lote(db), entrada(db);
    produto.prepare("insert into korvo_ven.produto (sequencial_produto, descricao, comestivel, natureza_volume) values (?, ?, 1, 'CAIXAS')");
    item.prepare("insert into korvo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, peso) values (?, 1, ?, ?, ?)");
    saida.prepare("insert into korvo_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, sequencial_produto, quantidade, peso) values (?, 1, ?, ?, ?)");
    lote.prepare("insert into korvo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade) values (?, ?, ?)");
    entrada.prepare("insert into korvo_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) values (?, ?, '1234')");
    for (int i = 1; i <= kLinhas; ++i) {
        Exec(produto, {i, QStringLiteral("PRODUTO %1").arg(i, 4, 10, QLatin1Char('0'))});
        Exec(item, {i, i, i, i * 10.5});
        Exec(saida, {i, i, i, i * 10.5});
        Exec(lote, {i, i, i});
        Exec(entrada, {i, i});
    }
    db.commit();
}

void BM_Certificado2000Linhas(benchmark::State& state) {
    QSqlDatabase db = korvo::test::OpenTestDatabase(QStringLiteral("host"));
    Carga(db);
    korvo::test::ExecSql(db, "delete from korvo.korvo_session_rows");
    korvo::host::LoadedLibrary lib(QStringLiteral(KORVO_BINARY_DIR "/bin/libR40317_QX52081.so"));
    reinterpret_cast<DBSyncProc>(lib.Symbol("DBSync"))(nullptr, &db, nullptr);
    korvo::SetMessageHook([](const korvo::TMessageRequest&) { return int(korvo::mrOk); });
    auto form = std::make_unique<korvo::TF_CertificadoInspecao>();
    form->RDprint1->SetTamanhoQteLinhas(66);
    form->RDprint1->SetTamanhoQteColunas(160);

    double segundos = 0;
    quint64 instrucoes = 0;
    int paginas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        korvo::host::PrepareCertificateForm(*form, {1}, 7);
        korvo::TF_CertificadoInspecao* variavel = form.get();
        korvo::TRDprintPaginas resultado;
        const quint64 antes = korvo::TQuery::StatementsSent();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        korvo::host::RunPrintExport(lib, QStringLiteral("ex_impressao_certificado_sanitario_drumeta"), variavel, 1, resultado);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        instrucoes += korvo::TQuery::StatementsSent() - antes;
        paginas += resultado.QtePaginas;
        benchmark::DoNotOptimize(resultado);
    }
    state.counters["pages"] = double(paginas) / double(state.iterations());
    state.counters["ms_per_page"] = 1000.0 * segundos / paginas;
    state.counters["statements_per_row"] = double(instrucoes) / double(state.iterations()) / kLinhas;
    form.reset();
    korvo::SetMessageHook({});
    reinterpret_cast<LibExitProc>(lib.Symbol("LibExit"))();
}
BENCHMARK(BM_Certificado2000Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORVO_DB_SOCKET")) qputenv("KORVO_DB_SOCKET", KORVO_TEST_DB_SOCKET);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
