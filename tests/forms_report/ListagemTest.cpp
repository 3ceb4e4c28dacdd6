/*
 * Checks how the listing report turns a list of columns, or a grid, into headings and detail
 * texts, and what reaches the generated pages. CriaRelatorio fills ColumnHeaderBand1 and
 * DetailBand1, which the tests inspect directly or lay out with Generate. Expected positions are
 * written in layout units and converted with TLayoutUnits::ToMm, the measure the items use. A
 * report points to the dataset without owning it, so the tests declare the dataset first and it is
 * destroyed last.
 */
#include "../platform_layout/LayoutTestSupport.h"
#include "TestDb.h"
#include "forms/U_Listagem5.h"
#include "platform/layout/LayoutRender.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/DBGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvo;
using korvo::test::TMemDataSet;

namespace {

// Two rows with one field of each kind that matters for alignment: integer, text, float and date.
// The set is returned already open, so a caller can pass it straight to a report.
std::unique_ptr<TMemDataSet> Produtos() {
    auto ds = std::make_unique<TMemDataSet>(
        QStringList{"CODIGO", "DESCRICAO", "PESO", "DATA"},
        std::vector{TFieldType::ftInteger, TFieldType::ftString, TFieldType::ftFloat, TFieldType::ftDateTime},
        std::vector<QVector<QVariant>>{{QVariant::fromValue<qint64>(101), "Picanha", 12.5, QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
                                       {QVariant::fromValue<qint64>(202), "Alcatra", 8.25, QDateTime(QDate(2026, 1, 3), QTime(0, 0))}});
    ds->Open();
    return ds;
}

struct Coluna {
    QString campo;
    Qt::Alignment alinhamento;
};
// Field and alignment of every data text of the detail band, in order.
QList<Coluna> Detalhes(const TF_Listagem5& l) {
    QList<Coluna> r;
    for (int i = 0; i < l.DetailBand1->ItemCount(); ++i) {
        // The cast is unchecked, so it relies on the detail band holding nothing but data texts.
        const auto* t = static_cast<const TLayoutDataText*>(l.DetailBand1->Item(i));
        r.append({t->DataField, t->Alignment});
    }
    return r;
}

} // namespace

TEST(Listagem5, NumericColumnsAreRightAlignedByKindOfGrid) {
    auto ds = Produtos();
    const QList<TColunaListagem> colunas{{"Código", "CODIGO", 60}, {"Descrição", "DESCRICAO", 150}, {"Peso", "PESO", 60}, {"Data", "DATA", 80}};
    // Expected alignments follow the order of colunas. A data grid puts the integer and the float
    // on the right and leaves text and date on the left; a table view puts all four on the right.
    struct Caso {
        TTipoGrade tipo;
        QList<Qt::Alignment> esperado;
    } casos[] = {
        {TTipoGrade::DBGrid, {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}},
        {TTipoGrade::TableView, {Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}},
    };
    for (const Caso& c : casos) {
        TF_Listagem5 l;
        l.CriaRelatorio(ds.get(), colunas, c.tipo);
        const QList<Coluna> d = Detalhes(l);
        ASSERT_EQ(d.size(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d[i].alinhamento, c.esperado[i]) << static_cast<int>(c.tipo) << " column " << i;
        // Headings: bold, same alignment, 10 units apart.
        const auto* t0 = static_cast<const TLayoutLabel*>(l.ColumnHeaderBand1->Item(0));
        const auto* t1 = static_cast<const TLayoutLabel*>(l.ColumnHeaderBand1->Item(1));
        EXPECT_TRUE(t0->Font.Bold);
        EXPECT_EQ(t0->Caption, "Código");
        EXPECT_NEAR(t0->Left, TLayoutUnits::ToMm(10), 1e-9);
        // The first column starts at 10 and is 60 wide, and the gap adds 10: 10 + 60 + 10 = 80.
        EXPECT_NEAR(t1->Left, TLayoutUnits::ToMm(80), 1e-9);
        // The last column ends at 310 + 80 = 390 units, well inside the 718 of a portrait page.
        EXPECT_EQ(l.Orientation, QPageLayout::Portrait);
    }
}

TEST(Listagem5, HiddenColumnsOnlyLeftOutOfBandedViewsAndNoDataSetGivesAnEmptyListing) {
    auto ds = Produtos();
    QList<TColunaListagem> colunas{{"Código", "CODIGO", 60}, {"Descrição", "DESCRICAO", 150}};
    colunas[1].Visivel = false;
    for (TTipoGrade tipo : {TTipoGrade::DBGrid, TTipoGrade::TableView, TTipoGrade::BandedTableView}) {
        TF_Listagem5 l;
        l.CriaRelatorio(ds.get(), colunas, tipo);
        // DESCRICAO is hidden, yet only the banded view drops it: one detail text there, two for
        // the other kinds.
        EXPECT_EQ(l.DetailBand1->ItemCount(), tipo == TTipoGrade::BandedTableView ? 1 : 2);
    }

    TF_Listagem5 vazio;
    // EncodeDate gives midnight, and the page then shows the date without a time.
    vazio.IssueDateTime = EncodeDate(2026, 2, 1);
    // Columns are still passed, but without a dataset none of them becomes a detail text. Title,
    // company line and date are printed all the same, on a single page.
    vazio.CriaRelatorio(nullptr, colunas, TTipoGrade::DBGrid);
    EXPECT_EQ(vazio.DetailBand1->ItemCount(), 0);
    const TLayoutPages pages = vazio.Generate();
    ASSERT_EQ(pages.Count(), 1);
    const QStringList texts = pages.Pages[0].Texts();
    EXPECT_TRUE(texts.contains("Título do Relatório"));
    EXPECT_TRUE(texts.contains(" KORVO - Sistemas Corporativos"));
    EXPECT_TRUE(texts.contains("01/02/2026"));
}

TEST(Listagem5, WideColumnsTurnThePageAndColumnsThatStillDoNotFitAreLeftOut) {
    auto ds = Produtos();
    // Portrait holds 718 units, landscape 1047. Columns end at 410, 820 (landscape),
    // 1230 (dropped), then the narrow one after the dropped column ends at 890.
    const QList<TColunaListagem> colunas{
        {"Código", "CODIGO", 400}, {"Descrição", "DESCRICAO", 400}, {"Peso", "PESO", 400}, {"Data", "DATA", 60}};
    TF_Listagem5 l;
    // Noted before CriaRelatorio, because turning the page moves these items and the test checks
    // by how much.
    const double label5 = l.QRLabel5->Left;
    const double page6 = l.QRSysData2->Left;
    l.CriaRelatorio(ds.get(), colunas, TTipoGrade::DBGrid);
    // The second column runs from 420 to 820, past the 718 of portrait, and that turns the page.
    EXPECT_EQ(l.Orientation, QPageLayout::Landscape);
    EXPECT_NEAR(l.QRLabel5->Left - label5, TLayoutUnits::ToMm(328), 1e-9);
    EXPECT_NEAR(l.QRSysData1->Left, TLayoutUnits::ToMm(451 + 328), 1e-9);
    EXPECT_NEAR(l.QRSysData2->Left - page6, TLayoutUnits::ToMm(328), 1e-9);
    const QList<Coluna> d = Detalhes(l);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].campo, "CODIGO");
    EXPECT_EQ(d[1].campo, "DESCRICAO");
    // DATA takes the place at 830 that Peso could not fill: 830 + 400 = 1230 exceeds 1047, while
    // 830 + 60 = 890 does not.
    EXPECT_EQ(d[2].campo, "DATA");
    EXPECT_EQ(l.ColumnHeaderBand1->ItemCount(), 3);
    EXPECT_EQ(l.ColunasOmitidas(), QStringList{"Peso"});
}

