#include "platform/rtl/DateTime.h"

#include <cmath>

namespace korvo {

TDateTime DateTimeFromQDate(const QDate& d) {
    if (!d.isValid()) return 0;
    return static_cast<double>(DateTimeEpoch().daysTo(d));
}

TDateTime DateTimeFromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return 0;
    const double days = DateTimeFromQDate(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero, as on the original platform.
    return days >= 0 ? days + frac : days - frac;
}

QDate QDateFromDateTime(TDateTime value) {
    return DateTimeEpoch().addDays(static_cast<qint64>(std::trunc(value)));
}

QDateTime QDateTimeFromDateTime(TDateTime value) {
    const double whole = std::trunc(value);
    const double frac = std::fabs(value - whole);
    qint64 ms = std::llround(frac * 86400000.0);
    QDate d = DateTimeEpoch().addDays(static_cast<qint64>(whole));
    if (ms >= 86400000) { ms -= 86400000; d = d.addDays(1); }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

} // namespace korvo
