// Statements prepared once: the texts worked out once per process, the statements kept per
// connection and run again, taken over by another query, released with the connection and
// prepared again when the server can no longer run them. The server's session counters
// say what reached it.
#include "DbFixture.h"

#include "platform/db/SqlAdapter.h"
#include "platform/db/StatementCache.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QSqlQuery>

using korvo::test::ExecSql;
using korvo::test::QueryValue;

namespace {

class PreparedTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_prep");
        ExecSql(conn, "CREATE TABLE korvo.t_prep (id NUMBER(10) PRIMARY KEY, txt VARCHAR2(5))");
        ExecSql(conn, "INSERT INTO korvo.t_prep VALUES (1, 'um')");
        ExecSql(conn, "INSERT INTO korvo.t_prep VALUES (2, 'dois')");
    }
    void TearDown() override {
        DbTest::TearDown();
        ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_prep");
    }
    // The session's statement counter ("prepare", "execute", "close").
    int counter(const char* name) {
        QSqlQuery q(conn);
        EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_%1'").arg(QLatin1String(name))));
        EXPECT_TRUE(q.next());
        return q.value(1).toInt();
    }
    QString textOf(korvo::TQuery& q, qint64 id) {
        q.Close();
        q.ParamByName("id")->SetAsInteger(id);
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.FieldByName("txt")->AsString();
    }
    const QString select = QStringLiteral("select txt from korvo.t_prep where id = :id");
};

TEST_F(PreparedTest, AQueryRunAgainOnlyExecutes) {
    auto q = query({select});
    const int prepares = counter("prepare"), executes = counter("execute");
    EXPECT_EQ(textOf(*q, 1), "um");
    EXPECT_EQ(textOf(*q, 2), "dois");
    EXPECT_EQ(textOf(*q, 3), "<none>");
    EXPECT_EQ(counter("prepare") - prepares, 1);
    EXPECT_EQ(counter("execute") - executes, 3);

    // New SQL is a new statement; the old one stays on the connection for its text.
    q->SQL().Clear();
    q->SQL().Add("select txt || '!' txt from korvo.t_prep where id = :id");
    EXPECT_EQ(textOf(*q, 1), "um!");
    EXPECT_EQ(counter("prepare") - prepares, 2);
    EXPECT_EQ(db->Statements().Count(), 2);
}

TEST_F(PreparedTest, ANewQueryTakesTheStatementOfItsText) {
    auto first = query({select});
    EXPECT_EQ(textOf(*first, 1), "um");
    const int prepares = counter("prepare");
    // The first query stays open with its row; the second runs the same statement.
    auto second = query({select});
    EXPECT_EQ(textOf(*second, 2), "dois");
    first->Next();
    EXPECT_TRUE(first->Eof());
    EXPECT_EQ(first->FieldByName("txt")->AsString(), "um");
    EXPECT_EQ(counter("prepare"), prepares);

    // Changes and parameterless statements are kept the same way.
    auto ins = query({"insert into korvo.t_prep (id, txt) values (:id, :txt)"});
    for (int id = 3; id <= 5; ++id) {
        ins->ParamByName("id")->SetAsInteger(id);
        ins->ParamByName("txt")->SetAsString(QString::number(id));
        ins->ExecSQL();
        EXPECT_EQ(ins->RowsAffected(), 1);
    }
    EXPECT_EQ(value("select count(*) from korvo.t_prep"), "5");
    EXPECT_EQ(value("select count(*) from korvo.t_prep"), "5");
    EXPECT_EQ(counter("prepare"), prepares + 2);
}

TEST_F(PreparedTest, StatementsGoWithTheConnection) {
    auto q = query({select});
    EXPECT_EQ(textOf(*q, 1), "um");
    EXPECT_EQ(value("select count(*) from korvo.t_prep"), "2");
    ASSERT_EQ(db->Statements().Count(), 2);
    const int closes = counter("close");
    db->Close();
    EXPECT_EQ(db->Statements().Count(), 0);
    EXPECT_EQ(counter("close") - closes, 2);

    // Adopted again, the query prepares its statement anew.
    db->AdoptHandle(&conn);
    const int prepares = counter("prepare");
    EXPECT_EQ(textOf(*q, 2), "dois");
    EXPECT_EQ(counter("prepare") - prepares, 1);
}

