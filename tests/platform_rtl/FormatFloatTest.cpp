/*
 * Checks how FormatFloat turns a number into text by a mask. Most tests are tables whose rows go
 * through one helper, which formats each value under Brazilian and C settings and compares both
 * texts. The remaining tests call FormatFloat directly for what a table can't show: a mask buffer
 * that changes between calls, values that are not finite, and the global settings used when none
 * are passed.
 */
#include "RtlTestSupport.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace korvo;
using korvo::test::LibrarySettings;

namespace {

// One mask and value with the text expected under each locale. The mask is the same for both: in
// it "," always asks for grouping and "." marks the decimals, and the settings decide which
// characters are printed.
struct MaskCase {
    const char* mask;
    double value;
    const char* ptBR;
    const char* c;
};

// The array is taken by reference so that N is deduced from the table and rows can be added
// without keeping a count. Mask and value are printed on a failure, since all rows share the same
// two checks.
template <size_t N>
void ExpectMasks(const MaskCase (&cases)[N]) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    const TFormatSettings c = LibrarySettings("C");
    for (const MaskCase& k : cases) {
        const QString mask = QString::fromUtf8(k.mask);
        EXPECT_EQ(FormatFloat(mask, k.value, pt), QString::fromUtf8(k.ptBR)) << k.mask << " " << k.value;
        EXPECT_EQ(FormatFloat(mask, k.value, c), QString::fromUtf8(k.c)) << k.mask << " " << k.value;
    }
}

// The masks of the prints and slips, with grouping, rounding half away from zero
// (on the decimal value: 2.675 and 1.005 are not rounded down) and negative numbers.
TEST(FormatFloat, PrintMasks) {
    // Rounding comes before grouping and before the sign: 999.995 becomes 1000.00 and gains a
    // separator, and -0.004 becomes a zero without a minus. The minus goes before the literal
    // text, as in "-R$ 3,00". The zeros of "00" are a least width, so 123 is not cut.
    const MaskCase cases[] = {
        MaskCase{",0.00", 1234.5, "1.234,50", "1,234.50"},
        MaskCase{",0.00", 0, "0,00", "0.00"},
        MaskCase{",0.00", 12.5, "12,50", "12.50"},
        MaskCase{",0.00", 999.995, "1.000,00", "1,000.00"},
        MaskCase{",0.00", 2.675, "2,68", "2.68"},
        MaskCase{",0.00", 1.005, "1,01", "1.01"},
        MaskCase{",0.00", 0.125, "0,13", "0.13"},
        MaskCase{",0.00", -0.125, "-0,13", "-0.13"},
        MaskCase{",0.00", -1234567.891, "-1.234.567,89", "-1,234,567.89"},
        MaskCase{",0.00", -0.004, "0,00", "0.00"},
        MaskCase{",0.000", 1234567.8915, "1.234.567,892", "1,234,567.892"},
        MaskCase{",0.000", 0.0005, "0,001", "0.001"},
        MaskCase{",0.000", 100, "100,000", "100.000"},
        MaskCase{",0.000", 123456789012.345, "123.456.789.012,345", "123,456,789,012.345"},
        MaskCase{"00", 5, "05", "05"},
        MaskCase{"00", 0, "00", "00"},
        MaskCase{"00", 123, "123", "123"},
        MaskCase{"00", 4.5, "05", "05"},
        MaskCase{"00", -3, "-03", "-03"},
        MaskCase{"#,##0.00", 1234567, "1.234.567,00", "1,234,567.00"},
        MaskCase{"#,##0.00", 0.5, "0,50", "0.50"},
        MaskCase{"#,##0.00", -1234, "-1.234,00", "-1,234.00"},
        MaskCase{"R$ #,##0.00", 1234.5, "R$ 1.234,50", "R$ 1,234.50"},
        MaskCase{"R$ #,##0.00", -3, "-R$ 3,00", "-R$ 3.00"},
        MaskCase{"R$ #,##0.00", 0, "R$ 0,00", "R$ 0.00"},
        MaskCase{"Total:,0", 1234, "Total:1.234", "Total:1,234"},
        MaskCase{"0000000000000", 12345, "0000000012345", "0000000012345"}};
    ExpectMasks(cases);
}

