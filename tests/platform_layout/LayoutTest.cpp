/*
 * Builds small reports in memory, lays them out with Generate and checks the texts, bands and
 * rectangles of the pages, measured in millimetres. Numbers supplies the records and Listing ties
 * them to a header, a detail and a footer; other tests add their bands by hand. Tests change a
 * property and call Generate again, since each call lays the report out afresh. The PDF test takes
 * the pages further, to files read back with external tools and to a rendered image.
 */
#include "LayoutTestSupport.h"
#include "TestDb.h"
#include "platform/layout/Layout.h"
#include "platform/layout/LayoutRender.h"
#include "platform/rtl/Exceptions.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvo;
using korvo::test::TMemDataSet;

namespace {

// Record i holds the number i and the text "Item i", counted from 1, so a text on a page tells
// which record it came from. A count of 0 gives an open dataset without rows.
std::unique_ptr<TMemDataSet> Numbers(int count) {
    std::vector<QVector<QVariant>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({QVariant::fromValue<qint64>(i), QStringLiteral("Item %1").arg(i)});
    auto ds = std::make_unique<TMemDataSet>(QStringList{"N", "NOME"}, std::vector{TFieldType::ftInteger, TFieldType::ftString}, rows);
    ds->Open();
    return ds;
}

// A report with a header, a 10 mm detail per record and a footer with "Página n de m".
struct Listing {
    TLayoutReport report;
    // These point to bands that belong to the report; tests use them to add items later.
    TLayoutBand* header;
    TLayoutBand* detail;
    TLayoutBand* footer;
    // The dataset is pointed to, not owned, so it must outlive the listing.
    explicit Listing(TDataSet* ds) {
        report.DataSet = ds;
        // A fixed time makes the footer text predictable: 05/03/2026 14:07:09.
        report.IssueDateTime = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 0);
        header = report.AddBand(TLayoutBandType::PageHeader, 20, "Header");
        auto* title = header->Add<TLayoutLabel>("Title");
        title->Caption = "Relatório de Teste";
        title->Width = 80;
        title->Height = 8;
        title->Alignment = Qt::AlignRight;
        // The item is moved to the band's right edge: in a band 190 mm wide that starts at 10 mm,
        // a title of 80 mm runs from 120 to 200.
        title->AlignToBand = true;
        detail = report.AddBand(TLayoutBandType::Detail, 10, "Detail");
        auto* name = detail->Add<TLayoutDataText>("Nome");
        name->DataSet = ds;
        name->DataField = "nome";
        name->Width = 60;
        name->Height = 6;
        footer = report.AddBand(TLayoutBandType::PageFooter, 10, "Footer");
        auto* page = footer->Add<TLayoutSysData>("Page");
        // The total is known only when the last page has been laid out, so this text cannot be
        // final while pages are still being added.
        page->Data = TLayoutSysData::PageNumberOfCount;
        page->Prefix = "Página ";
        page->Width = 40;
        page->Height = 6;
        // The place is worked out from the items already there, so the page number needs its width
        // first: 40 mm plus the gap of 10 puts this item at 50.
        auto* issued = footer->AddToRight<TLayoutSysData>(10, "Issued");
        issued->Data = TLayoutSysData::DateTime;
        issued->Width = 50;
        issued->Height = 6;
    }
};

} // namespace

