// Floating-point text: reading with the settings' decimal separator, FloatToStrF and
// the number masks of FormatFloat. All of them work on the decimal digits of a value
// (15 significant digits, what a double carries) and round those half away from zero,
// so that 2.675 prints as 2,68 and 0.125 as 0,13.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace korvo {

namespace {

constexpr int kMaxPrecision = 15;

// 0.digits x 10^exponent; digits has no leading or trailing zeros; none is zero.
// Rounding never makes it longer than kMaxPrecision digits: it cuts at least one digit
// before a carry can add one.
struct Decimal {
    std::array<char, kMaxPrecision> digits{};
    int size = 0;
    int exponent = 0;
    bool IsZero() const { return size == 0; }
    // Digit i counted from the first one; '0' where the number has none.
    char At(int i) const { return i >= 0 && i < size ? digits[static_cast<size_t>(i)] : '0'; }
};

void StripTrailingZeros(Decimal& d) {
    while (d.size > 0 && d.digits[static_cast<size_t>(d.size - 1)] == '0') --d.size;
    if (d.size == 0) d.exponent = 0;
}

// Reads "d[.ddd]e(+|-)XX" as written by std::to_chars in scientific form. Gives false
// when the text holds more than kMaxPrecision digits.
bool ReadScientific(const char* p, const char* end, Decimal& d) {
    d.size = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (d.size == kMaxPrecision) return false;
        d.digits[static_cast<size_t>(d.size++)] = *p;
    }
    ++p;  // 'e'
    const bool negative = *p == '-';
    int exponent = 0;
    for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    d.exponent = (negative ? -exponent : exponent) + 1;
    return true;
}

// The digits of `integer` (1 to 10^15 - 1) as a Decimal worth integer x 10^-scale.
Decimal FromScaledInteger(std::uint64_t integer, int scale) {
    Decimal d;
    const auto res = std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), integer);
    d.size = static_cast<int>(res.ptr - d.digits.data());
    d.exponent = d.size - scale;
    StripTrailingZeros(d);
    return d;
}

// The value's first 15 significant digits, rounded to nearest.
//
// A decimal of at most 15 significant digits that reads as a normal double comes back
// unchanged when that double is rounded to 15 digits (10^15 < 2^52). So any such
// decimal found for the value is the answer: first a whole number of at most 15 digits
// over 10^k for small k (the values of quantities, weights and money), checked by the
// division, which is rounded exactly as reading the decimal would be; then the shortest
// digits that read back as the value, when they are 15 or fewer. Only longer ones and
// subnormals take the costlier fixed-precision conversion.
Decimal ToDecimal(double absValue) {
    Decimal d;
    if (absValue == 0 || !std::isfinite(absValue)) return d;
    constexpr double kLimit = 1e15;
    constexpr std::uint64_t kMaxInteger = 1'000'000'000'000'000;  // 10^15: 16 digits
    constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (absValue < kLimit) {
        for (int k = 0; k < static_cast<int>(std::size(kPowers)); ++k) {
            const double scaled = absValue * kPowers[k];
            if (scaled >= kLimit) break;
            const auto integer = static_cast<std::uint64_t>(scaled + 0.5);
            if (integer > 0 && integer < kMaxInteger && static_cast<double>(integer) / kPowers[k] == absValue)
                return FromScaledInteger(integer, k);
        }
    }
    char buf[40];
    if (absValue >= std::numeric_limits<double>::min()) {
        const auto res = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific);
        if (ReadScientific(buf, res.ptr, d)) {
            StripTrailingZeros(d);
            return d;
        }
    }
    const auto res = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, kMaxPrecision - 1);
    ReadScientific(buf, res.ptr, d);
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(Decimal& d, int keep) {
    if (keep >= d.size) return;
    if (keep < 0) {
        d = Decimal();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.size = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            // All nines: 1 followed by the zeros, which the strip below removes.
            d.digits[0] = '1';
            d.size = 1;
            ++d.exponent;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    StripTrailingZeros(d);
}

void RoundDecimals(Decimal& d, int decimals) { RoundAt(d, d.exponent + decimals); }

// The digits at positions [from, from + count) counted from the first digit, zeros
// where the number has none.
QString DigitRange(const Decimal& d, int from, int count) {
    QString out;
    out.reserve(count > 0 ? count : 0);
    for (int i = from; i < from + count; ++i) out += QLatin1Char(d.At(i));
    return out;
}

QString IntegerDigits(const Decimal& d) { return d.exponent > 0 ? DigitRange(d, 0, d.exponent) : QString(); }

QString Grouped(const QString& digits, QChar separator) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += digits.at(i);
        const qsizetype left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += separator;
    }
    return out;
}

