/*
 * Drives a numeric line edit with simulated key and mouse events in a shown window and checks its
 * text, caret, beeps and parsed value under pt_BR separators. The window holds the edit under
 * test, a second numeric edit that follows it in the tab order and a plain line edit to click or
 * focus. The fixture's tests start with the first edit focused, so moving away by Tab, mouse or
 * setFocus runs its range check. Beeps add up within a test, so a later count includes the earlier
 * refusals. The last test builds the control alone, under the C locale.
 */
#include "../platform_rtl/RtlTestSupport.h"
#include "common/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace korvo;

namespace {

// Counts the beeps of refused keys and values instead of sounding them.
class ProbeEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void Beep() override { ++beeps; }
};

// Counts focus-in events of a control the focus should never reach.
class FocusInCounter : public QObject {
public:
    int count = 0;

protected:
    // Returning false passes the event on to the watched control, so counting does not alter the
    // focus change.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) ++count;
        return false;
    }
};

class NumEditTest : public ::testing::Test {
protected:
    // Creation order gives the tab order edit, other, next, which the Tab and Backtab tests rely
    // on. The window must be active before setFocus can give the edit a real focus, so both steps
    // are asserted.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new ProbeEdit(&window);
        edit->setObjectName(QStringLiteral("edVias"));
        other = new ProbeEdit(&window);
        next = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Puts a text in the focused edit with the caret at a position, nothing selected.
    void Given(const QString& text, int caret) {
        // setText leaves the caret at the end, so the position is set second; setting it also
        // drops a selection.
        edit->setText(text);
        edit->setCursorPosition(caret);
    }

    // The key goes to edit whichever control has the focus, and toLatin1 limits it to Latin-1
    // characters.
    void Key(QChar c) { QTest::keyClick(edit, c.toLatin1()); }