TEST(LayoutGenerate, DetailBandsFlowOverPagesBetweenHeaderAndFooter) {
    // A4: 297 mm - 2 x 10 mm margins - 20 header - 10 footer leaves 247 mm: 24 details a page.
    auto ds = Numbers(50);
    Listing l(ds.get());
    const TLayoutPages pages = l.report.Generate();
    ASSERT_EQ(pages.Count(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList texts = pages.Pages[static_cast<size_t>(p)].Texts();
        EXPECT_EQ(texts.first(), "Relatório de Teste") << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Página %1 de 3").arg(p + 1))) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("05/03/2026 14:07:09"));
    }
    // The 50 records split into 24, 24 and 2, so the second page begins with record 25.
    EXPECT_EQ(pages.Pages[0].Texts().filter("Item ").size(), 24);
    EXPECT_TRUE(pages.Pages[1].Texts().contains("Item 25"));
    EXPECT_EQ(pages.Pages[2].Texts().filter("Item ").size(), 2);
    // The dataset is back on the record it was on.
    EXPECT_EQ(ds->RecNo(), 1);

    // The title aligned to the band's right edge ends at the right margin.
    const auto& title = std::get<TLayoutDrawText>(pages.Pages[0].Items[0]);
    // Page width 210 less the right margin of 10.
    EXPECT_DOUBLE_EQ(title.Rect.right(), 200.0);
    // The footer sits at the bottom of the page, above the margin.
    bool footerFound = false;
    // The footer is looked for by its text, as its index depends on how many details come before
    // it. The flag makes the test fail when no item matches.
    for (const auto& item : pages.Pages[0].Items)
        if (const auto* t = std::get_if<TLayoutDrawText>(&item); t && t->Text.startsWith("Página")) {
            // 297 less the margin of 10 and the footer's own 10.
            EXPECT_DOUBLE_EQ(t->Rect.top(), 277.0);
            footerFound = true;
        }
    EXPECT_TRUE(footerFound);
}

TEST(LayoutGenerate, EmptyDataSetFirstHeaderAndLastFooterOptions) {
    auto ds = Numbers(0);
    Listing l(ds.get());
    TLayoutPages pages = l.report.Generate();
    ASSERT_EQ(pages.Count(), 1);   // printed also when empty: header and footer only
    EXPECT_EQ(pages.Pages[0].Texts().filter("Item").size(), 0);
    EXPECT_TRUE(pages.Pages[0].Texts().contains("Relatório de Teste"));

    l.report.PrintIfEmpty = false;
    EXPECT_EQ(l.report.Generate().Count(), 0);

    auto full = Numbers(30);
    Listing two(full.get());
    // Without its header the first page has 297 - 20 - 10 = 267 mm for details, which is 26 of
    // them, and 4 records are left for the second page.
    two.report.PrintFirstPageHeader = false;
    // Only the last page loses its footer; the first still prints one, and its total still counts
    // both pages.
    two.report.PrintLastPageFooter = false;
    pages = two.report.Generate();
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_FALSE(pages.Pages[0].Texts().contains("Relatório de Teste"));
    EXPECT_TRUE(pages.Pages[1].Texts().contains("Relatório de Teste"));
    EXPECT_TRUE(pages.Pages[0].Texts().contains("Página 1 de 2"));
    EXPECT_FALSE(pages.Pages[1].Texts().contains("Página 2 de 2"));
    // Without the first header the first page has room for more details (26, not 24).
    EXPECT_EQ(pages.Pages[0].Texts().filter("Item ").size(), 26);
}

TEST(LayoutGenerate, NoDataSetPrintsTheDetailOnceAndHandlersCanSkipBands) {
    TLayoutReport report;
    auto* detail = report.AddBand(TLayoutBandType::Detail, 30);
    auto* text = detail->Add<TLayoutLabel>();
    text->Caption = "Folha fixa";
    text->Width = 50;
    text->Height = 5;
    // at() throws when there is no page, so a report that came out empty fails here instead of
    // reading past the end.
    EXPECT_EQ(report.Generate().Pages.at(0).Texts(), QStringList{"Folha fixa"});

    int calls = 0;
    // The counter lives across both Generate calls: the first gives 1 > 1, false, and the band is
    // skipped; the second gives 2 > 1 and it prints. This works only if the handler runs once per
    // layout.
    detail->BeforePrint = [&](TLayoutBand&, bool& print) { print = ++calls > 1; };
    // A skipped band still leaves its page, just without texts.
    EXPECT_TRUE(report.Generate().Pages.at(0).Texts().isEmpty());
    EXPECT_EQ(report.Generate().Pages.at(0).Texts(), QStringList{"Folha fixa"});
}

TEST(LayoutGenerate, SubDetailBandsFollowEachDetailOrTheTitleAndBandPlacesAreKept) {
    auto label = [](TLayoutBand* b, const char* text) {
        auto* l = b->Add<TLayoutLabel>(QString::fromLatin1(text));
        l->Caption = QString::fromLatin1(text);
        l->Width = 30;
        l->Height = 5;
    };
    // Without a detail band: title, the sub-details in their order, the summary; a band
    // that does not fit starts a new page.
    TLayoutReport report;
    // Leaves 292 mm, from 5 to 297. The title ends at 55, "um" at 155 and "dois" at 245; the
    // remaining 52 mm are too few for the summary's 100.
    report.MarginTop = 5;
    report.MarginBottom = 0;
    label(report.AddBand(TLayoutBandType::Title, 50, "T"), "titulo");
    label(report.AddBand(TLayoutBandType::SubDetail, 100, "S1"), "um");
    TLayoutBand* dois = report.AddBand(TLayoutBandType::SubDetail, 90, "S2");
    label(dois, "dois");
    label(report.AddBand(TLayoutBandType::Summary, 100, "R"), "resumo");
    TLayoutPages p = report.Generate();
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Pages[0].Texts(), (QStringList{"titulo", "um", "dois"}));
    EXPECT_EQ(p.Pages[1].Texts(), QStringList{"resumo"});
    ASSERT_EQ(p.Pages[0].Bands.size(), 3u);
    EXPECT_EQ(p.Pages[0].Bands[2].Name, "S2");
    EXPECT_DOUBLE_EQ(p.Pages[0].Bands[2].Rect.top(), 155);
    EXPECT_DOUBLE_EQ(p.Pages[1].Bands[0].Rect.top(), 5);
    // A disabled band takes no space: 50 + 100 + 100 = 250 mm fits on one page.
    dois->Enabled = false;
    EXPECT_EQ(report.Generate().Count(), 1);

    // With a dataset: after every record.
    auto ds = Numbers(2);
    TLayoutReport listing;
    listing.DataSet = ds.get();
    auto* nome = listing.AddBand(TLayoutBandType::Detail, 10)->Add<TLayoutDataText>();
    nome->DataSet = ds.get();
    nome->DataField = "nome";
    label(listing.AddBand(TLayoutBandType::SubDetail, 10), "sub");
    EXPECT_EQ(listing.Generate().Pages.at(0).Texts(), (QStringList{"Item 1", "sub", "Item 2", "sub"}));
}

