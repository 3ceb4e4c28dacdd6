/*
 * Checks the functions that turn Oracle-style SQL into text the server accepts, working on strings
 * alone. Bind names are first replaced by positional marks, then the split into tokens and the
 * parse tree are shown to give back the same text. A table of cases next runs single rewrite
 * rules, each apart from the others, and names the exact result, which is often the unchanged
 * input. The last test covers the name comparison that ignores case.
 */
#include "platform/db/Names.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/SqlText.h"
#include "TestDb.h"

#include <gtest/gtest.h>

using namespace korvo::sql;

TEST(SqlText, BindVariablesAsTheSystemNamesThem) {
    // Only a colon that starts a bind name counts. Those inside a string, a quoted identifier or
    // either kind of comment stay, and so do := and the double colon.
    const Positional p = ToPositional(QStringLiteral(
        "select :periodo, ':not_a_param', \"x:y\" /* :nor */ -- :this\n"
        "from t where a = :1 and b = :\"Código Entidade\" and c = :periodo and d := e and f::g"));
    // One name per question mark, in order and with repeats, so that values can be bound by
    // position: periodo fills marks 1 and 4. A quoted name is listed without its quotes.
    EXPECT_EQ(p.names, (QStringList{"periodo", "1", "Código Entidade", "periodo"}));
    EXPECT_EQ(p.text, QStringLiteral("select ?, ':not_a_param', \"x:y\" /* :nor */ -- :this\n"
                                     "from t where a = ? and b = ? and c = ? and d := e and f::g"));
    // ParamNames lists a parameter once: :x meets :X without regard to case, and the first
    // spelling is kept.
    EXPECT_EQ(ParamNames(QStringLiteral("a = :X and b = :x and c = :OLD_ID")), (QStringList{"X", "OLD_ID"}));
}

TEST(SqlText, TokensRebuildTheTextExactly) {
    // The text packs in what a tokenizer easily loses: a comment, a doubled quote inside a string,
    // a non-ASCII identifier, and words that follow a closing parenthesis with no space between.
    const QString s = QStringLiteral("SELECT /*PRG #314*/ 'it''s' \"Nº\", count(1)qtde FROM (x)order by 1 -- end");
    EXPECT_EQ(Join(Tokenize(s)), s);
    EXPECT_EQ(Render(Parse(Tokenize(s))), s);
    // An unbalanced parenthesis is kept as it stands.
    EXPECT_EQ(Render(Parse(Tokenize(QStringLiteral("a ( b")))), QStringLiteral("a ( b"));
}

// One row of the table below. The name becomes the last part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct RewriteCase {
    const char* name;
    QString (*rule)(const QString&);
    const char* in;
    // Equal to the input where the rule must keep out. A record loop is left alone when a column
    // cannot be traced to a table column for its %TYPE (a star, an NVL call, a bare ID, a derived
    // table), when R is passed whole or asked for an unselected field, and when the loop has a
    // label or holds another loop.
    const char* out;
};

class Rewrites : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrites, Text) {
    const RewriteCase& c = GetParam();
    // Runs of blanks and line breaks count as one space on both sides, so the cases can be wrapped
    // freely and a removed word may leave a double blank. A space that is missing altogether still
    // fails.
    EXPECT_EQ(c.rule(QString::fromUtf8(c.in)).simplified(), QString::fromUtf8(c.out).simplified());
}

// A record loop that the rule leaves as it is.
RewriteCase KeptLoop(const char* name, const char* text) { return {name, RewriteCursorForLoops, text, text}; }

