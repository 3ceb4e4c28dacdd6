// The renderers of the text-grid reports: text pages, PDF, printer and preview.
#include "platform/report/RDprintRender.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvo;

namespace {

// Builds a report by hand, without a component, so cells can lie outside the grid. qtePaginas may
// exceed the pages that have cells; the extra ones are then blank pages of the report.
TRDprintPaginas Paginas(int linhas, int colunas, QList<TRDprintCelula> celulas, int qtePaginas = 1) {
    TRDprintPaginas p;
    p.QteLinhas = linhas;
    p.QteColunas = colunas;
    p.QtePaginas = qtePaginas;
    p.Celulas = std::move(celulas);
    return p;
}

TRDprintCelula Celula(int pagina, int linha, int coluna, const QString& texto, int fonte = 64, TColor cor = clBlack) {
    return {pagina, linha, coluna, texto, fonte, cor};
}

// Output of a poppler tool on a file.
QString Poppler(const QString& programa, QStringList argumentos) {
    // A tool that cannot start, runs longer than 30 seconds or exits with an error marks the test
    // as failed but does not stop it. The caller then goes on with an empty string.
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Info(const QString& pdf, const QString& campo) {
    // The multiline option lets ^ and $ match at each line of the output, so the value ends with
    // its own line. Without a match captured(1) is empty. campo goes into the pattern unescaped
    // and must hold no special characters.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(campo), QRegularExpression::MultilineOption);
    return re.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

QString TextoPdf(const QString& pdf, int pagina) {
    const QString n = QString::number(pagina);
    // The same number as first and last page limits the output to that page, and the final "-"
    // sends it to standard output. With -layout the text keeps its columns, so pieces drawn side
    // by side stay on one line.
    return Poppler(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-layout", pdf, "-"});
}

// Checks that the file is a PDF of that many pages, upright or wide.
void EsperaPdf(const QString& arquivo, int paginas, bool deitada) {
    QFile f(arquivo);
    // A fatal failure here leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    EXPECT_EQ(Info(arquivo, QStringLiteral("Pages")), QString::number(paginas));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("([\\d.]+) x ([\\d.]+) pts \\(A4\\)")).match(Info(arquivo, QStringLiteral("Page size")));
    ASSERT_TRUE(m.hasMatch());
    // The first number is the width. A wide A4 page is about 842 x 595 points, so width > height
    // is true exactly when deitada is expected to be.
    EXPECT_EQ(m.captured(1).toDouble() > m.captured(2).toDouble(), deitada);
}

TEST(RDprintTexto, LaterCellsOverwriteEarlierOnesAndBlanksLeaveThem) {
    const TRDprintPaginas p = Paginas(5, 10, {
        Celula(1, 1, 1, "ABCDEF"), Celula(1, 1, 3, "xy"),             // overwritten in the middle
        Celula(1, 2, 1, "1111111"), Celula(1, 2, 4, "22"),            // order decides ...
        Celula(1, 3, 4, "22"), Celula(1, 3, 1, "1111111"),            // ... which one shows
        Celula(1, 4, 1, "OBS : "), Celula(1, 4, 1, "      memo"),     // a label behind blanks
        Celula(1, 5, 1, "a\r\nb   "),                                 // control characters print nothing
    });
    EXPECT_EQ(TextoPagina(p, 1), (QStringList{"ABxyEF", "1112211", "1111111", "OBS : memo", "a  b"}));
}

TEST(RDprintTexto, OnlyThePageGridIsShown) {
    const TRDprintPaginas p = Paginas(3, 10, {
        Celula(1, 1, 8, "abcdef"),     // cut at the last column
        Celula(1, 4, 1, "below"),      // beyond the page's lines
        Celula(1, 2, 10, "Z"),
        Celula(2, 2, 2, "second"),
    }, 3);
    // "abcdef" from column 8 keeps just columns 8 to 10. Page 3 has no cells but still yields its
    // three empty lines, so the result has one entry per page and one string per line.
    const QList<QStringList> texto = TextoPaginas(p);
    ASSERT_EQ(texto.size(), 3);
    EXPECT_EQ(texto[0], (QStringList{"       abc", "         Z", ""}));
    EXPECT_EQ(texto[1], (QStringList{"", " second", ""}));
    EXPECT_EQ(texto[2], (QStringList{"", "", ""}));
}

TEST(RDprintTexto, ComponentReportRendersAsWritten) {
    TRDprint rd;
    rd.SetTamanhoQteLinhas(4);
    rd.SetTamanhoQteColunas(20);
    rd.Abrir();
    rd.ImpF(2, 3, QStringLiteral("CERTIFICADO"), 64, clNone);
    rd.ImpF(2, 15, QStringLiteral("NÃO"), 16, clNone);
    rd.ImpF(30, 1, QStringLiteral("lost"), 64, clNone);   // accepted, below the page
    rd.NovaPagina();
    rd.Imp(1, 18, QStringLiteral("FIM"), clNone);
    const QList<QStringList> texto = TextoPaginas(rd.Fechar());
    // Column 3 leaves two blanks in front, CERTIFICADO fills columns 3 to 13, and column 14 stays
    // blank before NÃO. Column 18 puts 17 blanks before FIM.
    EXPECT_EQ(texto, (QList<QStringList>{{"", "  CERTIFICADO NÃO", "", ""}, {QString(17, ' ') + "FIM", "", "", ""}}));
}

TEST(RDprintTexto, WritesOneUtf8FilePerPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TRDprintPaginas p = Paginas(2, 20, {Celula(1, 1, 2, "POSIÇÃO"), Celula(2, 2, 1, "fim  ")}, 2);
    // Neither folder of this path exists yet, so the writer has to create both levels.
    const QString pasta = dir.filePath(QStringLiteral("saida/textos"));
    const QStringList arquivos = GravarTextoPaginas(p, pasta, QStringLiteral("guia"));
    ASSERT_EQ(arquivos, (QStringList{pasta + "/guia-001.txt", pasta + "/guia-002.txt"}));
    QFile um(arquivos[0]), dois(arquivos[1]);
    ASSERT_TRUE(um.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dois.open(QIODevice::ReadOnly));
    // Compared as bytes, to pin down the encoding and the line ends. Each of the two grid lines
    // ends in a newline, even an empty one, and trailing blanks as in "fim  " are dropped.
    EXPECT_EQ(um.readAll(), QStringLiteral(" POSIÇÃO\n\n").toUtf8());
    EXPECT_EQ(dois.readAll(), QByteArray("\nfim\n"));

    // An ordinary file stands where the folder should be, so the folder cannot be created and the
    // writer must throw.
    QFile bloqueio(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_THROW(GravarTextoPaginas(p, bloqueio.fileName(), QStringLiteral("x")), Exception);
}

TEST(RDprintPagina, FurtherSettingsSelectSpacingAndPitch) {
    struct Caso {
        int colunas;
        quint8 espacamento, pitch;
        double lpi, cpi;
    };
    // With pitch 0 the column count selects the characters per inch: 10 up to 80 columns, 12 up to
    // 96, 17 up to 136 and 20 above that. The cases sit on both sides of each limit. A pitch of 1
    // to 4 overrides the count, so 136 columns with pitch 1 give 10. Spacing 1 gives 8 lines per
    // inch, 0 and 2 give 6.
    const Caso casos[] = {
        {80, 0, 0, 6, 10},  {81, 0, 0, 6, 12},  {96, 1, 0, 8, 12}, {97, 2, 0, 6, 17},
        {136, 0, 0, 6, 17}, {137, 0, 0, 6, 20}, {999, 0, 0, 6, 20}, {136, 0, 1, 6, 10},
        {136, 0, 2, 6, 12}, {80, 0, 3, 6, 17},  {80, 0, 4, 6, 20},  {136, 0, 5, 6, 17},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.colunas << " columns, settings " << int(c.espacamento) << "/" << int(c.pitch));
        TRDprintPaginas p = Paginas(44, c.colunas, {});
        p.Espacamento = c.espacamento;
        p.Pitch = c.pitch;
        EXPECT_EQ(LinhasPorPolegada(p), c.lpi);
        EXPECT_EQ(CaracteresPorPolegada(p), c.cpi);
    }
}

TEST(RDprintPagina, NaturalSizeChoosesUprightOrWideA4) {
    struct Caso {
        int linhas, colunas;
        quint8 espacamento, pitch;
        bool deitada;
    };
    // The natural size is columns / characters per inch by lines / lines per inch: 136 / 17 = 8 by
    // 44 / 6 = 7.3 inches. Being wider than tall is not enough for a wide page: 155 / 20 = 7.75 by
    // 57 / 8 = 7.1 inches stays upright, while 8 x 7.3 turns.
    const Caso casos[] = {
        {44, 136, 0, 0, true},    // 8 x 7.3 inches
        {50, 92, 0, 0, false},    // 7.7 x 8.3 inches
        {68, 134, 1, 3, false},   // 7.9 x 8.5 inches
        {66, 80, 0, 0, false},    // 8 x 11 inches
        {44, 94, 0, 1, true},     // 9.4 x 7.3 inches
        {57, 155, 1, 4, false},   // 7.75 x 7.1 inches
        {90, 200, 0, 1, true},    // fits neither: shrinks less on the wide page
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.linhas << " x " << c.colunas);
        TRDprintPaginas p = Paginas(c.linhas, c.colunas, {});
        p.Espacamento = c.espacamento;
        p.Pitch = c.pitch;
        const QPageLayout layout = LayoutPagina(p);
        EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
        EXPECT_EQ(layout.orientation(), c.deitada ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}

// googletest builds a new fixture object for each test, so every test gets its own folder and its
// own copy of the report. The folder is removed with the fixture. If it could not be created, the
// assertion in SetUp keeps the test body from running.
class RDprintPdf : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    // Three pages of a 44 x 136 report, the last one empty.
    TRDprintPaginas paginas = Paginas(44, 136, {
        Celula(1, 1, 1, "ABCDEF"), Celula(1, 1, 3, "xy"), Celula(1, 44, 120, "RODAPE", 16, clRed),
        Celula(1, 10, 1, "OBS : ", 8), Celula(1, 10, 1, "      memo", 8),
        Celula(2, 20, 60, "SEGUNDA", 128), Celula(2, 21, 60, "miúdo", 32),
    }, 3);
};

TEST_F(RDprintPdf, WritesEveryPageInTheMonospacedFont) {
    const QString arquivo = dir.filePath(QStringLiteral("certificado.pdf"));
    GravarPdf(paginas, arquivo);
    EsperaPdf(arquivo, 3, true);
    const QString um = TextoPdf(arquivo, 1);
    EXPECT_TRUE(um.contains(QStringLiteral("ABxyEF"))) << um.toStdString();
    EXPECT_TRUE(um.contains(QStringLiteral("OBS : memo"))) << um.toStdString();
    EXPECT_TRUE(um.contains(QStringLiteral("RODAPE")));
    // Text of page 2 on page 1 would mean that cells are not filtered by page.
    EXPECT_FALSE(um.contains(QStringLiteral("SEGUNDA")));
    const QString dois = TextoPdf(arquivo, 2);
    EXPECT_TRUE(dois.contains(QStringLiteral("SEGUNDA")));
    EXPECT_TRUE(dois.contains(QStringLiteral("miúdo")));
    EXPECT_TRUE(TextoPdf(arquivo, 3).trimmed().isEmpty());
    const QString fontes = Poppler(QStringLiteral("pdffonts"), {arquivo});
    // Font names inside a PDF carry no spaces, so they are removed from the family name first.
    // Looking for a part of the output allows for a subset prefix or style suffix around the name.
    EXPECT_TRUE(fontes.contains(QString::fromLatin1(kFonteRDprint).remove(' '))) << fontes.toStdString();
}

TEST_F(RDprintPdf, UprightPageForAPortraitGrid) {
    // The only cell is in the last of the 68 lines, so finding its text shows that the grid's full
    // height reaches the upright page.
    TRDprintPaginas p = Paginas(68, 134, {Celula(1, 68, 1, "last line")});
    p.Espacamento = esOitoLinhas;
    p.Pitch = pt17;
    const QString arquivo = dir.filePath(QStringLiteral("guia.pdf"));
    GravarPdf(p, arquivo);
    EsperaPdf(arquivo, 1, false);
    EXPECT_TRUE(TextoPdf(arquivo, 1).contains(QStringLiteral("last line")));
}

TEST_F(RDprintPdf, UnwritableFileIsAnError) {
    // Unlike the text writer, which creates its folder, GravarPdf throws when the folder is
    // absent.
    EXPECT_THROW(GravarPdf(paginas, dir.filePath(QStringLiteral("missing/folder/x.pdf"))), Exception);
}

TEST_F(RDprintPdf, PrinterDrawsThePages) {
    QPrinter impressora(QPrinter::HighResolution);
    // PDF output needs no device and lets the printer path be checked with the same helpers as
    // GravarPdf. The test sets no orientation, so the wide pages expected below have to come from
    // ImprimirPaginas.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    const QString arquivo = dir.filePath(QStringLiteral("impresso.pdf"));
    impressora.setOutputFileName(arquivo);
    ImprimirPaginas(paginas, impressora);
    EsperaPdf(arquivo, 3, true);
    EXPECT_TRUE(TextoPdf(arquivo, 1).contains(QStringLiteral("ABxyEF")));
}

TEST_F(RDprintPdf, PreviewShowsEveryPage) {
    const std::unique_ptr<QPrintPreviewDialog> previa = CriaVisualizacao(paginas);
    ASSERT_NE(previa, nullptr);
    EXPECT_EQ(previa->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    auto* widget = previa->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    // The dialog is never shown, so the preview has to be generated explicitly before its pages
    // can be counted. The widget belongs to the dialog and is valid only as long as previa lives.
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 3);
}

} // namespace
