/*
 * Checks the conversions between text and numbers in both directions, mostly with settings passed
 * in, so that the separators are known and no global state matters. Text that can't be read ends
 * in one of three ways: the plain functions throw EConvertError, the Try functions return false,
 * and the Def functions give back the caller's default. Only the test of the global settings
 * replaces the shared ones, and its scoped object puts them back.
 */
#include "RtlTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace korvo;
using korvo::test::LibrarySettings;

namespace {

// Turns the outcome of f into a text that can be compared: the message of an EConvertError, or a
// marker when f returns normally. Another kind of exception passes through and fails the test.
QString ConvertMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

TEST(StrToFloat, ReadsWithTheDecimalSeparatorOfTheSettings) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    const TFormatSettings c = LibrarySettings("C");
    struct { const char* text; double value; const TFormatSettings* s; } cases[] = {
        {"1,5", 1.5, &pt}, {"1.5", 1.5, &c}, {"-2,25", -2.25, &pt}, {"+3", 3, &pt},
        {",5", 0.5, &pt}, {"5,", 5, &pt}, {"  12,5  ", 12.5, &pt}, {"1,5E3", 1500, &pt},
        {"2e-2", 0.02, &c}, {"0001234,56", 1234.56, &pt},
    };
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(StrToFloat(QString::fromLatin1(k.text), *k.s), k.value) << k.text;
    EXPECT_TRUE(std::isinf(StrToFloat("INF", pt)));
    // NaN is unequal even to itself, so the table's comparison could not check it.
    EXPECT_TRUE(std::isnan(StrToFloat("nan", pt)));
}

TEST(StrToFloat, RefusesWhatIsNotANumberWithThePlatformMessage) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    // The thousand separator is refused on input, although ffNumber writes it: "1.234,56" does not
    // read back. A lone "," has no digit, while ",5" and "5," have one.
    for (const char* bad : {"abc", "", " ", "1.5", "1.234,56", "1,2,3", "1e", "--1", "1 2", "R$ 5", ","}) {
        double v = 0;
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(bad), v, pt)) << bad;
    }
    EXPECT_EQ(ConvertMessage([&] { StrToFloat("abc", pt); }), "'abc' is not a valid floating point value");
    // The text is well formed, but a double ends near 1.8e308; the overflow is an error and not
    // infinity.
    EXPECT_EQ(ConvertMessage([&] { StrToFloat("1e999", pt); }), "'1e999' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 7.5, pt), 7.5);
}

TEST(StrToFloat, GlobalSettingsFollowTheLocale) {
    korvo::test::ScopedGlobalSettings pt("pt_BR");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
}

TEST(FloatToStr, GeneralFormatOfFifteenDigits) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    // Fifteen digits hide the binary noise: 0.1 + 0.2 needs 17 digits to show its difference from
    // 0.3. The exponent form starts below 0.00001 and at 1e15, the first whole number with 16
    // digits.
    struct { double value; const char* text; } cases[] = {
        {0, "0"}, {1234.5, "1234,5"}, {-0.25, "-0,25"}, {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"},
        {0.00001, "0,00001"}, {0.000001, "1E-6"}, {123456789012345, "123456789012345"},
        {1e15, "1E15"}, {1234567890123456789.0, "1,23456789012346E18"}, {-2.5e-10, "-2,5E-10"},
    };
    for (const auto& k : cases) EXPECT_EQ(FloatToStr(k.value, pt), QString::fromLatin1(k.text)) << k.value;
}

TEST(FloatToStrF, FixedNumberAndExponent) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffFixed, 20, 2, pt), "1234,50");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffNumber, 20, 2, pt), "1.234,50");
    EXPECT_EQ(FloatToStrF(-1234567.5, TFloatFormat::ffNumber, 15, 0, pt), "-1.234.568");
    EXPECT_EQ(FloatToStrF(1.5, TFloatFormat::ffFixed, 20, 0, pt), "2");
    // The value rounds to zero, and a zero is written without the minus sign.
    EXPECT_EQ(FloatToStrF(-0.001, TFloatFormat::ffFixed, 15, 2, pt), "0,00");
    EXPECT_EQ(FloatToStrF(0, TFloatFormat::ffFixed, 15, 3, pt), "0,000");
    // Precision limits the significant digits before the decimals are rounded.
    EXPECT_EQ(FloatToStrF(1.23456, TFloatFormat::ffFixed, 3, 4, pt), "1,2300");
    // Six whole digits don't fit a precision of 4, so ffFixed falls back to the exponent form:
    // 1.23456 becomes 1,235.
    EXPECT_EQ(FloatToStrF(123456, TFloatFormat::ffFixed, 4, 2, pt), "1,235E5");
    // Here the last number is the least count of exponent digits, not of decimals: 2 gives "+03",
    // 0 gives "-4".
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffExponent, 4, 2, pt), "1,235E+03");
    EXPECT_EQ(FloatToStrF(0.00012, TFloatFormat::ffExponent, 3, 0, pt), "1,20E-4");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffNumber, 15, 2, LibrarySettings("C")), "1,234.50");
}

TEST(StrToInt, DecimalAndHexadecimalWithinRange) {
    // Hexadecimal text fills the 32 bits as they are, so "$FFFFFFFF" is -1. The lowest int is
    // written as a subtraction because 2147483648 alone does not fit an int.
    struct { const char* text; int value; } cases[] = {
        {"0", 0}, {"42", 42}, {"-17", -17}, {"+5", 5}, {"  12", 12}, {"$1F", 31}, {"0x10", 16},
        {"-$10", -16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$FFFFFFFF", -1},
    };
    for (const auto& k : cases) EXPECT_EQ(StrToInt(QString::fromLatin1(k.text)), k.value) << k.text;
    // Blanks are accepted before the digits but not after them, unlike StrToFloat, which takes
    // both.
    for (const char* bad : {"", "12 ", "1.5", "abc", "2147483648", "-2147483649", "$", "$1G", "1,000", "--1"}) {
        int v = 0;
        EXPECT_FALSE(TryStrToInt(QString::fromLatin1(bad), v)) << bad;
    }
    EXPECT_EQ(ConvertMessage([] { StrToInt("12a"); }), "'12a' is not a valid integer value");
    EXPECT_EQ(StrToIntDef("x", -1), -1);
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<qint64>::max());
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(IntToStr(-12345678901LL), "-12345678901");
}

} // namespace
