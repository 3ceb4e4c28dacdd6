// Each rule of the statement adapter, run on the stand-in server.
#include "DbFixture.h"

#include "platform/db/SqlAdapter.h"
#include "platform/rtl/Exceptions.h"

using korvo::test::ExecSql;

// Sends Oracle-style statements through TQuery and compares what the MariaDB server gives back, so
// a rule is judged by its result and, in one test, by the adapted text as well. SetUp builds a
// scratch database with three small related tables through ExecSql on the raw connection; tests
// add further tables to it, and dropping the database removes them all. The helper rows runs a
// query through the layer and flattens the result, which lets a test compare whole results as
// lists of texts.
class AdapterOnServer : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Clears what a run that stopped before TearDown may have left; CREATE DATABASE would fail
        // on it.
        ExecSql(conn, "DROP DATABASE IF EXISTS korvo_adapter");
        ExecSql(conn, "CREATE DATABASE korvo_adapter");
        ExecSql(conn, "CREATE TABLE korvo_adapter.pedido (id NUMBER, cliente NUMBER, rep NUMBER)");
        ExecSql(conn, "CREATE TABLE korvo_adapter.cliente (codigo NUMBER, nome VARCHAR2(30))");
        ExecSql(conn, "CREATE TABLE korvo_adapter.rep (codigo NUMBER, nome VARCHAR2(30))");
        // The gaps are deliberate. Order 1 has both partners, order 2 names client 11, who has no
        // row, and no rep, and order 3 has no client but a known rep. Outer joins thus meet a
        // match, a missing row and a NULL key.
        ExecSql(conn, "INSERT INTO korvo_adapter.pedido VALUES (1, 10, 100), (2, 11, NULL), (3, NULL, 101)");
        ExecSql(conn, "INSERT INTO korvo_adapter.cliente VALUES (10, 'ANA')");
        ExecSql(conn, "INSERT INTO korvo_adapter.rep VALUES (100, 'RUI'), (101, 'EVA')");
    }
    void TearDown() override {
        ExecSql(conn, "DROP DATABASE IF EXISTS korvo_adapter");
        DbTest::TearDown();
    }
    // Rows of a query as "a|b" texts.
    QStringList rows(const QStringList& lines) {
        // A NULL and an empty text look the same in the result: order 2 without a client name
        // reads "2|".
        auto q = query(lines);
        q->Open();
        QStringList out;
        for (; !q->Eof(); q->Next()) {
            QStringList cells;
            for (int i = 0; i < q->FieldCount(); ++i) cells << q->Fields(i)->AsString();
            out << cells.join('|');
        }
        return out;
    }
};

// In the third query the test on r.nome must filter after the join: orders 1 and 3 found a rep, so
// 2 alone is left, while as part of the join condition it would let all three through. In the last
// one no rep code equals a client code, so both reps pass, and order 2 drops out because its rep
// is NULL.
TEST_F(AdapterOnServer, OuterJoinsOfOneAndSeveralTablesEitherSide) {
    EXPECT_EQ(rows({"select p.id, c.nome from korvo_adapter.pedido p, korvo_adapter.cliente c",
                    "where p.cliente = c.codigo(+) order by p.id"}),
              (QStringList{"1|ANA", "2|", "3|"}));
    // Covers the mark on the left side, with a space before it, and a BETWEEN whose own AND must
    // not be taken for the end of a condition.
    EXPECT_EQ(rows({"select p.id, c.nome, r.nome from korvo_adapter.pedido p, korvo_adapter.cliente c, korvo_adapter.rep r",
                    "where c.codigo (+) = p.cliente", "and p.rep = r.codigo(+)", "and p.id between 1 and 3",
                    "order by p.id"}),
              (QStringList{"1|ANA|RUI", "2||", "3||EVA"}));
    // An inner condition stays in the WHERE clause.
    EXPECT_EQ(rows({"select p.id from korvo_adapter.pedido p, korvo_adapter.rep r",
                    "where p.rep = r.codigo(+) and r.nome is null"}),
              (QStringList{"2"}));
    // In a sub-select of an IN list.
    EXPECT_EQ(rows({"select id from korvo_adapter.pedido where rep in (select r.codigo from korvo_adapter.rep r,",
                    "korvo_adapter.cliente c where r.codigo = c.codigo(+) and c.nome is null) order by id"}),
              (QStringList{"1", "3"}));
}

TEST_F(AdapterOnServer, DeleteWithoutFromAndInsertAlias) {
    auto ins = query({"insert into korvo_adapter.cliente c (codigo, nome) values (:c, :n)"});
    ins->ParamByName("c")->SetAsInteger(20);
    ins->ParamByName("n")->SetAsString("JOAO");
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);
    // Removes ANA, the client from SetUp, so the row inserted through the alias is the only one
    // left.
    auto del = query({"delete korvo_adapter.cliente where codigo = :c"});
    del->ParamByName("c")->SetAsInteger(10);
    del->ExecSQL();
    EXPECT_EQ(rows({"select codigo, nome from korvo_adapter.cliente"}), (QStringList{"20|JOAO"}));
}