// The general mask language: digit and optional-digit places, separators, sections.
TEST(FormatFloat, MaskLanguage) {
    // A second section takes the negative values and supplies its own sign, here the brackets;
    // left empty, it falls back to the first section with a minus. The third section takes zeros,
    // also values that round to zero: 0.001 under two decimals gives "Zero". "E+00" writes the
    // exponent's sign and at least two digits, "E-0" only a minus. The percent sign is plain text
    // and does not multiply by 100. Quoted text may hold mask characters such as ";" and "#". With
    // "#.##" a zero leaves no digit, so the result is empty. An empty mask gives the general
    // format.
    const MaskCase cases[] = {
        MaskCase{"0", 1234, "1234", "1234"},
        MaskCase{"0", 0.5, "1", "1"},
        MaskCase{"0", -2.5, "-3", "-3"},
        MaskCase{"0", 0.49, "0", "0"},
        MaskCase{"0.00", -1234, "-1234,00", "-1234.00"},
        MaskCase{"#.##", 1234, "1234", "1234"},
        MaskCase{"#.##", 0.5, ",5", ".5"},
        MaskCase{"#.##", 0, "", ""},
        MaskCase{"0.##", 2, "2", "2"},
        MaskCase{"0.##", 1.5, "1,5", "1.5"},
        MaskCase{"0.0#", 1.256, "1,26", "1.26"},
        MaskCase{"#,##0.00;(#,##0.00)", -1234, "(1.234,00)", "(1,234.00)"},
        MaskCase{"#,##0.00;(#,##0.00)", 0.5, "0,50", "0.50"},
        MaskCase{"#,##0.00;;Zero", 0, "Zero", "Zero"},
        MaskCase{"#,##0.00;;Zero", 0.001, "Zero", "Zero"},
        MaskCase{"#,##0.00;;Zero", -1234, "-1.234,00", "-1,234.00"},
        MaskCase{"0.000E+00", 1234, "1,234E+03", "1.234E+03"},
        MaskCase{"0.000E+00", -1234, "-1,234E+03", "-1.234E+03"},
        MaskCase{"0.000E+00", 0.5, "5,000E-01", "5.000E-01"},
        MaskCase{"0.000E+00", 0, "0,000E+00", "0.000E+00"},
        MaskCase{"#.###E-0", 1234, "1,234E3", "1.234E3"},
        MaskCase{"#.###E-0", 0.5, "5E-1", "5E-1"},
        MaskCase{"#.###E-0", 0, "0E0", "0E0"},
        MaskCase{"000-000", 123456, "123-456", "123-456"},
        MaskCase{"0 'kg'", 5, "5 kg", "5 kg"},
        MaskCase{"\"Peso: \"0.0", 2.25, "Peso: 2,3", "Peso: 2.3"},
        MaskCase{"'0;#'0", 7, "0;#7", "0;#7"},
        MaskCase{"0.00%", 12.345, "12,35%", "12.35%"},
        MaskCase{"", 1234.5, "1234,5", "1234.5"}};
    ExpectMasks(cases);
}

// The digits come from the value's first 15 significant digits, whatever the size of
// the value: not the 17 that tell one double from the next, and not the binary value's
// own halves (1.0000005 is stored a little below the half).
TEST(FormatFloat, FifteenSignificantDigitsOfAnyValue) {
    // Places beyond the fifteenth digit are filled with zeros: 123456789012345678 keeps
    // 123456789012346 and ends in 000. 999999999999999.9 has sixteen digits and so carries to the
    // next power of ten. 5e-324 is stored as the smallest double, about 4.94e-324, which is what
    // the mask shows. Negative zero counts as zero and does not take the bracketed section.
    const MaskCase cases[] = {
        MaskCase{"0.000000000000000000", 0.1 + 0.2, "0,300000000000000000", "0.300000000000000000"},
        MaskCase{"0", 999999999999999.9, "1000000000000000", "1000000000000000"},
        MaskCase{",0", 123456789012345678.0, "123.456.789.012.346.000", "123,456,789,012,346,000"},
        MaskCase{"#,##0.00", 1e15, "1.000.000.000.000.000,00", "1,000,000,000,000,000.00"},
        MaskCase{"0.000000", 1.0000005, "1,000001", "1.000001"},
        MaskCase{"0.00000", 0.000005, "0,00001", "0.00001"},
        MaskCase{"0.0000000", 0.0000001, "0,0000001", "0.0000001"},
        MaskCase{"0.00E+00", 5e-324, "4,94E-324", "4.94E-324"},
        MaskCase{"0.00E+00", 1.7976931348623157e308, "1,80E+308", "1.80E+308"},
        MaskCase{",0.00;(,0.00)", -0.0, "0,00", "0.00"}};
    ExpectMasks(cases);
}

// Each mask text is read as it stands at the call, however many masks are in use and
// even when the text lies in a buffer of the caller's that is then written over.
TEST(FormatFloat, EachCallReadsTheMaskAsItStands) {
    const TFormatSettings c = LibrarySettings("C");
    // The second round asks for the same twelve masks again, after all the others have been used,
    // so a result mixed up between masks would show.
    for (int round = 0; round < 2; ++round)
        for (int places = 0; places < 12; ++places) {
            const QString mask = places == 0 ? QStringLiteral("0") : "0." + QString(places, QLatin1Char('0'));
            // Without decimals 2.5 rounds to 3. Otherwise the first place holds the 5 and the rest
            // are zeros: 3 places give "2.500".
            const QString expected = places == 0 ? QStringLiteral("3") : "2.5" + QString(places - 1, QLatin1Char('0'));
            EXPECT_EQ(FormatFloat(mask, 2.5, c), expected) << mask.toStdString();
        }
    char16_t buffer[] = u"0.00";
    // fromRawData does not copy, so the string reads the buffer itself, which must outlive it. The
    // length of 4 leaves out the terminating zero.
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 4);
    EXPECT_EQ(FormatFloat(raw, 1.5, c), "1.50");
    // The mask is now "0.0#" at the same address and with the same length; only its content tells
    // it from the earlier one.
    buffer[3] = u'#';
    EXPECT_EQ(FormatFloat(raw, 1.5, c), "1.5");
}

TEST(FormatFloat, NonFiniteValues) {
    const TFormatSettings s = LibrarySettings("pt_BR");
    EXPECT_EQ(FormatFloat(",0.00", std::nan(""), s), "NAN");
    EXPECT_EQ(FormatFloat(",0.00", HUGE_VAL, s), "INF");
    EXPECT_EQ(FormatFloat(",0.00", -HUGE_VAL, s), "-INF");
}

TEST(FormatFloat, UsesTheGlobalSettingsOfTheLocale) {
    {
        // The inner block ends the life of pt, which restores the earlier settings before the C
        // ones are put in place.
        korvo::test::ScopedGlobalSettings pt("pt_BR");
        EXPECT_EQ(FormatFloat(",0.000", 1234.5), "1.234,500");
    }
    korvo::test::ScopedGlobalSettings c("C");
    EXPECT_EQ(FormatFloat(",0.000", 1234.5), "1,234.500");
}

} // namespace
