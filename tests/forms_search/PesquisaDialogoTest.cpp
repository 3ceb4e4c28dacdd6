/*
 * Runs the search dialogs against a small table and checks what they show, what SQL they build and
 * what Open returns. The actions are queued with WhenShown before Open, which runs the dialog
 * modally and gives back the result field of the chosen row, or Null after a cancel. Fields are
 * counted from 1, and Open takes the result field before the search field and the operator; grid
 * columns are counted from 0. The fixture collects exceptions and messages, so tests can check
 * them and no message window blocks the run.
 */
#include "TestDb.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobalXE.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace korvo;
using korvo::test::ExecSql;

namespace {

const QString kSql = QStringLiteral("select codigo, nome, cidade from korvo.t_pesquisa");

class PesquisaTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = korvo::test::OpenTestDatabase();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->AdoptHandle(&conn);
        ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_pesquisa");
        ExecSql(conn, "CREATE TABLE korvo.t_pesquisa (codigo NUMBER(6), nome VARCHAR2(40), cidade VARCHAR2(40))");
        // The rows carry the awkward inputs, a quote, a percent sign and a backslash, besides two
        // names that share the letters ana.
        ExecSql(conn, "INSERT INTO korvo.t_pesquisa VALUES (1, 'Ana Souza', 'Cuiabá'), (2, 'Mariana Lima', 'Goiânia'),"
                      " (3, 'O''BRIEN', 'Dublin'), (4, 'Bruno', 'Campo Grande'), (5, '50% Carne', 'Barra'),"
                      " (6, 'C:\\\\dados', 'Lisboa')");
        // Both hooks capture the fixture, so TearDown has to remove them before the fixture is
        // destroyed.
        SetExceptionHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // No message window may block a test: messages are collected.
        SetMessageHook([this](const TMessageRequest& r) {
            messages << r.text;
            return int(mrOk);
        });
    }
    void TearDown() override {
        SetExceptionHandler({});
        SetMessageHook({});
        ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_pesquisa");
        db.reset();
    }

    // Runs `body` once the modal dialog is up; the dialog is cancelled afterwards if the
    // body left it open.
    static void WhenShown(QDialog& dialog, std::function<void()> body) {
        // The body is copied because this function returns before the timer fires. Locals that the
        // body itself captured by reference must still exist then, so Open has to follow in the
        // same scope.
        QTimer::singleShot(0, &dialog, [&dialog, body] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            body();
            if (dialog.isVisible()) dialog.reject();
        });
    }
    static void Type(QWidget* w, const QString& text, bool enter = true) {
        QTest::keyClicks(w, text);
        if (enter) QTest::keyClick(w, Qt::Key_Return);
    }
    static void ClickTitle(QTableView* grid, int column) {
        QHeaderView* h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 4, h->height() / 2));
    }
    // The texts of a column of the grid.
    static QStringList Column(TF_PesquisaBase& d, int column) {
        QStringList r;
        for (int row = 0; row < d.DataSource1->rowCount(); ++row) r << d.DataSource1->index(row, column).data().toString();
        return r;
    }

    // Declared before db, which was given its address, and therefore destroyed after it. TearDown
    // also needs it for dropping the table.
    QSqlDatabase conn;
    std::unique_ptr<TDatabase> db;
    QStringList errors;
    QStringList messages;
};

} // namespace

