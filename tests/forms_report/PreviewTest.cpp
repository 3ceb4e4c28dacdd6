/*
 * Drives the preview dialog as a user would, with keys, clicks and menu requests, and checks page,
 * scroll position, zoom, focus and output files. Execute and Preview block in a modal loop, so the
 * checks are queued on a zero timer beforehand and run inside that loop; the dialog must be closed
 * at their end or the call would not return. Paginas supplies a report with a known number of
 * pages and counts its generations.
 */
#include "forms/U_Preview.h"
#include "forms/U_Relatorio_Default5.h"
#include "platform/layout/Layout.h"
#include "../platform_layout/LayoutTestSupport.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace korvo;

namespace {

// A report of `pages` pages: one detail band that fills a page per record.
struct Paginas : TLayoutReport {
    // Raised by BeforePrint, which runs once per generation and not once per page: three pages
    // still count as 1.
    int generated = 0;
    // Owned here, while DataSet and the data text only point to it.
    std::unique_ptr<korvo::test::TMemDataSet> rows;
    explicit Paginas(int pages) {
        ReportTitle = "Teste";
        std::vector<QVector<QVariant>> values;
        for (int i = 1; i <= pages; ++i) values.push_back({QStringLiteral("Conteúdo da página %1").arg(i)});
        rows = std::make_unique<korvo::test::TMemDataSet>(QStringList{"TEXTO"}, std::vector{TFieldType::ftString}, values);
        rows->Open();
        DataSet = rows.get();
        auto* b = AddBand(TLayoutBandType::Detail, 270);
        auto* t = b->Add<TLayoutDataText>();
        t->DataSet = rows.get();
        t->DataField = "TEXTO";
        t->Width = 100;
        t->Height = 8;
        BeforePrint = [this](TLayoutReport&) { ++generated; };
    }
};

// Runs `body` once the modal preview is up and active, then closes it.
void WhileShown(TF_Preview& preview, TLayoutReport& report, const std::function<void()>& body) {
    // Tells whether the body ran at all; without it, checks that were skipped would go unnoticed.
    bool ran = false;
    // Queued before Execute, which does not return until the preview closes. Capturing by
    // reference is enough, because this function waits for it.
    QTimer::singleShot(0, &preview, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        QTest::qWait(10);
        body();
        ran = true;
        QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
        // Covers the case that Escape did not close the preview; otherwise Execute would keep
        // waiting.
        if (preview.isVisible()) preview.reject();
    });
    preview.Execute(&report);
    EXPECT_TRUE(ran);
}

// Keys go to the page box, so the tests also show that the box passes on scrolling and page keys
// instead of keeping them.
void Key(TF_Preview& p, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyClick(p.NumEdit1, static_cast<Qt::Key>(key), mod);
}

} // namespace

TEST(Preview, GeneratesOncePerShowingAndShowsThePageAndStatus) {
    Paginas report(3);
    TF_Preview preview;
    EXPECT_EQ(preview.windowTitle(), "Visualização");
    EXPECT_EQ(preview.L_Status->text(), "...");
    WhileShown(preview, report, [&] {
        EXPECT_TRUE(preview.Executed());
        EXPECT_EQ(preview.NumEdit1, QApplication::focusWidget());
        EXPECT_EQ(preview.ppViewer1->PageCount(), 3);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(preview.L_Status->text(), "Página 1 de 3");
        EXPECT_EQ(preview.RororiComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(preview.ppViewer1->ZoomSetting(), TLayoutViewer::zsPageWidth);
        // Leaving and entering the page box again does not generate again.
        preview.RororiComboBox1->setFocus();
        preview.NumEdit1->setFocus();
        // Lets queued events run first, so that a generation put off to the event loop would be
        // counted too.
        QTest::qWait(0);
        EXPECT_EQ(report.generated, 1);
        // Buttons.
        preview.SpeedButton6->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(preview.NumEdit1->Value(), 3);
        // From page 3 back to 2; the next two clicks, taken together, end on page 2 again.
        preview.SpeedButton4->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
        preview.SpeedButton3->click();
        preview.SpeedButton5->click();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
    });
    EXPECT_FALSE(preview.isVisible());
    // The same preview shown a second time generates afresh, so the count goes from 1 to 2.
    WhileShown(preview, report, [&] { EXPECT_EQ(report.generated, 2); });
}

// A right click anywhere in the preview opens its menu, and F_Preview names the preview
// exactly while it is shown.
TEST(Preview, TheMenuServesTheWholePreviewAndTheGlobalNamesItWhileShown) {
    Paginas report(2);
    TF_Preview preview;
    EXPECT_EQ(F_Preview, nullptr);
    WhileShown(preview, report, [&] {
        EXPECT_EQ(F_Preview, &preview);
        // The casts give the list one element type. The viewer is represented by its viewport, the
        // widget that gets the mouse events in a scroll area.
        for (QWidget* w : {static_cast<QWidget*>(preview.ppViewer1->viewport()), static_cast<QWidget*>(preview.L_Status),
                           static_cast<QWidget*>(preview.B_Imprime), static_cast<QWidget*>(preview.NumEdit1)}) {
            ASSERT_FALSE(preview.PopupMenu1->isVisible());
            const QPoint at(w->width() / 2, w->height() / 2);
            QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
            // sendEvent delivers at once, and the check on the next line can be reached only if
            // the menu opens without waiting for a choice.
            QApplication::sendEvent(w, &e);
            EXPECT_TRUE(preview.PopupMenu1->isVisible()) << w->objectName().toStdString();
            // Closed again, since the next widget has to start without an open menu.
            preview.PopupMenu1->hide();
        }
    });
    EXPECT_EQ(F_Preview, nullptr);
}

TEST(Preview, PageKeysScrollAndTurnPages) {
    Paginas report(3);
    TF_Preview preview;
    WhileShown(preview, report, [&] {
        QScrollBar* v = preview.ppViewer1->verticalScrollBar();
        // Without a scroll range, Page Down would have nothing to scroll and the steps below would
        // prove nothing.
        ASSERT_GT(v->maximum(), 0) << "the page must be taller than the box";
        // Page Down scrolls 10 steps until the bottom, then shows the next page from its top.
        Key(preview, Qt::Key_PageDown);
        EXPECT_EQ(v->value(), std::min(v->maximum(), 10 * v->singleStep()));
        // End alone goes to the bottom of the current page; with Ctrl it changes the page.
        Key(preview, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        Key(preview, Qt::Key_PageDown);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(preview.NumEdit1->Value(), 2);
        // Page Up at the top shows the previous page at its bottom.
        Key(preview, Qt::Key_PageUp);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), v->maximum());
        Key(preview, Qt::Key_Home);
        EXPECT_EQ(v->value(), 0);
        Key(preview, Qt::Key_Down);
        EXPECT_EQ(v->value(), v->singleStep());
        Key(preview, Qt::Key_Up);
        EXPECT_EQ(v->value(), 0);
        // Page Up at the top of the first page stays there.
        Key(preview, Qt::Key_PageUp);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), 0);
        // Ctrl+End and Ctrl+Home jump to the last and first page.
        Key(preview, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        Key(preview, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        // Typing 3 and Enter goes to page 3; a page the report has not leaves the viewer where it is.
        preview.NumEdit1->selectAll();
        // The number in the box is selected first, so the typed digit replaces it instead of being
        // added to it.
        QTest::keyClicks(preview.NumEdit1, "3");
        Key(preview, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, "9");
        Key(preview, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        // The 9 is out of range for three pages, so the box goes back to the page shown.
        EXPECT_EQ(preview.NumEdit1->Value(), 3);
        // Leaving the box with a typed page goes there too.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, "2");
        // No Enter this time: losing the focus is what commits the 2.
        preview.RororiComboBox1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 2);
    });
}

