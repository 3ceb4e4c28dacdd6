/*
 * Turns a QLocale into TFormatSettings and holds the one set the process shares. FromLocale takes
 * separators and names from the locale and passes its date patterns through DateFormatFromQt,
 * which rewrites Qt's pattern letters. InitFormatSettings stores the result in a function-local
 * static and points g_settings at it; FormatSettings() runs it on first use. A later
 * InitFormatSettings assigns into the same object, so references handed out earlier stay valid but
 * see the new values.
 */
#include "platform/rtl/FormatSettings.h"

namespace korvo {

namespace {

QChar FirstChar(const QString& s, QChar fallback) { return s.isEmpty() ? fallback : s.at(0); }

// The first character of a pattern that is not a letter, a digit, a blank or a quote.
QChar SeparatorOf(const QString& pattern, QChar fallback) {
    // Quoted words are skipped: "d 'de' MMMM" has no separator and gives the fallback,
    // "dd/MM/yyyy" gives "/".
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        else if (!quoted && !c.isLetterOrNumber() && !c.isSpace()) return c;
    }
    return fallback;
}

TFormatSettings* g_settings = nullptr;

} // namespace

QString DateFormatFromQt(const QString& qtPattern) {
    QString out;
    const qsizetype n = qtPattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = qtPattern.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text: copied with its quotes; '' inside Qt's quotes is one quote.
            const qsizetype end = qtPattern.indexOf(QLatin1Char('\''), i + 1);
            if (end == i + 1) { out += QStringLiteral("\"'\""); i += 2; continue; }
            // Without a closing quote, the rest of the pattern counts as quoted text.
            const qsizetype stop = end < 0 ? n : end + 1;
            out += QLatin1Char('"') + qtPattern.mid(i + 1, (end < 0 ? n : end) - i - 1) + QLatin1Char('"');
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && qtPattern.at(i + run) == c) ++run;
        const QString token = qtPattern.mid(i, run);
        // Each run of one letter is a token: "dd/MM/yy" becomes "dd/mm/yy", and a run of y of any
        // length but two becomes "yyyy". Other letters are quoted so that they cannot act as
        // FormatDateTime tokens.
        if (c == QLatin1Char('M')) out += token.toLower();
        else if (c == QLatin1Char('y')) out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == QLatin1Char('d')) out += token;
        else if (c.isLetter()) out += QLatin1Char('"') + token + QLatin1Char('"');
        else out += token;
        i += run;
    }
    return out;
}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
    TFormatSettings s;
    s.DecimalSeparator = FirstChar(locale.decimalPoint(), QLatin1Char('.'));
    s.ThousandSeparator = FirstChar(locale.groupSeparator(), QLatin1Char(','));
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    s.DateSeparator = SeparatorOf(shortDate, QLatin1Char('/'));
    s.TimeSeparator = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    s.ShortDateFormat = DateFormatFromQt(shortDate);
    s.LongDateFormat = DateFormatFromQt(locale.dateFormat(QLocale::LongFormat));
    // A locale without AM/PM texts keeps the defaults "AM" and "PM".
    if (!locale.amText().isEmpty()) s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty()) s.TimePMString = locale.pmText();
    for (int m = 0; m < 12; ++m) {
        s.ShortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat);
        s.LongMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
    }
    // QLocale counts days from Monday (1) to Sunday (7).
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;
        s.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

TFormatSettings& FormatSettings() {
    if (!g_settings) InitFormatSettings();
    return *g_settings;
}

void InitFormatSettings(const QLocale& locale) {
    static TFormatSettings settings;
    settings = TFormatSettings::FromLocale(locale);
    // Only the pattern is replaced. DateSeparator stays the locale's, and "/" in a format stands
    // for it, so a locale with "." still writes 31.12.2020.
    settings.ShortDateFormat = LibraryShortDateFormat();
    g_settings = &settings;
}

} // namespace korvo
