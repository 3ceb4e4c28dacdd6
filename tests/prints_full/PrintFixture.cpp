/*
 * Fills a test database with orders, prints them through the real print library and turns the
 * resulting pages into short texts that a test can compare. SetUp connects, runs the fixture
 * script, loads the library, hands it the connection and builds the form; Pedido then adds orders,
 * and Imprime prepares the form and runs an export. The pages it returns are read by Forma,
 * Celula, Linha and TextoCompacto, which need no database. Messages and report errors raised on
 * the way are gathered in the fixture's lists, and TearDown undoes the setup in reverse dependency
 * order.
 */
#include "PrintFixture.h"

#include "common/Rotinas.h"
#include "platform/report/RDprintRender.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "prints/kit/LibraryExports.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cctype>

namespace korvo::test {

namespace {

const char* kLibrary = KORVO_BINARY_DIR "/bin/libR40317_QX52081.so";

// Binds the values to the question marks in order. A failure throws, so a test stops at the bad
// insert instead of printing an incomplete order.
void Exec(QSqlDatabase db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw std::runtime_error((q.lastError().text() + " in: " + sql).toStdString());
}

} // namespace

// Values follow the row number so that rows can be told apart: item 3 has number 03, quantity 3
// and weight 300.25. Two digits are a minimum width, so item 100 keeps its three.
QList<ItemFixture> Itens(int n, int comestivel, const QString& prefixo) {
    QList<ItemFixture> itens;
    for (int i = 1; i <= n; ++i) {
        ItemFixture item;
        item.descricao = QStringLiteral("%1 %2").arg(prefixo).arg(i, 2, 10, QLatin1Char('0'));
        item.quantidade = i;
        item.peso = i * 100 + 0.25;
        item.comestivel = comestivel;
        itens << item;
    }
    return itens;
}

QString Texto(int n, QChar c) { return QString(n, c); }

std::string NomeDeCaso(const QStringList& partes) {
    std::string nome = partes.join(QLatin1Char('_')).toStdString();
    // GoogleTest accepts letters, digits and underscores in a case name. The cast is needed
    // because isalnum is undefined for negative values, which the bytes of accented letters can
    // be.
    for (char& c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nome;
}

void PrintTest::SetUp() {
    host = OpenTestDatabase(QStringLiteral("host"));
    RunSqlFile(host, QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/fixture.sql"));
    ExecSql(host, QStringLiteral("delete from korvo.korvo_session_rows"));
    // The host's locale, which the library takes its number and time formats from at load.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    lib = std::make_unique<host::LoadedLibrary>(QString::fromLatin1(kLibrary));
    // The library gets the address of the fixture's own connection, so it works on the same
    // session as the inserts of Pedido.
    reinterpret_cast<DBSyncProc>(lib->Symbol("DBSync"))(nullptr, &host, nullptr);
    // Answers OK at once, as no user is there to close a dialog, and records type and text for the
    // test. The hook captures this fixture, so TearDown must remove it.
    SetMessageHook([this](const TMessageRequest& m) {
        mensagens << QStringLiteral("%1|%2").arg(int(m.type)).arg(m.text);
        return int(mrOk);
    });
    form = std::make_unique<TF_CertificadoInspecao>();
    // The host's page for the full-page documents (their cells reach line 53, column 154).
    form->RDprint1->SetTamanhoQteLinhas(66);
    form->RDprint1->SetTamanhoQteColunas(160);
    const auto erro = [this](TRDprint&, const QString& m) { errosRelatorio << m; };
    form->RDprint1->SetOnError(erro);
    form->RDprint2->SetOnError(erro);
}

// Also runs when SetUp threw, hence the check on lib. The form goes first, while the library is
// still loaded, and LibExit has to be called before lib is released because its code lives there.
void PrintTest::TearDown() {
    form.reset();
    SetMessageHook({});
    if (lib) reinterpret_cast<LibExitProc>(lib->Symbol("LibExit"))();
    lib.reset();
}

// Stores an order, its invoice and its items. Order 1 becomes number 5001 with invoice number
// 1001; the invoice's key equals the order's, which is why the invoice items below refer to
// pedido. An empty observation or origin is stored as NULL.
void PrintTest::Pedido(qint64 pedido, int cliente, const QString& observacao, const QList<ItemFixture>& itens,
                       int empresa, const QString& estabelecimentoOrigem) {
    Exec(host,
         "insert into korvo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
         " ordem_carregamento, estabelecimento_origem, observacao_certificado) values (?, ?, ?, ?, 1, ?, ?, ?)",
         {pedido, 5000 + pedido, empresa, cliente, pedido, estabelecimentoOrigem.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : estabelecimentoOrigem,
          observacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : observacao});
    Exec(host,
         "insert into korvo_mat.nota_saida (sequencial_nota_saida, numero_nota, serie, codigo_empresa, sequencial_pedido,"
         " data_emissao, situacao) values (?, ?, '1', ?, ?, DATE '2026-03-05', 'G')",
         {pedido, 1000 + pedido, empresa, pedido});
    int i = 0;
    for (const ItemFixture& item : itens) {
        ++i;
        // Key shared by the product, the order item and the invoice item: item 2 of order 1 is
        // 1002. Orders stay apart up to 1000 items each.
        const qint64 chave = pedido * 1000 + i;
        Exec(host, "insert into korvo_ven.produto (sequencial_produto, codigo_produto, descricao, comestivel, natureza_volume)"
                   " values (?, ?, ?, ?, 'CAIXAS')",
             {chave, QString::number(chave), item.descricao, item.comestivel});
        Exec(host, "insert into korvo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, peso)"
                   " values (?, ?, ?, ?, ?)",
             {chave, pedido, chave, item.quantidade, item.peso});
        Exec(host, "insert into korvo_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, sequencial_produto,"
                   " quantidade, peso) values (?, ?, ?, ?, ?)",
             {chave, pedido, chave, item.quantidade, item.peso});
        int k = 0;
        for (const QString& sif : item.sifs) {
            // Batch keys extend the item key by the batch number, so the second of item 1001 is
            // 10012, labelled L10012. More than ten batches on one item would run into the keys of
            // the next. An item without sifs gets no batch.
            const qint64 lote = chave * 10 + ++k;
            Exec(host, "insert into korvo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade) values (?, ?, ?)",
                 {lote, chave, item.quantidade});
            Exec(host, "insert into korvo_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, numero_lote)"
                       " values (?, ?, ?, ?)",
                 {lote, lote, sif, QStringLiteral("L%1").arg(lote)});
        }
    }
}

TRDprintPaginas PrintTest::Imprime(const QString& exportName, const QList<qint64>& pedidos, int numero) {
    host::PrepareCertificateForm(*form, pedidos, numero);
    return ImprimeSemPreparar(exportName);
}

// Prints the form as it stands, for tests that change it after preparing. The pointer is lent to
// the export; form keeps ownership.
TRDprintPaginas PrintTest::ImprimeSemPreparar(const QString& exportName) {
    TF_CertificadoInspecao* variavel = form.get();
    TRDprintPaginas paginas;
    host::RunPrintExport(*lib, exportName, variavel, 1, paginas);
    return paginas;
}

// Blank lines are dropped, but the printed line number stays in front, as in "07|text", so a shift
// up or down still shows. The text is filled in by the last arg, so a percent sign in it is not
// taken for a placeholder.
QString TextoCompacto(const TRDprintPaginas& paginas) {
    const QList<QStringList> texto = TextoPaginas(host::PagesForOutput(paginas));
    QString r;
    for (int p = 0; p < texto.size(); ++p) {
        r += QStringLiteral("== página %1 ==\n").arg(p + 1);
        for (int l = 0; l < texto[p].size(); ++l)
            if (!texto[p][l].isEmpty()) r += QStringLiteral("%1|%2\n").arg(l + 1, 2, 10, QLatin1Char('0')).arg(texto[p][l]);
    }
    return r;
}

void ComparaComEsperado(const QString& nome, const TRDprintPaginas& paginas) {
    const QString caminho = QStringLiteral(KORVO_SOURCE_DIR "/tests/prints_full/expected/") + nome + QStringLiteral(".txt");
    const QString obtido = TextoCompacto(paginas);
    QFile f(caminho);
    // Being set is enough, whatever the value: the file is rewritten with the current output and
    // nothing is compared in that run.
    if (qEnvironmentVariableIsSet("KORVO_UPDATE_EXPECTED")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
        f.write(obtido.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing expected file " << caminho.toStdString();
    const QString esperado = QString::fromUtf8(f.readAll());
    const QStringList e = esperado.split(QLatin1Char('\n')), o = obtido.split(QLatin1Char('\n'));
    // Runs to the longer of the two; value gives an empty string past the end, so surplus text on
    // either side counts as a difference. Reporting stops at the first, since one inserted line
    // would make the rest differ too.
    for (int i = 0; i < std::max(e.size(), o.size()); ++i)
        if (e.value(i) != o.value(i)) {
            ADD_FAILURE() << nome.toStdString() << ": first difference at line " << i + 1 << "\nexpected: "
                          << e.value(i).toStdString() << "\nprinted:  " << o.value(i).toStdString();
            return;
        }
}

QString Forma(const TRDprintPaginas& paginas, int primeira, int quantidade) {
    QStringList resultado;
    for (int p = 1; p <= paginas.QtePaginas; ++p) {
        const QList<TRDprintCelula> celulas = paginas.CelulasDaPagina(p);
        QStringList trechos;
        QList<QPair<int, QChar>> tipos;
        for (int l = primeira; l < primeira + quantidade; ++l) {
            QChar tipo = QLatin1Char('.');
            for (const TRDprintCelula& c : celulas) {
                if (c.Linha != l) continue;
                static const QRegularExpression soX(QStringLiteral("^x+$"));
                // The kinds rank I, x, o whatever the order of the cells: an item's quantity or
                // weight cannot hide its description, and a filler wins over other text on its
                // line. An observation made of x alone would read as filler, so tests need another
                // letter.
                if (c.Texto.startsWith(QLatin1String("PRODUTO"))) tipo = QLatin1Char('I');
                else if (tipo != QLatin1Char('I') && soX.match(c.Texto).hasMatch()) tipo = QLatin1Char('x');
                else if (tipo == QLatin1Char('.')) tipo = QLatin1Char('o');
            }
            tipos << qMakePair(l, tipo);
        }
        // Joins neighbouring lines of the same kind into one range; j stops on the last line of
        // the run, and a run of one is written as a single number.
        for (int i = 0; i < tipos.size();) {
            int j = i;
            while (j + 1 < tipos.size() && tipos[j + 1].second == tipos[i].second) ++j;
            if (tipos[i].second != QLatin1Char('.')) {
                const QString faixa = i == j ? QString::number(tipos[i].first)
                                             : QStringLiteral("%1-%2").arg(tipos[i].first).arg(tipos[j].first);
                trechos << faixa + QLatin1Char(':') + tipos[i].second;
            }
            i = j + 1;
        }
        resultado << trechos.join(QLatin1Char(' '));
    }
    return resultado.join(QStringLiteral(" | "));
}

// Reads the raw cell at an exact position. If several share it, the last one wins, and the marker
// tells a missing cell from an empty one.
QString Celula(const TRDprintPaginas& paginas, int pagina, int linha, int coluna) {
    QString texto = QStringLiteral("<nada>");
    for (const TRDprintCelula& c : paginas.CelulasDaPagina(pagina))
        if (c.Linha == linha && c.Coluna == coluna) texto = c.Texto;
    return texto;
}

// Unlike Celula, this reads the rendered line with its cells laid out together. Lines count from
// 1, and one beyond the page gives an empty string.
QString Linha(const TRDprintPaginas& paginas, int pagina, int linha) {
    return TextoPagina(host::PagesForOutput(paginas), pagina).value(linha - 1);
}

// One entry per batch in key order, with a dash for NULL: the first batch of order 1 reads
// "10011:-:-" while both document columns are empty.
QStringList Carimbos(QSqlDatabase db) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("select id_lote_entrada, tipo_documento, numero_documento from korvo_pcp.lote_entrada order by 1"));
    QStringList r;
    while (q.next())
        r << QStringLiteral("%1:%2:%3")
                 .arg(q.value(0).toLongLong())
                 .arg(q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString())
                 .arg(q.value(2).isNull() ? QStringLiteral("-") : QString::number(q.value(2).toLongLong()));
    return r;
}

// Day, month in words and year as separate texts; the month number is taken from the decoded date
// and narrowed to the byte passed to MesExtenso.
QStringList PartesData(double data) {
    return {FormatDateTime(QStringLiteral("DD"), data), MesExtenso(static_cast<quint8>(DecodificaDataHora(data).Mes)),
            FormatDateTime(QStringLiteral("YYYY"), data)};
}

} // namespace korvo::test
