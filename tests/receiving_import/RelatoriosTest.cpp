/*
 * Checks the two printed reports of the import by what ends up on paper: each is generated, saved
 * as a PDF in a temporary folder, and read back as page size and text. The layout sheet needs no
 * data, while the inconsistency report prints from an open query over log rows that the test
 * inserts itself. Lines turns the text of a page into comparable lines, so the checks depend on
 * where the report breaks its lines but not on the column spacing.
 */
#include "ImportFixture.h"

#include "../platform_layout/LayoutTestSupport.h"
#include "platform/layout/LayoutRender.h"
#include "receiving/U_RelatoriosImportacao.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace korvo;
using korvo::test::ExecSql;
using korvo::test::PdfInfo;
using korvo::test::PdfPages;

namespace {

// Lines of a page with runs of blanks folded to one.
QStringList Lines(const QString& page) {
    // Blank lines are dropped, so an index counts printed lines: "  2      dois" becomes "2 dois".
    QStringList out;
    for (QString l : page.split(QLatin1Char('\n'))) {
        l = l.simplified();
        if (!l.isEmpty()) out << l;
    }
    return out;
}

} // namespace

TEST_F(ImportTest, LayoutSheetIsOneA4PageWithTheTable) {
    TppLayout layout;
    const TLayoutPages pages = layout.Generate();
    ASSERT_EQ(pages.Pages.size(), 1u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("layout.pdf");
    SaveLayoutPdf(pages, pdf);
    // A4 is 210 x 297 mm, or 595.28 x 841.89 points; the pattern accepts the height cut to 841 or
    // rounded to 842, with or without decimals.
    EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))) << PdfInfo(pdf).toStdString();
    // With no page, value(0) gives an empty text, so the checks below fail with a message instead
    // of indexing past the end.
    const QStringList lines = Lines(PdfPages(pdf).value(0));
    // Each text must equal a whole printed line. A cell that wraps therefore spans two entries:
    // the restriction "não Obrigatório" stands on the first line of its row, and "poderá ser
    // repetido" is the rest of the description.
    for (const char* expected : {
             "Layout Importação Itens Rastreados",
             "Informações gerais sobre o arquivo",
             "O arquivo deverá ser uma Planinha Excel e possuir Dados dos Itens Rastreados",
             "organizados conforme tabela abaixo.",
             "Os campos Alfa-Numéricos deverão conter a mesma Descrição utilizadas nos Cadastros do",
             "Dravolin ERP, pois eles serão utilizados como chave de busca para a importação.",
             "O campo Produto deverá conter o mesmo código já Cadastrado no Dravolin ERP pois",
             "também será utilizado como chave de busca.",
             "Estrutura",
             "Coluna Tipo Descrição Restrição",
             "Sequencia Numérico Deverá iniciar do 1, sequencial e não Obrigatório",
             "poderá ser repetido",
             "Banda Numérico Número da Banda",
             "Data Abate Data Data do Abate (dd/mm/yyyy)",
             "Sexo Alfa-Numérico(1) F ou M",
             "Maturação Numérico",
             "Desclassificação Numérico Descrição do Motivo Desclassificação",
             "Manual (mesmo existente no Cadastro)",
         })
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n" << lines.join("\n").toStdString();
}

