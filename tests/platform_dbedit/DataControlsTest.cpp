// The data-aware controls and grids, driven with keys and clicks as a user would.
#include "MemData.h"
#include "TestDb.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace korvo;

namespace {

// Errors that reach the error handler, by message.
struct Errors {
    // The handler keeps a pointer to this object, so the destructor puts an empty handler in its
    // place before the list goes away.
    Errors() {
        SetExceptionHandler([this](const std::exception& e) { seen << QString::fromUtf8(e.what()); });
    }
    ~Errors() { SetExceptionHandler({}); }
    QStringList seen;
};

// The dataset comes back already open on its first record, so a test can read "Alcatra" without
// moving. VALIDADE is null in the second and third rows, and the prices add up to 37.75, which the
// footer test relies on.
std::unique_ptr<MemData> products() {
    auto d = std::make_unique<MemData>(
        std::vector<MemData::Column>{{"CODIGO", TFieldType::ftInteger}, {"NOME", TFieldType::ftString},
                                     {"PRECO", TFieldType::ftFloat}, {"VALIDADE", TFieldType::ftDate}, {"ATIVO", TFieldType::ftString}},
        std::vector<QVector<QVariant>>{
            {qint64(1), "Alcatra", 10.5, QDateTime(QDate(2026, 1, 31), QTime(0, 0)), "S"},
            {qint64(2), "Picanha", 20.0, QVariant(), "N"},
            {qint64(3), "Cupim", 7.25, QVariant(), "S"}});
    d->Open();
    return d;
}

// The controls are children of w and die with it. The tests declare the dataset and the data
// source before the window, so the controls that point to them are destroyed first.
class Window {
public:
    Window() {
        w.setWindowTitle("teste");
        layout = new QVBoxLayout(&w);
    }
    // Keyboard focus needs an active window, so this waits for it. ASSERT_TRUE needs a void
    // function and leaves just show() when it fails; the calling test goes on.
    void show() {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QWidget w;
    QVBoxLayout* layout;
};

TEST(DataControls, EditWritesOnExitAndARefusedValueKeepsTheFocus) {
    Errors errors;
    auto data = products();
    TDataSource ds;
    ds.SetDataSet(data.get());
    Window win;
    // Tab moves in order of creation: nome, preco, validade, other. The focus checks after each
    // Tab depend on it.
    auto* nome = new TDBEdit(&win.w, "nome");
    auto* preco = new TDBEdit(&win.w, "preco");
    auto* validade = new TDBDateEdit(&win.w, "validade");
    auto* other = new QLineEdit(&win.w);
    for (QWidget* c : std::initializer_list<QWidget*>{nome, preco, validade, other}) win.layout->addWidget(c);
    nome->SetDataSource(&ds);
    // Lower case on purpose: the column is called NOME, and field names are found whatever their
    // case.
    nome->SetDataField("nome");
    preco->SetDataSource(&ds);
    preco->SetDataField("PRECO");
    validade->SetDataSource(&ds);
    validade->SetDataField("VALIDADE");
    win.show();
    EXPECT_EQ(nome->text(), "Alcatra");
    EXPECT_EQ(validade->text(), "31/01/2026");

    nome->setFocus();
    // The caret is at the end of the text, so the keys are appended: "Alcatra" becomes "Alcatra
    // Premium". Typing alone puts the dataset into edit state.
    QTest::keyClicks(nome, " Premium");
    EXPECT_EQ(data->State(), TDataSetState::dsEdit);
    EXPECT_EQ(data->FieldByName("NOME")->AsString(), "Alcatra") << "the field takes the text when the edit is left";
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(data->FieldByName("NOME")->AsString(), "Alcatra Premium");
    EXPECT_EQ(QApplication::focusWidget(), preco);

    // A text that is no number stays in the edit, with the focus.
    preco->selectAll();
    QTest::keyClicks(preco, "dez");
    QTest::keyClick(preco, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), preco);
    // One refused exit gives one message; a second would mean that putting the focus back ran the
    // check again.
    ASSERT_EQ(errors.seen.size(), 1);
    EXPECT_TRUE(errors.seen[0].contains("dez"));
    preco->selectAll();
    // The separator comes from the settings, so the text reads as 12.75 whether the decimal sign
    // is a comma or a point.
    QTest::keyClicks(preco, QStringLiteral("12") + FormatSettings().DecimalSeparator + "75");
    QTest::keyClick(preco, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(data->FieldByName("preco")->AsFloat(), 12.75);
    EXPECT_EQ(QApplication::focusWidget(), validade);

    // An exit check that aborts after its message keeps the focus and shows nothing more.
    int exits = 0;
    // The handler stays set for the rest of the test and runs again at the later exits, where the
    // edit is no longer empty and it lets them pass.
    validade->OnExit = [&](QObject*) {
        ++exits;
        if (validade->IsEmpty()) Abort();
    };
    validade->selectAll();
    QTest::keyClick(validade, Qt::Key_Delete);
    QTest::keyClick(validade, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), validade);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(errors.seen.size(), 1) << "the silent abort is no error";
    // The digits are typed without slashes from the first position, so 31022026 reads as
    // 31/02/2026, a day that February does not have.
    validade->setCursorPosition(0);
    QTest::keyClicks(validade, "31022026");
    QTest::keyClick(validade, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), validade) << "31/02 is no date";
    validade->selectAll();
    // Moving the cursor drops the selection just made, so the new digits are typed from the day
    // onwards.
    validade->setCursorPosition(0);
    QTest::keyClicks(validade, "15122026");
    QTest::keyClick(validade, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(data->FieldByName("validade")->AsDateTime(), EncodeDate(2026, 12, 15));

    // Cancel shows the record as it was.
    data->Cancel();
    // Both texts had already been written to their fields, so it is the dataset that restores them
    // and the controls that must show the restored values.
    EXPECT_EQ(nome->text(), "Alcatra");
    EXPECT_EQ(preco->text(), FloatToStr(10.5));
}

TEST(DataControls, AnExitCheckThatShowsAMessageWindowKeepsTheFocus) {
    Window win;
    auto* code = new TEdit(&win.w, "code");
    auto* next = new TEdit(&win.w, "next");
    win.layout->addWidget(code);
    win.layout->addWidget(next);
    int enters = 0;
    next->OnEnter = [&](QObject*) { ++enters; };
    code->OnExit = [&](QObject*) {
        if (code->text() != "ok") {
            // A real message window, closed as a user would close it.
            QTimer::singleShot(0, [] {
                // The timer has to be queued before MessageDlg, which blocks until the box is
                // closed. It fires inside the box's own event loop, when the box is the active
                // modal widget.
                if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
            });
            MessageDlg(QStringLiteral("Código inválido!"), TMsgDlgType::mtError, mbOK);
            Abort();
        }
    };
    win.show();
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Tab);
    // The window comes back when the message closes (offscreen, nobody brings it back).
    win.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win.w));
    EXPECT_EQ(QApplication::focusWidget(), code);
    // The focus check alone would also pass if the focus had gone to the next control and come
    // back; the counter rules that out.
    EXPECT_EQ(enters, 0) << "the focus never reached the next control";
    QTest::keyClicks(code, "ok");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(enters, 1);
}