TEST_F(AdapterOnServer, UserPackageFunctionAndToChar) {
    // The bare name is expected, without the host part that MariaDB's own USER() appends.
    EXPECT_EQ(value("select user \"USER\" from dual"), "KORVO");
    auto set = query({"BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;"});
    set->ParamByName("empresa")->SetAsFloat(5);
    set->ExecSQL();
    // Called without parentheses, in a later statement than the SET, so the value also has to last
    // in the session.
    EXPECT_EQ(value("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual"), "5");
    // The format 09 gives a sign position and two digits: 5 becomes " 05", -3 becomes "-03", and
    // 123 does not fit and turns into "###". The sixth column holds the current time, so section
    // keeps just the first five.
    EXPECT_EQ(rows({"select to_char(5,'09') a, to_char(123,'09') b, to_char(12.5) c, to_char(0.25) d,",
                    "to_char(-3,'09') e, to_char(sysdate,'DD/MM/YYYY HH24:MI') f from dual"})
                  .first()
                  .section('|', 0, 4),
              " 05|###|12.5|.25|-03");
}

// TO_CHAR of a number without a format writes the shortest text of its value, as Oracle
// does: no trailing zeros, no point of a whole number, no zero before the point.
TEST_F(AdapterOnServer, ToCharOfANumberWithoutFormat) {
    // The NUMBER column has three decimals, so 12.5 is held as 12.500 and the zeros have to be
    // taken off. The same value goes in as decimal, floating point and text, since each takes its
    // own form on the server.
    ExecSql(conn, "CREATE TABLE korvo_adapter.v (k NUMBER, n NUMBER(20,3), d DOUBLE, t VARCHAR2(20))");
    ExecSql(conn, "INSERT INTO korvo_adapter.v VALUES (1, 0, NULL, NULL), (2, 5, 5, '5'), (3, -3, -3, '-3.0'), "
                  "(4, 12.5, 12.5, '12.50'), (5, 0.25, 0.25, '0.25'), (6, -0.25, -0.25, '-.25'), (7, 10, 10, '10'), "
                  "(8, 100, 100, '100'), (9, 1234.5, 0.1, '1234.500'), (10, NULL, NULL, NULL), "
                  "(11, 12345678901234567, 1e15, '00012')");
    // Rows 7 and 8 guard whole numbers: cutting zeros without a decimal point would turn 100 into
    // 1. In row 11, 1e15 must be written out without an exponent, and the text 00012 counts as a
    // number and loses its leading zeros.
    const QStringList want{"1|0||",         "2|5|5|5",        "3|-3|-3|-3",       "4|12.5|12.5|12.5",
                           "5|.25|.25|.25", "6|-.25|-.25|-.25", "7|10|10|10",       "8|100|100|100",
                           "9|1234.5|.1|1234.5", "10|||",     "11|12345678901234567|1000000000000000|12"};
    EXPECT_EQ(rows({"select k, to_char(n), to_char(d), to_char(t) from korvo_adapter.v order by k"}), want);
    // Over a bind variable and an expression of floating-point numbers.
    auto q = query({"select to_char(:x) a, to_char(0.1e0 + 0.2e0) b, to_char(:x * 2) c from dual"});
    // Bound once by name for both uses of :x, so -0.5 gives "-.5" and, doubled, "-1". The sum
    // between them is 0.30000000000000004 in binary floating point and must still read ".3".
    q->ParamByName("x")->SetAsFloat(-0.5);
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString() + '|' + q->Fields(1)->AsString() + '|' + q->Fields(2)->AsString(), "-.5|.3|-1");
}

TEST_F(AdapterOnServer, RowIdRoundTrip) {
    // An ordinary column plays the part of Oracle's row id. Being invisible, it stays out of
    // SELECT * and of inserts that do not name it.
    ExecSql(conn, "CREATE TABLE korvo_adapter.ordem (rowid BIGINT AUTO_INCREMENT INVISIBLE UNIQUE KEY, numero NUMBER)");
    ExecSql(conn, "INSERT INTO korvo_adapter.ordem (numero) VALUES (7), (8)");
    auto q = query({"SELECT numero, ROWIDTOCHAR(ROWID) \"ROWID\" FROM korvo_adapter.ordem WHERE numero = 8"});
    q->Open();
    const QString rid = q->FieldByName("ROWID")->AsString();
    EXPECT_FALSE(rid.isEmpty());
    auto back = query({"SELECT numero FROM korvo_adapter.ordem WHERE rowid = CHARTOROWID(:ROWID)"});
    // The id goes back as the text it was read as, so both conversions must agree for row 8 to be
    // found again.
    back->ParamByName("ROWID")->SetAsString(rid);
    back->Open();
    EXPECT_EQ(back->FieldByName("numero")->AsInteger(), 8);
}

