// Floating-point text: reading with the settings' decimal separator, FloatToStrF and
// the number masks of FormatFloat. All of them work on the decimal digits of a value
// (15 significant digits, what a double carries) and round those half away from zero,
// so that 2.675 prints as 2,68 and 0.125 as 0,13.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace korvo {

namespace {

constexpr int kMaxPrecision = 15;

// 0.digits x 10^exponent; digits has no leading or trailing zeros; none is zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

Decimal ToDecimal(double absValue) {
    Decimal d;
    if (absValue == 0 || !std::isfinite(absValue)) return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, kMaxPrecision - 1);
    const std::string text(buf, res.ptr);  // "d.ddddddddddddddde+XX"
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundAt(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d = Decimal();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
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
    for (int i = from; i < from + count; ++i)
        out += i >= 0 && i < static_cast<int>(d.digits.size()) ? QLatin1Char(d.digits[static_cast<size_t>(i)]) : QLatin1Char('0');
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

QString ExponentText(int exponent, bool plusSign, int minDigits) {
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < minDigits) digits = QString(minDigits - digits.size(), QLatin1Char('0')) + digits;
    if (exponent < 0) return QLatin1Char('-') + digits;
    return plusSign ? QLatin1Char('+') + digits : digits;
}

QString NonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// d rounded to its significant digits, as d.ddd "E" exponent.
QString Scientific(const Decimal& d, bool plusSign, int expDigits, int fixedDecimals, QChar point) {
    const int decimals = fixedDecimals >= 0 ? fixedDecimals : std::max(0, static_cast<int>(d.digits.size()) - 1);
    QString out = d.IsZero() ? QStringLiteral("0") : DigitRange(d, 0, 1);
    if (decimals > 0) out += point + DigitRange(d, 1, decimals);
    return out + QLatin1Char('E') + ExponentText(d.IsZero() ? 0 : d.exponent - 1, plusSign, expDigits);
}

QString General(const Decimal& rounded, int precision, int expDigits, QChar point) {
    if (rounded.IsZero()) return QStringLiteral("0");
    const int e = rounded.exponent;
    if (e > precision || e < -4) return Scientific(rounded, false, expDigits, -1, point);
    QString out = e > 0 ? IntegerDigits(rounded) : QStringLiteral("0");
    const int decimals = static_cast<int>(rounded.digits.size()) - e;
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

std::vector<QStringView> SplitSections(QStringView format) {
    std::vector<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size();) {
        if (IsQuote(format.at(i))) {
            i = SkipQuoted(format, i);
        } else if (format.at(i) == QLatin1Char(';')) {
            sections.push_back(format.mid(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    sections.push_back(format.mid(start));
    return sections;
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

// The digits a section shows for a value: integer digits, fraction digits and the
// exponent in scientific notation.
struct MaskDigits {
    QString integer;
    QString fraction;
    int exponent = 0;
    bool zero = true;
};

MaskDigits DigitsFor(const MaskSection& sec, double absValue) {
    MaskDigits m;
    Decimal d = ToDecimal(absValue);
    if (sec.scientific) {
        const int n = std::max(sec.intPlaceholders, 1);
        RoundAt(d, n + sec.fracPlaceholders);
        m.zero = d.IsZero();
        if (m.zero) {
            m.integer = QString(std::max(sec.minIntDigits, 1), QLatin1Char('0'));
            m.fraction = QString(sec.fracPlaceholders, QLatin1Char('0'));
        } else {
            m.integer = DigitRange(d, 0, n);
            m.fraction = DigitRange(d, n, sec.fracPlaceholders);
            m.exponent = d.exponent - n;
        }
    } else {
        RoundDecimals(d, sec.fracPlaceholders);
        m.zero = d.IsZero();
        m.integer = IntegerDigits(d);
        m.fraction = DigitRange(d, d.exponent, sec.fracPlaceholders);
        if (m.integer.size() < sec.minIntDigits)
            m.integer = QString(sec.minIntDigits - m.integer.size(), QLatin1Char('0')) + m.integer;
    }
    while (m.fraction.size() > sec.minFracDigits && m.fraction.endsWith(QLatin1Char('0'))) m.fraction.chop(1);
    return m;
}

QString RenderSection(const MaskSection& sec, const MaskDigits& m, bool minus, const TFormatSettings& fs) {
    QString out;
    if (minus) out += QLatin1Char('-');
    const QString& I = m.integer;
    const int L = static_cast<int>(I.size());
    const int N = sec.intPlaceholders;
    // Integer digit k, followed by a thousands separator where one belongs.
    auto emitInt = [&](int k) {
        out += I.at(k);
        const int left = L - 1 - k;
        if (sec.thousands && left > 0 && left % 3 == 0) out += fs.ThousandSeparator;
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
            out += s.mid(i + 1, next - i - 1 - (closed ? 1 : 0));
            i = next;
            continue;
        }
        if (exponentDone) {
            out += c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!afterPoint) {
                // The first placeholder also takes the digits that have no placeholder.
                if (intSeen == 0 && L > N) emitLeading(L - N);
                const int pos = N - 1 - intSeen;
                if (pos < L) emitInt(L - 1 - pos);
                ++intSeen;
            } else {
                if (fracSeen < m.fraction.size()) out += m.fraction.at(fracSeen);
                ++fracSeen;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint) {
                afterPoint = true;
                if (N == 0) emitLeading(L);
                if (!m.fraction.isEmpty()) out += fs.DecimalSeparator;
            }
        } else if (c == QLatin1Char(',')) {
            // Asks for thousands separators wherever it stands.
        } else if (sec.scientific && IsExponentAt(s, i)) {
            if (!afterPoint && N == 0) emitLeading(L);
            out += c;
            out += ExponentText(m.exponent, s.at(i + 1) == QLatin1Char('+'), sec.expDigits);
            i += 2;
            for (int zeros = 0; i < s.size() && s.at(i) == QLatin1Char('0') && zeros < 4; ++zeros) ++i;
            exponentDone = true;
            continue;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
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
    const std::vector<QStringView> sections = SplitSections(format);
    if (sections[0].isEmpty()) return FloatToStr(value, fs);
    const double absValue = std::fabs(value);
    const MaskSection positive(sections[0]);
    const MaskDigits digits = DigitsFor(positive, absValue);
    if (digits.zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        const MaskSection zero(sections[2]);
        return RenderSection(zero, DigitsFor(zero, 0), false, fs);
    }
    if (value < 0 && !digits.zero && sections.size() >= 2 && !sections[1].isEmpty()) {
        const MaskSection negative(sections[1]);
        return RenderSection(negative, DigitsFor(negative, absValue), false, fs);
    }
    return RenderSection(positive, digits, value < 0 && !digits.zero, fs);
}

QString FormatFloat(const QString& format, double value) { return FormatFloat(format, value, FormatSettings()); }

} // namespace korvo
