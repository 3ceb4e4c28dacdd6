#pragma once
// A "Data_Base" on the test server with a small product table, the user's rights, the
// message dialogs answered by the test, and modal forms driven from the event queue.
#include "../platform_db/DbFixture.h"

#include <QSqlQuery>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

class FormsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        using korvo::test::ExecSql;
        ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_produto");
        ExecSql(conn, "CREATE TABLE korvo.t_produto (codigo NUMBER(6) PRIMARY KEY, nome VARCHAR2(60), preco NUMBER(12,2), cadastro DATE)");
        ExecSql(conn, "INSERT INTO korvo.t_produto VALUES (1, 'Alcatra', 10.5, TIMESTAMP '2024-01-05 00:00:00')");
        ExecSql(conn, "INSERT INTO korvo.t_produto VALUES (2, 'Picanha', 20, TIMESTAMP '2024-01-31 15:30:00')");
        ExecSql(conn, "INSERT INTO korvo.t_produto VALUES (3, 'O''Brien'' OR 1=1 --', 7.25, NULL)");
        ExecSql(conn, "INSERT INTO korvo.t_produto VALUES (11, 'Cupim', 15, TIMESTAMP '2024-02-10 00:00:00')");
        ExecSql(conn, "INSERT INTO korvo.t_produto VALUES (12, 'abacaxi', 2.5, TIMESTAMP '2024-03-01 00:00:00')");
        ExecSql(conn, "DELETE FROM korvo.direito_usuario");
        korvo::SetMessageHook([this](const korvo::TMessageRequest& r) {
            messages << r.text;
            if (answers.empty()) return int(korvo::mrOk);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        korvo::SetExceptionHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        korvo::SetMessageHook({});
        korvo::SetExceptionHandler({});
        if (conn.isOpen()) {
            korvo::test::ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_produto");
            korvo::test::ExecSql(conn, "DELETE FROM korvo.direito_usuario");
        }
        DbTest::TearDown();
    }

    void rights(int noInsert, int noUpdate, int noDelete) {
        korvo::test::ExecSql(conn, QStringLiteral("INSERT INTO korvo.direito_usuario VALUES ('KORVO', %1, %2, %3)")
                                       .arg(noInsert).arg(noUpdate).arg(noDelete));
    }
    QString names(const QString& where = QStringLiteral("1 = 1")) {
        QStringList out;
        QSqlQuery q(conn);
        q.exec(QStringLiteral("select nome from korvo.t_produto where %1 order by codigo").arg(where));
        while (q.next()) out << q.value(0).toString();
        return out.join(QStringLiteral("|"));
    }
    static QStringList column(korvo::TDataSet* ds, const QString& field) {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next()) out << ds->FieldByName(field)->AsString();
        ds->First();
        return out;
    }

    // Runs the steps while the next modal form is open (from the event queue), once it
    // is the active window, as it is for a user.
    // Makes a window the active one again (offscreen, nobody does it when a dialog closes).
    static void activate(QWidget* w) {
        w->activateWindow();
        for (int i = 0; i < 400 && QApplication::activeWindow() != w; ++i) QTest::qWait(5);
        EXPECT_EQ(QApplication::activeWindow(), w);
    }

    static void whileModal(std::function<void()> steps) {
        QTimer::singleShot(0, [steps = std::move(steps)] {
            QWidget* modal = nullptr;
            for (int i = 0; i < 400 && !(modal = QApplication::activeModalWidget()); ++i) QTest::qWait(5);
            if (modal) {
                // A dialog counts as active for Qt while its parent is; the user's keys go to
                // the one that has the focus.
                modal->activateWindow();
                for (int i = 0; i < 400 && QApplication::activeWindow() != modal; ++i) QTest::qWait(5);
                EXPECT_EQ(QApplication::activeWindow(), modal);
            } else {
                ADD_FAILURE() << "no modal form";
            }
            steps();
        });
    }

    QStringList messages;
    std::deque<int> answers;
    QStringList errors;
};
