/*
 * Loads a known set of orders, invoices and products into the test database, runs a print export
 * of the certificate library against it, and checks the printed cells. SetUp loads the shared SQL
 * data, Nota adds the orders a test needs, and Imprime prepares the form and the orders grid
 * before it hands over to ImprimeSemPreparar, which sizes the printer component and collects the
 * pages. The free functions then read those pages, as one text compared with an expected file or
 * as the cells at a chosen position. Nota must run before the print that reads its rows.
 */
#include "SegundaFixture.h"

#include "PrintCommand.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace korvo::test {

namespace {

// Values bind by position, so their order must follow the question marks in the SQL. A failed
// prepare or execute throws, which stops the test at the bad insert instead of letting it print
// from half-filled tables.
void Exec(QSqlDatabase db, const char* sql, const QVariantList& values) {
    QSqlQuery q(db);
    if (!q.prepare(QString::fromUtf8(sql))) throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw std::runtime_error((q.lastError().text() + " in: " + sql).toStdString());
}

// Binds a real SQL NULL, typed as a string, for an empty text, so the optional columns hold NULL
// and not ''.
QVariant OuNulo(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

} // namespace

QList<ProdutoNota> Produtos(int n, const QString& prefixo) {
    QList<ProdutoNota> r;
    for (int i = 1; i <= n; ++i) {
        ProdutoNota p;
        p.descricao = QStringLiteral("%1 %2").arg(prefixo).arg(i, 2, 10, QLatin1Char('0'));
        p.quantidade = i;
        p.peso = i * 100 + 0.25;
        p.sif = QString::number(1000 + i);
        r << p;
    }
    return r;
}

void SegundaTest::SetUp() {
    PrintTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is tested here
    // before the SQL file runs on a host that may not be ready.
    if (HasFatalFailure()) return;
    RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_second/fixture.sql"));
}

void SegundaTest::TearDown() {
    // The print fixture renames the demo's company 1; tests of other folders that run
    // later on the same server read its demo name.
    ExecSql(host, QStringLiteral("UPDATE korvo_fis.empresa SET razao_social = 'FRIGORÍFICO SERRA AZUL LTDA'"
                                 " WHERE codigo_empresa = 1"));
    PrintTest::TearDown();
}

// The order number doubles as key of both the order and its invoice, so each order can be added
// once per test. Order 2 gets numero_pedido 5002, ordem_carregamento 2 and invoice number 1002,
// and both rows sit in load 1. The order goes in first, then the invoice, then the products with
// the rows that refer to them.
void SegundaTest::Nota(qint64 pedido, int cliente, const QString& observacao, const QList<ProdutoNota>& produtos,
                       int empresa, int dia, const QString& situacao, const QString& estabelecimentoOrigem) {
    Exec(host,
         "insert into korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
         " ordem_carregamento, estabelecimento_origem, observacao_certificado) values (?, ?, ?, ?, 1, ?, ?, ?)",
         {pedido, 5000 + pedido, empresa, cliente, pedido, OuNulo(estabelecimentoOrigem), OuNulo(observacao)});
    Exec(host,
         "insert into korvo_mat.nota_saida (sequencial_nota_saida, numero_nota, serie, codigo_empresa, sequencial_pedido,"
         " data_emissao, situacao, codigo_cliente, sequencial_romaneio, marca) values (?, ?, '1', ?, ?, ?, ?, ?, 1, 'MARCA')",
         {pedido, 1000 + pedido, empresa, pedido, QDate(2026, 3, dia), situacao, cliente});
    int i = 0;
    for (const ProdutoNota& p : produtos) {
        // Builds a key that is unique across orders: the third product of order 2 gets 2003. The
        // scheme holds up to 1000 products an order, since a 1001st in order 2 would take 3001,
        // the first key of order 3.
        const qint64 chave = pedido * 1000 + ++i;
        Exec(host,
             "insert into korvo_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_certificado,"
             " descricao_faturamento, comestivel, natureza_volume, especie_volume, sif) values (?, ?, ?, ?, ?, 1, 'CAIXAS', 'CAIXAS', ?)",
             {chave, QString::number(chave), p.descricao, OuNulo(p.descricaoCertificado), p.descricao, p.sif});
        // The same quantity and weight go to the order item and to the invoice item, so the two
        // agree whichever one a report reads.
        Exec(host, "insert into korvo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, peso)"
                   " values (?, ?, ?, ?, ?)",
             {chave, pedido, chave, p.quantidade, p.peso});
        Exec(host, "insert into korvo_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, sequencial_produto,"
                   " quantidade, peso) values (?, ?, ?, ?, ?)",
             {chave, pedido, chave, p.quantidade, p.peso});
        // Parts extend the product key by one digit: product 2003 has parts 20031, 20032 and so
        // on. An eleventh part would take 20041, the first part of product 2004.
        int k = 0;
        for (const ProdutoNota::Parte& parte : p.composicao)
            Exec(host, "insert into korvo_ven.composicao_certificado (sequencial_composicao, sequencial_produto, descricao,"
                       " quantidade, percentual) values (?, ?, ?, ?, ?)",
                 {chave * 10 + ++k, chave, parte.descricao, parte.quantidade, parte.percentual});
    }
}

TRDprintPaginas SegundaTest::Imprime(const QString& exportName, const QList<qint64>& pedidos) {
    host::PrepareCertificateForm(*form, pedidos, 7);
    host::PrepareOrdersGrid(*form, pedidos);
    return ImprimeSemPreparar(exportName);
}

TRDprintPaginas SegundaTest::ImprimeSemPreparar(const QString& exportName) {
    const host::ReportPage page = host::SecondPrinterPage(exportName).value();
    // The size must be set on the same component whose number is passed to the export below; a
    // value other than 2 selects RDprint1.
    TRDprint* rd = page.component == 2 ? form->RDprint2 : form->RDprint1;
    rd->SetTamanhoQteLinhas(page.lines);
    rd->SetTamanhoQteColunas(page.columns);
    // A plain pointer for the call; form keeps the ownership.
    TF_CertificadoInspecao* variavel = form.get();
    TRDprintPaginas paginas;
    host::RunPrintExport(*lib, exportName, variavel, page.component, paginas);
    return paginas;
}

// Uses a connection of its own, so the logging commands don't touch the one under test. The
// general log is server-wide, so statements of other clients active meanwhile are recorded too.
// Each entry of the result reads "type|statement".
QStringList SegundaTest::Sentencas(const std::function<void()>& f) {
    QSqlDatabase admin = OpenTestDatabase(QStringLiteral("log"));
    QSqlQuery q(admin);
    q.exec(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
    q.exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
    q.exec(QStringLiteral("SET GLOBAL general_log = 1"));
    // Turns the log off even when f throws. It is declared after q, so it is destroyed first and
    // its reference is still valid.
    struct Desliga {
        QSqlQuery& q;
        ~Desliga() { q.exec(QStringLiteral("SET GLOBAL general_log = 0")); }
    } desliga{q};
    f();
    // Logging stops before the log is read, which keeps the SELECT below out of its own result.
    q.exec(QStringLiteral("SET GLOBAL general_log = 0"));
    QStringList r;
    q.exec(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) FROM mysql.general_log"
                          " WHERE command_type IN ('Query', 'Prepare', 'Execute') ORDER BY event_time"));
    while (q.next()) r << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return r;
}