// The exponent's digits, at least minDigits of them, after "-" or, asked for, "+".
template <typename Sink>
void WriteExponent(Sink&& put, int exponent, bool plusSign, int minDigits) {
    if (exponent < 0) put(u'-');
    else if (plusSign) put(u'+');
    char buf[12];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::abs(exponent));
    for (int n = static_cast<int>(res.ptr - buf); n < minDigits; ++n) put(u'0');
    for (const char* p = buf; p < res.ptr; ++p) put(static_cast<char16_t>(*p));
}

QString ExponentText(int exponent, bool plusSign, int minDigits) {
    QString out;
    WriteExponent([&](char16_t c) { out += QChar(c); }, exponent, plusSign, minDigits);
    return out;
}

QString NonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// d rounded to its significant digits, as d.ddd "E" exponent.
QString Scientific(const Decimal& d, bool plusSign, int expDigits, int fixedDecimals, QChar point) {
    const int decimals = fixedDecimals >= 0 ? fixedDecimals : std::max(0, d.size - 1);
    QString out = d.IsZero() ? QStringLiteral("0") : DigitRange(d, 0, 1);
    if (decimals > 0) out += point + DigitRange(d, 1, decimals);
    return out + QLatin1Char('E') + ExponentText(d.IsZero() ? 0 : d.exponent - 1, plusSign, expDigits);
}

QString General(const Decimal& rounded, int precision, int expDigits, QChar point) {
    if (rounded.IsZero()) return QStringLiteral("0");
    const int e = rounded.exponent;
    if (e > precision || e < -4) return Scientific(rounded, false, expDigits, -1, point);
    QString out = e > 0 ? IntegerDigits(rounded) : QStringLiteral("0");
    const int decimals = rounded.size - e;
    if (decimals > 0) out += point + DigitRange(rounded, e, decimals);
    return out;
}

// ---- number masks ----------------------------------------------------------------

bool IsQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"'); }

// Index just past the quoted text that starts at i (an unclosed quote runs to the end).
qsizetype SkipQuoted(QStringView s, qsizetype i) {
    const qsizetype end = s.indexOf(s.at(i), i + 1);
    return end < 0 ? s.size() : end + 1;
}

bool IsExponentAt(QStringView s, qsizetype i) {
    return (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e')) && i + 1 < s.size() &&
           (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'));
}

struct MaskSection {
    QStringView text;
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int fracPlaceholders = 0;
    int minFracDigits = 0;
    bool thousands = false;
    bool scientific = false;
    int expDigits = 0;

    MaskSection() = default;
    explicit MaskSection(QStringView s) : text(s) {
        bool afterPoint = false;
        int firstIntZero = -1;
        for (qsizetype i = 0; i < s.size();) {
            const QChar c = s.at(i);
            if (IsQuote(c)) {
                i = SkipQuoted(s, i);
                continue;
            }
            if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                if (afterPoint) {
                    ++fracPlaceholders;
                    if (c == QLatin1Char('0')) minFracDigits = fracPlaceholders;
                } else {
                    if (c == QLatin1Char('0') && firstIntZero < 0) firstIntZero = intPlaceholders;
                    ++intPlaceholders;
                }
            } else if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                thousands = true;
            } else if (IsExponentAt(s, i)) {
                scientific = true;
                i += 2;
                while (i < s.size() && s.at(i) == QLatin1Char('0') && expDigits < 4) ++expDigits, ++i;
                break;
            }
            ++i;
        }
        minIntDigits = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
        if (scientific) thousands = false;
    }
};

// A format text split into its sections (positive;negative;zero) and parsed. The
// sections after the third are never used.
struct ParsedFormat {
    QString format;  // a copy of its own: the sections' views point into it
    MaskSection sections[3];
    int count = 0;   // sections present, at most 3
    bool IsEmpty(int k) const { return k >= count || sections[k].text.isEmpty(); }

    explicit ParsedFormat(const QString& source) : format(source.constData(), source.size()) {
        const QStringView f(format);
        qsizetype start = 0;
        auto add = [&](qsizetype end) {
            if (count < 3) sections[count] = MaskSection(f.mid(start, end - start));
            ++count;
        };
        for (qsizetype i = 0; i < f.size();) {
            if (IsQuote(f.at(i))) {
                i = SkipQuoted(f, i);
            } else if (f.at(i) == QLatin1Char(';')) {
                add(i);
                start = ++i;
            } else {
                ++i;
            }
        }
        add(f.size());
        count = std::min(count, 3);
    }
};

