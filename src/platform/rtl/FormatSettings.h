#pragma once
// The format settings of the process: separators, date and time formats and names used
// by every conversion between numbers, dates and text (SysUtils.h). One global object,
// read from the host's locale; each conversion also takes explicit settings.
#include <QChar>
#include <QLocale>
#include <QString>
#include <array>

namespace korvo {

// The short date format the library works with, whatever the locale says.
inline QString LibraryShortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }

// A default-constructed object has the C separators, the library's formats and no month
// or day names; FromLocale fills everything.
struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    // Date and time formats in the FormatDateTime language ("dd/mm/yyyy", "hh:nn:ss").
    QString ShortDateFormat = LibraryShortDateFormat();
    QString LongDateFormat = QStringLiteral("dddd, d mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Month names: index 0 is January. Day names: index 0 is Sunday.
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
    // Two-digit years read from text fall within this many years before the current
    // year and the years after it up to a century; 0 takes them in the current century.
    int TwoDigitYearCenturyWindow = 50;

    // Everything as the locale has it: its separators, its date formats and names. The
    // time formats stay "hh:nn" and "hh:nn:ss".
    static TFormatSettings FromLocale(const QLocale& locale);
};

// The global settings. Created on first use by InitFormatSettings() with the process's
// locale (QLocale()).
TFormatSettings& FormatSettings();

// Rebuilds the global settings from a locale: FromLocale(locale) with the library's
// short date format "dd/mm/yyyy".
void InitFormatSettings(const QLocale& locale = QLocale());

// A Qt date pattern ("dd/MM/yyyy", "dddd, d 'de' MMMM 'de' yyyy") in the FormatDateTime
// language.
QString DateFormatFromQt(const QString& qtPattern);

} // namespace korvo