TEST_F(PreparedTest, AStatementTheServerCannotRunAnyMoreIsPreparedAgainOnce) {
    auto q = query({"select * from korvo.t_prep where id = :id"});
    EXPECT_EQ(textOf(*q, 1), "um");

    // Another session adds a column and widens one under the prepared statement.
    QSqlDatabase other = korvo::test::OpenTestDatabase(QStringLiteral("korvo_test_other"));
    ExecSql(other, "ALTER TABLE korvo.t_prep ADD extra NUMBER(5) DEFAULT 7");
    int prepares = counter("prepare");
    q->Close();
    q->ParamByName("id")->SetAsInteger(2);
    q->Open();
    ASSERT_EQ(q->FieldCount(), 3);
    EXPECT_EQ(q->FieldByName("extra")->AsInteger(), 7);
    EXPECT_GE(counter("prepare") - prepares, 1);
    // The statement prepared anew is the one that runs from then on.
    prepares = counter("prepare");
    EXPECT_EQ(textOf(*q, 1), "um");
    EXPECT_EQ(q->FieldCount(), 3);
    EXPECT_EQ(counter("prepare"), prepares);

    ExecSql(other, "ALTER TABLE korvo.t_prep MODIFY txt VARCHAR2(40)");
    ExecSql(other, "INSERT INTO korvo.t_prep (id, txt) VALUES (3, 'um texto bem mais longo que antes')");
    auto all = query({"select txt from korvo.t_prep where id >= :id order by id"});
    all->ParamByName("id")->SetAsInteger(1);
    all->Open();
    EXPECT_EQ(all->RecordCount(), 3);
    // Prepared while the column was short: the long text comes whole, not a shorter result.
    ExecSql(other, "ALTER TABLE korvo.t_prep MODIFY txt VARCHAR2(60)");
    ExecSql(other, "UPDATE korvo.t_prep SET txt = 'um texto mais longo ainda que o de antes, bem longo' WHERE id = 1");
    all->Close();
    all->Open();
    ASSERT_EQ(all->RecordCount(), 3);
    EXPECT_EQ(all->FieldByName("txt")->AsString(), "um texto mais longo ainda que o de antes, bem longo");

    // The host closes and opens its connection behind the layer's back.
    conn.close();
    ASSERT_TRUE(conn.open());
    prepares = counter("prepare");
    EXPECT_EQ(textOf(*q, 2), "dois");
    EXPECT_EQ(counter("prepare") - prepares, 1);
    QSqlDatabase::database(QStringLiteral("korvo_test_other")).close();
}

TEST_F(PreparedTest, ErrorsTransactionsAndSavepointsBehaveAsBefore) {
    auto ins = query({"insert into korvo.t_prep (id, txt) values (:id, :txt)"});
    const auto insert = [&](qint64 id, const char* txt) {
        ins->ParamByName("id")->SetAsInteger(id);
        ins->ParamByName("txt")->SetAsString(QString::fromUtf8(txt));
        ins->ExecSQL();
    };
    // A refused row raises the server's error; the statement runs on afterwards.
    try {
        insert(1, "dup");
        FAIL() << "no error";
    } catch (const korvo::EDatabaseError& e) {
        EXPECT_EQ(e.NativeCode(), 1062);
        EXPECT_TRUE(e.Message().contains("Duplicate")) << e.Message().toStdString();
    }
    EXPECT_THROW(insert(9, "longo demais"), korvo::EDatabaseError);

    db->StartTransaction();
    insert(3, "tres");
    db->Savepoint("passo");
    insert(4, "qtro");
    db->RollbackToSavepoint("passo");
    insert(5, "cinco");
    db->Commit();
    EXPECT_EQ(QueryValue(conn, "select group_concat(id order by id separator ',') from korvo.t_prep").toString(), "1,2,3,5");

    db->StartTransaction();
    insert(6, "seis");
    db->Rollback();
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo.t_prep").toInt(), 4);
    // An unbound parameter is refused before anything runs.
    auto unbound = query({"insert into korvo.t_prep (id, txt) values (:id, :txt)"});
    unbound->ParamByName("id")->SetAsInteger(7);
    EXPECT_THROW(unbound->ExecSQL(), korvo::EDatabaseError);
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo.t_prep").toInt(), 4);
}

TEST_F(PreparedTest, DefinitionsThroughTheLayerReleaseTheConnectionsStatements) {
    auto q = query({"select * from korvo.t_prep where id = :id"});
    EXPECT_EQ(textOf(*q, 1), "um");
    ASSERT_EQ(db->Statements().Count(), 1);
    auto ddl = query({"ALTER TABLE korvo.t_prep ADD mais VARCHAR2(3) DEFAULT 'x'"});
    ddl->ExecSQL();
    EXPECT_EQ(db->Statements().Count(), 0);
    q->Close();
    q->ParamByName("id")->SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->FieldByName("mais")->AsString(), "x");
}