TEST(DataControls, PostWritesTheControlThatStillHasTheFocus) {
    auto data = products();
    TDataSource ds;
    ds.SetDataSet(data.get());
    Window win;
    auto* memo = new TDBMemo(&win.w, "memo");
    auto* ativo = new TDBCheckBox(&win.w, "ativo", "Ativo");
    auto* combo = new TDBComboBox(&win.w, "combo");
    win.layout->addWidget(memo);
    win.layout->addWidget(ativo);
    win.layout->addWidget(combo);
    memo->SetDataSource(&ds);
    memo->SetDataField("NOME");
    // These two values translate between the field's text and the box: the first record holds "S",
    // so the box starts checked.
    ativo->ValueChecked = "S";
    ativo->ValueUnchecked = "N";
    ativo->SetDataSource(&ds);
    ativo->SetDataField("ATIVO");
    // The list is filled before the field is attached, so that the value "S" finds its item.
    combo->SetItems({"N", "S"});
    combo->SetDataSource(&ds);
    combo->SetDataField("ATIVO");
    win.show();
    EXPECT_TRUE(ativo->isChecked());
    EXPECT_EQ(combo->currentText(), "S");

    // The click goes near the left edge at half height, where the indicator is. A check box
    // stretched by the layout need not react to a click in its middle.
    QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(8, ativo->height() / 2));
    EXPECT_EQ(data->FieldByName("ATIVO")->AsString(), "N");
    EXPECT_EQ(combo->currentText(), "N") << "both controls show the one field";

    memo->setFocus();
    // A memo's caret starts before the text; without this move the new line would go in front of
    // "Alcatra".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "bovina");
    // The memo still has the focus, so no exit has written its text yet. Post has to collect it
    // from the control before it stores the record.
    data->Post();
    EXPECT_EQ(data->FieldByName("NOME")->AsString(), "Alcatra\nbovina");
    EXPECT_EQ(data->UpdateStatus(), TUpdateStatus::usModified);
}