TEST_F(AdapterOnServer, OrderOfASortedDerivedTableSurvives) {
    ExecSql(conn, "CREATE TABLE korvo_adapter.n (v NUMBER)");
    QString values;
    // 37 and 50 have no common factor, so each value from 0 to 49 comes up exactly once, in the
    // mixed order 0, 37, 24, 11, 48 and so on.
    for (int i = 0; i < 50; ++i) values += QStringLiteral("%1(%2)").arg(i ? "," : "").arg((i * 37) % 50);
    ExecSql(conn, "INSERT INTO korvo_adapter.n VALUES " + values);
    // The outer query has no order of its own, and MariaDB is free to ignore an ORDER BY in a
    // derived table without a LIMIT. The sort must therefore be kept by the adapter for 49 down to
    // 40 to come out in order.
    QStringList got = rows({"SELECT * FROM (SELECT TMP.* FROM (SELECT v FROM korvo_adapter.n) TMP ORDER BY TMP.v DESC)",
                            "/* Clausula WHERE */", "WHERE v >= 40", "/* Clausula ORDER BY */"});
    QStringList want;
    for (int v = 49; v >= 40; --v) want << QString::number(v);
    EXPECT_EQ(got, want);
}

TEST_F(AdapterOnServer, SetRoleWithPassword) {
    // MariaDB's SET ROLE takes no IDENTIFIED BY clause, so the statement can run only once that
    // part is gone.
    auto q = query({"SET ROLE KORVO_USER IDENTIFIED BY SOMETHING"});
    EXPECT_NO_THROW(q->ExecSQL());
    EXPECT_EQ(value("select current_role() from dual").toUpper(), "KORVO_USER");
}

// A record loop runs as a cursor loop over variables of the columns' types: every value
// reaches the body as the column holds it, the parameters keep their order, and a loop
// over no row does nothing.
TEST_F(AdapterOnServer, RecordLoopCarriesEveryColumnAsItIs) {
    ExecSql(conn, "CREATE TABLE korvo_adapter.lote (id NUMBER(10), pedido NUMBER(10), nome VARCHAR2(20), "
                  "peso NUMBER(12,3), data DATE, doc NUMBER(10), obs VARCHAR2(60))");
    // Lots 1 and 2 belong to order 1 of client 10, lot 3 to order 2 of client 11; a loop for
    // client 10 must leave lot 3 untouched.
    ExecSql(conn, "INSERT INTO korvo_adapter.lote (id, pedido, nome, peso, data) VALUES "
                  "(1, 1, 'Ação', 1234.5, TIMESTAMP'2024-03-05 10:20:30'), (2, 1, NULL, 0.25, NULL), "
                  "(3, 2, 'X', 1, NULL)");
    const QStringList block{
        "BEGIN",
        "  FOR REG IN (SELECT L.ID, L.NOME APELIDO, L.PESO, L.DATA",
        "                FROM korvo_adapter.lote L, korvo_adapter.pedido P",
        "               WHERE P.ID = L.PEDIDO AND P.CLIENTE = :cliente)",
        "  LOOP",
        "    UPDATE korvo_adapter.lote",
        "       SET doc = :doc,",
        "           obs = REG.APELIDO || '/' || TO_CHAR(REG.PESO) || '/' || TO_CHAR(REG.DATA, 'DD/MM/YYYY HH24:MI:SS')",
        "     WHERE id = REG.ID;",
        "  END LOOP;",
        "END;"};
    // Checked first, so the results below are known to come from variables declared by column
    // type.
    ASSERT_TRUE(korvo::sql::AdaptForMariaDb(block.join('\n')).contains("%TYPE"));
    auto q = query(block);
    q->ParamByName("cliente")->SetAsInteger(10);
    q->ParamByName("doc")->SetAsInteger(77);
    q->ExecSQL();
    const QStringList select{"select id, doc, obs from korvo_adapter.lote order by id"};
    // In lot 2 the NULL name and date count as empty text in the concatenation, which leaves
    // "/.25/". Had the two parameters changed places, client 77 would match nothing and no lot
    // would be stamped.
    const QStringList stamped{"1|77|Ação/1234.5/05/03/2024 10:20:30", "2|77|/.25/", "3||"};
    EXPECT_EQ(rows(select), stamped);

    // No order has client 99, so the body does not run and the value 88 must appear nowhere.
    q->ParamByName("cliente")->SetAsInteger(99);
    q->ParamByName("doc")->SetAsInteger(88);
    q->ExecSQL();
    EXPECT_EQ(rows(select), stamped);
}