QString ListaDeCelulas(const TRDprintPaginas& paginas) {
    QString r;
    for (const TRDprintCelula& c : paginas.Celulas)
        r += QStringLiteral("%1|%2|%3|%4|%5\n").arg(c.Pagina).arg(c.Linha).arg(c.Coluna).arg(c.Fonte).arg(c.Texto);
    return r;
}

// Reports only the first differing line, followed by the whole print, from which a new expected
// file can be taken. A missing file is a fatal failure that ends this function but not the calling
// test.
void ComparaComEsperado2(const QString& nome, const TRDprintPaginas& paginas) {
    const QString caminho = QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_second/expected/") + nome + QStringLiteral(".txt");
    const QString obtido = ListaDeCelulas(paginas);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing expected file " << caminho.toStdString() << "\nprinted:\n"
                                             << obtido.toStdString();
    QString esperado = QString::fromUtf8(f.readAll());
    // The date marks are filled in on the expected side, because the print carries the day on
    // which the test runs.
    const TDateTime hoje = Date();
    esperado.replace(QStringLiteral("{HOJE:DD}"), FormatDateTime(QStringLiteral("DD"), hoje))
        .replace(QStringLiteral("{HOJE:MES}"), PartesData(hoje)[1])
        .replace(QStringLiteral("{HOJE:YYYY}"), FormatDateTime(QStringLiteral("YYYY"), hoje))
        .replace(QStringLiteral("{HOJE:YY}"), FormatDateTime(QStringLiteral("YY"), hoje));
    const QStringList e = esperado.split(QLatin1Char('\n')), o = obtido.split(QLatin1Char('\n'));
    // Runs to the longer of the two texts. value(i) gives an empty string past the end, so a
    // missing line counts as empty: the final newline of the printed text needs no match in the
    // file, while an extra line with content is reported.
    for (int i = 0; i < std::max(e.size(), o.size()); ++i)
        if (e.value(i) != o.value(i)) {
            ADD_FAILURE() << nome.toStdString() << ": first difference at line " << i + 1 << "\nexpected: "
                          << e.value(i).toStdString() << "\nprinted:  " << o.value(i).toStdString() << "\nall printed:\n"
                          << obtido.toStdString();
            return;
        }
}

// Returns a list because several cells can be written at one position; an empty list means nothing
// was printed there.
QStringList Textos(const TRDprintPaginas& paginas, int pagina, int linha, int coluna) {
    QStringList r;
    for (const TRDprintCelula& c : paginas.Celulas)
        if (c.Pagina == pagina && c.Linha == linha && c.Coluna == coluna) r << c.Texto;
    return r;
}

QStringList LinhasNaColuna(const TRDprintPaginas& paginas, int coluna) {
    QStringList r;
    for (const TRDprintCelula& c : paginas.Celulas)
        if (c.Coluna == coluna) r << QStringLiteral("%1:%2").arg(c.Pagina).arg(c.Linha);
    // Several cells may share a line and column. The first of each is kept, so the result follows
    // the order of writing and is not sorted by page or line.
    r.removeDuplicates();
    return r;
}

} // namespace korvo::test