TEST(DataGrid, EditingACellAndChangingRowPostsTheRow) {
    Errors errors;
    auto data = products();
    TDataSource ds;
    ds.SetDataSet(data.get());
    Window win;
    auto* grid = new TDBGrid(&win.w, "grid");
    auto* other = new QLineEdit(&win.w);
    win.layout->addWidget(grid);
    win.layout->addWidget(other);
    grid->AddColumn("CODIGO", "Código", 60);
    grid->AddColumn("NOME", "Nome", 120);
    grid->AddColumn("PRECO", "Preço", 80);
    grid->SetDataSource(&ds);
    win.show();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(grid->model()->index(2, 2).data().toString(), FloatToStr(7.25));
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // Record numbers start at 1 and grid rows at 0, so record 2 is row 1.
    data->SetRecNo(2);
    EXPECT_EQ(grid->currentIndex().row(), 1) << "the grid follows the dataset";

    grid->setFocus();
    // Picks the NOME column in the current row, the cell that F2 then opens. The cell editor takes
    // the focus, which is how the test gets hold of it.
    grid->SetSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << editor->metaObject()->className();
    // Selects the old text, so that the typed name replaces "Picanha" instead of being added to
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Maminha");
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "Maminha");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the grid's delegate commits the cell from the event queue
    EXPECT_EQ(data->State(), TDataSetState::dsEdit);
    EXPECT_EQ(data->FieldByName("NOME")->AsString(), "Maminha");
    // Return wrote the cell to the field but left the record in edit; moving to another row is
    // what posts it.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(data->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(data->RecNo(), 3);
    EXPECT_EQ(data->Rows()[1].values[1].toString(), "Maminha");
    EXPECT_EQ(data->Rows()[1].status, TUpdateStatus::usModified);

    // A record being inserted shows as a row of its own; leaving the grid posts it.
    data->Append();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    data->FieldByName("CODIGO")->SetAsInteger(4);
    EXPECT_EQ(grid->model()->index(3, 0).data().toString(), "4");
    // The post is set off by the grid losing the focus, so the grid must have it first.
    grid->setFocus();
    other->setFocus();
    EXPECT_EQ(data->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(data->RecordCount(), 4);

    // A post that fails keeps the grid on its row, with the focus.
    data->BeforePost = [](TDataSet*) { throw Exception(QStringLiteral("Preço obrigatório")); };
    grid->setFocus();
    data->Edit();
    data->FieldByName("NOME")->SetAsString("x");
    // Leaving the row tries to post, the handler throws, and the move is given up: the record
    // stays in edit on row 3.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(data->State(), TDataSetState::dsEdit);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    other->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // One message for each attempt: the Up key and the move to the other edit.
    EXPECT_EQ(errors.seen, QStringList({"Preço obrigatório", "Preço obrigatório"}));
    data->BeforePost = nullptr;
    data->Cancel();
}

TEST(DataGrid, TitleClicksReportTheClickedColumnAndReadOnlyRefusesEdits) {
    auto data = products();
    TDataSource ds;
    ds.SetDataSet(data.get());
    Window win;
    auto* view = new TcxGridDBTableView(&win.w, "view");
    win.layout->addWidget(view);
    view->AddColumn("CODIGO", "Código", 60);
    view->AddColumn("NOME", "Nome", 120);
    view->SetDataSource(&ds);
    view->FooterSummaryItems.push_back({"CODIGO", TcxFooterSummaryItem::skCount, "Total:,0"});
    // PRECO has no column in this view, so the sum comes from the dataset's records: 10.5 + 20 +
    // 7.25 = 37.75.
    view->FooterSummaryItems.push_back({"PRECO", TcxFooterSummaryItem::skSum, ",0.00"});
    view->SetFooterVisible(true);
    QStringList clicked;
    view->OnColumnHeaderClick = [&](TcxGridDBTableView* v, TcxGridDBColumn* c) {
        clicked << c->FieldName;
        // The handler just marks the column as sorted; the header must then show its indicator
        // over section 1.
        c->SortOrder = TcxDataSortOrder::soAscending;
        EXPECT_EQ(v, view);
    };
    win.show();
    QHeaderView* h = view->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
    EXPECT_EQ(clicked, QStringList({"NOME"}));
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), 1);
    EXPECT_EQ(view->FooterText(view->FooterSummaryItems[0]), "Total:3");
    EXPECT_EQ(view->FooterText(view->FooterSummaryItems[1]), FormatFloat(",0.00", 37.75));

    view->SetReadOnly(true);
    view->setFocus();
    // A letter typed on a cell must neither open an editor nor put the dataset into edit.
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_EQ(data->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(view->model()->flags(view->model()->index(0, 1)) & Qt::ItemIsEditable);

    data->Close();
    EXPECT_EQ(view->model()->rowCount(), 0);
    data->Open();
    EXPECT_EQ(view->model()->rowCount(), 3);
}

TEST(ExceptionGuard, TheSilentAbortIsSwallowedAndOthersReachTheHandler) {
    Errors errors;
    // The result is true just when the function ends without throwing; a silent abort also counts
    // as not finished, though it leaves no message.
    EXPECT_TRUE(RunGuardedOk([] {}));
    EXPECT_FALSE(RunGuardedOk([] { Abort(); }));
    EXPECT_FALSE(RunGuardedOk([] { throw EDatabaseError(QStringLiteral("ORA-00001")); }));
    EXPECT_EQ(errors.seen, QStringList({"ORA-00001"}));
    // This replaces the collecting handler, so the last exception adds nothing to the list.
    SetExceptionHandler([](const std::exception&) { throw std::runtime_error("handler broke"); });
    EXPECT_FALSE(RunGuardedOk([] { throw Exception(QStringLiteral("x")); })) << "a failing handler does not escape";
}

} // namespace