TEST_F(PesquisaTest, WordSearchNarrowsSortsAndConfirmsASingleHit) {
    TF_PesquisaGlobal5 d;
    EXPECT_EQ(d.windowTitle(), "Pesquisa ");
    // The word box keeps its text between uses, so it is emptied to start without a word.
    d.Word_Search->clear();
    WhenShown(d, [&] {
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_EQ(d.Tag, 1);
        EXPECT_EQ(d.ComboBox1->currentText().toUpper(), "NOME");
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        EXPECT_TRUE(d.RadioMaiuscula->isChecked());
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        EXPECT_EQ(d.DataSource1->rowCount(), 6);
        // Two rows: the dialog stays open on the first, the focus stays in the word box.
        Type(d.Word_Search, "ana");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        // In upper case the word matches at the start of ANA SOUZA and inside MARIANA LIMA.
        EXPECT_EQ(Column(d, 1), (QStringList{"Ana Souza", "Mariana Lima"}));
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_EQ(d.Query->RecNo(), 1);
        // A title click sorts; searching again keeps the sort and replaces the condition.
        ClickTitle(d.DBGrid1, 2);   // CIDADE
        // Cuiabá comes before Goiânia, so sorting by city leaves the two names in place.
        EXPECT_EQ(Column(d, 1), (QStringList{"Ana Souza", "Mariana Lima"}));
        d.Word_Search->clear();
        Type(d.Word_Search, "R");
        // R occurs in Carne, Bruno, O'BRIEN and Mariana; the list shows their cities in sorted
        // order.
        EXPECT_EQ(Column(d, 2), (QStringList{"Barra", "Campo Grande", "Dublin", "Goiânia"}));
        EXPECT_TRUE(d.Query->SQL().Text().contains("ORDER BY \"cidade\""));
        // One WHERE after two searches: the new condition took the place of the old one.
        EXPECT_EQ(d.Query->SQL().Text().count("WHERE Upper"), 1);
        // A single hit closes the dialog; the quote is part of the word.
        d.Word_Search->selectAll();
        Type(d.Word_Search, "o'brien");
    });
    // Runs the body queued above. The result comes from field 1, codigo; the search starts on
    // field 2, nome, with operator 3, Contendo.
    const QVariant r = d.Open(kSql, 1, 2, 3, pgWordSearch, "");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(r.toInt(), 3);
    EXPECT_FALSE(d.Query->Active());
}

