// The error dialog as the library's forms meet it: the user text, the technical copy,
// Enter to close, the silent abort, and the road of the accounting inconsistencies.
#include "../platform_db/DbFixture.h"

#include "forms/C_Form5.h"
#include "host/U_Erro.h"
#include "host/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace korvo;
using korvo::test::ExecSql;
using korvo::test::QueryValue;

namespace {

// Drives the real error dialog inside its own modal loop. A test first hands its steps to
// whenModal, then lets an exception out, as a rule through a button click or RunGuarded. The
// handler set in SetUp passes it to F_Erro->Translate, and while the window that opens holds that
// call, the timer armed by whenModal finds the window and runs the steps. The order matters: the
// throwing call returns after the window has closed, so steps armed later would come too late. The
// member shown carries the window found, or null, back to the test body.
class Erro : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Both tables are emptied whole, whatever session wrote the rows, so the counts checked
        // below start from zero.
        ExecSql(conn, "DELETE FROM korvo_fis.inconsistencia_contabilizacao_rows");
        ExecSql(conn, "DELETE FROM korvo_fis.inconsistencia_pendente_rows");
        F_Erro = new TF_Erro();
        SetExceptionHandler([](const std::exception& e) { F_Erro->Translate(nullptr, e); });
    }
    void TearDown() override {
        // The handler reaches the dialog through F_Erro, so it goes first; an error reported after
        // the delete would otherwise land in a freed object.
        SetExceptionHandler({});
        delete F_Erro;
        DbTest::TearDown();
    }
    // Runs the steps once the next modal window is up (looking for one for a second).
    void whenModal(std::function<void(QWidget*)> steps) {
        // Cleared at each call, so a test that arms the helper twice does not take the first
        // window for the second.
        shown = nullptr;
        auto* timer = new QTimer(qApp);
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, tries, steps = std::move(steps)] {
            QWidget* w = QApplication::activeModalWidget();
            // Ticks 1 to 99 without a window just wait. Tick 100, after about 100 x 10 ms, falls
            // through with w null: shown stays null and the steps do not run.
            if (!w && ++*tries < 100) return;
            // Stopped before the steps, because qWait below spins the event loop and a running
            // timer would fire there again and run the steps twice.
            timer->stop();
            timer->deleteLater();
            shown = w;
            if (!w) return;
            w->activateWindow();
            // Waits up to 400 x 5 ms, two seconds, for the window to become active, then goes on
            // to the steps either way.
            for (int i = 0; i < 400 && QApplication::activeWindow() != w; ++i) QTest::qWait(5);
            steps(w);
        });
        timer->start(10);
    }
    // Lets a look for a window that should not come run out.
    static void settle() { QTest::qWait(1100); }
    // Records one inconsistency on the connection that Data_Base adopted, so the row belongs to
    // the session of conn. The literals in the call are the same for each row; company, kind and
    // description vary.
    void pending(int empresa, const QString& especie, const QString& descricao) {
        auto q = std::make_unique<TQuery>();
        q->SQL().Add("BEGIN korvo_fis.pkg_inconsistencia_contabil.registra_inconsistencia(:e, SYSDATE, 'K1', :esp, 'NF 10', :d, 1); END;");
        q->ParamByName("e")->SetAsInteger(empresa);
        q->ParamByName("esp")->SetAsString(especie);
        q->ParamByName("d")->SetAsString(descricao);
        q->ExecSQL();
    }

    QWidget* shown = nullptr;
};

