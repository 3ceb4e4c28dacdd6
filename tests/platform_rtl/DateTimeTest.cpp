/*
 * Checks the date and time functions of the runtime library, where a TDateTime counts days from
 * 30/12/1899 and holds the time of day as a fraction. The tests build and split values, format
 * them, parse text and finally send a value through both directions. Separators, field order and
 * names come from a TFormatSettings, which most calls take as an argument; without one the global
 * settings apply. Values before the epoch, rounding at midnight and time zones have cases of their
 * own.
 */
#include "RtlTestSupport.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace korvo;
using korvo::test::LibrarySettings;

namespace {

// Adding the time to the date is right only from the epoch on; before it the fraction has to be
// subtracted, as ComposeDateTime does.
const TDateTime kNewYearsEve = EncodeDate(2020, 12, 31) + EncodeTime(23, 59, 58, 500);  // a Thursday

TEST(EncodeDate, CountsDaysFromTheEpoch) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2020, 12, 31), 44196);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_EQ(EncodeDate(1, 1, 1), MinDateTime);
    // Six of 24 hours are a quarter of a day.
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    // 2021 is not a leap year. Year 0, hour 24 and minute 60 are refused as well instead of being
    // carried over.
    EXPECT_THROW(EncodeDate(2021, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(1, 60, 0, 0), EConvertError);
}

TEST(DecodeDateTime, SplitsIntoPartsRoundedToTheMillisecond) {
    quint16 y, m, d, h, n, s, z;
    DecodeDateTime(kNewYearsEve, y, m, d, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2020, 12, 31, 23, 59, 58, 500}));
    // Before the epoch the time still counts forward from midnight.
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    // The whole part -1 is 29/12/1899, and the fraction counts without its sign: 0.25 of a day is
    // 06:00.
    EXPECT_EQ((std::vector<int>{y, m, d, h, n}), (std::vector<int>{1899, 12, 29, 6, 0}));
    // A time that rounds up to midnight belongs to the next day, and before the epoch
    // the next day is one further back.
    DecodeDateTime(EncodeDate(2020, 12, 31) + 0.9999999999, y, m, d, h, n, s, z);
    // The value is less than a hundredth of a millisecond short of midnight, so rounding reaches
    // the full day and the date must move along with the time.
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2021, 1, 1, 0, 0, 0, 0}));
    // The fraction rounds to a whole day here too, which takes the day number from -1 to -2, that
    // is 28/12/1899.
    DecodeDate(-1.9999999999, y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{1899, 12, 28}));
    // A value far beyond the supported dates gives zeros, not an exception.
    DecodeDate(1e10, y, m, d);
    EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{0, 0, 0}));
    // Days count from Sunday = 1, so Thursday is 5.
    EXPECT_EQ(DayOfWeek(kNewYearsEve), 5);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);
}

TEST(DecodeDateTime, WallClockValuesDoNotDependOnTheTimeZone) {
    // 04/11/2018 in São Paulo: clocks went from 00:00 straight to 01:00. A date-time
    // value is a wall-clock value: midnight and 00:30 of that day stay what they are.
    const QByteArray antes = qgetenv("TZ");
    // qgetenv gives an empty result both for an unset and for an empty variable, so this flag is
    // needed to put back the exact state.
    const bool tinha = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // Makes the C library read the changed TZ; setting the variable alone need not take effect.
    tzset();
    quint16 y, m, d, h, n, s, z;
    DecodeDateTime(EncodeDate(2018, 11, 4) + EncodeTime(0, 30, 0, 0), y, m, d, h, n, s, z);
    // Results are copied out here and compared only after the old time zone is back.
    const std::vector<int> partes{y, m, d, h, n, s, z};
    DecodeDate(EncodeDate(2018, 11, 4), y, m, d);
    const std::vector<int> meiaNoite{y, m, d};
    const QDate data = QDateFromDateTime(EncodeDate(2018, 11, 4));
    const QString texto = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), EncodeDate(2018, 11, 4) + EncodeTime(0, 30, 0, 0));
    if (tinha) qputenv("TZ", antes);
    else qunsetenv("TZ");
    tzset();
    EXPECT_EQ(partes, (std::vector<int>{2018, 11, 4, 0, 30, 0, 0}));
    EXPECT_EQ(meiaNoite, (std::vector<int>{2018, 11, 4}));
    EXPECT_EQ(data, QDate(2018, 11, 4));
    EXPECT_EQ(texto, QStringLiteral("04/11/2018 00:30"));
}