// One round trip per execution: nothing to reset before a statement runs again.
TEST_F(PreparedTest, AnExecutionIsNotPrecededByAReset) {
    auto q = query({select});
    EXPECT_EQ(textOf(*q, 1), "um");
    const int resets = counter("reset"), executes = counter("execute");
    EXPECT_EQ(textOf(*q, 2), "dois");
    EXPECT_EQ(textOf(*q, 1), "um");
    auto ins = query({"insert into korvo.t_prep (id, txt) values (:id, :txt)"});
    for (int id = 3; id <= 4; ++id) {
        ins->ParamByName("id")->SetAsInteger(id);
        ins->ParamByName("txt")->SetAsString("x");
        ins->ExecSQL();
    }
    EXPECT_EQ(counter("execute") - executes, 4);
    EXPECT_EQ(counter("reset"), resets);
}

// A procedure that returns two results: the layer reads the first, reads past the second,
// and the connection serves the next statements (the same one again among them); an error
// raised after the first result is the statement's error.
TEST_F(PreparedTest, ResultsAfterTheFirstAreReadPastAndTheirErrorsRaised) {
    ExecSql(conn, "CREATE OR REPLACE PROCEDURE korvo.p_prep_dois(p_id NUMBER) AS BEGIN "
                  "SELECT txt FROM korvo.t_prep WHERE id = p_id; "
                  "SELECT count(*) FROM korvo.t_prep; "
                  "IF p_id = 9 THEN INSERT INTO korvo.t_prep (id, txt) VALUES (1, 'dup'); END IF; END");
    auto call = query({"CALL korvo.p_prep_dois(:id)"});
    for (qint64 id : {1, 2}) {
        call->Close();
        call->ParamByName("id")->SetAsInteger(id);
        call->Open();
        ASSERT_EQ(call->RecordCount(), 1);
        EXPECT_EQ(call->Fields(0)->AsString(), id == 1 ? "um" : "dois");
    }
    EXPECT_EQ(value("select count(*) from korvo.t_prep"), "2");
    call->Close();
    call->ParamByName("id")->SetAsInteger(9);
    try {
        call->Open();
        FAIL() << "no error";
    } catch (const korvo::EDatabaseError& e) {
        EXPECT_EQ(e.NativeCode(), 1062) << e.Message().toStdString();
    }
    EXPECT_EQ(textOf(*query({select}), 2), "dois");
    ExecSql(conn, "DROP PROCEDURE IF EXISTS korvo.p_prep_dois");
}