// The error log printed in the log's order (the sequence, or the row id where there is
// none), one detail band per row, on Letter pages with the header on each and the user.
TEST_F(ImportTest, InconsistencyReportListsTheLogInItsOrder) {
    // A row without sequence sorts by its id (5) among the sequences.
    ExecSql(conn, "INSERT INTO korvo_ven.recepcao_produto_log_erro (id_recepcao_produto_log_erro, id_recepcao_produto, motivo, sequencia) VALUES "
                  "(4, 9901, 'dez', 10)");
    ExecSql(conn, "INSERT INTO korvo_ven.recepcao_produto_log_erro (id_recepcao_produto_log_erro, id_recepcao_produto, motivo) VALUES "
                  "(5, 9901, 'sem sequencia')");
    // The ids 4, 5, 6 hold the sequences 10, none and 2, so printing in id order would fail: the
    // query's keys are 10, 5 and 2, which gives 2, none, 10.
    ExecSql(conn, "INSERT INTO korvo_ven.recepcao_produto_log_erro (id_recepcao_produto_log_erro, id_recepcao_produto, motivo, sequencia) VALUES "
                  "(6, 9901, 'dois', 2)");
    const QString longo = QStringLiteral("Espécie Ave inválida ou não cadastrada no Dravolin,Idade 100 anos inválida ou não cadastrada no Dravolin,"
                                         "Raça Zebu inválida ou não cadastrada no Dravolin");
    QSqlQuery ins(conn);
    ins.prepare("INSERT INTO korvo_ven.recepcao_produto_log_erro (id_recepcao_produto_log_erro, id_recepcao_produto, motivo, sequencia) "
                "VALUES (?, 9901, ?, ?)");
    // Sequences 100 to 169 follow the three rows above and push the report onto a second page.
    // Only the first carries the long reason; the others read "motivo 101" to "motivo 169".
    for (int i = 0; i < 70; ++i) {
        // Values bind by position, so the calls must keep the order of the placeholders: id,
        // reason, sequence.
        ins.addBindValue(800000 + i);
        ins.addBindValue(i == 0 ? longo : QStringLiteral("motivo %1").arg(100 + i));
        ins.addBindValue(100 + i);
        ASSERT_TRUE(ins.exec());
    }

    // The log's query of the editing form.
    auto q = query({"select  t.id_recepcao_produto_log_erro", ",       t.id_recepcao_produto", ",       t.sequencia",
                    ",       t.motivo", "   from korvo_ven.recepcao_produto_log_erro t",
                    "  where t.id_recepcao_produto = :id_recepcao_produto",
                    "  order by nvl(t.sequencia, t.id_recepcao_produto_log_erro)"});
    q->ParamByName("id_recepcao_produto")->SetAsFloat(kRecepcao);
    q->Open();
    // The report gets a plain pointer to the query, which has to stay alive until Generate has
    // run.
    TppInconsistencia report(q.get());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    SaveLayoutPdf(report.Generate(), pdf);
    // Letter is 8.5 x 11 inches, at 72 points each 612 x 792.
    EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << PdfInfo(pdf).toStdString();
    const QStringList pages = PdfPages(pdf);
    // Stops the test here on a wrong count, since both pages are indexed below.
    ASSERT_EQ(pages.size(), 2);
    const QString user = value("select user from dual");
    const QStringList first = Lines(pages[0]);
    ASSERT_GE(first.size(), 8);
    EXPECT_EQ(first[0], "Inconsistências");
    EXPECT_EQ(first[1], "Sequência Motivo");
    EXPECT_EQ(first[2], "2 dois");
    // The row id only places this row; it is not printed, so the line holds the reason alone.
    EXPECT_EQ(first[3], "sem sequencia");
    EXPECT_EQ(first[4], "10 dez");
    // The long reason wraps inside its column.
    EXPECT_TRUE(first[5].startsWith("100 Espécie Ave inválida")) << first[5].toStdString();
    // This is the end of the reason, after "Raça Zebu": the earlier two occurrences are followed
    // by a comma. The long reason thus takes exactly two lines.
    EXPECT_EQ(first[6], "inválida ou não cadastrada no Dravolin");
    EXPECT_TRUE(first.last().contains(user, Qt::CaseInsensitive)) << first.last().toStdString();
    const QStringList second = Lines(pages[1]);
    EXPECT_EQ(second[0], "Inconsistências");
    EXPECT_EQ(second[1], "Sequência Motivo");
    // The last row inserted, i = 69, has the highest sequence and so falls on the second page.
    EXPECT_TRUE(second.contains("169 motivo 169"));
    EXPECT_TRUE(second.last().contains(user, Qt::CaseInsensitive));
    // Every log row printed once.
    EXPECT_EQ((pages[0] + pages[1]).count(QRegularExpression("motivo 1\\d\\d")), 69);
}