TEST(DateTime, QtConversionsRoundTrip) {
    const QDateTime dt(QDate(1850, 6, 1), QTime(18, 30, 15, 250));
    EXPECT_EQ(QDateTimeFromDateTime(DateTimeFromQDateTime(dt)), dt);
    EXPECT_LT(DateTimeFromQDateTime(dt), 0);
    // On a negative day the time is subtracted: -1 - 0.25 = -1.25. Plain addition would give
    // -0.75, which is 18:00 on another day.
    EXPECT_EQ(ComposeDateTime(EncodeDate(1899, 12, 29), 0.25), -1.25);
}

TEST(FormatDateTime, TheFormatsOfThePrints) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(7, 4, 9, 30);  // a Tuesday
    // mm is the month unless it follows an hour, where it means minutes: in the case with the
    // quoted h, the first mm gives 04 and the second 03. Quoted text is copied as it is. An empty
    // format acts like "c". The am/pm and a/p markers keep the case they are written in.
    struct { const char* format; const char* text; } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"}, {"DD", "05"}, {"YY", "24"}, {"YYYY", "2024"},
        {"hh:nn", "07:04"}, {"d/m/y", "5/3/24"}, {"ddd dddd", "ter. terça-feira"},
        {"mmm mmmm", "mar. março"}, {"h:n:s", "7:4:9"}, {"hh:nn:ss.zzz", "07:04:09.030"}, {"z", "30"},
        {"hh:mm", "07:04"}, {"hh\"h\"mm mm/yyyy", "07h04 03/2024"}, {"mm", "03"},
        {"tt", "07:04:09"}, {"t", "07:04"}, {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"}, {"c", "05/03/2024 07:04:09"},
        {"'dd' dd", "dd 05"}, {"hh am/pm", "07 am"}, {"h AM/PM", "7 AM"}, {"h a/p", "7 a"},
        {"h ampm", "7 AM"}, {"'Data:' dd", "Data: 05"}, {"", "05/03/2024 07:04:09"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(k.format), t, pt), QString::fromUtf8(k.text)) << k.format;
    // On the 12-hour clock the hour after midnight is 12, not 0, and 13 becomes 01.
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeTime(0, 30, 0, 0), pt), "12:30 am");
    EXPECT_EQ(FormatDateTime("hh:nn AM/PM", EncodeTime(13, 5, 0, 0), pt), "01:05 PM");
    EXPECT_EQ(FormatDateTime("YY", EncodeDate(2009, 1, 1), pt), "09");
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    TFormatSettings s = LibrarySettings("pt_BR");
    s.DateSeparator = QLatin1Char('-');
    s.TimeSeparator = QLatin1Char('.');
    // The / and : in a format stand for the separators of the settings and are not literal
    // characters.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kNewYearsEve, s), "31-12-2020 23.59");
}

TEST(DateToStr, ShortDateLongTimeAndMidnight) {
    const TFormatSettings c = LibrarySettings("C");
    EXPECT_EQ(DateToStr(kNewYearsEve, c), "31/12/2020");
    // The half second is dropped, not rounded up to 59.
    EXPECT_EQ(TimeToStr(kNewYearsEve, c), "23:59:58");
    EXPECT_EQ(DateTimeToStr(kNewYearsEve, c), "31/12/2020 23:59:58");
    // At exactly midnight the time part is left out, so the text alone does not show that a time
    // was there.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2020, 12, 31), c), "31/12/2020");
    EXPECT_EQ(DateTimeToStr(0.5, c), "30/12/1899 12:00:00");
}

