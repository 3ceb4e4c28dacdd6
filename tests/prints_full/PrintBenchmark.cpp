// A 2,000-row certificate printed against the private server: wall and client CPU time
// per page (and the kernel's share of that CPU: the socket calls of each round trip), the
// private server's CPU time per page, the
// statements sent per row, and the statements the server prepared and
// executed per row on the print's own connection (its session counters Com_stmt_prepare
// and Com_stmt_execute). Not run by the tests; start the server first
// (KORVO_DB_DIR=<build>/testdb scripts/db.sh restart-fresh).
#include "HostSession.h"
#include "PrintCommand.h"
#include "TestDb.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/LibraryExports.h"
#include "prints/kit/U_CertificadoInspecao.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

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
    // The server keeps the statistics it read when it first opened a table; tables that
    // were nearly empty then would be planned as nearly empty. A working database has
    // statistics that describe its rows, so they are refreshed after the load.
    QSqlQuery estatisticas(db);
    if (!estatisticas.exec(QStringLiteral("ANALYZE TABLE korvo_ven.produto, korvo_ven.pedido, korvo_ven.item_pedido,"
                                          " korvo_ven.item_saida_produto, korvo_ven.item_pedido_lote,"
                                          " korvo_pcp.lote_entrada, korvo_mat.nota_saida")))
        throw std::runtime_error(estatisticas.lastError().text().toStdString());
    while (estatisticas.next()) {
    }
}

QVariant QueryValueOf(QSqlDatabase db, const char* sql) {
    QSqlQuery q(db);
    if (!q.exec(QLatin1String(sql)) || !q.next()) throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0);
}

// The session's counter of that name, read on the connection itself.
double Contador(QSqlDatabase db, const char* nome) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(nome))) || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(1).toDouble();
}

// CPU time of this process (the client: the server is a process of its own).
double SegundosCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU time of the private server's process, from its pid file (the server is on this
// machine and serves only this run): what the statements cost the server.
double SegundosServidor(QSqlDatabase db) {
    static qint64 pid = 0;
    if (pid == 0) {
        QFile f(QueryValueOf(db, "SELECT @@pid_file").toString());
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("the server's pid file cannot be read");
        pid = f.readAll().trimmed().toLongLong();
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) throw std::runtime_error("the server's process cannot be read");
    // Fields 14 and 15 (user and system ticks) follow the command name in parentheses.
    const QByteArray linha = stat.readAll();
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    return double(campos.at(11).toLongLong() + campos.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The part of it spent in the kernel (system calls: the socket to the server, mostly).
double SegundosSistema() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6;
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

    double segundos = 0, segundosCpu = 0, segundosSistema = 0, segundosServidor = 0, preparadas = 0, executadas = 0;
    quint64 instrucoes = 0;
    int paginas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        korvo::host::PrepareCertificateForm(*form, {1}, 7);
        korvo::TF_CertificadoInspecao* variavel = form.get();
        korvo::TRDprintPaginas resultado;
        const quint64 antes = korvo::TQuery::StatementsSent();
        const double preparadasAntes = Contador(db, "Com_stmt_prepare");
        const double executadasAntes = Contador(db, "Com_stmt_execute");
        const double servidorAntes = SegundosServidor(db);
        state.ResumeTiming();
        const double cpuInicio = SegundosCpu();
        const double sistemaInicio = SegundosSistema();
        const auto inicio = std::chrono::steady_clock::now();
        korvo::host::RunPrintExport(lib, QStringLiteral("ex_impressao_certificado_sanitario_drumeta"), variavel, 1, resultado);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        segundosCpu += SegundosCpu() - cpuInicio;
        segundosSistema += SegundosSistema() - sistemaInicio;
        instrucoes += korvo::TQuery::StatementsSent() - antes;
        state.PauseTiming();
        segundosServidor += SegundosServidor(db) - servidorAntes;
        preparadas += Contador(db, "Com_stmt_prepare") - preparadasAntes;
        executadas += Contador(db, "Com_stmt_execute") - executadasAntes;
        state.ResumeTiming();
        paginas += resultado.QtePaginas;
        benchmark::DoNotOptimize(resultado);
    }
    state.counters["pages"] = double(paginas) / double(state.iterations());
    state.counters["ms_per_page"] = 1000.0 * segundos / paginas;
    state.counters["cpu_ms_per_page"] = 1000.0 * segundosCpu / paginas;
    state.counters["sys_cpu_ms_per_page"] = 1000.0 * segundosSistema / paginas;
    state.counters["server_cpu_ms_per_page"] = 1000.0 * segundosServidor / paginas;
    state.counters["statements_per_row"] = double(instrucoes) / double(state.iterations()) / kLinhas;
    state.counters["prepares_per_row"] = preparadas / double(state.iterations()) / kLinhas;
    state.counters["executes_per_row"] = executadas / double(state.iterations()) / kLinhas;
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