// The parsed forms of the last format texts used. A program uses few masks and uses
// them over and over (one or two per column of a print), so a handful is plenty.
const ParsedFormat& ParsedFormatFor(const QString& format) {
    constexpr size_t kSlots = 8;
    struct Cache {
        std::array<std::unique_ptr<ParsedFormat>, kSlots> entries;
        size_t next = 0;
    };
    thread_local Cache cache;
    for (const auto& slot : cache.entries)
        if (slot && slot->format == format) return *slot;
    auto& slot = cache.entries[cache.next];
    cache.next = (cache.next + 1) % kSlots;
    slot = std::make_unique<ParsedFormat>(format);
    return *slot;
}

// The digits a section shows for a value: integer digits, fraction digits and the
// exponent in scientific notation. Both digit runs are read from the rounded decimal:
// integer digit k is d.At(k + intOffset), fraction digit j is d.At(j + fracOffset).
struct MaskDigits {
    Decimal d;
    int intLength = 0;
    int intOffset = 0;
    int fracLength = 0;
    int fracOffset = 0;
    int exponent = 0;
    bool zero = true;
    char16_t Integer(int k) const { return static_cast<char16_t>(d.At(k + intOffset)); }
    char16_t Fraction(int j) const { return static_cast<char16_t>(d.At(j + fracOffset)); }
};

MaskDigits DigitsFor(const MaskSection& sec, double absValue) {
    MaskDigits m;
    m.d = ToDecimal(absValue);
    Decimal& d = m.d;
    m.fracLength = sec.fracPlaceholders;
    if (sec.scientific) {
        const int n = std::max(sec.intPlaceholders, 1);
        RoundAt(d, n + sec.fracPlaceholders);
        m.zero = d.IsZero();
        if (m.zero) {
            m.intLength = std::max(sec.minIntDigits, 1);
        } else {
            m.intLength = n;
            m.fracOffset = n;
            m.exponent = d.exponent - n;
        }
    } else {
        RoundDecimals(d, sec.fracPlaceholders);
        m.zero = d.IsZero();
        // The integer digits, with zeros in front up to the mask's minimum.
        const int integerDigits = std::max(d.exponent, 0);
        m.intLength = std::max(integerDigits, sec.minIntDigits);
        m.intOffset = integerDigits - m.intLength;
        m.fracOffset = d.exponent;
    }
    while (m.fracLength > sec.minFracDigits && m.Fraction(m.fracLength - 1) == u'0') --m.fracLength;
    return m;
}

// The text a mask section makes, built in one buffer.
QString RenderSection(const MaskSection& sec, const MaskDigits& m, bool minus, const TFormatSettings& fs) {
    QVarLengthArray<char16_t, 96> out;
    auto put = [&out](char16_t c) { out.append(c); };
    if (minus) put(u'-');
    const int L = m.intLength;
    const int N = sec.intPlaceholders;
    const char16_t thousandSeparator = fs.ThousandSeparator.unicode();
    // Integer digit k, followed by a thousands separator where one belongs.
    auto emitInt = [&](int k) {
        put(m.Integer(k));
        const int left = L - 1 - k;
        if (sec.thousands && left > 0 && left % 3 == 0) put(thousandSeparator);
    };
    auto emitLeading = [&](int count) {
        for (int k = 0; k < count; ++k) emitInt(k);
    };
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false, exponentDone = false;
    const QStringView s = sec.text;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (IsQuote(c)) {
            const qsizetype next = SkipQuoted(s, i);
            const bool closed = next <= s.size() && next - 1 > i && s.at(next - 1) == c;
            const QStringView quoted = s.mid(i + 1, next - i - 1 - (closed ? 1 : 0));
            out.append(reinterpret_cast<const char16_t*>(quoted.utf16()), quoted.size());
            i = next;
            continue;
        }
        if (exponentDone) {
            put(c.unicode());
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!afterPoint) {
                // The first placeholder also takes the digits that have no placeholder.
                if (intSeen == 0 && L > N) emitLeading(L - N);
                const int pos = N - 1 - intSeen;
                if (pos < L) emitInt(L - 1 - pos);
                ++intSeen;
            } else {
                if (fracSeen < m.fracLength) put(m.Fraction(fracSeen));
                ++fracSeen;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint) {
                afterPoint = true;
                if (N == 0) emitLeading(L);
                if (m.fracLength > 0) put(fs.DecimalSeparator.unicode());
            }
        } else if (c == QLatin1Char(',')) {
            // Asks for thousands separators wherever it stands.
        } else if (sec.scientific && IsExponentAt(s, i)) {
            if (!afterPoint && N == 0) emitLeading(L);
            put(c.unicode());
            WriteExponent(put, m.exponent, s.at(i + 1) == QLatin1Char('+'), sec.expDigits);
            i += 2;
            for (int zeros = 0; i < s.size() && s.at(i) == QLatin1Char('0') && zeros < 4; ++zeros) ++i;
            exponentDone = true;
            continue;
        } else {
            put(c.unicode());
        }
        ++i;
    }
    if (out.isEmpty()) return QString();
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}

} // namespace