TEST_F(Erro, AnErrorOfAFormShowsTheUserTextAndEnterClosesIt) {
    TF_Single_Form5 form;
    auto* button = new TSpeedButton(form.ClientArea, "B_Falha", "Falha");
    // Thrown with no RunGuarded around it: this covers the way from a button's own click to the
    // handler.
    button->OnClick = [](QObject*) { throw EDatabaseError(QStringLiteral("Duplicate entry '2' for key 'PRIMARY'"), 1062); };
    form.show();
    QString memo;
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w, F_Erro);
        memo = F_Erro->Memo1->toPlainText();
        QTest::keyClick(w, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown, F_Erro);
    EXPECT_EQ(memo, "Registro já cadastrado: já existe um registro com esta chave.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Duplicate entry '2' for key 'PRIMARY'");
    EXPECT_FALSE(F_Erro->isVisible()) << "Enter closed it";
    EXPECT_EQ(F_Erro->Caption(), "Mensagem");
    EXPECT_EQ(F_Erro->size(), QSize(479, 208));

    // A message the database has no text for is shown as it came; OK closes.
    whenModal([&](QWidget*) {
        memo = F_Erro->Memo1->toPlainText();
        QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton);
    });
    // A plain Exception, not an EDatabaseError, so the text also passes unchanged for an error
    // that no server raised.
    RunGuarded([] { throw Exception(QStringLiteral("Falha sem tradução (ctb_online)")); });
    EXPECT_EQ(shown, F_Erro) << "the lower-case text takes the ordinary road";
    EXPECT_EQ(memo, "Falha sem tradução (ctb_online)");
    EXPECT_FALSE(F_Erro->isVisible());
}

TEST_F(Erro, TheSilentAbortShowsNothing) {
    // Closes a window that comes up against expectation, so the test fails at the check instead of
    // hanging in a modal loop.
    whenModal([](QWidget* w) { w->close(); });
    RunGuarded([] { Abort(); });
    // Nothing blocks here, so without this wait the check would run before the timer had looked
    // once. Its 1100 ms outlast the 100 ticks of 10 ms.
    settle();
    EXPECT_EQ(shown, nullptr);
}

TEST_F(Erro, CopyPutsBothTextsOnTheClipboard) {
    whenModal([&](QWidget*) {
        F_Erro->Copiarinformaestcnicas1->trigger();
        QTest::keyClick(F_Erro, Qt::Key_Enter);
    });
    RunGuarded([] { throw EDatabaseError(QStringLiteral("ORA-20001: Saldo insuficiente\nProduto 10")); });
    // The displayed part loses the ORA-20001 prefix and has its line breaks turned into CR LF; the
    // technical part keeps the message as thrown, with its bare line feed inside.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\r\n"
              "Saldo insuficiente\r\n"
              "Produto 10\r\n"
              "\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-20001: Saldo insuficiente\nProduto 10\r\n");
}

TEST_F(Erro, AFailingUserTextQueryGoesOutAndShowsNothing) {
    db->Close();   // no connection: the user-text query fails
    whenModal([](QWidget* w) { w->close(); });
    // Translate is called directly, without RunGuarded, so that the error of the failing query
    // reaches EXPECT_THROW.
    EXPECT_THROW(F_Erro->Translate(nullptr, Exception(QStringLiteral("primeira"))), EDatabaseError);
    settle();
    EXPECT_EQ(shown, nullptr);
    // The technical text is already stored when the query fails, so it holds the first error and
    // not the one from the query.
    EXPECT_EQ(F_Erro->sMensagemTecnica, "primeira");
}

