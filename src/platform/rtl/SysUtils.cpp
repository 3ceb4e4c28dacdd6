/*
 * Trims text, changes ASCII case and converts integers, all without consulting the format
 * settings. Both integer widths are read by ParseInteger, which reports failure through its
 * result. TryStrToInt and TryStrToInt64 pass that result on, StrToInt and StrToInt64 turn it into
 * an EConvertError, and StrToIntDef into the default value.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <limits>

namespace korvo {

namespace {

// Covers tabs, line breaks and other control characters, but not the no-break space (code 160).
bool IsTrimmed(QChar c) { return c.unicode() <= 32; }

// 0-9, a-f and A-F as their values; -1 for anything else.
int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

QString InvalidInteger(const QString& s) {
    return QStringLiteral("'%1' is not a valid integer value").arg(s);
}

// Reads an integer of at most `bits` bits; hexadecimal may use all of them (so that
// "$FFFFFFFF" is -1 as a 32-bit integer), decimal must stay within the signed range.
bool ParseInteger(const QString& s, int bits, qint64& out) {
    // The order is blanks, sign, prefix, digits, so "-$10" is -16. `out` is written only on
    // success.
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i) == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) negative = s.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < n && s.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s.at(i) == QLatin1Char('0') && (s.at(i + 1) == QLatin1Char('x') || s.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Nothing is left to read in "", "-", "$" or "0x".
    if (i >= n) return false;
    // Shifting a 64-bit value by 64 is undefined, so that width takes its limit from
    // numeric_limits.
    const quint64 unsignedLimit = bits == 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
    // The negative side reaches one further: for 32 bits 2147483647, or 2147483648 after "-".
    const quint64 signedLimit = (quint64(1) << (bits - 1)) - 1 + (negative ? 1 : 0);
    const quint64 limit = base == 16 ? unsignedLimit : signedLimit;
    quint64 v = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(s.at(i));
        if (digit < 0 || digit >= base) return false;
        // Tested before multiplying, so v never passes the limit or wraps. With limit 2147483647
        // and v = 214748364, digit 7 passes (2147483640 / 10 = 214748364) and digit 8 fails
        // (2147483639 / 10 = 214748363).
        if (v > (limit - digit) / base) return false;
        v = v * base + digit;
    }
    if (base == 16 && bits < 64) {
        // Hexadecimal fills the bits as they are: the top bit is the sign.
        qint64 sv = static_cast<qint64>(v);
        // For "$FFFFFFFF" v is 4294967295; subtracting 4294967296 gives -1.
        if (v >> (bits - 1)) sv -= qint64(1) << bits;
        out = negative ? -sv : sv;
    } else {
        // Negated while unsigned, because 9223372036854775808, the size of the lowest qint64, has
        // no positive signed form.
        out = negative ? static_cast<qint64>(0 - v) : static_cast<qint64>(v);
    }
    return true;
}

} // namespace

QString Trim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && IsTrimmed(s.at(b))) ++b;
    while (e > b && IsTrimmed(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString& s) {
    qsizetype b = 0;
    while (b < s.size() && IsTrimmed(s.at(b))) ++b;
    return s.mid(b);
}

QString TrimRight(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && IsTrimmed(s.at(e - 1))) --e;
    return s.left(e);
}

QString UpperCase(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCase(const QString& s) {
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return r;
}

QString IntToStr(qint64 value) { return QString::number(value); }

bool TryStrToInt64(const QString& s, qint64& value) { return ParseInteger(s, 64, value); }

bool TryStrToInt(const QString& s, int& value) {
    // Parsed into a local, so `value` keeps its content on failure.
    qint64 v = 0;
    if (!ParseInteger(s, 32, v)) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString& s) {
    int v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError(InvalidInteger(s));
    return v;
}

qint64 StrToInt64(const QString& s) {
    qint64 v = 0;
    if (!TryStrToInt64(s, v)) throw EConvertError(InvalidInteger(s));
    return v;
}

int StrToIntDef(const QString& s, int defaultValue) {
    int v = 0;
    return TryStrToInt(s, v) ? v : defaultValue;
}

} // namespace korvo