    // Declared before window, so the pt_BR separators are set before the edits exist and stay
    // until the window has destroyed them.
    korvo::test::ScopedGlobalSettings pt{"pt_BR"};
    QWidget window;
    ProbeEdit* edit = nullptr;
    ProbeEdit* other = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(NumEditTest, EnteringRewritesTheValueAndSelectsAll) {
    // The focus given in SetUp has already turned the initial value into a zero with two decimals.
    EXPECT_EQ(edit->text(), "0,00");
    EXPECT_EQ(edit->selectedText(), "0,00");
    edit->setText(QStringLiteral("1234,5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Backtab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

TEST_F(NumEditTest, FullStopAndCommaTypeTheDecimalSeparator) {
    Given("12", 2);
    Key('.');
    EXPECT_EQ(edit->text(), "12,");
    Given("12", 2);
    Key(',');
    EXPECT_EQ(edit->text(), "12,");
    EXPECT_EQ(edit->beeps, 0);
    // With no decimals there is nothing for a separator to open, so both keys are refused and beep
    // once each.
    edit->SetDecimals(0);
    Given("12", 2);
    Key('.');
    Key(',');
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->beeps, 2);
}

TEST_F(NumEditTest, OnlyDigitsSignSeparatorsAndEditingKeysPass) {
    Given("12", 2);
    Key('a');
    Key(' ');
    Key('+');
    // Ctrl+A is refused like a letter: with 'a', the blank and '+' it makes the fourth beep.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->beeps, 4);
    // Keys that type nothing are not filtered.
    QTest::keyClick(edit, Qt::Key_Home);
    // Home has put the caret in front of the 1, so Delete leaves the 2.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "2");
    EXPECT_EQ(edit->beeps, 4);
}

TEST_F(NumEditTest, MinusTogglesTheSignKeepingTheCaretBesideItsDigit) {
    // Caret 3 stands between the comma and the 5. The sign shifts the text by one, so the caret
    // moves to 4 and, once the sign is gone, back to 3.
    Given("12,50", 3);
    Key('-');
    EXPECT_EQ(edit->text(), "-12,50");
    EXPECT_EQ(edit->cursorPosition(), 4);
    Key('-');
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_EQ(edit->cursorPosition(), 3);
    // A zero takes no sign and does not beep either, while an empty or fully selected text becomes
    // a lone minus.
    Given("0,00", 1);
    Key('-');
    EXPECT_EQ(edit->text(), "0,00");
    Given("", 0);
    Key('-');
    EXPECT_EQ(edit->text(), "-");
    edit->setText(QStringLiteral("12,50"));
    edit->selectAll();
    Key('-');
    EXPECT_EQ(edit->text(), "-");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditTest, NothingGoesInFrontOfTheMinus) {
    // At position 0 a digit or separator would land before the sign and is refused. The minus key
    // still works there, because it removes the sign instead of inserting one.
    Given("-12,50", 0);
    Key('5');
    Key(',');
    EXPECT_EQ(edit->text(), "-12,50");
    EXPECT_EQ(edit->beeps, 2);
    Key('-');
    EXPECT_EQ(edit->text(), "12,50");
}

TEST_F(NumEditTest, FullDecimalsPushOutTheLastDigitOrRefuseAtTheEnd) {
    // Both decimals are used: the 9 goes in at the caret and the 4 drops off, giving 3,91. With
    // the caret at 4 no digit follows that could drop off, so the key is refused until Backspace
    // makes room.
    Given("3,14", 2);
    Key('9');
    EXPECT_EQ(edit->text(), "3,91");
    EXPECT_EQ(edit->cursorPosition(), 3);
    Given("3,14", 4);
    Key('9');
    EXPECT_EQ(edit->text(), "3,14");
    EXPECT_EQ(edit->beeps, 1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "3,1");
    Key('5');
    EXPECT_EQ(edit->text(), "3,15");
}

TEST_F(NumEditTest, BackspaceAndCopyAmongFullDecimalsActAsAnywhereElse) {
    // Among full decimals Backspace deletes one character and nothing else, and copying
    // without a selection changes nothing.
    Given("3,14", 3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "3,4");
    Given("3,14", 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "314");
    Given("3,14", 3);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "3,14");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditTest, TheSeparatorCutsTheTextToTheDecimalsOrJumpsBehindTheOneThere) {
    // The comma at 2 would give 12,345, which is cut to two decimals: 12,34. At 4 it gives 1234,5,
    // and the missing decimal is not filled in while typing.
    Given("12345", 2);
    Key(',');
    EXPECT_EQ(edit->text(), "12,34");
    EXPECT_EQ(edit->cursorPosition(), 3);
    Given("12345", 4);
    Key(',');
    EXPECT_EQ(edit->text(), "1234,5");
    Given("12,50", 0);
    Key('.');
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_EQ(edit->cursorPosition(), 3);
    // The 7 goes in behind the comma and pushes out the final 0, so 12,50 becomes 12,75.
    Key('7');
    EXPECT_EQ(edit->text(), "12,75");
    // Over the whole text the separator is typed.
    edit->selectAll();
    Key(',');
    EXPECT_EQ(edit->text(), ",");
}

TEST_F(NumEditTest, PastedAndOddTextsReadAsTheirDigits) {
    QApplication::clipboard()->setText(QStringLiteral("R$ 1.234,56"));
    edit->selectAll();
    // Pasting bypasses the key filter and keeps the text as it is; Value skips the letters, the
    // currency sign and the thousands point.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "R$ 1.234,56");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.56);
    // The first comma is the decimal one and later ones are skipped, so 1,2,3 reads as 1.23. A
    // minus counts in front but not between digits, so 12-5 reads as 125. Without digits the value
    // is 0.
    struct { const char* text; double value; } cases[] = {
        {"abc", 0}, {"edVias", 0}, {"-12,5", -12.5}, {"-abc", 0}, {"1,2,3", 1.23}, {"12-5", 125}, {"", 0}, {",5", 0.5},
    };
    for (const auto& k : cases) {
        edit->setText(QString::fromLatin1(k.text));
        EXPECT_DOUBLE_EQ(edit->Value(), k.value) << k.text;
    }
}

TEST_F(NumEditTest, TheFormsKeyHandlerSeesTheKeyFirst) {
    // The handler changes the key by reference before the filter sees it. A null character
    // swallows the key without a beep, and the 'a' turned into '1' passes as a digit.
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == QLatin1Char('x')) key = QChar();
        else if (key == QLatin1Char('a')) key = QLatin1Char('1');
    };
    Given("5", 1);
    Key('x');
    Key('a');
    EXPECT_EQ(edit->text(), "51");
    EXPECT_EQ(edit->beeps, 0);
}

TEST_F(NumEditTest, AReadOnlyEditIgnoresTheSignKey) {
    Given("12", 2);
    edit->setReadOnly(true);
    // Read-only in QLineEdit bars typing but not setText, so the sign key is checked as well as a
    // digit.
    Key('-');
    Key('5');
    EXPECT_EQ(edit->text(), "12");
}

