/*
 * Runs queries through the fixture's query() helper against a live server and checks what comes
 * back: parameters, field lookup, cursor movement, errors, edit states and session data. A query
 * gets its text first, then its parameter values, then Open or ExecSQL. ExecSql and QueryValue
 * take a connection directly, so tables are prepared and results checked apart from the query
 * object under test. The fixture's db works on the already open conn, which it borrows and does
 * not own.
 */
#include "DbFixture.h"

#include "platform/rtl/Exceptions.h"

using korvo::test::ExecSql;
using korvo::test::QueryValue;

TEST_F(DbTest, TypedParametersRoundTrip) {
    ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_param");
    ExecSql(conn, "CREATE TABLE korvo.t_param (s VARCHAR2(30), i NUMBER(10), f NUMBER(10,2), d DATE, e VARCHAR2(5))");
    auto ins = query({"insert into korvo.t_param (s, i, f, d, e) values (:s, :i, :f, :d, :e)"});
    ins->ParamByName("s")->SetAsString("Frigorífico");
    ins->ParamByName("I")->SetAsInteger(42);
    ins->ParamByName("f")->SetAsFloat(2.5);
    ins->ParamByName("d")->SetAsDateTime(korvo::DateTimeFromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(8, 30))));
    ins->ParamByName("e")->SetAsString("");
    ins->ExecSQL();
    auto q = query({"select s, i, f, d, e from korvo.t_param"});
    q->Open();
    EXPECT_EQ(q->FieldByName("S")->AsString(), "Frigorífico");
    EXPECT_EQ(q->FieldByName("i")->AsInteger(), 42);
    EXPECT_DOUBLE_EQ(q->FieldByName("f")->AsFloat(), 2.5);
    EXPECT_EQ(korvo::QDateTimeFromDateTime(q->FieldByName("d")->AsDateTime()), QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
    // Oracle keeps no empty text: an empty parameter arrives as NULL.
    EXPECT_TRUE(q->FieldByName("e")->IsNull());
    // Reached even after a failed EXPECT; an exception skips it, and then the DROP at the top of
    // the next run clears the table.
    ExecSql(conn, "DROP TABLE korvo.t_param");
}

TEST_F(DbTest, RepeatedNameIsBoundAtEachOccurrence) {
    auto q = query({"select :p + 1 a, :p * 10 b from dual"});
    // Two occurrences share one entry, so the single value 3 has to reach both places: 3 + 1 gives
    // 4 and 3 * 10 gives 30.
    ASSERT_EQ(q->Params().Count(), 1);
    q->ParamByName("p")->SetAsInteger(3);
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsInteger(), 4);
    EXPECT_EQ(q->Fields(1)->AsInteger(), 30);
}

TEST_F(DbTest, FieldsFoundByNameFollowTheColumnsOfEachOpen) {
    // The same name texts, asked again after the columns changed places and names.
    const QString a = QStringLiteral("A"), b = QStringLiteral("b");
    auto q = query({"select 1 a, 2 b from dual"});
    q->Open();
    EXPECT_EQ(q->FieldByName(a)->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(b)->AsInteger(), 2);
    q->Close();
    // Column a moves from index 0 to 1 and b from 1 to 0. A lookup that kept the positions of the
    // first Open would return 3 for a.
    q->SQL().SetLines({"select 3 b, 4 a, 5 c from dual"});
    q->Open();
    EXPECT_EQ(q->FieldByName(a)->AsInteger(), 4);
    EXPECT_EQ(q->FieldByName(b)->AsInteger(), 3);
    q->Close();
    q->SQL().SetLines({"select 6 c from dual"});
    q->Open();
    EXPECT_EQ(q->FindField(a), nullptr);
    EXPECT_THROW(q->FieldByName(b), korvo::EDatabaseError);
    // Two columns of one name: the first is the one found, every time.
    q->Close();
    q->SQL().SetLines({"select 7 a, 8 a from dual"});
    q->Open();
    EXPECT_EQ(q->FieldByName(a)->AsInteger(), 7);
    EXPECT_EQ(q->FieldByName(QStringLiteral("a"))->AsInteger(), 7);
    EXPECT_EQ(q->FieldByName(a)->AsInteger(), 7);
}

