// Editing through the cache: the update object's statements, OLD_ values, transactions
// that the host already holds open, and field checks.
#include "../platform_db/DbFixture.h"

#include "platform/db/UpdateSQL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QSqlError>
#include <QSqlQuery>

using korvo::TDataSet;
using korvo::TUpdateAction;
using korvo::TUpdateKind;
using korvo::TUpdateSQL;
using korvo::test::ExecSql;
using korvo::test::QueryValue;

namespace {

// Gives each test a table of two rows and an open query that caches its edits, with upd holding
// the statements that later store them. Row 1 is complete and row 2 has no date, so both a value
// and a NULL pass through.
class CachedUpdates : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_edit");
        ExecSql(conn, "CREATE TABLE korvo.t_edit (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40), valor NUMBER(12,2), data DATE)");
        ExecSql(conn, "INSERT INTO korvo.t_edit VALUES (1, 'um', 1.5, DATE '2026-01-10')");
        ExecSql(conn, "INSERT INTO korvo.t_edit VALUES (2, 'dois', 2.5, NULL)");
        list = query({"select id \"Código\", nome, valor, data from korvo.t_edit order by id"});
        list->CachedUpdates = true;
        upd = std::make_unique<TUpdateSQL>();
        // A parameter with the OLD_ prefix takes the field's value from before the edit, the
        // others take the current one. The names follow the alias Código, not the column id.
        upd->ModifySQL().SetText("update korvo.t_edit set id = :\"Código\", nome = :nome, valor = :valor, data = :data\n"
                                 "where id = :\"OLD_Código\"");
        upd->InsertSQL().SetText("insert into korvo.t_edit (id, nome, valor, data) values (:\"Código\", :nome, :valor, :data)");
        upd->DeleteSQL().SetText("delete korvo.t_edit where id = :OLD_Código");
        list->UpdateObject = upd.get();
        list->Open();
    }
    void TearDown() override {
        // The query goes first because it holds a plain pointer to upd. Left to the destructor,
        // upd would go first, being declared last.
        list.reset();
        upd.reset();
        if (conn.isOpen()) ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_edit");
        DbTest::TearDown();
    }
    // Reads the table directly on conn, past the cache, so it shows what is really stored. A NULL
    // becomes empty text, which is why row 2 ends in a blank.
    QString rows() {
        QStringList out;
        QSqlQuery q(conn);
        q.exec("select id, nome, valor, date_format(data, '%d/%m/%Y') from korvo.t_edit order by id");
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).isNull() ? QString() : q.value(2).toString(), q.value(3).toString());
        return out.join(QStringLiteral("; "));
    }

    std::unique_ptr<korvo::TQuery> list;
    std::unique_ptr<TUpdateSQL> upd;
};

TEST_F(CachedUpdates, ChangesReachTheDatabaseOnlyWhenApplied) {
    list->Edit();
    list->FieldByName("Código")->SetAsInteger(10);   // the key itself changes: OLD_ finds the row
    // The quote and the SQL behind it must arrive as plain text, which shows that values are bound
    // and not pasted into the statement.
    list->FieldByName("nome")->SetAsString("um'; drop table x --");
    list->Post();
    list->Next();
    list->Delete();
    list->Append();
    list->FieldByName("código")->SetAsInteger(3);
    list->FieldByName("nome")->SetAsString("três");
    list->FieldByName("data")->SetAsDateTime(korvo::EncodeDate(2026, 12, 15));
    list->Post();
    EXPECT_EQ(rows(), "1 um 1.5 10/01/2026; 2 dois 2.5 ") << "nothing is stored before ApplyUpdates";

    list->ApplyUpdates();
    // Row 1 now has key 10, row 2 is gone and row 3 is new. Its unset valor leaves two blanks in a
    // row.
    EXPECT_EQ(rows(), "3 três  15/12/2026; 10 um'; drop table x -- 1.5 10/01/2026");
    EXPECT_TRUE(list->UpdatesPending()) << "the cache stays until it is committed";
    list->CommitUpdates();
    EXPECT_FALSE(list->UpdatesPending());
    EXPECT_EQ(list->RecordCount(), 2);
}

TEST_F(CachedUpdates, AFailingRowStopsTheApplyAndKeepsTheCache) {
    list->Append();
    list->FieldByName("Código")->SetAsInteger(1);   // duplicate key
    list->Post();
    // Remembered to show that a failed apply leaves the cursor on the same record.
    const int recNo = list->RecNo();
    EXPECT_THROW(list->ApplyUpdates(), korvo::EDatabaseError);
    EXPECT_TRUE(list->UpdatesPending());
    EXPECT_EQ(list->RecNo(), recNo);
    list->CancelUpdates();
    EXPECT_FALSE(list->UpdatesPending());
    EXPECT_EQ(list->RecordCount(), 2);
}