// Every kind of value the layer binds reaches the server as it was given (read back
// through the text protocol), and comes back through the prepared statement with its type:
// UTF-8 texts, empty text as NULL, whole and fractional numbers, dates with their time,
// bytes with zero bytes in them, a text far longer than a first buffer, NULLs of each kind.
TEST_F(PreparedTest, ValuesGoAndComeBackWithTheirTypes) {
    ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_tipos");
    ExecSql(conn, "CREATE TABLE korvo.t_tipos (id NUMBER(10), inteiro NUMBER(15), valor NUMBER(12,3), "
                  "texto VARCHAR2(20), vazio VARCHAR2(5), longo CLOB, dados BLOB, quando DATE, real_ DOUBLE, hora TIME)");
    const QString longo = QString(70000, QLatin1Char('z')) + QStringLiteral("ç");
    const QByteArray dados("\x00\xff" "A", 3);
    auto ins = query({"insert into korvo.t_tipos values (:id, :inteiro, :valor, :texto, :vazio, :longo, :dados, :quando, :real_, :hora)"});
    ins->ParamByName("id")->SetAsInteger(1);
    ins->ParamByName("inteiro")->SetAsInteger(123456789012LL);
    ins->ParamByName("valor")->SetAsFloat(1234.5);
    ins->ParamByName("texto")->SetAsString(QStringLiteral("ação ñ €"));
    ins->ParamByName("vazio")->SetAsString(QString());
    ins->ParamByName("longo")->SetAsString(longo);
    ins->ParamByName("dados")->SetAsBlob(dados);
    ins->ParamByName("quando")->SetAsDateTime(korvo::EncodeDate(2026, 3, 5) + korvo::EncodeTime(10, 20, 30, 0));
    ins->ParamByName("real_")->SetAsFloat(0.1);
    ins->ParamByName("hora")->SetAsString("10:20:30");
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);
    // The second row: NULL of every kind.
    for (const char* p : {"inteiro", "valor", "texto", "vazio", "longo", "dados", "quando", "real_", "hora"}) ins->ParamByName(p)->Clear();
    ins->ParamByName("id")->SetAsInteger(2);
    ins->ExecSQL();

    EXPECT_EQ(QueryValue(conn, "select concat_ws('|', inteiro, valor, texto, nvl(vazio, 'NULL'), length(longo), hex(dados), "
                               "date_format(quando, '%Y-%m-%d %H:%i:%s'), real_) from korvo.t_tipos where id = 1")
                  .toString(),
              QStringLiteral("123456789012|1234.500|ação ñ €|NULL|70001|00FF41|2026-03-05 10:20:30|0.1"));
    EXPECT_EQ(QueryValue(conn, "select count(*) from korvo.t_tipos where id = 2 and inteiro is null and valor is null and "
                               "texto is null and longo is null and dados is null and quando is null and real_ is null")
                  .toInt(),
              1);

    auto sel = query({"select t.*, (select count(*) from korvo.t_tipos) quantos from korvo.t_tipos t where id >= :id order by id"});
    sel->ParamByName("id")->SetAsInteger(1);
    for (int vez = 0; vez < 2; ++vez) {   // prepared, then run again on the same statement
        sel->Close();
        sel->Open();
        ASSERT_EQ(sel->RecordCount(), 2);
        EXPECT_EQ(sel->FieldByName("id")->DataType(), korvo::TFieldType::ftFloat);
        EXPECT_EQ(sel->FieldByName("quantos")->DataType(), korvo::TFieldType::ftInteger);
        EXPECT_EQ(sel->FieldByName("texto")->DataType(), korvo::TFieldType::ftString);
        EXPECT_EQ(sel->FieldByName("longo")->DataType(), korvo::TFieldType::ftString);
        EXPECT_EQ(sel->FieldByName("dados")->DataType(), korvo::TFieldType::ftBlob);
        EXPECT_EQ(sel->FieldByName("quando")->DataType(), korvo::TFieldType::ftDateTime);
        EXPECT_EQ(sel->FieldByName("real_")->DataType(), korvo::TFieldType::ftFloat);
        EXPECT_EQ(sel->FieldByName("quantos")->AsLargeInt(), 2);
        EXPECT_EQ(sel->FieldByName("inteiro")->AsLargeInt(), 123456789012LL);
        EXPECT_DOUBLE_EQ(sel->FieldByName("valor")->AsFloat(), 1234.5);
        EXPECT_EQ(sel->FieldByName("texto")->AsString(), QStringLiteral("ação ñ €"));
        EXPECT_TRUE(sel->FieldByName("vazio")->IsNull());
        EXPECT_EQ(sel->FieldByName("longo")->AsString(), longo);
        EXPECT_EQ(sel->FieldByName("dados")->AsBytes(), dados);
        EXPECT_DOUBLE_EQ(sel->FieldByName("quando")->AsDateTime(), korvo::EncodeDate(2026, 3, 5) + korvo::EncodeTime(10, 20, 30, 0));
        EXPECT_DOUBLE_EQ(sel->FieldByName("real_")->AsFloat(), 0.1);
        // A time of day is a text (it can exceed 24 hours).
        EXPECT_EQ(sel->FieldByName("hora")->DataType(), korvo::TFieldType::ftString);
        EXPECT_EQ(sel->FieldByName("hora")->AsString(), "10:20:30");
        sel->Next();
        for (const char* c : {"inteiro", "valor", "texto", "longo", "dados", "quando", "real_", "hora"})
            EXPECT_TRUE(sel->FieldByName(QLatin1String(c))->IsNull()) << c;
    }
    ExecSql(conn, "DROP TABLE IF EXISTS korvo.t_tipos");
}

// The adapter runs once per text and process; what is kept is what the adapter gives.
TEST(StatementForms, WorkedOutOncePerText) {
    const QString text = QStringLiteral("select a.x from korvo.a a, korvo.b b where a.id = b.id(+) and a.k = :k\n");
    const quint64 built = korvo::sql::StatementFormsBuilt();
    const auto form = korvo::sql::StatementForm(text, true);
    EXPECT_EQ(form->sent, korvo::sql::AdaptForMariaDb(text));
    EXPECT_EQ(form->positional.names, QStringList{"k"});
    EXPECT_TRUE(form->positional.text.contains("LEFT JOIN"));
    EXPECT_EQ(korvo::sql::StatementForm(text, true), form);
    EXPECT_EQ(korvo::sql::StatementFormsBuilt(), built + 1);
    // As written (another server), the same text is its own form.
    EXPECT_EQ(korvo::sql::StatementForm(text, false)->sent, text);
    EXPECT_EQ(korvo::sql::CachedParamNames(QStringLiteral("select :a, :b, :a from dual")), (QStringList{"a", "b"}));

    // Texts built with values in them do not grow the cache without end.
    for (int i = 0; i <= korvo::sql::kMaxStatementForms; ++i)
        korvo::sql::StatementForm(QStringLiteral("select %1 from dual").arg(i), true);
    EXPECT_LE(korvo::sql::StatementFormsKept(), korvo::sql::kMaxStatementForms + 1);
    EXPECT_EQ(form->sent, korvo::sql::AdaptForMariaDb(text));
}

} // namespace
