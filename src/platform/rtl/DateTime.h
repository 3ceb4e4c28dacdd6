#pragma once
// The library's date-time: days since 30/12/1899 as a double, the
// fraction being the time of day. 0 means "not set" where a rule says so.
// Before the epoch the whole part counts days back and the fraction still counts the
// time of day forward: -1.25 is 29/12/1899 06:00.
#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace korvo {

using TDateTime = double;

// 30/12/1899, day 0.
inline QDate DateTimeEpoch() { return QDate(1899, 12, 30); }

// 01/01/0001 and the last day, 31/12/9999: the values a date-time may take.
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958465.99999999;

inline constexpr double MSecsPerDay = 86400000.0;

TDateTime DateTimeFromQDateTime(const QDateTime& dt);
TDateTime DateTimeFromQDate(const QDate& d);
// Invalid QDateTime for 0 is not implied: 0 converts to 30/12/1899 00:00. A value
// outside MinDateTime..MaxDateTime gives an invalid QDateTime. The time is rounded to
// the millisecond; a fraction that rounds to a whole day moves to the next day.
QDateTime QDateTimeFromDateTime(TDateTime value);
QDate QDateFromDateTime(TDateTime value);
// The date and the milliseconds of the day of a value, rounded as QDateTimeFromDateTime
// rounds them; false outside MinDateTime..MaxDateTime.
bool PartesDataHora(TDateTime value, QDate& d, int& ms);
// Whole days of a date-time (the date part).
inline double DatePart(TDateTime v) { return v < 0 ? -static_cast<double>(static_cast<long long>(-v)) : static_cast<double>(static_cast<long long>(v)); }

// Date and time from their parts. The Try forms return false for parts that make no
// date (31/02) or time (24:00); the others raise EConvertError ("Invalid argument to
// date encode", "Invalid argument to time encode").
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// A date and a time of day as one value (the time counts forward also before the epoch).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Parts of a date-time, rounded to the millisecond as QDateTimeFromDateTime does. A
// value outside the range of dates gives zeros.
void DecodeDate(TDateTime value, quint16& year, quint16& month, quint16& day);
void DecodeTime(TDateTime value, quint16& hour, quint16& minute, quint16& second, quint16& msec);
void DecodeDateTime(TDateTime value, quint16& year, quint16& month, quint16& day,
                    quint16& hour, quint16& minute, quint16& second, quint16& msec);
// 1 is Sunday, 7 Saturday.
int DayOfWeek(TDateTime value);

// The computer's clock: date and time, date only, time only.
TDateTime Now();
TDateTime Date();
TDateTime Time();

} // namespace korvo
