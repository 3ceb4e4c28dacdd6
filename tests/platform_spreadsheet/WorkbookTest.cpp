/*
 * Reads fixture workbooks through TWorkbook and checks the text and kind of their cells. A book is
 * opened by path, its worksheets are fetched by a number counted from 1, and a cell's text is
 * built with the separators of the settings passed in. The old and the newer file formats go
 * through the same checks, so both readers must give the same answers. The last test checks the
 * rule that tells a date format from a number format.
 */
#include "TestDb.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookReaders.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvo;

namespace {

// The source directory is a string literal set at build time and joined to the path by the
// compiler, so the tests don't depend on the working directory.
QString Fixture(const QString& name) {
    return QStringLiteral(KORVO_SOURCE_DIR "/tests/fixtures/planilhas/") + name;
}

// The regional settings of a Brazilian workstation.
TFormatSettings Brasil() {
    // Only the two number separators are replaced; the date and time formats stay at their
    // defaults, which the expected date texts rely on.
    TFormatSettings s;
    s.DecimalSeparator = QLatin1Char(',');
    s.ThousandSeparator = QLatin1Char('.');
    return s;
}

// A digest of the whole file, so that a change of content shows even when the size stays the same.
QByteArray Sha(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// The parameter is the name of a fixture file; the test body runs once for each name listed at the
// instantiation.
class ItensWorkbook : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST(Workbook, ServesXlsXlsxAndXlsmByTheirSuffixInAnyCase) {
    // Only the suffix counts: none of these files has to exist. A bare "xls" without a dot is a
    // name, not a suffix.
    for (const char* name : {"a.xls", "a.XLS", "c:/x/a.xlsx", "a.Xlsm"}) EXPECT_TRUE(TWorkbook::Serves(name)) << name;
    for (const char* name : {"a.ods", "a.csv", "a", "a.xlsb", "xls"}) EXPECT_FALSE(TWorkbook::Serves(name)) << name;
}

// The same items workbook as three kinds of file: the same texts come out of each.
TEST_P(ItensWorkbook, ReadsHeaderNumbersDatesAndTextsByTheCellTextRule) {
    const QString path = Fixture(QString::fromLatin1(GetParam()));
    // Taken before the book is opened, for comparison after it is closed.
    const QByteArray before = Sha(path);
    auto book = TWorkbook::Open(path);
    ASSERT_EQ(book->WorksheetCount(), 1);
    const TWorksheet& sheet = book->Worksheets(1);
    EXPECT_EQ(sheet.Name(), "Itens");
    const TFormatSettings br = Brasil();

    const QStringList header = {"SEQUENCIA", "BANDA", "PRODUTO", "SIF", "DATA ABATE", "Espécie", "IDADE",
                                "PH", "Raça", "SEXO", "DIA", "Maturação", "Desclassificação Manual"};
    // Columns count from 1 and the list from 0. The column after the last one reads as an empty
    // text, not as an error.
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(sheet.Text(1, c, br), header[c - 1]) << c;
    EXPECT_EQ(sheet.Text(1, 14, br), "");

    // Row 2: whole numbers, a date cell, a decimal number cell, texts.
    const QStringList row2 = {"1", "1", "CCO-1", "1234", "12/03/2024", "Bovino", "24 a 36 meses",
                              "5,8", "Nelore", "M", "SEG", "2", "Hematoma"};
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(sheet.Text(2, c, br), row2[c - 1]) << c;
    // Excel stores dates as plain numbers, and the cell's number format makes the difference
    // between these two kinds.
    EXPECT_EQ(sheet.Cell(2, 5).Kind, TCellKind::DateTime);
    EXPECT_EQ(sheet.Cell(2, 8).Kind, TCellKind::Number);
    // Row 3: a date with a time, a decimal, an untrimmed text, an empty cell.
    EXPECT_EQ(sheet.Text(3, 5, br), "12/03/2024 06:30:00");
    EXPECT_EQ(sheet.Text(3, 8, br), "6,25");
    EXPECT_EQ(sheet.Text(3, 11, br), " seg ");
    EXPECT_EQ(sheet.Text(3, 12, br), "3,5");
    EXPECT_TRUE(sheet.Cell(3, 13).IsEmpty());
    // Texts typed into cells stay texts: "01", "5,9", "31/02/2024", " M".
    EXPECT_EQ(sheet.Text(11, 2, br), "01");
    EXPECT_EQ(sheet.Cell(11, 2).Kind, TCellKind::Text);
    EXPECT_EQ(sheet.Text(12, 8, br), "5,9");
    // February has no day 31, so this value can exist only as text and must not be turned into a
    // date.
    EXPECT_EQ(sheet.Text(10, 5, br), "31/02/2024");
    EXPECT_EQ(sheet.Text(13, 10, br), " M");
    // The blank row between data rows holds nothing.
    for (int c = 1; c <= 13; ++c) EXPECT_TRUE(sheet.Cell(6, c).IsEmpty()) << c;

    // Formatted empty rows 14 to 20 are cells of the file, but the data ends at row 13.
    EXPECT_EQ(sheet.LastRow(1, 13), 13);
    EXPECT_EQ(sheet.LastCellRow(), 20);
    EXPECT_EQ(sheet.Text(20, 1, br), "");
    // The row count is the limit of the format, not the rows in use: 65536 for .xls, 1048576 for
    // .xlsx and .xlsm.
    EXPECT_EQ(sheet.RowCount(), path.endsWith(".xls") ? 65536 : 1048576);

    // With the C separators the numbers read with a point.
    EXPECT_EQ(sheet.Text(2, 8, TFormatSettings()), "5.8");
    // The texts read back under the same settings.
    EXPECT_DOUBLE_EQ(StrToFloat(sheet.Text(3, 8, br), br), 6.25);
    // A date-time is a count of days, so 06:30 adds the fraction 6.5 / 24 to the date.
    EXPECT_DOUBLE_EQ(StrToDateTime(sheet.Text(3, 5, br), br), EncodeDate(2024, 3, 12) + EncodeTime(6, 30, 0, 0));

    // Closing comes before the second digest, so that anything written on closing would be noticed
    // too.
    book->Close();
    EXPECT_EQ(Sha(path), before) << "reading changed the file";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItensWorkbook, ::testing::Values("itens.xls", "itens.xlsx", "itens.xlsm"));

TEST(Workbook, TheFirstWorksheetAndTheActiveOneAreTold) {
    for (const char* name : {"pastas.xls", "pastas.xlsx"}) {
        auto book = TWorkbook::Open(Fixture(name));
        ASSERT_EQ(book->WorksheetCount(), 2) << name;
        EXPECT_EQ(book->WorksheetNames(), QStringList({"Itens", "Ativa"})) << name;
        // The active sheet is the second one here, so code that took the first sheet for the
        // active one would fail.
        EXPECT_EQ(book->ActiveSheetIndex(), 2) << name;
        EXPECT_EQ(book->Worksheets(1).Text(2, 1), "101") << name;
        EXPECT_EQ(book->ActiveSheet().Name(), "Ativa") << name;
        EXPECT_EQ(book->ActiveSheet().Text(3, 1), "202") << name;
        EXPECT_EQ(book->ActiveSheet().LastRow(1, 13), 3) << name;
        // With two sheets only 1 and 2 are valid; a number past either end throws.
        EXPECT_THROW(book->Worksheets(3), Exception) << name;
        EXPECT_THROW(book->Worksheets(0), Exception) << name;
    }
    // A workbook of one sheet: that sheet is the active one.
    EXPECT_EQ(TWorkbook::Open(Fixture("itens.xls"))->ActiveSheetIndex(), 1);
}

TEST(Workbook, CellKindsOfEachFormat) {
    const TFormatSettings br = Brasil();
    for (const char* name : {"tipos.xls", "tipos.xlsx"}) {
        SCOPED_TRACE(name);
        auto book = TWorkbook::Open(Fixture(name));
        const TWorksheet& s = book->Worksheets(1);
        // A typed text and a number can read alike; only Kind tells them apart.
        EXPECT_EQ(s.Text(1, 1, br), "1");
        EXPECT_EQ(s.Cell(1, 1).Kind, TCellKind::Text);
        EXPECT_EQ(s.Text(1, 2, br), "1");
        EXPECT_EQ(s.Cell(1, 2).Kind, TCellKind::Number);
        EXPECT_EQ(s.Text(1, 3, br), "5,8");
        EXPECT_EQ(s.Text(1, 4, br), "12/03/2024");
        EXPECT_EQ(s.Text(1, 5, br), "12/03/2024 06:30:15");
        // A time without a date has no whole days, so it falls on day zero of the date count,
        // 30/12/1899.
        EXPECT_EQ(s.Text(1, 6, br), "30/12/1899 06:30:00");
        EXPECT_EQ(s.Text(1, 9, br), "linha1\nlinha2");
        EXPECT_EQ(s.Text(1, 10, br), " com brancos ");
        EXPECT_EQ(s.Text(1, 11, br), "1234567,891");
        // Small values take the exponent form, as FloatToStr writes them.
        EXPECT_EQ(s.Text(1, 12, br), "1E-7");
        // A currency format is not rendered: the value reads as a number.
        EXPECT_EQ(s.Text(1, 13, br), "12,5");
        EXPECT_EQ(s.LastRow(1, 13), 1);
        EXPECT_EQ(s.LastCellRow(), 5);
    }
    auto xlsx = TWorkbook::Open(Fixture("tipos.xlsx"));
    EXPECT_EQ(xlsx->Worksheets(1).Text(1, 7), "True");
    EXPECT_EQ(xlsx->Worksheets(1).Cell(1, 8).Kind, TCellKind::Error);
    EXPECT_EQ(xlsx->Worksheets(1).Text(1, 8), "#N/A");
}

TEST(Workbook, FilesThatCannotBeReadRaiseAMessageNamingThem) {
    QTemporaryDir dir;
    const QString notXls = dir.filePath("texto.xls");
    QFile f(notXls);
    f.open(QIODevice::WriteOnly);
    f.write("SEQUENCIA;BANDA\n1;1\n");
    // Closing writes the buffered text to disk before the workbook code opens the file.
    f.close();
    const QString renamed = dir.filePath("pasta.xls");
    QFile::copy(Fixture("itens.xlsx"), renamed);   // an .xlsx saved under the wrong suffix
    // These fail for different reasons: damaged content, plain text, content that doesn't match
    // its suffix, a missing file and a suffix that is not served. Each message must still hold the
    // full path.
    for (const QString& path : {Fixture("corrompido.xlsx"), notXls, renamed, dir.filePath("nao_existe.xlsx"),
                                Fixture("make_planilhas.py")}) {
        try {
            TWorkbook::Open(path);
            // Reached only when Open returns. It records the failure without leaving the loop, so
            // the other files are still tried.
            ADD_FAILURE() << path.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        }
    }
}

TEST(Workbook, DateNumberFormats) {
    // Ids below 164 are built-in formats known by number alone; from 164 on, the code text
    // decides.
    struct Case { int id; const char* code; bool date; };
    const Case cases[] = {
        {0, "", false}, {2, "", false}, {14, "", true}, {22, "", true}, {45, "", true}, {49, "", false},
        {164, "dd/mm/yyyy", true}, {164, "[$-416]d-mmm-yy;@", true}, {164, "hh:mm", true},
        {164, "[h]:mm", true}, {164, "0.00", false}, {164, "\"R$\" #,##0.00", false},
        {164, "#,##0.00 \"dias\"", false}, {164, "[Red]0.0", false}, {164, "General", false},
        {164, "0.00_);[Red](0.00)", false}, {164, "\\d0", false},
    };
    // Letters count as date parts only when they are live: the "d" in "dias", in [Red] and after a
    // backslash does not, while the "h" of [h] does, being elapsed hours.
    for (const Case& c : cases) EXPECT_EQ(IsDateNumberFormat(c.id, c.code), c.date) << c.id << " " << c.code;
}