TEST_F(CachedUpdates, CommentOnlyStatementsKeepRowsInTheCache) {
    TUpdateSQL comments;
    comments.ModifySQL().SetText("/* inserido para permitir alterar */");
    comments.InsertSQL().SetText("/* inserido para permitir inserir */");
    comments.DeleteSQL().SetText("/* inserido para permitir excluir */");
    list->UpdateObject = &comments;
    list->Edit();
    list->FieldByName("nome")->SetAsString("mudou");
    list->Post();
    list->Append();
    list->FieldByName("Código")->SetAsInteger(7);
    list->Post();
    // A statement made of nothing but a comment counts as done without touching the table, so the
    // apply succeeds for both the changed and the new row.
    EXPECT_NO_THROW(list->ApplyUpdates());
    EXPECT_EQ(rows(), "1 um 1.5 10/01/2026; 2 dois 2.5 ");
    // Also needed because comments is a local object that is gone before TearDown releases the
    // query.
    list->UpdateObject = nullptr;
    EXPECT_THROW(list->ApplyUpdates(), korvo::EDatabaseError) << "rows pending and no update object";
}

TEST_F(CachedUpdates, OnUpdateRecordSeesTheRowBeingStored) {
    QStringList seen;
    list->OnUpdateRecord = [&](TDataSet* ds, TUpdateKind kind, TUpdateAction& action) {
        seen << QStringLiteral("%1:%2:%3").arg(int(kind)).arg(ds->FieldByName("nome")->AsString(), ds->FieldByName("nome")->OldValue().toString());
        if (kind == TUpdateKind::ukModify) {
            // The handler stores the row itself and reports uaApplied, so the statement is not run
            // a second time.
            upd->Apply(ds, kind);
            action = TUpdateAction::uaApplied;
        } else {
            // The deletion is passed over without an error, and row 1 therefore stays in the
            // table.
            action = TUpdateAction::uaSkip;
        }
    };
    list->Next();
    list->Edit();
    list->FieldByName("nome")->SetAsString("DOIS");
    list->Post();
    list->First();
    list->Delete();
    list->ApplyUpdates();
    // Kind 2 is the deletion and 0 the change. The deletion is reported first though it was made
    // last, so the calls do not follow the order of editing.
    EXPECT_EQ(seen, QStringList({"2:um:um", "0:DOIS:dois"}));
    EXPECT_EQ(rows(), "1 um 1.5 10/01/2026; 2 DOIS 2.5 ");
    EXPECT_EQ(list->FieldByName("nome")->AsString(), "DOIS") << "the cursor reads its own row again";
}

TEST_F(CachedUpdates, FieldChecksRefuseAValueAndKeepTheOldOne) {
    int changes = 0;
    list->FieldByName("valor")->OnValidate = [](korvo::TField* f) {
        // The field already reads as the proposed value here, -1 in this test. Throwing puts 1.5
        // back and keeps OnChange from being called.
        if (f->AsFloat() < 0) throw korvo::Exception(QStringLiteral("Valor negativo"));
    };
    list->FieldByName("valor")->OnChange = [&](korvo::TField*) { ++changes; };
    list->Edit();
    EXPECT_THROW(list->FieldByName("valor")->SetAsFloat(-1), korvo::Exception);
    EXPECT_DOUBLE_EQ(list->FieldByName("valor")->AsFloat(), 1.5);
    EXPECT_EQ(changes, 0);
    list->FieldByName("valor")->SetAsFloat(3);
    EXPECT_EQ(changes, 1);
    list->FieldByName("valor")->DisplayFormat = ",0.00";
    EXPECT_EQ(list->FieldByName("valor")->DisplayText(), korvo::FormatFloat(",0.00", 3));
}

TEST_F(DbTest, TheHostsOpenTransactionIsSeenAndASavepointUndoesOnlyWhatFollowsIt) {
    ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_tx");
    // Created before the transaction starts, since servers of the MySQL family commit an open
    // transaction when a table is created or dropped.
    ExecSql(conn, "CREATE TABLE korvo.t_tx (n NUMBER(4))");
    EXPECT_FALSE(db->InTransaction());
    ExecSql(conn, "START TRANSACTION");   // the host's own transaction on the shared session
    ExecSql(conn, "insert into korvo.t_tx values (1)");
    // The transaction was begun by plain SQL and not through db, so the answer has to come from
    // the session itself.
    EXPECT_TRUE(db->InTransaction());
    EXPECT_THROW(db->StartTransaction(), korvo::EDatabaseError) << "a second BEGIN would commit the host's work";
    db->Savepoint("KORVO_GRAVA");
    auto ins = query({"insert into korvo.t_tx values (2)"});
    ins->ExecSQL();
    // Takes back row 2 only; row 1 and the host's transaction remain until Commit.
    db->RollbackToSavepoint("KORVO_GRAVA");
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo.t_tx").toInt(), 1);
    // The name becomes part of a statement, so anything beyond a simple identifier is refused.
    EXPECT_THROW(db->Savepoint("x; commit"), korvo::EDatabaseError);
    db->Commit();
    EXPECT_FALSE(db->InTransaction());

    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    // The same query runs again and adds row 2, which Rollback removes, so the count stays at the
    // one committed row.
    ins->ExecSQL();
    db->Rollback();
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo.t_tx").toInt(), 1);
    ExecSql(conn, "DROP TABLE korvo.t_tx");
}

} // namespace