TEST_F(DbTest, CursorKeepsTheLastRowAtTheEnd) {
    auto q = query({"select 1 n from dual union all select 2 from dual union all select 3 from dual"});
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    int seen = 0;
    // The third Next finds no further row: it sets Eof and leaves the cursor on row 3, so the
    // field still reads 3 after the loop.
    while (!q->Eof()) { ++seen; q->Next(); }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 3);
    q->First();
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName("n")->AsInteger(), 1);

    auto empty = query({"select 1 n from dual where 1 = 0"});
    empty->Open();
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    // The columns are known even without rows, so the field is found and reads as NULL.
    EXPECT_TRUE(empty->FieldByName("n")->IsNull());
}

TEST_F(DbTest, ErrorsCarryTheServerMessage) {
    auto missing = query({"select * from korvo.no_such_table"});
    try {
        missing->Open();
        FAIL() << "no error";
    } catch (const korvo::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("doesn't exist")) << e.Message().toStdString();
        EXPECT_EQ(e.NativeCode(), 1146);
    }
    auto unbound = query({"select :x from dual"});
    // A parameter that was never given a value makes Open fail; it is not sent as NULL.
    EXPECT_THROW(unbound->Open(), korvo::EDatabaseError);
    auto q = query({"select 1 a from dual"});
    q->Open();
    EXPECT_THROW(q->FieldByName("b"), korvo::EDatabaseError);
}

TEST_F(DbTest, EditingStatesKeepOldAndNewValues) {
    auto q = query({"select 1 id, 'a' txt from dual union all select 2, 'b' from dual"});
    q->Open();
    EXPECT_EQ(q->State(), korvo::TDataSetState::dsBrowse);
    EXPECT_THROW(q->FieldByName("txt")->SetAsString("x"), korvo::EDatabaseError);
    q->Edit();
    q->FieldByName("txt")->SetAsString("x");
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(q->FieldByName("txt")->OldValue().toString(), "a");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), korvo::TUpdateStatus::usModified);
    EXPECT_EQ(q->FieldByName("txt")->AsString(), "x");
    q->Append();
    q->FieldByName("id")->SetAsInteger(3);
    // Cancel drops the appended row as a whole, while the change already posted to row 1 waits for
    // CancelUpdates.
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 2);
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->FieldByName("txt")->AsString(), "a");
}

TEST_F(DbTest, AdoptedConnectionIsReleasedNotClosed) {
    auto q = query({"select 1 from dual"});
    q->Open();
    // Closing db also closes the queries on it, but conn belongs to the host and must stay usable.
    db->Close();
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(db->Connected());
    EXPECT_TRUE(conn.isOpen());
    EXPECT_NO_THROW(db->SetParams({"X=1"})) << "a closed database takes a new parameter list";
    db->AdoptHandle(&conn);
    EXPECT_THROW(db->SetParams({"X=1"}), korvo::EDatabaseError);
    QSqlDatabase closed;
    EXPECT_THROW(db->AdoptHandle(&closed), korvo::EDatabaseError);
    EXPECT_THROW(db->AdoptHandle(nullptr), korvo::EDatabaseError);
}

TEST_F(DbTest, SessionRowsBelongToTheirSession) {
    QSqlDatabase other = korvo::test::OpenTestDatabase(QStringLiteral("other_session"));
    ExecSql(conn, "delete from korvo.korvo_session_rows");
    ExecSql(conn, "insert into korvo.korvo_session (name, c_value, n_value) values ('*BDE*A', 'mine', 1)");
    ExecSql(other, "insert into korvo.korvo_session (name, c_value, n_value) values ('*BDE*A', 'theirs', 1)");
    ExecSql(conn, "insert into korvo.clausula_in (chave, numero) values (0, 1)");
    EXPECT_EQ(value("select c_value from korvo.korvo_session"), "mine");
    auto del = query({"delete korvo.korvo_session where name like '*BDE*%'"});
    del->ExecSQL();
    // The pattern of the delete fits this row too, so its survival shows that a delete reaches the
    // rows of its own session only.
    EXPECT_EQ(QueryValue(other, "select c_value from korvo.korvo_session").toString(), "theirs");
    EXPECT_EQ(QueryValue(other, "select count(*) from korvo.clausula_in").toInt(), 0);
}