TEST(LayoutBand, BringToFrontAndSendToBackChangeTheDrawingOrder) {
    TLayoutReport report;
    TLayoutBand* b = report.AddBand(TLayoutBandType::Detail, 20);
    for (const char* n : {"a", "b", "c"}) {
        auto* l = b->Add<TLayoutLabel>(QString::fromLatin1(n));
        l->Caption = QString::fromLatin1(n);
    }
    // Items are drawn in list order, so the front is the end of the list: a, b, c becomes b, c, a.
    // Sending c to the back then moves it to the start.
    b->BringToFront(b->FindItem("a"));
    EXPECT_EQ(report.Generate().Pages.at(0).Texts(), (QStringList{"b", "c", "a"}));
    b->SendToBack(b->FindItem("c"));
    EXPECT_EQ(report.Generate().Pages.at(0).Texts(), (QStringList{"c", "b", "a"}));
}

TEST(LayoutGenerate, StretchingTextGrowsItsBandAndMissingFieldRaises) {
    // Each of the 40 letters becomes the eight characters of "palavra ", 320 in all, with spaces
    // where the text can wrap.
    std::vector<QVector<QVariant>> rows{{QString(40, 'x').replace("x", "palavra ")}, {"curto"}};
    TMemDataSet ds({"MOTIVO"}, {TFieldType::ftString}, rows);
    ds.Open();
    TLayoutReport report;
    report.DataSet = &ds;
    auto* detail = report.AddBand(TLayoutBandType::Detail, 4.5);
    auto* memo = detail->Add<TLayoutDataText>();
    memo->DataSet = &ds;
    memo->DataField = "MOTIVO";
    memo->Width = 40;
    memo->Height = 4;
    memo->WordWrap = true;
    memo->Stretch = true;
    memo->Font.Size = 8;
    const TLayoutPages pages = report.Generate();
    const auto& first = std::get<TLayoutDrawText>(pages.Pages[0].Items[0]);
    const auto& second = std::get<TLayoutDrawText>(pages.Pages[0].Items[1]);
    EXPECT_GT(first.Rect.height(), 15.0);   // 320 characters in 40 mm take many lines
    // The first band ends exactly where its stretched text ends; the half millimetre between the
    // item's 4 and the band's 4.5 is not added to the grown height.
    EXPECT_NEAR(second.Rect.top(), first.Rect.top() + first.Rect.height(), 1e-9);
    // The short text fits, so stretching leaves the set height alone.
    EXPECT_DOUBLE_EQ(second.Rect.height(), 4.0);

    memo->DataField = "NAO_EXISTE";
    // The name is looked up while the report is generated, so a wrong one can be set without
    // complaint and raises only here.
    EXPECT_THROW(report.Generate(), EDatabaseError);
}

TEST(LayoutBand, ItemsAddedToTheRightKeepAGapAndLandscapeSwapsThePage) {
    TLayoutReport report;
    auto* band = report.AddBand(TLayoutBandType::ColumnHeader, 5);
    auto* a = band->AddToRight<TLayoutLabel>(2);
    // Set before the next item is added, because that item starts at 2 + 30 + 2 = 34.
    a->Width = 30;
    auto* b = band->AddToRight<TLayoutLabel>(2);
    EXPECT_DOUBLE_EQ(a->Left, 2);
    EXPECT_DOUBLE_EQ(b->Left, 34);
    band->Remove(a);
    EXPECT_EQ(band->ItemCount(), 1);

    EXPECT_DOUBLE_EQ(report.BandWidth(), 190);
    report.Orientation = QPageLayout::Landscape;
    EXPECT_EQ(report.PageSizeMm(), QSizeF(297, 210));
    // Landscape makes the long side the width: 297 less two margins of 10.
    EXPECT_DOUBLE_EQ(report.BandWidth(), 277);
    // There are 96 units to the inch: 328 x 25.4 / 96 = 86.78 mm.
    EXPECT_NEAR(TLayoutUnits::ToMm(328), 86.78, 0.01);
}

