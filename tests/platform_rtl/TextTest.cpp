/*
 * Checks the text helpers and the format settings that the conversions depend on. Trimming and
 * case changes work on plain character codes, while separators and names are taken from a Qt
 * locale. The tests that touch the global settings do so under a scoped object that restores them.
 */
#include "RtlTestSupport.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace korvo;

namespace {

TEST(Trim, RemovesEveryCodeUpTo32AtTheEnds) {
    // The tab and blanks inside must survive; only the ends are cut.
    const QString inner = QStringLiteral("a \t b");
    const QString padded = QStringLiteral("\r\n\t \x01") + inner + QStringLiteral(" \x1f\n");
    EXPECT_EQ(Trim(padded), inner);
    EXPECT_EQ(TrimLeft(padded), inner + QStringLiteral(" \x1f\n"));
    EXPECT_EQ(TrimRight(padded), QStringLiteral("\r\n\t \x01") + inner);
    EXPECT_EQ(Trim(QStringLiteral(" \t\r\n")), QString());
    // A no-break space (160) is not a control character and stays.
    EXPECT_EQ(Trim(QStringLiteral("\u00a0x ")), QStringLiteral("\u00a0x"));
}

TEST(UpperCase, ChangesOnlyPlainLetters) {
    // Accented letters keep their case in both directions: "í" stays small here and "Á" stays
    // capital below.
    EXPECT_EQ(UpperCase(QStringLiteral("frigorífico ação")), QStringLiteral("FRIGORíFICO AçãO"));
    EXPECT_EQ(LowerCase(QStringLiteral("ÁGUA Azul")), QStringLiteral("Água azul"));
}

TEST(FormatSettings, SeparatorsComeFromTheLocale) {
    const TFormatSettings pt = TFormatSettings::FromLocale(QLocale(QStringLiteral("pt_BR")));
    EXPECT_EQ(pt.DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(pt.ThousandSeparator, QLatin1Char('.'));
    EXPECT_EQ(pt.DateSeparator, QLatin1Char('/'));
    EXPECT_EQ(pt.TimeSeparator, QLatin1Char(':'));
    EXPECT_EQ(pt.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(pt.LongTimeFormat, "hh:nn:ss");
    // The name lists count from 0: index 2 is March, and the week starts on Sunday.
    EXPECT_EQ(pt.LongMonthNames[2], QStringLiteral("março"));
    EXPECT_EQ(pt.LongDayNames[0], QStringLiteral("domingo"));
    const TFormatSettings c = TFormatSettings::FromLocale(QLocale::c());
    EXPECT_EQ(c.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(c.ThousandSeparator, QLatin1Char(','));
    EXPECT_EQ(c.DateSeparator, QLatin1Char('/'));
    const TFormatSettings de = TFormatSettings::FromLocale(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(de.DateSeparator, QLatin1Char('.'));
}

TEST(FormatSettings, TheGlobalSettingsKeepTheLibraryShortDateFormat) {
    korvo::test::ScopedGlobalSettings en("en_US");
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    // Replaces the settings a second time; the scoped object still restores those from before the
    // test.
    InitFormatSettings(QLocale(QStringLiteral("pt_BR")));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5)), "05/03/2024");
}

TEST(FormatSettings, QtDatePatternsBecomeFormatDateTimeFormats) {
    EXPECT_EQ(DateFormatFromQt(QStringLiteral("dd/MM/yyyy")), "dd/mm/yyyy");
    // Qt's quoted literals change from single to double quotes, and its capital M for months
    // becomes small. A lone "y" turns into the four-digit year.
    EXPECT_EQ(DateFormatFromQt(QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")), "dddd, d \"de\" mmmm \"de\" yyyy");
    EXPECT_EQ(DateFormatFromQt(QStringLiteral("M/d/yy")), "m/d/yy");
    EXPECT_EQ(DateFormatFromQt(QStringLiteral("d MMM y")), "d mmm yyyy");
}

} // namespace
