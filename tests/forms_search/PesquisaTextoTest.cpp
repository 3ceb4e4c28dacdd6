/*
 * Checks the text functions that build and edit the SQL of a search, comparing strings only, with
 * no query run. EnvolvePesquisa wraps a statement into a list of lines with two marker comments,
 * and AplicaCondicaoPesquisa and AplicaOrdemPesquisa take such a list and return one with the line
 * after its marker set or replaced. OrdenaPesquisaLegada instead rewrites the sort inside a single
 * plain statement.
 */
#include "TestDb.h"
#include "forms/C_PesquisaComum.h"

#include <gtest/gtest.h>

using namespace korvo;

namespace {
// Without a sort field the wrapper has five lines, the WHERE marker at index 3 and the ORDER BY
// marker at 4. A condition goes in at index 4 and moves the second marker to 5; the indexes used
// in the tests below rest on this.
const QStringList kEnvolvida = EnvolvePesquisa("select nome, codigo from t", "");
} // namespace

TEST(PesquisaTexto, WrapperWithAndWithoutSortField) {
    EXPECT_EQ(kEnvolvida, (QStringList{"SELECT * FROM (", "select nome, codigo from t", ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(EnvolvePesquisa("x", "  NOME ").last(), "ORDER BY \"NOME\"");
    EXPECT_EQ(EnvolvePesquisa("x", "A\"B").last(), "ORDER BY \"A\"\"B\"");
    // A sort field of blanks counts as none: a sixth line would be an ORDER BY on an empty name.
    EXPECT_EQ(EnvolvePesquisa("x", "   ").size(), 5);
}

TEST(PesquisaTexto, ConditionByOperatorAndCase) {
    struct Caso {
        // The case applies to both sides: Maiusculas puts Upper() around the column and also turns
        // the word " ana " into ANA. Folding only one side would miss matches.
        TCasoPesquisa caso;
        const char* op;
        const char* palavra;
        const char* linha;
        // The text to bind to :PALAVRA_PESQUISA, which never enters the SQL itself, so the quote
        // in O'BRIEN is not doubled. The LIKE operators add their % here, and a % or _ that was
        // typed stays as it is.
        const char* valor;
    } casos[] = {
        {TCasoPesquisa::Maiusculas, "Contendo", " ana ", "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA", "%ANA%"},
        {TCasoPesquisa::Minusculas, "Iniciado", "AnA", "WHERE Lower(\"NOME\") LIKE :PALAVRA_PESQUISA", "ana%"},
        {TCasoPesquisa::Identico, "Finalizado", "AnA", "WHERE \"NOME\" LIKE :PALAVRA_PESQUISA", "%AnA"},
        {TCasoPesquisa::Identico, "=", "O'BRIEN", "WHERE \"NOME\" = :PALAVRA_PESQUISA", "O'BRIEN"},
        {TCasoPesquisa::Maiusculas, "<>", "x", "WHERE Upper(\"NOME\") <> :PALAVRA_PESQUISA", "X"},
        {TCasoPesquisa::Maiusculas, ">=", "10", "WHERE Upper(\"NOME\") >= :PALAVRA_PESQUISA", "10"},
        {TCasoPesquisa::Identico, "Contendo", "50%_", "WHERE \"NOME\" LIKE :PALAVRA_PESQUISA", "%50%_%"},
    };
    for (const Caso& c : casos) {
        const TCondicaoPesquisa r = AplicaCondicaoPesquisa(kEnvolvida, "NOME", c.caso, c.op, c.palavra, false);
        EXPECT_EQ(r.Linhas, (QStringList{"SELECT * FROM (", "select nome, codigo from t", ")", "/* Clausula WHERE */", c.linha,
                                         "/* Clausula ORDER BY */"}))
            << c.op;
        EXPECT_EQ(r.Valor, c.valor) << c.op;
    }
    // A backslash stays a plain character where the server would take it as LIKE's escape.
    EXPECT_EQ(AplicaCondicaoPesquisa(kEnvolvida, "NOME", TCasoPesquisa::Identico, "Iniciado", "C:\\d", true).Valor, "C:\\\\d%");
    // The same flag with "=" leaves the backslash single, because only LIKE treats it as an
    // escape.
    EXPECT_EQ(AplicaCondicaoPesquisa(kEnvolvida, "NOME", TCasoPesquisa::Identico, "=", "C:\\d", true).Valor, "C:\\d");
    // A quote inside the column name is doubled.
    EXPECT_EQ(AplicaCondicaoPesquisa(kEnvolvida, "Nº \"X\"", TCasoPesquisa::Identico, "=", "1", false).Linhas[4],
              "WHERE \"Nº \"\"X\"\"\" = :PALAVRA_PESQUISA");
}

TEST(PesquisaTexto, SearchingAgainReplacesTheConditionAndKeepsTheSort) {
    QStringList l = AplicaCondicaoPesquisa(kEnvolvida, "NOME", TCasoPesquisa::Maiusculas, "Contendo", "a", false).Linhas;
    l = AplicaOrdemPesquisa(l, "CODIGO");
    EXPECT_EQ(l.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE :PALAVRA_PESQUISA", "/* Clausula ORDER BY */",
                                     "ORDER BY \"CODIGO\""}));
    // The input already holds a condition and a sort, so the old WHERE line must go while the
    // ORDER BY line stays.
    l = AplicaCondicaoPesquisa(l, "CODIGO", TCasoPesquisa::Identico, "=", "3", false).Linhas;
    EXPECT_EQ(l.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE \"CODIGO\" = :PALAVRA_PESQUISA", "/* Clausula ORDER BY */",
                                     "ORDER BY \"CODIGO\""}));
    // A second sort replaces the first.
    l = AplicaOrdemPesquisa(l, "NOME");
    EXPECT_EQ(l.mid(5), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // Three wrapper lines plus two markers, each with one line, make 7; a leftover condition or
    // sort would make 8.
    EXPECT_EQ(l.size(), 7);
    // The first sort of the wrapper is replaced too.
    EXPECT_EQ(AplicaOrdemPesquisa(EnvolvePesquisa("x", "A"), "B").mid(4), (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(PesquisaTexto, LegacySortTogglesOnThePlainStatement) {
    struct Caso {
        // The statement ends in a line break, which the result drops, whether \n or \r\n.
        const char* antes;
        const char* depois;
    } casos[] = {
        {"SELECT NOME FROM T\n", "SELECT NOME FROM T order by \"NOME\" ASC /* ORDER ASC */"},
        {"SELECT NOME FROM T where UPPER(NOME) LIKE :WordSearch\n",
         "SELECT NOME FROM T  where UPPER(NOME) LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */"},
        {"SELECT NOME FROM T  where UPPER(NOME) LIKE :WordSearch order by \"NOME\" ASC /* ORDER ASC */\n",
         "SELECT NOME FROM T   where UPPER(NOME) LIKE :WordSearch order by \"NOME\" DESC /* ORDER DESC */"},
        {"SELECT NOME FROM T order by \"NOME\" DESC /* ORDER DESC */\n", "SELECT NOME FROM T  order by \"NOME\" ASC /* ORDER ASC */"},
        // The order is exactly the column: the new text has none.
        {"SELECT NOME FROM T order by \"NOME\"\n", "SELECT NOME FROM T "},
        // A WHERE inside a sub-select or a name containing "where" is not the statement's.
        {"SELECT NOWHERE_X, (select max(a) from u where u.b = 1 order by 1) M FROM T\n",
         "SELECT NOWHERE_X, (select max(a) from u where u.b = 1 order by 1) M FROM T order by \"NOME\" ASC /* ORDER ASC */"},
        {"select nome from t\r\n", "select nome from t order by \"NOME\" ASC /* ORDER ASC */"},
    };
    // The call gets only the statement and the column, so the current direction comes from the
    // text: no sort becomes ASC, ASC becomes DESC and DESC becomes ASC. Spacing is compared too:
    // each pass leaves one more space before the where, as the second and third rows show.
    for (const Caso& c : casos) EXPECT_EQ(OrdenaPesquisaLegada(c.antes, "NOME"), c.depois) << c.antes;
}
