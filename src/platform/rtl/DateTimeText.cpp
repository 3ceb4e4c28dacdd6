// Date and time text: FormatDateTime with its tokens, and reading dates and times with
// the order and separators of the format settings.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace korvo {

namespace {

// The zeros and midnight = true are what a value outside the dates keeps. Month and dayOfWeek can
// therefore be 0 and must be tested before they index the name arrays with "- 1".
struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    int dayOfWeek = 0;  // 1 Sunday .. 7 Saturday; 0 for a value outside the dates
    bool midnight = true;
};

Parts PartsOf(TDateTime value) {
    // The wall-clock parts as they stand: no time zone is consulted (a local QDateTime
    // would ask the system's for every value, and move a time that the zone skips).
    Parts p;
    QDate d;
    int ms = 0;
    // On failure the untouched defaults go back, so numeric tokens print zeros and name tokens
    // print nothing.
    if (!PartesDataHora(value, d, ms)) return p;
    const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
    p.year = d.year();
    p.month = d.month();
    p.day = d.day();
    p.hour = t.hour();
    p.minute = t.minute();
    p.second = t.second();
    p.msec = t.msec();
    // Qt counts Monday 1 to Sunday 7. The remainder turns Sunday into 0, so Sunday gives 1, Monday
    // 2 and Saturday 7.
    p.dayOfWeek = d.dayOfWeek() % 7 + 1;
    p.midnight = t.msecsSinceStartOfDay() == 0;
    return p;
}

// The width is a minimum and nothing is cut: 5 at width 2 gives "05", 12 at width 1 gives "12".
QString Padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

bool StartsWithCI(QStringView s, qsizetype i, QLatin1String token) {
    return s.mid(i).startsWith(token, Qt::CaseInsensitive);
}

// The 12-hour markers at i: "am/pm" (5), "a/p" (3), "ampm" (4); 0 when none.
int MarkerLength(QStringView s, qsizetype i) {
    if (StartsWithCI(s, i, QLatin1String("am/pm"))) return 5;
    if (StartsWithCI(s, i, QLatin1String("a/p"))) return 3;
    if (StartsWithCI(s, i, QLatin1String("ampm"))) return 4;
    return 0;
}

