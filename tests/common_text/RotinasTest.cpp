/*
 * Checks text and date helpers with fixed inputs and expected results: padding, trimming,
 * repeating, month names, splitting a date-time and justifying a line. The tests share no state
 * and can run in any order. Several concentrate on edge input, such as empty text, zero or
 * negative widths and counts, and month numbers outside the year.
 */
#include "TestDb.h"
#include "common/Rotinas.h"

#include <gtest/gtest.h>

using namespace korvo;

namespace {

// Builds a run of n blanks, so that the tables show a count instead of blanks to be counted by
// eye.
QString B(int n) { return QString(n, QLatin1Char(' ')); }

TEST(AlinhaDireita, PadsToTheWidthCountingTheTextAsGiven) {
    // The padding is the width less the length of the untrimmed text, and the trimmed text follows
    // it. For " 5 " at width 4 that is one blank and then "5", two characters in all.
    struct { QString text; int width; QString result; } cases[] = {
        {"12,5", 9, B(5) + "12,5"},
        {"1.234.567,890", 9, "1.234.567,890"},   // longer than the width: not cut
        {" 5 ", 4, " 5"},                        // blanks around shorten the result
        {"", 3, B(3)},
        {B(3), 5, B(2)},                         // only blanks: the padding alone
        {"12,5", 0, "12,5"},
        {"12,5", -2, "12,5"},
        {QStringLiteral("São Paulo,"), 15, B(5) + QStringLiteral("São Paulo,")},  // UTF-16 length
        {"\tx", 4, B(2) + "\tx"},               // only blanks are trimmed
    };
    for (const auto& k : cases) EXPECT_EQ(AlinhaDireita(k.text, k.width), k.result) << k.text.toStdString();
}

TEST(TiraEspacos, RemovesOnlyBlanks) {
    EXPECT_EQ(TiraEspacosEsquerda("   ab"), "ab");
    EXPECT_EQ(TiraEspacosEsquerda("ab  "), "ab  ");
    EXPECT_EQ(TiraEspacosDireita("  ab  "), "  ab");
    EXPECT_EQ(TiraEspacos("  a b  "), "a b");
    EXPECT_EQ(TiraEspacos(B(4)), "");
    EXPECT_EQ(TiraEspacos(""), "");
    // The outer blanks go, but the tab and the line break stay, as they are not blanks here.
    EXPECT_EQ(TiraEspacos(" \tab\n "), "\tab\n");
}

TEST(Replica, RepeatsOrGivesNothing) {
    EXPECT_EQ(ReplicaCaractere('*', 3), "***");
    EXPECT_EQ(ReplicaCaractere('*', 0), "");
    EXPECT_EQ(ReplicaCaractere('*', -3), "");
    EXPECT_EQ(ReplicaCaractere('x', 1), "x");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto(" X", 2), " X X");
    EXPECT_EQ(ReplicaTexto("ab", 0), "");
    EXPECT_EQ(ReplicaTexto("ab", -1), "");
    EXPECT_EQ(ReplicaTexto("", 5), "");
}

TEST(MesExtenso, NamesTheMonthsInPortuguese) {
    const char* names[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                           "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    // The array starts at 0 and the months at 1, hence m - 1. Numbers outside 1..12 give an empty
    // text, up to 255, the largest quint8.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MesExtenso(static_cast<quint8>(m)), QString::fromUtf8(names[m - 1]));
    EXPECT_EQ(MesExtenso(0), "");
    EXPECT_EQ(MesExtenso(13), "");
    EXPECT_EQ(MesExtenso(255), "");
}

TEST(DecodificaDataHora, SplitsTheDateTime) {
    // Date and time are added into one value, whole days plus a fraction of a day, so 0 is
    // midnight on 30 December 1899.
    const TPartesDataHora p = DecodificaDataHora(EncodeDate(2020, 12, 31) + EncodeTime(23, 59, 58, 500));
    EXPECT_EQ(p.Ano, 2020);
    EXPECT_EQ(p.Mes, 12);
    EXPECT_EQ(p.Dia, 31);
    EXPECT_EQ(p.Hora, 23);
    EXPECT_EQ(p.Minuto, 59);
    EXPECT_EQ(p.Segundo, 58);
    EXPECT_EQ(p.Milissegundo, 500);
    const TPartesDataHora epoch = DecodificaDataHora(0);
    EXPECT_EQ(epoch.Ano, 1899);
    EXPECT_EQ(epoch.Mes, 12);
    EXPECT_EQ(epoch.Dia, 30);
    EXPECT_EQ(epoch.Hora, 0);
    // The month goes straight into the month name of the place-and-date line.
    EXPECT_EQ(MesExtenso(static_cast<quint8>(DecodificaDataHora(EncodeDate(2024, 3, 1)).Mes)), QStringLiteral("Março"));
}

TEST(Justifica, WidensTheGapsFromTheLeft) {
    // Each gap gets one extra blank from the left, and what remains goes into the last gap. "a b
    // c" at 9 lacks 4: the first gap gets 1 and the second 1 + 2, making 2 and 4 blanks.
    struct { QString text; int width; QString result; } cases[] = {
        {"a b c", 9, "a" + B(2) + "b" + B(4) + "c"},
        {"ab cd", 8, "ab" + B(4) + "cd"},
        {"abcdef", 4, "abcd"},
        {"abc", 6, "abc"},
        {"ab ", 6, "ab" + B(4)},
        {"a b c d", 10, "a  b  c  d"},           // one per gap, no surplus
        {"a b c d", 9, "a  b  c d"},             // fewer blanks than gaps: the first ones
        {"ab cd", 5, "ab cd"},                   // already the width
        {"ab cd", 0, ""},
        {"ab cd", -1, ""},
        {"", 4, ""},
        {" a", 4, B(3) + "a"},
        {QStringLiteral("ação é"), 8, QStringLiteral("ação   é")},
    };
    for (const auto& k : cases) {
        const QString r = Justifica(k.text, k.width);
        EXPECT_EQ(r, k.result) << k.text.toStdString() << " / " << k.width;
        // The exact width is promised only where there is a gap to widen: "abc" at 6 has none and
        // stays at 3.
        if (k.text.contains(' ') && k.width > 0) {
            EXPECT_EQ(r.size(), k.width);
        }
    }
}

} // namespace