TEST(Preview, ZoomListAndShortcuts) {
    Paginas report(2);
    TF_Preview preview;
    WhileShown(preview, report, [&] {
        // Index 0 is page width, 1 the whole page and 2 a plain 100 percent; the other two entries
        // tried are 150 percent at index 8 and 10 percent at index 3.
        preview.RororiComboBox1->setCurrentIndex(1);
        EXPECT_EQ(preview.ppViewer1->ZoomSetting(), TLayoutViewer::zsWholePage);
        // Choosing a zoom gives the focus back to the page box, where the page keys work.
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        preview.RororiComboBox1->setCurrentIndex(2);   // "Tamanho Normal"
        EXPECT_EQ(preview.ppViewer1->ZoomSetting(), TLayoutViewer::zsPercentage);
        EXPECT_EQ(preview.ppViewer1->ZoomPercentage(), 100);
        preview.RororiComboBox1->setCurrentIndex(8);
        EXPECT_EQ(preview.ppViewer1->ZoomPercentage(), 150);
        preview.RororiComboBox1->setCurrentIndex(3);
        EXPECT_EQ(preview.ppViewer1->ZoomPercentage(), 10);
        preview.RororiComboBox1->setCurrentIndex(0);
        EXPECT_EQ(preview.ppViewer1->ZoomSetting(), TLayoutViewer::zsPageWidth);
        // Ctrl+Z focuses the zoom list, Ctrl+G the page box.
        Key(preview, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), preview.RororiComboBox1);
        // Sent to the zoom list, because it holds the focus after Ctrl+Z.
        QTest::keyClick(preview.RororiComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
        EXPECT_FALSE(preview.SalvarPdf1->isEnabled());
        // Esc closes.
        Key(preview, Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
    });
}

TEST(Preview, PrintsAndSavesTheGeneratedPages) {
    QTemporaryDir dir;
    Paginas report(3);
    TF_Preview preview;
    WhileShown(preview, report, [&] {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("impresso.pdf"));
        printer.setPrintRange(QPrinter::PageRange);
        // Pages 2 and 3 of three: the print keeps to the range, while SalvaPdf writes all three
        // pages.
        printer.setFromTo(2, 3);
        preview.Imprime(printer);
        preview.SalvaPdf(dir.filePath("salvo.pdf"));
    });
    const QStringList impresso = korvo::test::PdfPages(dir.filePath("impresso.pdf"));
    ASSERT_EQ(impresso.size(), 2);
    EXPECT_TRUE(impresso[0].contains("Conteúdo da página 2"));
    EXPECT_TRUE(impresso[1].contains("Conteúdo da página 3"));
    EXPECT_EQ(korvo::test::PdfPages(dir.filePath("salvo.pdf")).size(), 3);
}

TEST(Preview, ReportBaseOpensOnTheWholePageWithSavingOffered) {
    TF_Relatorio_Default5 report;
    TF_Preview* shown = nullptr;
    // Preview creates its dialog itself, so the test reaches it by asking for the active modal
    // widget once the loop runs.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        EXPECT_EQ(shown->ppViewer1->ZoomSetting(), TLayoutViewer::zsWholePage);
        EXPECT_EQ(shown->RororiComboBox1->currentText(), "Página Inteira");
        EXPECT_TRUE(shown->SalvarPdf1->isEnabled());
        EXPECT_TRUE(shown->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(shown->ppViewer1->PageCount(), 1);
        shown->B_Sair->click();
    });
    report.Preview();
    // Only compared with null: the dialog may already be gone when Preview returns.
    EXPECT_NE(shown, nullptr);
}