bool IsQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// Whether a 12-hour marker follows position i (outside quoted text).
bool TwelveHourFrom(QStringView s, qsizetype i) {
    while (i < s.size()) {
        if (IsQuote(s.at(i))) {
            const qsizetype end = s.indexOf(s.at(i), i + 1);
            // An unclosed quote runs to the end of the format, as in AppendFormatted, so no marker
            // can follow it.
            if (end < 0) return false;
            i = end + 1;
        } else if (MarkerLength(s, i)) {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

// Letter case of `text` following the case of the format's letters.
QString CaseLike(QStringView pattern, QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Letters of the text beyond the end of the pattern become lower case.
        out += i < pattern.size() && pattern.at(i).isUpper() ? c.toUpper() : c.toLower();
    }
    return out;
}

// Walks the format from left to right and appends to out. Each pass consumes at least one
// character, so the loop ends; a token is a run of one letter in either case.
void AppendFormatted(QString& out, QStringView f, const Parts& p, const TFormatSettings& fs, int depth) {
    // The formats the tokens c, ddddd, dddddd, t and tt stand for are expanded at most
    // twice deep, so that settings that name each other cannot loop.
    auto nested = [&](const QString& format) {
        // The caller starts at depth 0, so expansions run at depths 1 and 2 and a deeper one adds
        // nothing. A ShortDateFormat of "ddddd", which names itself, ends as empty text.
        if (depth < 2) AppendFormatted(out, format, p, fs, depth + 1);
    };
    bool afterHour = false;  // m right after h is the minute
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i);
        const QChar u = c.toUpper();
        if (IsQuote(c)) {
            const qsizetype end = f.indexOf(c, i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (u == QLatin1Char('A')) {
            const int len = MarkerLength(f, i);
            // The pattern is the half of the marker that applies, so "am/PM" prints "am" in the
            // morning and "PM" after noon. The "ampm" form below prints the strings of the
            // settings as they are.
            if (len == 5) out += CaseLike(p.hour < 12 ? f.mid(i, 2) : f.mid(i + 3, 2), p.hour < 12 ? u"am" : u"pm");
            else if (len == 3) out += CaseLike(p.hour < 12 ? f.mid(i, 1) : f.mid(i + 2, 1), p.hour < 12 ? u"a" : u"p");
            else if (len == 4) out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
            else out += c;
            i += len ? len : 1;
            continue;
        }
        // Separators, quotes, markers and plain characters skip the update of afterHour at the end
        // of the loop. That is why the m in "h:mm" is still taken as the minute.
        if (c == QLatin1Char('/')) { out += fs.DateSeparator; ++i; continue; }
        if (c == QLatin1Char(':')) { out += fs.TimeSeparator; ++i; continue; }
        if (!QStringLiteral("CDMYHNSZT").contains(u)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < f.size() && f.at(i + run).toUpper() == u) ++run;
        bool hourToken = false;
        switch (u.unicode()) {
        case 'C':
            // Each c stands alone, so "cc" expands twice. A value at midnight shows its date
            // without a time.
            run = 1;
            nested(fs.ShortDateFormat);
            if (!p.midnight) {
                out += QLatin1Char(' ');
                nested(fs.LongTimeFormat);
            }
            break;
        case 'D':
            if (run <= 2) out += Padded(p.day, static_cast<int>(run));
            else if (run == 3) out += p.dayOfWeek ? fs.ShortDayNames[p.dayOfWeek - 1] : QString();
            else if (run == 4) out += p.dayOfWeek ? fs.LongDayNames[p.dayOfWeek - 1] : QString();
            else if (run == 5) nested(fs.ShortDateFormat);
            else nested(fs.LongDateFormat);
            break;
        case 'M':
            // Only one or two letters can mean the minute; "mmm" after an hour is still a month
            // name.
            if (afterHour && run <= 2) out += Padded(p.minute, static_cast<int>(run));
            else if (run <= 2) out += Padded(p.month, static_cast<int>(run));
            else if (p.month) out += (run == 3 ? fs.ShortMonthNames : fs.LongMonthNames)[p.month - 1];
            break;
        case 'Y':
            // For 2024, "y" and "yy" print 24, while three or more letters print 2024.
            out += run <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4);
            break;
        case 'H': {
            int h = p.hour;
            // Only a marker later in this same format text counts: one before the hour, or one in
            // the format that expanded this one, leaves the 24-hour clock. With a marker, 0 prints
            // as 12, 13 as 1, and 12 stays 12.
            if (TwelveHourFrom(f, i + run)) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += Padded(h, run >= 2 ? 2 : 1);
            hourToken = true;
            break;
        }
        case 'N':
            out += Padded(p.minute, run >= 2 ? 2 : 1);
            break;
        case 'S':
            out += Padded(p.second, run >= 2 ? 2 : 1);
            break;
        case 'Z':
            // For 7 ms, "z" and "zz" print 7 and "zzz" prints 007.
            out += Padded(p.msec, run >= 3 ? 3 : 1);
            break;
        case 'T':
            nested(run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat);
            break;
        }
        // Any token other than the hour clears the flag, so the m in "h:n m" is the month.
        afterHour = hourToken;
        i += run;
    }
}

// ---- reading ---------------------------------------------------------------------

class Scanner {
public:
    Scanner(const QString& s, const TFormatSettings& fs) : m_s(s), m_fs(fs) {}

    void SkipBlanks() {
        while (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char(' ')) ++m_i;
    }
    bool AtEnd() {
        SkipBlanks();
        return m_i >= m_s.size();
    }

    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        // Stopping at nine digits keeps the value within an int. A tenth digit stays unread and
        // makes the next separator or end check fail.
        while (m_i < m_s.size() && m_s.at(m_i) >= QLatin1Char('0') && m_s.at(m_i) <= QLatin1Char('9') && digits < 9) {
            value = value * 10 + (m_s.at(m_i++).unicode() - '0');
            ++digits;
        }
        return digits > 0;
    }
    // Blanks are skipped first, so "1 / 2 / 2024" reads like "1/2/2024". On a mismatch only those
    // blanks have been consumed, and another character can be tried.
    bool Char(QChar c) {
        SkipBlanks();
        if (m_i < m_s.size() && m_s.at(m_i) == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool Word(const QString& w) {
        SkipBlanks();
        // An empty marker from the settings must not match, since every text starts with an empty
        // one. This is a prefix test without a word boundary; the callers' AtEnd check refuses
        // what is left over.
        if (w.isEmpty() || !QStringView(m_s).mid(m_i).startsWith(w, Qt::CaseInsensitive)) return false;
        m_i += w.size();
        return true;
    }

    bool Date(TDateTime& result) {
        int n[3] = {0, 0, 0}, len[3] = {0, 0, 0};
        if (!Number(n[0], len[0]) || !Char(m_fs.DateSeparator) || !Number(n[1], len[1])) return false;
        int count = 2;
        // Remembers the place after the second number. If a separator follows without a third
        // number, the cursor returns here, the separator stays unread and the caller's end check
        // refuses the text.
        const qsizetype afterTwo = m_i;
        if (Char(m_fs.DateSeparator)) {
            if (Number(n[2], len[2])) count = 3;
            else m_i = afterTwo;
        }
        int y = 0, m = 0, d = 0, yearDigits = 4;
        const QString order = DateOrder();
        if (count == 3) {
            // The letter at each position of the order says what the number is: with "DMY",
            // "3/4/24" gives day 3, month 4 and year 24 written with two digits.
            for (int k = 0; k < 3; ++k) {
                if (order.at(k) == QLatin1Char('Y')) { y = n[k]; yearDigits = len[k]; }
                else if (order.at(k) == QLatin1Char('M')) m = n[k];
                else d = n[k];
            }
        } else {
            // Day and month in the order of the format, in the current year.
            y = QDate::currentDate().year();
            const bool monthFirst = order.indexOf(QLatin1Char('M')) < order.indexOf(QLatin1Char('D'));
            m = monthFirst ? n[0] : n[1];
            d = monthFirst ? n[1] : n[0];
        }
        // The count of digits typed decides, not the value: "24" is completed to a full year but
        // "0024" stays 24. A date without a year keeps yearDigits at 4, so the current year passes
        // unchanged.
        if (yearDigits <= 2) y = FullYear(y);
        return TryEncodeDate(y, m, d, result);
    }

    bool Time(TDateTime& result) {
        int h = 0, n = 0, s = 0, z = 0, digits = 0;
        if (!Number(h, digits)) return false;
        bool hasMinutes = false;
        if (Char(m_fs.TimeSeparator)) {
            if (!Number(n, digits)) return false;
            hasMinutes = true;
            if (Char(m_fs.TimeSeparator)) {
                if (!Number(s, digits)) return false;
                if (Char(m_fs.DecimalSeparator) || Char(QLatin1Char('.'))) {
                    if (!Number(z, digits)) return false;
                    // Fraction of a second: only the first three digits count.
                    while (digits > 3) { z /= 10; --digits; }
                    // The digit count tells ".5" from ".05": they become 500 and 50 ms. ".1239" is
                    // cut to 123.
                    while (digits < 3) { z *= 10; ++digits; }
                }
            }
        }
        int marker = 0;  // 1 before noon, 2 after
        // Longer markers are tried before the single letter; if "A" came first, the M of "AM"
        // would be left over and the end check would fail.
        if (Word(m_fs.TimeAMString) || Word(QStringLiteral("AM")) || Word(QStringLiteral("A"))) marker = 1;
        else if (Word(m_fs.TimePMString) || Word(QStringLiteral("PM")) || Word(QStringLiteral("P"))) marker = 2;
        // A lone number is not a time: "10" is refused, while "10:30" and "3 pm" are accepted.
        if (!hasMinutes && !marker) return false;
        if (marker) {
            if (h < 1 || h > 12) return false;
            // 12 before noon becomes 0, 12 after noon stays 12, and 1 after noon becomes 13.
            h = h % 12 + (marker == 2 ? 12 : 0);
        }
        return TryEncodeTime(h, n, s, z, result);
    }

private:
    // "DMY", "MDY" or "YMD" from the short date format.
    QString DateOrder() const {
        QString order;
        for (QChar c : m_fs.ShortDateFormat) {
            const QChar u = c.toUpper();
            if ((u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y')) && !order.contains(u)) order += u;
        }
        // Date reads positions 0 to 2 of the order, so a format that lacks one of the three
        // letters falls back to a complete order.
        if (order.size() != 3) order = QStringLiteral("DMY");
        return order;
    }
    int FullYear(int y) const {
        const int current = QDate::currentDate().year();
        if (m_fs.TwoDigitYearCenturyWindow <= 0) return current / 100 * 100 + y;
        // The result lies in the hundred years that start at the threshold. With a current year of
        // 2025 and a window of 50 the threshold is 1975: 80 gives 1980, while 24 first gives 1924
        // and moves up to 2024.
        const int threshold = current - m_fs.TwoDigitYearCenturyWindow;
        int full = threshold / 100 * 100 + y;
        if (full < threshold) full += 100;
        return full;
    }

    // The text and the settings are held by reference, so both must outlive the scanner.
    const QString& m_s;
    const TFormatSettings& m_fs;
    // Next character to read. A failed Date or Time can leave it partway through the text, so
    // another attempt needs a new Scanner.
    qsizetype m_i = 0;
};

[[noreturn]] void Invalid(const char* what, const QString& s) {
    // Both arguments go into a single arg call, so a "%2" inside the user's text is not replaced.
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(s, QLatin1String(what)));
}

} // namespace

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings) {
    QString out;
    // An empty format means "c", the short date with the long time.
    AppendFormatted(out, format.isEmpty() ? QStringView(u"c") : QStringView(format), PartsOf(value), settings, 0);
    return out;
}

QString FormatDateTime(const QString& format, TDateTime value) { return FormatDateTime(format, value, FormatSettings()); }

// "ddddd" expands to ShortDateFormat and "tt", used by TimeToStr, to LongTimeFormat.
QString DateToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime(QStringLiteral("ddddd"), value, settings); }
QString DateToStr(TDateTime value) { return DateToStr(value, FormatSettings()); }
QString TimeToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime(QStringLiteral("tt"), value, settings); }
QString TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings()); }
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime(QStringLiteral("c"), value, settings); }
QString DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc(s, settings);
    TDateTime d = 0;
    // The whole text must be used up. The caller's value is written only after that, so it keeps
    // its old content on failure.
    if (!sc.Date(d) || !sc.AtEnd()) return false;
    value = d;
    return true;
}

bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc(s, settings);
    TDateTime t = 0;
    if (!sc.Time(t) || !sc.AtEnd()) return false;
    value = t;
    return true;
}

bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& settings) {
    Scanner sc(s, settings);
    TDateTime d = 0, t = 0;
    if (sc.Date(d)) {
        // The time is optional: after a date alone, t keeps its 0. Anything else that follows must
        // be a complete time.
        if (!sc.AtEnd() && (!sc.Time(t) || !sc.AtEnd())) return false;
        value = ComposeDateTime(d, t);
        return true;
    }
    // The text did not start with a valid date, so it is read again from its beginning as a time
    // alone.
    return TryStrToTime(s, value, settings);
}

namespace {

using TryConversion = bool (*)(const QString&, TDateTime&, const TFormatSettings&);

// Turns a Try function into its raising form: a failure becomes an EConvertError that quotes the
// text, and v is returned only after success.
TDateTime ConvertOrRaise(TryConversion tryConvert, const char* what, const QString& s, const TFormatSettings& fs) {
    TDateTime v = 0;
    if (!tryConvert(s, v, fs)) Invalid(what, s);
    return v;
}

} // namespace

TDateTime StrToDate(const QString& s, const TFormatSettings& settings) {
    return ConvertOrRaise(&TryStrToDate, "date", s, settings);
}

TDateTime StrToTime(const QString& s, const TFormatSettings& settings) {
    return ConvertOrRaise(&TryStrToTime, "time", s, settings);
}

TDateTime StrToDateTime(const QString& s, const TFormatSettings& settings) {
    return ConvertOrRaise(&TryStrToDateTime, "date and time", s, settings);
}

// The forms without settings call FormatSettings() anew on each conversion.
TDateTime StrToDate(const QString& s) { return StrToDate(s, FormatSettings()); }
TDateTime StrToTime(const QString& s) { return StrToTime(s, FormatSettings()); }
TDateTime StrToDateTime(const QString& s) { return StrToDateTime(s, FormatSettings()); }

} // namespace korvo
