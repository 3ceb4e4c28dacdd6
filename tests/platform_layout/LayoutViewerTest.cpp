/*
 * Drives the page viewer through its public calls with a three-page A4 layout and checks what it
 * reports back. One test follows navigation through the page number, the status text and the two
 * signals. The other follows the zoom settings through the size of the page image, the widget and
 * the scroll range. Each test builds its own viewer and fills it from ThreePages.
 */
#include "platform/layout/Layout.h"
#include "platform/layout/LayoutViewer.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvo;

namespace {

TLayoutPages ThreePages() {
    TLayoutPages pages;
    for (int i = 1; i <= 3; ++i) {
        TLayoutPage p;
        p.SizeMm = QSizeF(210, 297);
        p.Items.push_back(TLayoutDrawText{QRectF(10, 10, 50, 8), QStringLiteral("Página %1").arg(i), {}, Qt::AlignLeft, {}});
        pages.Pages.push_back(p);
    }
    return pages;
}

} // namespace

TEST(LayoutViewer, NavigatesByAbsolutePageNumbersAndIgnoresPagesOutOfRange) {
    TLayoutViewer viewer;
    viewer.resize(600, 500);
    // Both spies exist before SetPages, so the step from page 0 to page 1 is recorded too.
    QSignalSpy pageSpy(&viewer, &TLayoutViewer::PageChanged);
    QSignalSpy statusSpy(&viewer, &TLayoutViewer::StatusChanged);
    EXPECT_EQ(viewer.AbsolutePageNo(), 0);
    EXPECT_EQ(viewer.Status(), "Nenhuma página");

    viewer.SetPages(ThreePages());
    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    EXPECT_EQ(viewer.Status(), "Página 1 de 3");
    viewer.LastPage();
    EXPECT_EQ(viewer.AbsolutePageNo(), 3);
    viewer.NextPage();   // beyond the last: stays
    viewer.GotoPage(0);
    viewer.GotoPage(-2);
    EXPECT_EQ(viewer.AbsolutePageNo(), 3);
    viewer.PriorPage();
    EXPECT_EQ(viewer.AbsolutePageNo(), 2);
    viewer.FirstPage();
    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    QList<int> pages;
    for (const auto& args : pageSpy) pages << args.at(0).toInt();
    // Only real moves are signalled: SetPages gives 1, LastPage 3, PriorPage 2 and FirstPage 1.
    // NextPage on page 3 and GotoPage with 0 or -2 add no entry.
    EXPECT_EQ(pages, (QList<int>{1, 3, 2, 1}));
    EXPECT_EQ(statusSpy.last().at(0).toString(), "Página 1 de 3");

    viewer.Clear();
    EXPECT_EQ(viewer.AbsolutePageNo(), 0);
    EXPECT_EQ(viewer.Status(), "Nenhuma página");
}

TEST(LayoutViewer, ZoomFollowsTheBoxOrAPercentage) {
    TLayoutViewer viewer;
    viewer.resize(600, 500);
    viewer.show();
    QTest::qWait(0);
    viewer.SetPages(ThreePages());
    // 210 mm / 25.4 * 96 is 793.7 and 297 mm gives 1122.5, which round to the 794 x 1123 expected
    // below.
    viewer.SetZoomPercentage(100);
    EXPECT_EQ(viewer.ZoomSetting(), TLayoutViewer::zsPercentage);
    // 100 percent: A4 at 96 per inch, with 30 pixels of dead space around it.
    EXPECT_EQ(viewer.PageImage().size(), QSize(794, 1123));
    // The dead space counts on both sides: 794 + 60 = 854 and 1123 + 60 = 1183.
    EXPECT_EQ(viewer.widget()->size(), QSize(854, 1183));
    EXPECT_GT(viewer.verticalScrollBar()->maximum(), 0);

    viewer.SetZoomSetting(TLayoutViewer::zsWholePage);
    EXPECT_LE(viewer.PageImage().height(), viewer.viewport()->height() - 60);
    EXPECT_LE(viewer.PageImage().width(), viewer.viewport()->width() - 60);
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);

    viewer.SetZoomSetting(TLayoutViewer::zsPageWidth);
    EXPECT_LE(viewer.PageImage().width(), viewer.viewport()->width() - 60);
    // The lower bound makes sure the page really fills the width, to within 30 pixels, and is not
    // just small enough to fit.
    EXPECT_GT(viewer.PageImage().width(), viewer.viewport()->width() - 60 - 30);
    const int before = viewer.PageImage().width();
    viewer.resize(800, 500);
    // Lets the pending resize events run before the image is measured again.
    QTest::qWait(0);
    EXPECT_GT(viewer.PageImage().width(), before);
}
