// The editing form base: new, change, view and delete with the save in a transaction,
// the pending-change question, the read-only mode and the exit check before a save.
#include "FormsFixture.h"

#include "forms/C_DetailGrid5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>

using namespace korvo;
using korvo::test::ExecSql;
using korvo::test::QueryValue;

namespace {

// An editor of the product table over a list query of its own.
class Produto : public TF_DetailGrid5 {
public:
    // The data source is borrowed and must outlive the form, while the edits and the grid belong
    // to ClientArea.
    explicit Produto(TDataSource* ds) {
        SetCaption(QStringLiteral("Produto"));
        auto* l = new QFormLayout(ClientArea);
        // The pairs hold the addresses of the member pointers, so the loop fills codigo, nome and
        // preco while it builds and binds the edits.
        for (auto [edit, campo] : {std::pair{&codigo, "CODIGO"}, {&nome, "NOME"}, {&preco, "PRECO"}}) {
            *edit = new TDBEdit(ClientArea, QString::fromLatin1(campo));
            (*edit)->SetDataSource(ds);
            (*edit)->SetDataField(QString::fromLatin1(campo));
            l->addRow(QString::fromLatin1(campo), *edit);
        }
        grid = new TDBGrid(ClientArea, QStringLiteral("DBGrid1"));
        l->addRow(grid);
        // A button of a class of its own is left alone by the read-only mode.
        outro = new SubButton(this);
        // This field takes the focus when the form opens, as the first test checks.
        FirstTabField = codigo;
        resize(500, 300);
    }
    class SubButton : public TSpeedButton {
    public:
        using TSpeedButton::TSpeedButton;
    };
    // Lets a test that replaces OnShow still run the form's own show handler.
    void FormShowForTest(QObject* s) { FormShow(s); }
    TDBEdit *codigo, *nome, *preco;
    TDBGrid* grid;
    SubButton* outro;
};

// Binds the form to a cached query over the product table. Tests compare the list with the
// database itself to see whether a change was really saved.
class EditForm : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        list = std::make_unique<TQuery>();
        list->SQL().SetLines({"select codigo \"CODIGO\", nome \"NOME\", preco \"PRECO\" from korvo.t_produto order by codigo"});
        // Changes stay in the query until they are applied, and the statements of upd then write
        // them.
        list->CachedUpdates = true;
        upd = std::make_unique<TUpdateSQL>();
        upd->InsertSQL().SetText("insert into korvo.t_produto (codigo, nome, preco) values (:CODIGO, :NOME, :PRECO)");
        // OLD_CODIGO is the code before the edit, so the row is still found when the code itself
        // was changed.
        upd->ModifySQL().SetText("update korvo.t_produto set codigo = :CODIGO, nome = :NOME, preco = :PRECO where codigo = :OLD_CODIGO");
        upd->DeleteSQL().SetText("delete korvo.t_produto where codigo = :OLD_CODIGO");
        list->UpdateObject = upd.get();
        list->Open();
        ds.SetDataSet(list.get());
        form = std::make_unique<Produto>(&ds);
    }
    // The form goes first because its edits use ds and the list. The list must go before the base
    // teardown and before upd, which it points to.
    void TearDown() override {
        form.reset();
        list.reset();
        FormsTest::TearDown();
    }
    // Types into an edit of the open form, replacing its text.
    static void type(TDBEdit* e, const QString& text) {
        e->setFocus();
        // With everything selected, the first key typed replaces the old text.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Focus checks need this wait, because focusWidget is null until a window of the application
    // is active.
    bool active() {
        return QTest::qWaitForWindowActive(form.get());
    }

    std::unique_ptr<TQuery> list;
    std::unique_ptr<TUpdateSQL> upd;
    TDataSource ds;
    std::unique_ptr<Produto> form;
};

TEST_F(EditForm, NewRowIsSavedAndTheFormCloses) {
    whileModal([&] {
        EXPECT_TRUE(active());
        EXPECT_EQ(QApplication::focusWidget(), form->codigo) << "the first field takes the focus";
        type(form->codigo, "20");
        QTest::keyClick(form->codigo, Qt::Key_Return);   // Enter as Tab
        EXPECT_EQ(QApplication::focusWidget(), form->nome);
        type(form->nome, "Fraldinha");
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    });
    // Returns when the form has closed, so the checks below see the finished save.
    form->NovoRegistro(list.get());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QueryValue(conn, "select nome from korvo.t_produto where codigo = 20").toString(), "Fraldinha");
    EXPECT_FALSE(list->UpdatesPending());
    EXPECT_EQ(list->FieldByName("NOME")->AsString(), "Fraldinha") << "the list shows the row at once";
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(EditForm, NewThenNewSavesTheFirstAndStartsAnother) {
    int shows = 0;
    // Wraps the form's show handler to count its runs: one for opening and one for the row started
    // by B_Novo.
    form->OnShow = [&](QObject* s) { ++shows; form->FormShowForTest(s); };
    whileModal([&] {
        type(form->codigo, "21");
        type(form->nome, "Um");
        // The button saves row 21 and stays in the form with an empty insert, where B_Grava then
        // saves row 22 and closes.
        QTest::mouseClick(form->B_Novo, Qt::LeftButton);
        EXPECT_EQ(list->State(), TDataSetState::dsInsert);
        EXPECT_EQ(form->codigo->text(), "");
        type(form->codigo, "22");
        type(form->nome, "Dois");
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
    });
    form->NovoRegistro(list.get());
    EXPECT_EQ(shows, 2) << "the show handler runs again for the next row";
    EXPECT_EQ(names("codigo > 20"), "Um|Dois");
}