TEST(Listagem5, ListingWrittenToPdfReadsBack) {
    // The decimal comma in 12,5 and 8,25 depends on these settings, so they are set here instead
    // of being left to the machine.
    InitFormatSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir dir;
    auto ds = Produtos();
    TF_Listagem5 l;
    ASSERT_EQ(F_Listagem5, &l);
    l.IssueDateTime = EncodeDate(2026, 3, 5) + EncodeTime(9, 30, 0, 0);
    l.CriaRelatorio(ds.get(), {{"Código", "CODIGO", 60}, {"Descrição", "DESCRICAO", 200}, {"Peso", "PESO", 80}}, TTipoGrade::DBGrid);
    l.QRLabel1->Caption = "Listagem Produtos";
    const QString file = dir.filePath("listagem.pdf");
    SaveLayoutPdf(l.Generate(), file);
    const QStringList pages = korvo::test::PdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    const QString& p = pages[0];
    for (const char* s : {"Listagem Produtos", "Código", "Descrição", "Peso", "Picanha", "Alcatra", "101", "202", "12,5", "8,25",
                          "KORVO - Sistemas Corporativos", "Emissão:", "05/03/2026 09:30:00", "Página:"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
    EXPECT_TRUE(korvo::test::PdfInfo(file).contains("595 x 842 pts (A4)"));
    // Headings come before the rows, and the two rows in order.
    EXPECT_LT(p.indexOf("Descrição"), p.indexOf("Picanha"));
    // indexOf gives -1 for an absent text, which would also count as smaller; the loop above is
    // what reports an absent one.
    EXPECT_LT(p.indexOf("Picanha"), p.indexOf("Alcatra"));
}

TEST(Listagem5, GlobalVariableHoldsTheListingWhileItExists) {
    {
        // The inner block ends the listing's life, and its destruction must reset the global.
        TF_Listagem5 l;
        EXPECT_EQ(F_Listagem5, &l);
    }
    EXPECT_EQ(F_Listagem5, nullptr);
}

TEST(Listagem5, GridsGiveTheirColumnsDataSetAndKind) {
    auto ds = Produtos();
    TDataSource source;
    source.SetDataSet(ds.get());
    TDBGrid grid;
    grid.SetDataSource(&source);
    grid.AddColumn("CODIGO", "Código", 60);
    grid.AddColumn("DESCRICAO", "Descrição", 150)->Visible = false;
    grid.ColumnsChanged();
    TF_Listagem5 l;
    l.CriaRelatorio(&grid);
    EXPECT_EQ(l.DataSet, ds.get());
    const QList<Coluna> d = Detalhes(l);
    ASSERT_EQ(d.size(), 2);   // a hidden column of a data grid is listed
    EXPECT_EQ(d[1].alinhamento, Qt::AlignLeft);
    EXPECT_EQ(static_cast<const TLayoutLabel*>(l.ColumnHeaderBand1->Item(1))->Caption, "Descrição");

    TcxGridDBBandedTableView banded;
    banded.SetDataSource(&source);
    banded.AddColumn("CODIGO", "Código", 60);
    banded.AddColumn("DESCRICAO", "Descrição", 150)->Visible = false;
    banded.AddColumn("PESO", "Peso", 60);
    banded.ColumnsChanged();
    TF_Listagem5 b;
    b.CriaRelatorio(&banded);
    const QList<Coluna> bd = Detalhes(b);
    // Three columns less the hidden one, so PESO moves up to index 1.
    ASSERT_EQ(bd.size(), 2);
    EXPECT_EQ(bd[1].campo, "PESO");

    // A grid without columns of its own lists the fields it shows; none without a dataset.
    TcxGridDBTableView view;
    view.SetDataSource(&source);
    TF_Listagem5 v;
    v.CriaRelatorio(&view);
    const QList<Coluna> vd = Detalhes(v);
    ASSERT_EQ(vd.size(), 4);
    EXPECT_EQ(vd[1].alinhamento, Qt::AlignRight);   // a text in a table view
    TDBGrid empty;
    TF_Listagem5 e;
    e.CriaRelatorio(&empty);
    EXPECT_EQ(e.DetailBand1->ItemCount(), 0);
}