TEST_F(PesquisaTest, OperatorsCaseButtonsAndTypedWildcards) {
    TF_PesquisaGlobal5 d;
    // Field, operator and case button decide the match. In upper case "_a" hits ANA, MARIANA,
    // CARNE and DADOS, four rows. In lower case "ana s" hits Ana Souza alone, since Mariana Lima
    // goes on with an l. Codes above 5 leave just 6.
    struct Caso {
        int field, op;
        QRadioButton* TF_PesquisaPalavra::*radio;
        QString word;
        QVariant expected;   // the single hit, or Null when the dialog stays open
        // Compared only while the dialog is open. A single hit closes it, so a 1 here comes into
        // play only if such a case unexpectedly stays open.
        int rows;
    } casos[] = {
        {2, 1, &TF_PesquisaPalavra::RadioMaiuscula, "bru", 4, 1},            // Iniciado
        {2, 2, &TF_PesquisaPalavra::RadioMaiuscula, "LIMA", 2, 1},           // Finalizado
        {2, 3, &TF_PesquisaPalavra::RadioMaiuscula, "50%", 5, 1},            // % as typed
        {2, 3, &TF_PesquisaPalavra::RadioMaiuscula, "_a", QVariant(), 4},     // _ matches one letter
        {2, 3, &TF_PesquisaPalavra::RadioMaiuscula, ":\\d", 6, 1},           // a backslash is a plain character
        {1, 4, &TF_PesquisaPalavra::RadioMaiuscula, "3", 3, 1},              // = on a number
        {1, 7, &TF_PesquisaPalavra::RadioMaiuscula, "5", 6, 1},              // >
        {2, 4, &TF_PesquisaPalavra::RadioIdentico, "Bruno", 4, 1},           // as typed
        {2, 3, &TF_PesquisaPalavra::RadioMinuscula, "ANA S", 1, 1},          // lower case
        {2, 4, &TF_PesquisaPalavra::RadioMaiuscula, "xyz", QVariant(), 0},
    };
    for (const Caso& c : casos) {
        WhenShown(d, [&] {
            (d.*c.radio)->setChecked(true);
            // One dialog serves all the cases and keeps the last word, so the new word has to
            // replace it.
            d.Word_Search->selectAll();
            Type(d.Word_Search, c.word);
            if (d.isVisible()) {
                EXPECT_EQ(d.DataSource1->rowCount(), c.rows) << c.word.toStdString();
            }
        });
        const QVariant r = d.Open(kSql, 1, c.field, c.op, pgWordSearch, "NOME");
        EXPECT_EQ(r.isNull(), c.expected.isNull()) << c.word.toStdString();
        if (!c.expected.isNull()) {
            EXPECT_EQ(r.toInt(), c.expected.toInt()) << c.word.toStdString();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The word box keeps its text for the next use.
    EXPECT_EQ(d.Word_Search->text(), "xyz");
}

TEST_F(PesquisaTest, RowIdIsHiddenButCountedAndCancelReturnsNull) {
    TF_PesquisaGlobal5 d;
    // The alias ROWID is what hides the column. It still counts in the numbering, so cidade stays
    // field 3, and its value can still be returned.
    const QString sql = "select nome, codigo ROWID, cidade from korvo.t_pesquisa";
    WhenShown(d, [&] {
        EXPECT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox1->currentText().toUpper(), "CIDADE");   // field 3 with ROWID counted
        EXPECT_EQ(d.DataSource1->columnCount(), 2);
        EXPECT_EQ(d.DataSource1->headerData(1, Qt::Horizontal).toString().toUpper(), "CIDADE");
        Type(d.Word_Search, "dub");
    });
    // The single hit is Dublin; field 2, the hidden one, gives its code, 3.
    EXPECT_EQ(d.Open(sql, 2, 3, 1, pgWordSearch, "").toInt(), 3);

    // Three ways to cancel: Escape in the grid, the cancel button and closing the window.
    // std::function gives the different lambdas one type to loop over.
    for (auto close : {std::function<void()>([&] { QTest::keyClick(d.DBGrid1, Qt::Key_Escape); }),
                       std::function<void()>([&] { d.B_Cancela->click(); }), std::function<void()>([&] { d.close(); })}) {
        WhenShown(d, [&] {
            close();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(d.Open(sql, 1, 1, 1, pgWordSearch, "").isNull());
    }
}

TEST_F(PesquisaTest, SingleListGridKeysAndErrors) {
    TF_PesquisaGlobal5 d;
    WhenShown(d, [&] {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Localiza->isVisible());
        EXPECT_EQ(d.Tag, 0);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        // Single mode has no word search, so F3 must leave the statement untouched.
        const QString before = d.Query->SQL().Text();
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);   // no search
        EXPECT_EQ(d.Query->SQL().Text(), before);
        QTest::keyClick(d.DBGrid1, Qt::Key_Down);
        QTest::keyClick(d.DBGrid1, Qt::Key_Down);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);   // OK
        EXPECT_FALSE(d.isVisible());
    });
    // Ordered by CODIGO, two steps down from the first row reach code 3; field 2 returns its name.
    EXPECT_EQ(d.Open(kSql, 2, 1, 1, pgSingle, "CODIGO").toString(), "O'BRIEN");

    // A double click on a row confirms it.
    WhenShown(d, [&] {
        // visualRect is in viewport coordinates, hence the clicks on the viewport. Row 1 is the
        // second row, code 2.
        const QRect cell = d.DBGrid1->visualRect(d.DataSource1->index(1, 0));
        QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(d.Open(kSql, 1, 1, 1, pgSingle, "CODIGO").toInt(), 2);

    // The caller's statement fails before the dialog shows.
    EXPECT_THROW(d.Open("select * from korvo.nao_existe", 1, 1, 1, pgSingle, ""), EDatabaseError);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PesquisaTest, OlderWordSearchDialogShowsRowIdAndDoesNotConfirmAlone) {
    TF_PesquisaGlobal2 d;
    const QString sql = "select nome, codigo ROWID from korvo.t_pesquisa";
    WhenShown(d, [&] {
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");   // operator 1
        EXPECT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.DataSource1->columnCount(), 2);
        EXPECT_TRUE(d.B_Pesquisa->isEnabled());
        EXPECT_EQ(d.B_Pesquisa->text(), "&Pesquisar");
        Type(d.Word_Search, "bruno");
        // A single hit only moves the focus to the grid here; Enter has to confirm it.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DataSource1->rowCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open(sql, 2, 1, 1, pgWordSearch).toInt(), 4);
}

TEST_F(PesquisaTest, XeDialogRunsOnTheConnectionHandedOver) {
    TF_PesquisaGlobalXE d;
    EXPECT_FALSE(d.HasConnection());
    try {
        // No body is queued, because Open has to throw before a dialog shows.
        d.Open(kSql, 1, 2, 1, pgWordSearch, "");
        ADD_FAILURE() << "no connection, no search";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("conexão")) << e.what();
    }
    QSqlDatabase other = korvo::test::OpenTestDatabase("korvo_test_xe");
    d.SetConnection(&other);
    EXPECT_TRUE(d.HasConnection());
    WhenShown(d, [&] { Type(d.Word_Search, "mar"); });
    // Operator 1 asks for names that start with MAR, which leaves Mariana Lima, code 2.
    EXPECT_EQ(d.Open(kSql, 1, 2, 1, pgWordSearch, "").toInt(), 2);
    EXPECT_EQ(d.Query->DatabaseName, kConexaoPesquisaXE);
    // The dialog was declared earlier and so outlives other; handing over null detaches it while
    // the connection still exists.
    d.SetConnection(nullptr);
    EXPECT_FALSE(d.HasConnection());
    EXPECT_TRUE(other.isOpen());   // released, not closed
}

TEST_F(PesquisaTest, OldestDialogFiltersByModeTogglesTheSortAndKeepsTheRow) {
    TF_PesquisaGlobal d;
    // This dialog takes its statement from the caller, with :WordSearch as the place for the word.
    // Statement, result field and mode are set before Open, which has no arguments here.
    d.Query->SQL().Add("SELECT CODIGO, NOME, CIDADE FROM KORVO.T_PESQUISA where UPPER(NOME) LIKE :WordSearch");
    d.ResultField = 2;
    d.WordSearch = true;
    WhenShown(d, [&] {
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_TRUE(d.Word_Search->text().isEmpty());
        EXPECT_EQ(d.DataSource1->rowCount(), 6);   // "%%" matches every name
        d.RadioButton2->setChecked(true);
        Type(d.Word_Search, "b");
        // RadioButton2 matches the start of the name, which leaves Bruno; with RadioButton1 the
        // same b matches anywhere and O'BRIEN joins in.
        EXPECT_EQ(Column(d, 1), QStringList{"Bruno"});
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        d.RadioButton1->setChecked(true);
        d.B_Pesquisa->click();
        EXPECT_EQ(Column(d, 1), (QStringList{"O'BRIEN", "Bruno"}));
        // A title click sorts ascending, the next one descending.
        ClickTitle(d.DBGrid1, 1);
        EXPECT_EQ(Column(d, 1), (QStringList{"Bruno", "O'BRIEN"}));
        ClickTitle(d.DBGrid1, 1);
        EXPECT_EQ(Column(d, 1), (QStringList{"O'BRIEN", "Bruno"}));
        // The marker comment stands in the statement next to DESC, so the direction can be read
        // from its text.
        EXPECT_TRUE(d.Query->SQL().Text().contains("order by \"NOME\" DESC /* ORDER DESC */"));
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open().toString(), "O'BRIEN");
    EXPECT_EQ(d.GetResults(1).toInt(), 3);
    EXPECT_EQ(d.GetResults(3).toString(), "Dublin");
    // The other fields of the chosen row can still be read by number after the dialog has closed;
    // the statement has three fields, so number 4 gives Null.
    EXPECT_TRUE(d.GetResults(4).isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(PesquisaTest, OldestDialogRestoresTheStatementWhenASortFails) {
    TF_PesquisaGlobal d;
    // An order cannot follow FOR UPDATE: the rebuilt statement is refused.
    d.Query->SQL().Add("SELECT CODIGO, NOME FROM KORVO.T_PESQUISA FOR UPDATE");
    d.ResultField = 2;
    // Replaces the fixture's hook to check the kind of message as well; TearDown removes this one
    // too.
    SetMessageHook([&](const TMessageRequest& r) {
        messages << r.text;
        EXPECT_EQ(r.type, TMsgDlgType::mtError);
        return int(mrOk);
    });
    WhenShown(d, [&] {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        const QString before = d.Query->SQL().Text();
        ClickTitle(d.DBGrid1, 0);
        EXPECT_EQ(messages, QStringList{"Erro no filtro!"});
        // The refused order must not remain: the old text is back and the query is open again with
        // its six rows.
        EXPECT_EQ(d.Query->SQL().Text(), before);
        EXPECT_TRUE(d.Query->Active());
        EXPECT_EQ(d.DataSource1->rowCount(), 6);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open().toString(), "Ana Souza");
    // The dialog dealt with the failure itself, so nothing reached the exception handler.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