TEST_F(EditForm, ClosingWithChangesAsks) {
    // The Yes case has to come last: it changes the stored name, and the other two expect to find
    // Alcatra unchanged.
    struct Case {
        int answer;
        bool staysOpen;
        QString saved;
    } cases[] = {{mrCancel, true, "Alcatra"}, {mrNo, false, "Alcatra"}, {mrYes, false, "Alcatra Premium"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        messages.clear();
        answers = {c.answer};
        bool stayed = false;
        whileModal([&] {
            type(form->nome, "Alcatra Premium");
            QTest::keyClick(form.get(), Qt::Key_Escape);
            stayed = form->isVisible();
            // After Cancel the form is still open and would block the test, so a second close is
            // answered with No.
            if (stayed) {
                answers = {mrNo};
                form->Close();
            }
        });
        list->First();
        form->AlteraRegistro(list.get());
        EXPECT_EQ(stayed, c.staysOpen);
        // Cancel leads to two questions, and the first is compared; value(0) gives an empty text
        // rather than failing if none was asked.
        EXPECT_EQ(messages.value(0), "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(QueryValue(conn, "select nome from korvo.t_produto where codigo = 1").toString(), c.saved);
        EXPECT_EQ(list->State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(list->UpdatesPending());
        EXPECT_EQ(list->FieldByName("NOME")->AsString(), c.saved);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(EditForm, AViewSavesNothingAndAsksNothing) {
    whileModal([&] {
        EXPECT_FALSE(form->B_Grava->isEnabled());
        EXPECT_FALSE(form->B_Novo->isEnabled());
        EXPECT_FALSE(form->Grava1->isEnabled());
        EXPECT_FALSE(form->Novo1->isEnabled());
        // The edit is typed into even in a view, and closing drops the text without a question.
        type(form->nome, "Mudado na consulta");
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);   // disabled: nothing
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    form->ConsultaRegistro(list.get());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(names("codigo = 1"), "Alcatra");
    EXPECT_EQ(list->FieldByName("NOME")->AsString(), "Alcatra");
    EXPECT_FALSE(list->UpdatesPending());
    EXPECT_TRUE(form->B_Grava->isEnabled()) << "the states come back";
    EXPECT_TRUE(form->Novo1->isEnabled());
}

TEST_F(EditForm, DeleteAsksOrTakesTheAnswer) {
    list->First();
    // The last argument is the answer used when no question is asked: mrNo here leaves the row in
    // place.
    form->ExcluiRegistro(list.get(), false, mrNo);
    EXPECT_EQ(names("codigo = 1"), "Alcatra");
    answers = {mrNo};
    // When the question is asked, the answer given in the dialog wins over the mrYes passed in.
    form->ExcluiRegistro(list.get(), true, mrYes);
    EXPECT_EQ(messages, QStringList({"Deseja excluir registro?"}));
    EXPECT_EQ(names("codigo = 1"), "Alcatra");
    form->ExcluiRegistro(list.get(), false, mrYes);
    EXPECT_EQ(names("codigo = 1"), "");
    EXPECT_EQ(list->RecordCount(), 4);
    EXPECT_FALSE(list->UpdatesPending());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EditForm, TheQuestionsSpeakTheDispatchersLanguage) {
    TLangDispatcher lang;
    TLangDispatcher::SetMain(&lang);
    lang.SetActiveLanguage(TLangDispatcher::English);
    answers = {mrNo};
    form->ExcluiRegistro(list.get(), true, mrYes);
    lang.SetActiveLanguage(TLangDispatcher::Spanish);
    answers = {mrNo};
    form->ExcluiRegistro(list.get(), true, mrYes);
    // The dispatcher is a local object, so it is withdrawn before it goes out of scope and leaves
    // a dangling pointer.
    TLangDispatcher::SetMain(nullptr);
    EXPECT_EQ(messages, QStringList({"Do you delete record?", "Desea borrar el registro?"}));
    EXPECT_EQ(list->RecordCount(), 5);
}

TEST_F(EditForm, WithoutTheChangeRightTheFormIsReadOnlyUntilTheNextNew) {
    rights(0, 1, 0);
    // The grid and the button start out writable and enabled, so the read-only state found later
    // must come from the form.
    form->grid->SetReadOnly(false);
    form->B_Novo->setEnabled(true);
    bool readOnly = false;
    whileModal([&] {
        EXPECT_TRUE(active());
        // The exit button and its menu item stay enabled, otherwise a read-only form could not be
        // left through them.
        readOnly = !form->B_Novo->isEnabled() && !form->B_Grava->isEnabled() && form->B_Sair->isEnabled() &&
                   !form->Novo1->isEnabled() && !form->Grava1->isEnabled() && form->Sair1->isEnabled() &&
                   !form->Adiciona1->isEnabled() && form->grid->ReadOnly() && form->outro->isEnabled();
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    form->AlteraRegistro(list.get());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(messages.isEmpty()) << "no question without the change right";
    EXPECT_EQ(list->State(), TDataSetState::dsBrowse);

    // A second view keeps the states the first one saved.
    whileModal([&] { QTest::keyClick(form.get(), Qt::Key_Escape); });
    // If this second opening saved the states again, it would record the disabled ones, and the
    // next new row would bring those back.
    form->AlteraRegistro(list.get());
    const int saved = form->SavedObjectsCount();
    EXPECT_GT(saved, 8);

    bool restored = false;
    whileModal([&] {
        restored = form->B_Novo->isEnabled() && form->B_Grava->isEnabled() && form->Grava1->isEnabled() &&
                   form->Adiciona1->isEnabled() && !form->grid->ReadOnly();
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    answers = {mrNo};
    form->NovoRegistro(list.get());
    EXPECT_TRUE(restored);
    // The saved states are used up once restored, so a later read-only opening can record fresh
    // ones.
    EXPECT_EQ(form->SavedObjectsCount(), 0);
    EXPECT_EQ(list->RecordCount(), 5) << "the new row was cancelled";
}

TEST_F(EditForm, AFailedSaveRollsBackAndKeepsTheRowInEdit) {
    whileModal([&] {
        type(form->codigo, "2");   // a code that exists: the insert fails
        type(form->nome, "Duplicado");
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        // The failed insert leaves the row in dsEdit, not dsInsert, with the typed values kept for
        // correction.
        EXPECT_EQ(list->State(), TDataSetState::dsEdit);
        EXPECT_FALSE(db->InTransaction());
        // Changing the code is enough for the second save: 30 is stored as Duplicado, and row 2
        // remains Picanha.
        type(form->codigo, "30");
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
    });
    form->NovoRegistro(list.get());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Duplicate")) << errors[0].toStdString();
    EXPECT_EQ(names("codigo in (2, 30)"), "Picanha|Duplicado");
}

TEST_F(EditForm, ASaveInsideTheHostsTransactionKeepsTheHostsWorkWhenItFails) {
    // Opens a transaction on the connection before the form does, with row 40 as work that a
    // failed save must not undo.
    ExecSql(conn, "START TRANSACTION");
    ExecSql(conn, "INSERT INTO korvo.t_produto VALUES (40, 'Do host', 1, NULL)");
    // Makes the first save fail from within the commit handler. The second save gets a handler
    // that also checks the flag is false for a save.
    form->OnCommit = [](bool) { throw EDatabaseError(QStringLiteral("falha no commit")); };
    whileModal([&] {
        type(form->codigo, "41");
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        form->OnCommit = [](bool deleting) { EXPECT_FALSE(deleting); };
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
    });
    form->NovoRegistro(list.get());
    EXPECT_EQ(errors, QStringList({"falha no commit"}));
    EXPECT_FALSE(db->InTransaction()) << "a successful save commits";
    // A second session does not see uncommitted rows, so finding both 40 and 41 proves the commit.
    QSqlDatabase other = korvo::test::OpenTestDatabase(QStringLiteral("other_session"));
    EXPECT_EQ(QueryValue(other, "select count(*) from korvo.t_produto where codigo in (40, 41)").toInt(), 2)
        << "the host's row survived the failed save and was committed with the good one";
}

TEST_F(EditForm, AnExitCheckThatRefusesStopsTheSaveAndKeepsTheFocus) {
    int checks = 0;
    // An empty name shows a message and aborts. Abort raises a silent exception, which is why
    // errors stays empty although the save stops.
    form->nome->OnExit = [&](QObject*) {
        ++checks;
        if (form->nome->text().isEmpty()) {
            MessageDlg(QStringLiteral("Nome obrigatório!"), TMsgDlgType::mtError, mbOK);
            Abort();
        }
    };
    whileModal([&] {
        EXPECT_TRUE(active());
        type(form->codigo, "50");
        // Puts the focus on the empty name without leaving it, so the check first runs when the
        // save is tried.
        form->nome->setFocus();
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
        EXPECT_EQ(checks, 1) << "the check runs once";
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->nome);
        QTest::keyClicks(form->nome, "Acem");
        QTest::mouseClick(form->B_Grava, Qt::LeftButton);
    });
    form->NovoRegistro(list.get());
    // One refused and one accepted save make two runs; closing the form afterwards adds none.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(messages, QStringList({"Nome obrigatório!"}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(names("codigo = 50"), "Acem");
    EXPECT_TRUE(static_cast<bool>(form->nome->OnExit)) << "the check is attached again";
}

} // namespace