INSTANTIATE_TEST_SUITE_P(
    Adapter, Rewrites,
    ::testing::Values(
        RewriteCase{"delete_plain", RewriteDeleteWithoutFrom, "delete korvo.korvo_session where name like '*BDE*%'",
                    "delete FROM korvo.korvo_session where name like '*BDE*%'"},
        RewriteCase{"delete_comment", RewriteDeleteWithoutFrom, "DELETE /*PRG #314*/ korvo_ven.r WHERE ID = :OLD_ID",
                    "DELETE /*PRG #314*/ FROM korvo_ven.r WHERE ID = :OLD_ID"},
        RewriteCase{"delete_in_block", RewriteDeleteWithoutFrom, "BEGIN  K.P.z;  DELETE KORVO_FIS.I;END;",
                    "BEGIN  K.P.z;  DELETE FROM KORVO_FIS.I;END;"},
        RewriteCase{"delete_has_from", RewriteDeleteWithoutFrom, "delete from t where 1=1", "delete from t where 1=1"},
        RewriteCase{"insert_alias", RewriteInsertAlias, "insert into korvo_pcp.erro log (a, b) values (1, 2)",
                    "insert into korvo_pcp.erro (a, b) values (1, 2)"},
        RewriteCase{"insert_no_alias", RewriteInsertAlias, "insert into t (a) values (1)", "insert into t (a) values (1)"},
        RewriteCase{"user", RewriteUserPseudoColumn, "select user \"USER\" from dual",
                    "select UPPER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) \"USER\" from dual"},
        RewriteCase{"user_column_untouched", RewriteUserPseudoColumn, "select t.user, user() from t",
                    "select t.user, user() from t"},
        RewriteCase{"package_function", RewritePackageFunctionCalls,
                    "select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual",
                    "select KORVO.PKG_KORVO.Get_Empresa() EMPRESA from dual"},
        RewriteCase{"package_with_args", RewritePackageFunctionCalls, "select k.pkg_x.f(1), s.seq.NEXTVAL from dual",
                    "select k.pkg_x.f(1), s.seq.NEXTVAL from dual"},
        RewriteCase{"to_char_format", RewriteToCharNumber, "'('||to_char(codigo_empresa,'09')||') '",
                    "'('||korvo.ora_to_char_num(codigo_empresa,'09')||') '"},
        RewriteCase{"to_char_bare", RewriteToCharNumber, "AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
                    "AND korvo.ora_to_char_num(E.SIF, NULL) = LE.CODIGO_SIF"},
        RewriteCase{"to_char_date", RewriteToCharNumber, "TO_CHAR(R.DATA_SAIDA, 'HH24:MI')",
                    "TO_CHAR(R.DATA_SAIDA, 'HH24:MI')"},
        RewriteCase{"rowid", RewriteRowIdFunctions, "select ROWIDTOCHAR(ROWID) r from t where rowid = CHARTOROWID(:ROWID)",
                    "select CONCAT(ROWID) r from t where rowid = (:ROWID)"},
        RewriteCase{"set_role", RewriteSetRole, "SET ROLE KORVO_USER IDENTIFIED BY SECRET", "SET ROLE KORVO_USER"},
        RewriteCase{"derived_order", RewriteOrderedDerivedTables, "SELECT * FROM (SELECT a FROM t ORDER BY a DESC) WHERE 1=1",
                    "SELECT * FROM (SELECT a FROM t ORDER BY a DESC LIMIT 18446744073709551615) WHERE 1=1"},
        RewriteCase{"in_subquery_untouched", RewriteOrderedDerivedTables, "SELECT a FROM t WHERE a IN (SELECT b FROM u)",
                    "SELECT a FROM t WHERE a IN (SELECT b FROM u)"},
        RewriteCase{"outer_one", RewriteOuterJoins, "select * from a, b where a.x = b.x(+) and a.y = 1",
                    "select * from a LEFT JOIN b ON a.x = b.x where 1 = 1 and a.y = 1"},
        RewriteCase{"outer_left_side", RewriteOuterJoins, "select * from a x, b y where y.k (+) = x.k",
                    "select * from a x LEFT JOIN b y ON y.k = x.k where 1 = 1"},
        RewriteCase{"outer_between_kept", RewriteOuterJoins,
                    "select * from a, b where a.d between 1 and 2 and a.x = b.x(+)",
                    "select * from a LEFT JOIN b ON a.x = b.x where a.d between 1 and 2 and 1 = 1"},
        RewriteCase{"for_loop", RewriteCursorForLoops,
                    "BEGIN FOR R IN (SELECT /*n*/ L.ID, L.SIF CODIGO FROM K.LOTE L, K.ITEM I\n"
                    "WHERE I.ID = L.ITEM AND I.PEDIDO = :P -- pedido\n) LOOP\n"
                    "UPDATE K.LOTE SET DOC = :D WHERE ID = R.ID AND SIF = r . CODIGO AND X.R = 1; END LOOP; END;",
                    "BEGIN DECLARE R_ID K.LOTE.ID%TYPE; R_CODIGO K.LOTE.SIF%TYPE; CURSOR R_CURSOR IS "
                    "SELECT /*n*/ L.ID, L.SIF CODIGO FROM K.LOTE L, K.ITEM I WHERE I.ID = L.ITEM AND I.PEDIDO = :P -- pedido\n"
                    "; BEGIN OPEN R_CURSOR; LOOP FETCH R_CURSOR INTO R_ID, R_CODIGO; EXIT WHEN R_CURSOR%NOTFOUND; "
                    "UPDATE K.LOTE SET DOC = :D WHERE ID = R_ID AND SIF = R_CODIGO AND X.R = 1; END LOOP; "
                    "CLOSE R_CURSOR; END; END;"},
        // Made-up names meet no word of the text, nor each other.
        RewriteCase{"for_loops_names_taken", RewriteCursorForLoops,
                    "BEGIN FOR R IN (SELECT DISTINCT T.ID AS N FROM S.T WHERE T.R_N = 1) LOOP X(R.N); END LOOP;"
                    " FOR R IN (SELECT T.ID N FROM S.T) LOOP Y(NVL(R.N, 0)); END LOOP; END;",
                    "BEGIN DECLARE R_N_2 S.T.ID%TYPE; CURSOR R_CURSOR IS SELECT DISTINCT T.ID AS N FROM S.T WHERE T.R_N = 1;"
                    " BEGIN OPEN R_CURSOR; LOOP FETCH R_CURSOR INTO R_N_2; EXIT WHEN R_CURSOR%NOTFOUND; X(R_N_2); END LOOP;"
                    " CLOSE R_CURSOR; END;"
                    " DECLARE R_N_3 S.T.ID%TYPE; CURSOR R_CURSOR_2 IS SELECT T.ID N FROM S.T;"
                    " BEGIN OPEN R_CURSOR_2; LOOP FETCH R_CURSOR_2 INTO R_N_3; EXIT WHEN R_CURSOR_2%NOTFOUND;"
                    " Y(NVL(R_N_3, 0)); END LOOP; CLOSE R_CURSOR_2; END; END;"},
        KeptLoop("for_loop_labelled", "BEGIN <<l>> FOR R IN (SELECT T.ID FROM T) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_inner_loop",
                        "BEGIN FOR R IN (SELECT T.ID FROM T) LOOP LOOP X(R.ID); EXIT; END LOOP; END LOOP; END;"),
        KeptLoop("for_loop_star", "BEGIN FOR R IN (SELECT * FROM T) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_expression", "BEGIN FOR R IN (SELECT NVL(T.ID, 0) ID FROM T) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_unqualified", "BEGIN FOR R IN (SELECT ID FROM T) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_whole_record", "BEGIN FOR R IN (SELECT T.ID FROM T) LOOP X(R); END LOOP; END;"),
        KeptLoop("for_loop_other_field", "BEGIN FOR R IN (SELECT T.ID FROM T) LOOP X(R.NOME); END LOOP; END;"),
        KeptLoop("for_loop_join",
                        "BEGIN FOR R IN (SELECT T.ID FROM T JOIN U ON U.ID = T.ID) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_union",
                        "BEGIN FOR R IN (SELECT T.ID FROM T UNION SELECT U.ID FROM U) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_derived",
                        "BEGIN FOR R IN (SELECT D.ID FROM (SELECT ID FROM T) D) LOOP X(R.ID); END LOOP; END;"),
        KeptLoop("for_loop_dual", "BEGIN FOR R IN (SELECT D.DUMMY FROM DUAL D) LOOP X(R.DUMMY); END LOOP; END;"),
        KeptLoop("for_update", "SELECT T.ID FROM T WHERE T.ID = 1 FOR UPDATE")
        ),
    [](const auto& info) { return std::string(info.param.name); });

// Names match as Qt's case-insensitive comparison matches them, ASCII or not.
TEST(SqlText, NamesMatchWithoutRegardToCase) {
    // The pairs of signs are chosen with care: @ and the backquote, or [ and {, differ by the same
    // single bit as A and a, so a comparison that merely masks that bit would wrongly match them.
    // Accents count, hence Código equals CÓDIGO but not CODIGO.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"SEQUENCIAL_PEDIDO", "sequencial_pedido", true}, {"Data_Base", "DATA_BASE", true},
        {"id", "idx", false},                              {"ID1", "id2", false},
        {"@", "`", false},                                 {"[a]", "{A}", false},
        {"Código", "CÓDIGO", true},                        {"Código", "CODIGO", false},
        {"", "", true},                                    {"ação_X", "AÇÃO_x", true},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(korvo::SameName(a, b), c.same) << c.a << " / " << c.b;
        // Ties SameName to Qt's own answer as well, so a wrong expectation in the table shows up
        // too.
        EXPECT_EQ(korvo::SameName(a, b), a.compare(b, Qt::CaseInsensitive) == 0) << c.a << " / " << c.b;
    }
}