TEST_F(Erro, AnAccountingErrorListsTheSessionsInconsistenciesPrintsThemAndClearsThem) {
    // The company as the demo data has it (print fixtures that ran before give it other names).
    ExecSql(conn, "UPDATE korvo_fis.empresa SET razao_social = 'FRIGORÍFICO SERRA AZUL LTDA' WHERE codigo_empresa = 1");
    ExecSql(conn, "BEGIN KORVO.PKG_KORVO.SET_EMPRESA(1); END;");
    QSqlDatabase other = korvo::test::OpenTestDatabase(QStringLiteral("other_session"));
    // Written over a second connection, so the row carries another session and must survive the
    // clean-up done for conn.
    ExecSql(other, "INSERT INTO korvo_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro) VALUES (9, 'de outro usuário')");
    pending(1, "NF", "Conta contábil não encontrada para o produto 10");
    // 29 characters repeated 10 times make 290, enough to pass the 250 at which the list cuts a
    // description.
    const QString longa = QStringLiteral("Lançamento sem contrapartida ").repeated(10);
    pending(1, "CT", longa);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    // Takes the place of the printer choice: true stands for an accepted choice, and the output
    // goes to a PDF file that the test can open.
    TF_ProcessarContabilizacaoInconsistencia::EscolheImpressora = [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    // Starts at -1, a count no grid can give, so steps that never ran cannot pass for an empty
    // list.
    int rows = -1;
    QString caption, footer, empresa, periodo, header, descricao;
    whenModal([&](QWidget* w) {
        auto* f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w);
        ASSERT_TRUE(f);
        caption = f->Caption();
        rows = f->cxGrid1DBTableView1->model()->rowCount();
        footer = f->cxGrid1DBTableView1->FooterText(f->cxGrid1DBTableView1->FooterSummaryItems[0]);
        header = f->cxGrid1DBTableView1->model()->headerData(3, Qt::Horizontal).toString();
        descricao = f->cxGrid1DBTableView1->model()->index(0, 5).data().toString();
        empresa = f->sEmpresaContabil;
        periodo = f->sPeriodoContabil;
        // Printing comes before Escape, which closes the list and lets the guarded call return.
        QTest::mouseClick(f->B_Imprime, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    RunGuarded([] { throw EDatabaseError(QStringLiteral("ORA-20999: CTB_ONLINE: lançamento não contabilizado")); });
    EXPECT_EQ(caption, "Inconsistências Contábeis");
    EXPECT_EQ(rows, 2) << "the other session's row is not listed";
    EXPECT_EQ(footer, "Total:2");
    EXPECT_EQ(header, "Espécie");
    EXPECT_EQ(descricao, longa.left(250)) << "ordered by date and kind: CT first, cut at 250";
    EXPECT_EQ(empresa, "FRIGORÍFICO SERRA AZUL LTDA");
    // The rows are dated with SYSDATE, so just the shape of the period is checked, not its days.
    EXPECT_TRUE(QRegularExpression(R"(^\d\d/\d\d/\d{4} a \d\d/\d\d/\d{4}$)").match(periodo).hasMatch()) << periodo.toStdString();
    EXPECT_FALSE(F_Erro->isVisible()) << "the error dialog stays away on this road";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo_fis.inconsistencia_contabilizacao").toInt(), 0);
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo_fis.inconsistencia_pendente_rows").toInt(), 0);
    EXPECT_EQ(QueryValue(other, "select count(*) from korvo_fis.inconsistencia_contabilizacao").toInt(), 1)
        << "another user's inconsistencies are neither shown nor deleted";
    // Objects given to deleteLater go when an event loop gets to them, and the test body runs
    // none, so the pending deletions are carried out here before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int lists = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) lists += qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(w) ? 1 : 0;
    EXPECT_EQ(lists, 0) << "the list is freed once the message has been handled";
}

TEST_F(Erro, AnAccountingErrorWithoutInconsistenciesShowsNoWindowAndStillClears) {
    ExecSql(conn, "INSERT INTO korvo_fis.inconsistencia_contabilizacao_rows (session_id, codigo_empresa) VALUES (CONNECTION_ID(), 1)");
    ExecSql(conn, "DELETE FROM korvo_fis.inconsistencia_contabilizacao_rows");   // empty after recording
    whenModal([](QWidget* w) { w->close(); });
    RunGuarded([] { throw EDatabaseError(QStringLiteral("CTB_ONLINE")); });
    settle();
    EXPECT_EQ(shown, nullptr);
    // The clean-up ran: a row recorded by the block itself is gone.
    pending(2, "NF", "x");
    // No WHERE clause is needed: SetUp emptied the table, and the only row recorded in this test
    // is the one just added.
    ExecSql(conn, "UPDATE korvo_fis.inconsistencia_pendente_rows SET descricao_erro = 'y'");
    whenModal([](QWidget* w) { w->close(); });
    // The marker counts wherever it stands in the message: alone above, after other words here,
    // and between an ORA prefix and a text in the previous test.
    RunGuarded([] { throw EDatabaseError(QStringLiteral("falha CTB_ONLINE")); });
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo_fis.inconsistencia_contabilizacao").toInt(), 0);
}

} // namespace