TEST(LayoutBarcode, Interleaved2of5Pattern) {
    // "12": 1 = 10001 gives the bars, 2 = 01001 the spaces, between start and stop.
    EXPECT_EQ(TLayoutBarcode::Interleaved2of5("12"), "0000" "1001000011" "100");
    // An odd count gets a leading zero: "5" is "05".
    EXPECT_EQ(TLayoutBarcode::Interleaved2of5("5"), TLayoutBarcode::Interleaved2of5("05"));
    // One character that is not a digit empties the whole pattern; no partial code comes back.
    EXPECT_EQ(TLayoutBarcode::Interleaved2of5("12a4"), "");
    // 44 digits: 4 + 22 pairs x 10 + 3 elements.
    EXPECT_EQ(TLayoutBarcode::Interleaved2of5(QString(44, '7')).size(), 227);

    TLayoutReport report;
    auto* band = report.AddBand(TLayoutBandType::Detail, 15);
    auto* bar = band->Add<TLayoutBarcode>();
    bar->Pattern = TLayoutBarcode::Interleaved2of5("12");
    bar->Left = 5;
    bar->Height = 13;
    // A 0 in the pattern is drawn 0.5 mm wide and a 1 three times that, 1.5 mm. Spaces take up
    // width but produce no rectangle.
    bar->NarrowWidth = 0.5;
    const TLayoutPages pages = report.Generate();
    std::vector<QRectF> bars;
    for (const auto& item : pages.Pages[0].Items) bars.push_back(std::get<TLayoutDrawRect>(item).Rect);
    // Bars are the even elements: 2 start bars, 5 bars of the digit 1, 1 stop bar.
    ASSERT_EQ(bars.size(), 9u);
    EXPECT_DOUBLE_EQ(bars[0].left(), 15.0);   // margin 10 + item 5
    EXPECT_DOUBLE_EQ(bars[1].left(), 16.0);   // narrow bar, narrow space
    EXPECT_DOUBLE_EQ(bars[2].width(), 1.5);   // the first bar of "1" is wide
    // Bars 0 and 1 are the start and 2 to 6 the digit, so the stop begins at bar 7.
    EXPECT_DOUBLE_EQ(bars[7].width(), 1.5);   // the stop: wide bar, narrow space, narrow bar
    EXPECT_DOUBLE_EQ(bars[8].width(), 0.5);
}

TEST(LayoutRender, PdfHasThePagesTextsAndPageSize) {
    QTemporaryDir dir;
    auto ds = Numbers(30);
    Listing l(ds.get());
    l.report.ReportTitle = "Visualização";
    auto* image = l.header->Add<TLayoutImage>();
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    image->Picture = logo;
    // 30 x 15 mm keeps the picture's 2:1 shape, so the red fills the item, from 10 to 40 mm across
    // and 10 to 25 mm down the page.
    image->Width = 30;
    image->Height = 15;
    const QString file = dir.filePath("listing.pdf");
    SaveLayoutPdf(l.report.Generate(), file);

    const QString info = korvo::test::PdfInfo(file);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    // A4 in points: 210 / 25.4 x 72 = 595 and 297 / 25.4 x 72 = 842.
    EXPECT_TRUE(info.contains("595 x 842 pts (A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Visualização"))) << info.toStdString();
    const QStringList pages = korvo::test::PdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Relatório de Teste"));
    EXPECT_TRUE(pages[0].contains("Item 24"));
    EXPECT_FALSE(pages[0].contains("Item 25"));
    EXPECT_TRUE(pages[1].contains("Item 30"));
    EXPECT_TRUE(pages[1].contains("Página 2 de 2"));

    // The red logo is drawn in the top-left corner of a rendered page.
    const QImage page = RenderLayoutPage(l.report.Generate().Pages[0], 96);
    // At 96 dots per inch 210 mm gives 793.7 and 297 mm gives 1122.5 pixels, both rounded up here.
    EXPECT_EQ(page.size(), QSize(794, 1123));
    // The point 20 mm across and 15 mm down lies well inside the logo, away from its edges.
    EXPECT_EQ(page.pixelColor(qRound(TLayoutUnits::FromMm(20)), qRound(TLayoutUnits::FromMm(15))), QColor(Qt::red));

    l.report.Orientation = QPageLayout::Landscape;
    SaveLayoutPdf(l.report.Generate(), file);
    EXPECT_TRUE(korvo::test::PdfInfo(file).contains("842 x 595 pts (A4)"));

    // Saving raises when there are no pages, and also when the target folder does not exist, which
    // is not created on the way.
    EXPECT_THROW(SaveLayoutPdf(TLayoutPages{}, file), Exception);
    EXPECT_THROW(SaveLayoutPdf(l.report.Generate(), dir.filePath("no/such/folder/x.pdf")), Exception);
}