TEST_F(NumEditTest, ARefusedValueKeepsTheFocusAndSkipsTheExitHandler) {
    int outOfRange = 0, exits = 0;
    edit->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    edit->OnExit = [&](QObject*) { ++exits; };
    FocusInCounter otherFocus;
    other->installEventFilter(&otherFocus);
    edit->SetMinValue(1);
    edit->SetMaxValue(10);

    // 11 exceeds the maximum of 10. The refusal calls the handler in place of the beep, selects
    // the text for retyping and leaves the other edit without even a passing focus-in.
    edit->setText(QStringLiteral("11"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(edit->selectedText(), "11");
    EXPECT_EQ(otherFocus.count, 0);
    EXPECT_EQ(edit->beeps, 0);

    // A click elsewhere is refused alike.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(outOfRange, 2);

    // The bounds belong to the range, so 10 passes and the exit handler runs for the first time.
    edit->setText(QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, WithoutAHandlerARefusedValueBeeps) {
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    edit->setText(QStringLiteral("0"));
    // A focus change made by code is checked like Tab or a click.
    next->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->beeps, 1);
}

TEST_F(NumEditTest, TwoRefusingEditsDoNotTakeTheFocusFromEachOther) {
    int otherEnters = 0;
    other->OnEnter = [&](QObject*) { ++otherEnters; };
    for (ProbeEdit* e : {edit, other}) {
        e->SetMinValue(1);
        e->SetMaxValue(10);
    }
    // Both edits hold 50, outside 1..10. If the focus reached the second one before being pulled
    // back, that edit would refuse to let go in turn.
    other->setText(QStringLiteral("50"));
    edit->setText(QStringLiteral("50"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->beeps, 1);
    EXPECT_EQ(other->beeps, 0);
    EXPECT_EQ(otherEnters, 0);
    // Entering would have rewritten this as 50,00, so the bare 50 also shows that the edit was
    // never entered.
    EXPECT_EQ(other->text(), "50");
}

TEST_F(NumEditTest, RangeRules) {
    // Two zero bounds mean no limit. In -5..0 the zero is a real maximum, so 1 fails. In 1..0 just
    // the minimum holds, so 1000 passes and 0 fails.
    struct { double min, max; const char* text; bool passes; } cases[] = {
        {1, 10, "11", false}, {1, 10, "1", true}, {1, 10, "0,5", false}, {1, 10, "10", true},
        {0, 0, "99999", true}, {0, 0, "-5", true},
        {-5, 0, "1", false}, {-5, 0, "-3", true}, {-5, 0, "-6", false}, {-5, 0, "0", true},
        // A zero bound on the wrong side of the other one counts as not set.
        {1, 0, "5", true}, {1, 0, "1000", true}, {1, 0, "0", false},
        {0, -5, "-7", true}, {0, -5, "0", false},
    };
    for (const auto& k : cases) {
        edit->SetMinValue(k.min);
        edit->SetMaxValue(k.max);
        edit->setText(QString::fromLatin1(k.text));
        EXPECT_EQ(edit->InRange(), k.passes) << k.min << ".." << k.max << " " << k.text;
    }
}

TEST_F(NumEditTest, WithoutTheFocusTheValueIsShownFormatted) {
    // While the edit has the focus its text carries no thousands separator; that appears in
    // DisplayText after Tab.
    edit->SetValue(1234.5);
    EXPECT_EQ(edit->text(), "1234,50");
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_EQ(edit->DisplayText(), "1.234,50");
    edit->SetShowSeparator(false);
    EXPECT_EQ(edit->DisplayText(), "1234,50");
    edit->SetShowSeparator(true);
    edit->SetValue(-1234567.891);
    EXPECT_EQ(edit->DisplayText(), "-1.234.567,89");
    // The value keeps its fraction beyond the shown decimals: -1234567.891 shows ,89 with two
    // decimals and rounds to -1.234.568 with none.
    edit->SetDecimals(0);
    EXPECT_EQ(edit->DisplayText(), "-1.234.568");
}

TEST_F(NumEditTest, WritingDecimalsRewritesTheText) {
    edit->setText(QStringLiteral("1,5"));
    // The text is read as a number and written again, so 1,5 is padded to 1,500 and then rounded
    // to 2.
    edit->SetDecimals(3);
    EXPECT_EQ(edit->text(), "1,500");
    EXPECT_EQ(edit->selectedText(), "1,500");
    edit->SetDecimals(0);
    EXPECT_EQ(edit->text(), "2");
}

TEST_F(NumEditTest, AClickThatBringsTheFocusSelectsAll) {
    edit->SetValue(42);
    // The focus has to be elsewhere first, or the click would not be the one that brings it.
    next->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(next->hasFocus());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "42,00");
    // Once focused, a click only places the caret.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, AlignmentIsTheEditsAlignment) {
    EXPECT_EQ(edit->Alignment(), taRightJustify);
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    edit->SetAlignment(taCenter);
    EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
    edit->SetAlignment(taLeftJustify);
    EXPECT_TRUE(edit->alignment() & Qt::AlignLeft);
}

// Uses no fixture, so pt_BR is not in force: here the comma groups thousands and the point marks
// the decimals.
TEST(NumEditLocale, FollowsTheSeparatorsOfTheCLocale) {
    korvo::test::ScopedGlobalSettings c("C");
    TNumEdit e;
    e.setText(QStringLiteral("1,234.56"));
    EXPECT_DOUBLE_EQ(e.Value(), 1234.56);
    e.SetValue(1234.5);
    EXPECT_EQ(e.text(), "1234.50");
    EXPECT_EQ(e.DisplayText(), "1,234.50");
}

} // namespace