// ---- reading ---------------------------------------------------------------------

bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& settings) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    const QString body = s.mid(b, e - b);
    const QString upper = body.toUpper();
    if (upper == QLatin1String("NAN")) { value = std::nan(""); return true; }
    if (upper == QLatin1String("INF") || upper == QLatin1String("+INF")) { value = HUGE_VAL; return true; }
    if (upper == QLatin1String("-INF")) { value = -HUGE_VAL; return true; }

    std::string plain;  // the number in C notation for from_chars
    qsizetype i = 0;
    const qsizetype n = body.size();
    if (i < n && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-'))) {
        if (body.at(i) == QLatin1Char('-')) plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    auto digits = [&](int& count) {
        while (i < n && body.at(i) >= QLatin1Char('0') && body.at(i) <= QLatin1Char('9')) {
            plain += static_cast<char>(body.at(i++).unicode());
            ++count;
        }
    };
    digits(mantissaDigits);
    if (i < n && body.at(i) == settings.DecimalSeparator) {
        plain += '.';
        ++i;
        digits(mantissaDigits);
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (body.at(i) == QLatin1Char('e') || body.at(i) == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < n && (body.at(i) == QLatin1Char('+') || body.at(i) == QLatin1Char('-')))
            plain += static_cast<char>(body.at(i++).unicode());
        int expDigits = 0;
        digits(expDigits);
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    double v = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString& s, double& value) { return TryStrToFloat(s, value, FormatSettings()); }

double StrToFloat(const QString& s, const TFormatSettings& settings) {
    double v = 0;
    if (!TryStrToFloat(s, v, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

double StrToFloat(const QString& s) { return StrToFloat(s, FormatSettings()); }

double StrToFloatDef(const QString& s, double defaultValue, const TFormatSettings& settings) {
    double v = 0;
    return TryStrToFloat(s, v, settings) ? v : defaultValue;
}

double StrToFloatDef(const QString& s, double defaultValue) { return StrToFloatDef(s, defaultValue, FormatSettings()); }

// ---- writing ---------------------------------------------------------------------

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFinite(value);
    precision = std::clamp(precision, 1, kMaxPrecision);
    Decimal d = ToDecimal(std::fabs(value));
    RoundAt(d, precision);
    QString text;
    switch (format) {
    case TFloatFormat::ffGeneral:
        text = General(d, precision, std::clamp(digits, 0, 4), fs.DecimalSeparator);
        break;
    case TFloatFormat::ffExponent:
        text = Scientific(d, true, std::clamp(digits, 0, 4), precision - 1, fs.DecimalSeparator);
        break;
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber: {
        if (d.exponent > precision) {
            text = General(d, precision, 0, fs.DecimalSeparator);
            break;
        }
        const int decimals = std::clamp(digits, 0, 18);
        RoundDecimals(d, decimals);
        QString integer = IntegerDigits(d);
        if (integer.isEmpty()) integer = QStringLiteral("0");
        text = format == TFloatFormat::ffNumber ? Grouped(integer, fs.ThousandSeparator) : integer;
        if (decimals > 0) text += fs.DecimalSeparator + DigitRange(d, d.exponent, decimals);
        break;
    }
    }
    return value < 0 && !d.IsZero() ? QLatin1Char('-') + text : text;
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings& settings) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, kMaxPrecision, 0, settings);
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

QString FormatFloat(const QString& format, double value, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFinite(value);
    const ParsedFormat& parsed = ParsedFormatFor(format);
    if (parsed.IsEmpty(0)) return FloatToStr(value, fs);
    const double absValue = std::fabs(value);
    const MaskSection& positive = parsed.sections[0];
    const MaskDigits digits = DigitsFor(positive, absValue);
    if (digits.zero && !parsed.IsEmpty(2)) {
        const MaskSection& zero = parsed.sections[2];
        return RenderSection(zero, DigitsFor(zero, 0), false, fs);
    }
    if (value < 0 && !digits.zero && !parsed.IsEmpty(1)) {
        const MaskSection& negative = parsed.sections[1];
        return RenderSection(negative, DigitsFor(negative, absValue), false, fs);
    }
    return RenderSection(positive, digits, value < 0 && !digits.zero, fs);
}

QString FormatFloat(const QString& format, double value) { return FormatFloat(format, value, FormatSettings()); }

} // namespace korvo
