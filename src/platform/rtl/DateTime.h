#pragma once
// The date-time of the original platform: days since 30/12/1899 as a double, the
// fraction being the time of day. 0 means "not set" where a rule says so.
#include <QDate>
#include <QDateTime>

namespace korvo {

using TDateTime = double;

// 30/12/1899, day 0.
inline QDate DateTimeEpoch() { return QDate(1899, 12, 30); }

TDateTime DateTimeFromQDateTime(const QDateTime& dt);
TDateTime DateTimeFromQDate(const QDate& d);
// Invalid QDateTime for 0 is not implied: 0 converts to 30/12/1899 00:00.
QDateTime QDateTimeFromDateTime(TDateTime value);
QDate QDateFromDateTime(TDateTime value);
// Whole days of a date-time (the date part).
inline double DatePart(TDateTime v) { return v < 0 ? -static_cast<double>(static_cast<long long>(-v)) : static_cast<double>(static_cast<long long>(v)); }

} // namespace korvo
