#include "ImportFixture.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "receiving/U_ImportaItensRastreados.h"

#include <QFile>
#include <QTemporaryDir>

using namespace korvo;
using korvo::test::ExecSql;

namespace {

const QString kOrdemItens = QStringLiteral(
    "select sequencia_abate, banda, sequencial_produto, sif, date_format(data_abate, '%Y-%m-%d %H:%i'), id_especie, "
    "id_idade, valor_ph, id_raca, sexo, case when dia is null then null else concat('[', dia, ']') end, maturacao_sanitaria, motivo_desclassificacao, "
    "resultado_classificacao, origem from korvo_pcp.recepcao_item_rastreado where id_recepcao_produto = 9901 "
    "order by sequencia_abate");

// The failures of rows 4 to 13 of itens.* (row 6 is blank, row 12 is good), in sheet order.
const QStringList kLogItens = {
    "3|Banda inválida,Sexo inválido, deve ser F ou M",
    "4|Produto XYZ inválido ou não cadastrado no Dravolin",
    "~|Campo Obrigatório, informe a sequência, linha do arquivo número: 6",
    "2|Campo sequencial 2 não pode ser repetido, linha do arquivo número: 7",
    "5|'abc' is not a valid floating point value",
    "6|Espécie Ave inválida ou não cadastrada no Dravolin,Idade 100 anos inválida ou não cadastrada no Dravolin,"
    "Raça Zebu inválida ou não cadastrada no Dravolin,Desclassificação Inativo inválida ou não cadastrada no Dravolin",
    "7|'31/02/2024' is not a valid date and time",
    "~|Banda inválida",
    "9|Sexo inválido, deve ser F ou M",
};

class ImportaArquivo : public ImportTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST(ImportaItensRastreados, HeaderCellsMatchWithOnlyTheAsciiLettersInEitherCase) {
    struct Case { const char* cell; const char* expected; bool match; };
    const Case cases[] = {
        {"Espécie", "Espécie", true}, {"espécie", "Espécie", true}, {"ESPéCIE", "Espécie", true},
        {"ESPÉCIE", "Espécie", false}, {" SEQUENCIA", "SEQUENCIA", false}, {"SEQUENCIA ", "SEQUENCIA", false},
        {"sequencia", "SEQUENCIA", true}, {"Data Abate", "DATA ABATE", true}, {"DATA  ABATE", "DATA ABATE", false},
        {"MATURAÇÃO", "Maturação", false}, {"desclassificação manual", "Desclassificação Manual", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TImportaItensRastreados::CabecalhoConfere(QString::fromUtf8(c.cell), QString::fromUtf8(c.expected)), c.match)
            << c.cell;
    EXPECT_EQ(TImportaItensRastreados::Cabecalho().size(), 13);
}

// The Excel road over each kind of file: good rows written, each failing row logged once
// with its reasons, the blank row logged, the formatted empty rows below the data not read.
TEST_P(ImportaArquivo, ExcelRoadWritesGoodRowsAndLogsEachFailedRow) {
    TImportaItensRastreados importa;
    importa.ImportaExcel(Fixture(QString::fromLatin1(GetParam())), kRecepcao);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
    EXPECT_EQ(importa.LinhasLidas(), 12);
    EXPECT_EQ(importa.ItensGravados(), 3);
    EXPECT_EQ(importa.LinhasComErro(), 9);

    // Rows 2, 3 and 12 of the sheet, as the cells give them.
    EXPECT_EQ(rows(kOrdemItens), QStringList({
        "1|1|9301|1234|2024-03-12 00:00|1|2|5.8|1|M|[SEG]|2|HEM|~|I",
        "2|2|9301|1234|2024-03-12 06:30|1|2|6.25|1|F|[ seg ]|3.5|~|~|I",
        "8|~|~|~|~|~|~|5.9|~|~|~|~|~|~|I",
    }));
    EXPECT_EQ(log(), kLogItens);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportaArquivo, ::testing::Values("itens.xls", "itens.xlsx", "itens.xlsm"));

TEST_F(ImportTest, OpenOfficeRoadReadsTheActiveSheetAndStopsAtTheFirstBlankRow) {
    TImportaItensRastreados importa;
    importa.ImportaOpenOffice(Fixture("itens.xlsx"), kRecepcao);
    EXPECT_EQ(importa.LinhasLidas(), 4);
    EXPECT_EQ(itemSequences(), QStringList({"1", "2"}));
    EXPECT_EQ(log(), kLogItens.mid(0, 2));

    // Two worksheets, the second active: the Excel road reads the first, the OpenOffice
    // road the active one.
    for (const char* file : {"pastas.xls", "pastas.xlsx"}) {
        answers = {mrYes};
        importa.ImportaExcel(Fixture(file), kRecepcao);
        EXPECT_EQ(itemSequences(), QStringList({"101"})) << file;
        answers = {mrYes};
        importa.ImportaOpenOffice(Fixture(file), kRecepcao);
        EXPECT_EQ(itemSequences(), QStringList({"201", "202"})) << file;
        EXPECT_TRUE(log().isEmpty());
    }
}

TEST_F(ImportTest, ReimportAsksFirstAndKeepsTypedItems) {
    ExecSql(conn, "INSERT INTO korvo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, "
                  "sequencia_abate, banda, origem) VALUES (99001, 9901, 1, 1, 'M')");
    TImportaItensRastreados importa;
    // No imported items yet: no question.
    importa.ImportaExcel(Fixture("pastas.xlsx"), kRecepcao);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(itemSequences(), QStringList({"101"}));

    // No: a silent abort, nothing changed.
    answers = {mrNo};
    EXPECT_THROW(importa.ImportaOpenOffice(Fixture("pastas.xlsx"), kRecepcao), EAbort);
    EXPECT_EQ(messages, QStringList({"Deseja sobrepor informações do Grid?"}));
    EXPECT_EQ(itemSequences(), QStringList({"101"}));

    // Yes: the imported items are replaced, the typed one stays; the log starts empty.
    TImportaItensRastreados::GravaLogErro("antigo", kRecepcao, 3);
    answers = {mrYes};
    importa.ImportaOpenOffice(Fixture("pastas.xlsx"), kRecepcao);
    EXPECT_EQ(itemSequences(), QStringList({"201", "202"}));
    EXPECT_EQ(itemSequences("M"), QStringList({"1"}));
    EXPECT_TRUE(log().isEmpty());
}

// A file that cannot be read, or whose header is rejected, loses nothing: the earlier
// imported items and the error log stay as they were.
TEST_F(ImportTest, ABadFileLosesNothing) {
    TImportaItensRastreados importa;
    importa.ImportaExcel(Fixture("itens.xlsx"), kRecepcao);
    ASSERT_EQ(itemSequences().size(), 3);
    ASSERT_EQ(log().size(), 9);

    int reloads = 0;
    const QString bad = Fixture("cabecalho_errado.xlsx");
    EXPECT_THROW(importa.ImportaExcel(bad, kRecepcao, [&] { ++reloads; }), EAbort);
    EXPECT_EQ(messages, QStringList({"Arquivo \"" + bad + "\" está fora do padrão, verifique as colunas."}));
    EXPECT_EQ(reloads, 1);

    messages.clear();
    EXPECT_THROW(importa.ImportaExcel(Fixture("corrompido.xlsx"), kRecepcao), Exception);
    QTemporaryDir dir;
    EXPECT_THROW(importa.ImportaOpenOffice(dir.filePath("sumiu.xls"), kRecepcao), Exception);
    EXPECT_TRUE(messages.isEmpty()) << "no question before the file is known good";
    EXPECT_EQ(itemSequences().size(), 3);
    EXPECT_EQ(log().size(), 9);
}

TEST_F(ImportTest, AHeaderOnlyFileImportsNothingAndTheFileIsStored) {
    TImportaItensRastreados::GravaLogErro("antigo", kRecepcao, 0);
    TImportaItensRastreados importa;
    importa.ImportaExcel(Fixture("cabecalho.xls"), kRecepcao);
    EXPECT_EQ(importa.LinhasLidas(), 0);
    EXPECT_TRUE(log().isEmpty());

    TImportaItensRastreados::GravaArquivoImportado(Fixture("cabecalho.xls"), kRecepcao);
    QFile f(Fixture("cabecalho.xls"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSqlQuery q(conn);
    ASSERT_TRUE(q.exec("select arquivo_rastreados, usuario_importacao_rastreados, "
                       "abs(timestampdiff(second, data_importacao_rastreados, sysdate())) "
                       "from korvo_ven.recepcao_produto where id_recepcao_produto = 9901"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toByteArray(), f.readAll());
    EXPECT_EQ(q.value(1).toString().toUpper(), value("select user from dual").toUpper());
    EXPECT_LE(q.value(2).toInt(), 5);
}

// Storing the file on a reception that is not in the database changes no row: that is a
// failure, never a success. Storing the same file again in the same second changes no
// value, and is no failure.
TEST_F(ImportTest, StoringTheFileOnAMissingReceptionRaises) {
    TImportaItensRastreados::GravaArquivoImportado(Fixture("cabecalho.xls"), kRecepcao);
    EXPECT_NO_THROW(TImportaItensRastreados::GravaArquivoImportado(Fixture("cabecalho.xls"), kRecepcao));
    EXPECT_NO_THROW(TImportaItensRastreados::GravaArquivoImportado(Fixture("cabecalho.xls"), kRecepcao));
    try {
        TImportaItensRastreados::GravaArquivoImportado(Fixture("cabecalho.xls"), 9902);
        ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O arquivo importado não foi gravado: a recepção 9902 não existe no banco de dados.");
    }
}

TEST_F(ImportTest, ErrorRowsWithoutSequenceAndTheLogOrder) {
    TImportaItensRastreados::GravaLogErro("dez", kRecepcao, 10);
    TImportaItensRastreados::GravaLogErro("dois", kRecepcao, 2);
    TImportaItensRastreados::GravaLogErro("zero", kRecepcao, 0);
    EXPECT_EQ(log(), QStringList({"10|dez", "2|dois", "~|zero"}));
    TImportaItensRastreados::ExcluiLogErro(kRecepcao);
    EXPECT_TRUE(log().isEmpty());
}
