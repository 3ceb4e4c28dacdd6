#pragma once
// The library's run-time conversions between text, numbers and dates, with their rules
// and their messages. Every conversion that depends on separators or
// date formats uses the global format settings (FormatSettings.h) unless settings are
// passed. Failures raise EConvertError (a korvo::Exception).
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <QString>
#include <QtGlobal>

namespace korvo {

// ---- Text ----------------------------------------------------------------------
// Every character of code 32 or less removed at both ends / at the start / at the end.
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);
// Only a-z / A-Z change case; accented letters stay as they are.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);

// ---- Integers ------------------------------------------------------------------
QString IntToStr(qint64 value);
// Decimal digits with an optional sign, or hexadecimal after "$" or "0x"; blanks may
// lead, nothing may follow. Out of range or malformed: "'x' is not a valid integer value".
int StrToInt(const QString& s);
qint64 StrToInt64(const QString& s);
int StrToIntDef(const QString& s, int defaultValue);
bool TryStrToInt(const QString& s, int& value);
bool TryStrToInt64(const QString& s, qint64& value);

// ---- Floating point --------------------------------------------------------------
// Blanks around an optional sign, digits with at most one decimal separator of the
// settings and an optional exponent ("1,5", "-2,5E3", ",5"); no thousands separators.
// "INF", "-INF" and "NAN" read as such. Otherwise: "'x' is not a valid floating point value".
double StrToFloat(const QString& s);
double StrToFloat(const QString& s, const TFormatSettings& settings);
double StrToFloatDef(const QString& s, double defaultValue);
double StrToFloatDef(const QString& s, double defaultValue, const TFormatSettings& settings);
bool TryStrToFloat(const QString& s, double& value);
bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& settings);

enum class TFloatFormat {
    ffGeneral,  // shortest of fixed and scientific, trailing zeros dropped ("1234,5", "1E-7")
    ffExponent, // scientific: "1,2345E+003"; digits = least exponent digits (0 to 4)
    ffFixed,    // fixed, digits decimals, no thousands separators ("1234,50")
    ffNumber,   // fixed with thousands separators ("1.234,50")
};

// Precision: significant digits, 1 to 15 (a double carries no more; larger requests give
// 15). Digits: decimals for ffFixed/ffNumber (0 to 18), least exponent digits for
// ffExponent and ffGeneral. Rounding is half away from zero on the decimal value; a
// value that rounds to zero loses its sign. ffFixed and ffNumber switch to scientific
// when the value has more integer digits than the precision.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings);
// ffGeneral with 15 digits.
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& settings);

// Number masks: up to three sections "positive;negative;zero". In a section "0" is a
// digit always shown, "#" a digit shown when significant, the first "." the decimal
// separator of the settings, any "," asks for thousands separators, "E+"/"E-" (or
// "e+"/"e-") followed by up to four "0" give scientific notation, text in single or
// double quotes and any other character are copied. Without its own section a negative
// value gets "-" in front of everything; the zero section serves values that round to
// zero. An empty mask gives FloatToStr. Rounding is half away from zero.
//   FormatFloat(",0.00", 1234.5) -> "1.234,50" (pt_BR), "1,234.50" (C)
//   FormatFloat("00", 5) -> "05";  FormatFloat("R$ #,##0.00", -3) -> "-R$ 3,00"
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const TFormatSettings& settings);

// ---- Dates and times -------------------------------------------------------------
// Tokens (letters in either case): d dd (day), ddd dddd (day names), ddddd (short date
// format), dddddd (long date format), m mm (month, or minutes right after an hour
// token), mmm mmmm (month names), yy yyyy, h hh, n nn, s ss, z zzz, t (short time
// format), tt (long time format), c (short date, then the long time unless the time is
// midnight), am/pm a/p ampm (12-hour clock), "/" the date separator, ":" the time
// separator, quoted text; anything else is copied. An empty format is "c".
//   FormatDateTime("dd/mm/yyyy", d) -> "31/12/2020";  FormatDateTime("YY", d) -> "20"
QString FormatDateTime(const QString& format, TDateTime value);
QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings);
QString DateToStr(TDateTime value);                       // short date format
QString DateToStr(TDateTime value, const TFormatSettings& settings);
QString TimeToStr(TDateTime value);                       // long time format
QString TimeToStr(TDateTime value, const TFormatSettings& settings);
QString DateTimeToStr(TDateTime value);                   // "c"
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings);

// Reading dates and times back: the order of day, month and year follows the short date
// format, parts are separated by the date separator ("31/12/2020"; "31/12" is in the
// current year; a two-digit year falls in the century window). Times are h:n[:s[.z]]
// with the time separator, optionally followed by the AM/PM strings ("23:59:58",
// "10:30 PM"). A date-time is a date, a time, or a date, blanks and a time.
// Failures: "'x' is not a valid date", "... time", "... date and time".
TDateTime StrToDate(const QString& s);
TDateTime StrToDate(const QString& s, const TFormatSettings& settings);
TDateTime StrToTime(const QString& s);
TDateTime StrToTime(const QString& s, const TFormatSettings& settings);
TDateTime StrToDateTime(const QString& s);
TDateTime StrToDateTime(const QString& s, const TFormatSettings& settings);
bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& settings);
bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& settings);
bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& settings);

} // namespace korvo