TEST(StrToDateTime, ReadsDatesAndTimesInTheOrderOfTheShortDateFormat) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    EXPECT_EQ(StrToDate("31/12/2020", pt), EncodeDate(2020, 12, 31));
    EXPECT_EQ(StrToDate(" 1/2/2021 ", pt), EncodeDate(2021, 2, 1));
    // A missing year means the current one.
    EXPECT_EQ(StrToDate("31/12", pt), EncodeDate(QDate::currentDate().year(), 12, 31));
    EXPECT_DOUBLE_EQ(StrToDateTime("31/12/2020 23:59:58", pt), EncodeDate(2020, 12, 31) + EncodeTime(23, 59, 58, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("31/12/2020 23:59", pt), EncodeDate(2020, 12, 31) + EncodeTime(23, 59, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("10:30", pt), EncodeTime(10, 30, 0, 0));
    // The part after the seconds is in milliseconds, set off by the comma of the Brazilian
    // settings.
    EXPECT_DOUBLE_EQ(StrToTime("10:30:15,250", pt), EncodeTime(10, 30, 15, 250));
    EXPECT_DOUBLE_EQ(StrToTime("10:30 PM", pt), EncodeTime(22, 30, 0, 0));
    // A lone hour is accepted when a marker follows; 12 AM is midnight, so the value is 0.
    EXPECT_DOUBLE_EQ(StrToTime("12 AM", pt), 0);
    EXPECT_DOUBLE_EQ(StrToDateTime("29/12/1899 06:00", pt), -1.25);

    // Only the order of day, month and year in ShortDateFormat changes; the separator stays the
    // slash.
    TFormatSettings us = pt;
    us.ShortDateFormat = QStringLiteral("m/d/yyyy");
    EXPECT_EQ(StrToDate("12/31/2020", us), EncodeDate(2020, 12, 31));
    TFormatSettings iso = pt;
    iso.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    EXPECT_EQ(StrToDate("2020/12/31", iso), EncodeDate(2020, 12, 31));
}

TEST(StrToDateTime, TwoDigitYearsFallInTheCenturyWindow) {
    TFormatSettings pt = LibrarySettings("pt_BR");
    const int now = QDate::currentDate().year();
    const int past = (now - 10) % 100, future = (now + 10) % 100, old = (now - 60) % 100;
    auto year = [&](int yy) {
        quint16 y, m, d;
        // Pads to two digits, so that year 5 is sent as "05".
        DecodeDate(StrToDate(QStringLiteral("01/01/%1").arg(yy, 2, 10, QLatin1Char('0')), pt), y, m, d);
        return int(y);
    };
    EXPECT_EQ(year(past), now - 10);
    EXPECT_EQ(year(future), now + 10);
    // Sixty years back lies outside the window and moves a century ahead: in 2025, 65 is read as
    // 2065.
    EXPECT_EQ(year(old), now + 40);
    pt.TwoDigitYearCenturyWindow = 0;
    // A window of 0 switches the sliding range off and puts the year into the current century.
    EXPECT_EQ(year(past), now / 100 * 100 + past);
}

TEST(StrToDateTime, RefusesWithThePlatformMessages) {
    const TFormatSettings pt = LibrarySettings("pt_BR");
    auto message = [](auto f) {
        try {
            f();
        } catch (const EConvertError& e) {
            return e.Message();
        }
        // Returned when nothing was thrown, so a missing error shows up as a text mismatch.
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(message([&] { StrToDateTime("x", pt); }), "'x' is not a valid date and time");
    EXPECT_EQ(message([&] { StrToDate("32/12/2020", pt); }), "'32/12/2020' is not a valid date");
    EXPECT_EQ(message([&] { StrToTime("25:00", pt); }), "'25:00' is not a valid time");
    // The text must be used up completely: a wrong separator, a leftover x or a trailing colon
    // refuses it. A single number is neither a date nor a time, hour 24 is out of range, and 13
    // does not go with PM.
    for (const char* bad : {"", "31", "29/02/2021", "31-12-2020", "31/12/2020 x", "31/12/2020 24:00", "10", "13 PM",
                            "10:", "31/12/2020 10:30:"}) {
        TDateTime v = 0;
        EXPECT_FALSE(TryStrToDateTime(QString::fromLatin1(bad), v, pt)) << bad;
    }
    TDateTime v = 0;
    // The narrower functions do not accept the other kind, although StrToDateTime reads a time
    // alone.
    EXPECT_FALSE(TryStrToDate("10:30", v, pt));
    EXPECT_FALSE(TryStrToTime("31/12/2020", v, pt));
}

TEST(StrToDateTime, RoundTripsThroughDateTimeToStr) {
    // The calls below pass no settings, so formatting and parsing both depend on the global ones.
    // The time has whole seconds because the text carries no milliseconds.
    korvo::test::ScopedGlobalSettings pt("pt_BR");
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(EncodeDate(2024, 2, 29) + EncodeTime(8, 15, 30, 0))),
                     EncodeDate(2024, 2, 29) + EncodeTime(8, 15, 30, 0));
}

} // namespace
