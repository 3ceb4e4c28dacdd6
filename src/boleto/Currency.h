#pragma once
// Exact money: a fixed-point decimal with four decimal places, held as a 64-bit
// integer scaled by 10000. Amounts of slips are never kept in a double.

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace korvo {

class Currency {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Currency() = default;
    // Whole units (reais).
    constexpr Currency(int reais) : m_unidades(std::int64_t(reais) * Escala) {}

    // From the raw value in ten-thousandths.
    static constexpr Currency FromUnits(std::int64_t unidades) {
        Currency c;
        c.m_unidades = unidades;
        return c;
    }
    static constexpr Currency FromCents(std::int64_t centavos) { return FromUnits(centavos * 100); }
    // A value read as floating point (from a database column, say), rounded to the
    // nearest ten-thousandth, halves away from zero. Raises when it does not fit.
    static Currency FromDouble(double valor);
    // A decimal text with "." or "," as the decimal separator and at most four
    // decimals ("1500", "1500.00", "-0,1234"). Raises on anything else.
    static Currency Parse(QStringView texto);

    constexpr std::int64_t Units() const { return m_unidades; }
    // The value in whole cents, a fraction of a cent rounded half away from zero.
    constexpr std::int64_t RoundedCents() const {
        const std::int64_t q = m_unidades / 100;
        const std::int64_t r = m_unidades % 100;
        if (r >= 50) return q + 1;
        if (r <= -50) return q - 1;
        return q;
    }
    double ToDouble() const { return double(m_unidades) / double(Escala); }
    // "1500.0000": sign, whole part and the four decimals, "." as separator.
    QString ToString() const;

    constexpr bool IsZero() const { return m_unidades == 0; }

    constexpr Currency operator-() const { return FromUnits(-m_unidades); }
    friend constexpr Currency operator+(Currency a, Currency b) { return FromUnits(a.m_unidades + b.m_unidades); }
    friend constexpr Currency operator-(Currency a, Currency b) { return FromUnits(a.m_unidades - b.m_unidades); }
    Currency& operator+=(Currency b) { m_unidades += b.m_unidades; return *this; }
    Currency& operator-=(Currency b) { m_unidades -= b.m_unidades; return *this; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t m_unidades = 0;
};

// The amount in whole cents with two decimals and groups of thousands (the mask
// "#,##0.00"), a fraction of a cent rounded half away from zero:
// FormatarMoeda(1234567.891, '.', ',') gives "1.234.567,89".
QString FormatarMoeda(Currency valor, QChar milhar, QChar decimal);

} // namespace korvo
