/*
 * Converts between day-count doubles and Qt dates and times, and splits or builds them from their
 * parts. Decoding goes through PartesDataHora, which does the range check and the rounding, so
 * date and time taken from one value agree. Encoding counts whole days from the epoch and adds the
 * time through ComposeDateTime, which handles the sign before the epoch.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace korvo {

// An invalid date gives 0, the same value as the epoch day, so a caller that must tell them apart
// has to check validity first.
TDateTime DateTimeFromQDate(const QDate& d) {
    if (!d.isValid()) return 0;
    return static_cast<double>(DateTimeEpoch().daysTo(d));
}

TDateTime DateTimeFromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return 0;
    return ComposeDateTime(DateTimeFromQDate(dt.date()), dt.time().msecsSinceStartOfDay() / MSecsPerDay);
}

// Worked out without a local QDateTime (which would consult the time zone): a TDateTime
// is a wall-clock value.
bool PartesDataHora(TDateTime value, QDate& d, int& ms) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(value >= MinDateTime && value < MaxDateTime + 1)) return false;
    // Truncation rather than floor keeps the day right for negatives: -1.25 splits into day -1 and
    // 0.25, or 21600000 ms, where floor would give -2 and 0.75.
    const double whole = std::trunc(value);
    const double frac = std::fabs(value - whole);
    qint64 msDia = std::llround(frac * MSecsPerDay);
    d = DateTimeEpoch().addDays(static_cast<qint64>(whole));
    if (msDia >= 86400000) {
        // A time that rounds to the end of the day is the start of the following one,
        // which before the epoch lies one day further back.
        msDia -= 86400000;
        d = d.addDays(value < 0 ? -1 : 1);
    }
    ms = static_cast<int>(msDia);
    return true;
}

QDateTime QDateTimeFromDateTime(TDateTime value) {
    QDate d;
    int ms = 0;
    if (!PartesDataHora(value, d, ms)) return {};
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(ms));
}

QDate QDateFromDateTime(TDateTime value) {
    QDate d;
    int ms = 0;
    if (!PartesDataHora(value, d, ms)) return {};
    return d;
}

// On failure result is left untouched. The year limit is needed because QDate accepts years beyond
// 9999.
bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999) return false;
    const QDate d(year, month, day);
    if (!d.isValid()) return false;
    result = DateTimeFromQDate(d);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // For 06:00 this is 21600000 / 86400000 = 0.25.
    result = (((hour * 60 + minute) * 60 + second) * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return r;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime r = 0;
    if (!TryEncodeTime(hour, minute, second, msec, r)) throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return r;
}

// Uses just the fraction of time and ignores its sign. Date -1 with time 0.25 gives -1.25, while
// date 1 gives 1.25; date is expected to be whole.
TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const double t = std::fabs(time - std::trunc(time));
    return date < 0 ? date - t : date + t;
}

void DecodeDateTime(TDateTime value, quint16& year, quint16& month, quint16& day,
                    quint16& hour, quint16& minute, quint16& second, quint16& msec) {
    QDate d;
    int ms = 0;
    if (!PartesDataHora(value, d, ms)) {
        year = month = day = hour = minute = second = msec = 0;
        return;
    }
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    year = static_cast<quint16>(y);
    month = static_cast<quint16>(m);
    day = static_cast<quint16>(dia);
    // Integer division peels off the units: 45296789 ms gives 12 hours, 754 % 60 = 34 minutes,
    // 45296 % 60 = 56 seconds and 789 ms.
    hour = static_cast<quint16>(ms / 3600000);
    minute = static_cast<quint16>(ms / 60000 % 60);
    second = static_cast<quint16>(ms / 1000 % 60);
    msec = static_cast<quint16>(ms % 1000);
}

void DecodeDate(TDateTime value, quint16& year, quint16& month, quint16& day) {
    quint16 h, n, s, z;
    DecodeDateTime(value, year, month, day, h, n, s, z);
}

void DecodeTime(TDateTime value, quint16& hour, quint16& minute, quint16& second, quint16& msec) {
    quint16 y, m, d;
    DecodeDateTime(value, y, m, d, hour, minute, second, msec);
}

int DayOfWeek(TDateTime value) {
    const QDate d = QDateFromDateTime(value);
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, so Sunday gives 1 and
    // Monday 2. A value out of range gives 0.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;
}

// Reads the clock once, so date and time belong to the same instant; adding Date() and Time()
// could straddle midnight.
TDateTime Now() { return DateTimeFromQDateTime(QDateTime::currentDateTime()); }
TDateTime Date() { return DateTimeFromQDate(QDate::currentDate()); }
TDateTime Time() { return QTime::currentTime().msecsSinceStartOfDay() / MSecsPerDay; }

} // namespace korvo
