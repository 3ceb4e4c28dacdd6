/*
 * Converts money between text, floating point and a signed 64-bit count of units, Escala of them
 * to one whole. Both ways in end in FromUnits and throw instead of clamping or dropping decimals
 * the text spells out. ToString writes the four stored decimals with a point, while FormatarMoeda
 * works from cents and takes its separators from the caller.
 */
#include "boleto/Currency.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace korvo {

namespace {

[[noreturn]] void ValorInvalido(QStringView texto) {
    throw Exception(QStringLiteral("'%1' não é um valor monetário válido").arg(texto));
}

} // namespace

Currency Currency::FromDouble(double valor) {
    const double escalado = std::round(valor * double(Escala)); // halves away from zero
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(escalado) || escalado >= 9223372036854775808.0 || escalado < -9223372036854775808.0)
        throw Exception(QStringLiteral("O valor %1 não cabe em um valor monetário").arg(valor));
    // The range test has to come first, since casting a double outside the 64-bit range is
    // undefined behaviour.
    return FromUnits(static_cast<std::int64_t>(escalado));
}

Currency Currency::Parse(QStringView texto) {
    const QStringView t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    // Fourteen significant whole digits always fit beside the four decimals.
    std::int64_t inteiro = 0;
    int digitosInteiros = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++digitosInteiros) {
        // Tested before the digit is added, so a 15th significant digit throws; leading zeros pass
        // freely.
        if (inteiro >= 10000000000000) ValorInvalido(texto);
        inteiro = inteiro * 10 + (t[i].unicode() - u'0');
    }
    std::int64_t fracao = 0;
    int decimais = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++decimais) {
            // A fifth decimal throws even when it is zero.
            if (decimais == 4) ValorInvalido(texto);
            fracao = fracao * 10 + (t[i].unicode() - u'0');
        }
    }
    // Leftover characters throw, so "1.234,56" fails at its comma; "5," and ",5" pass, a lone sign
    // or separator does not.
    if (i != t.size() || digitosInteiros + decimais == 0) ValorInvalido(texto);
    // Scales to four decimals: "2,5" has fracao 5, which becomes 5000.
    for (int d = decimais; d < 4; ++d) fracao *= 10;
    const std::int64_t unidades = inteiro * Escala + fracao;
    return FromUnits(negativo ? -unidades : unidades);
}

QString Currency::ToString() const {
    const bool negativo = m_unidades < 0;
    // Work on the magnitude as unsigned so that the smallest value has one too.
    const std::uint64_t magnitude = negativo ? 0 - static_cast<std::uint64_t>(m_unidades)
                                             : static_cast<std::uint64_t>(m_unidades);
    QString s = QString::number(magnitude / Escala);
    s += u'.';
    s += QStringLiteral("%1").arg(magnitude % Escala, 4, 10, QLatin1Char('0'));
    if (negativo) s.prepend(u'-');
    return s;
}

QString FormatarMoeda(Currency valor, QChar milhar, QChar decimal) {
    const std::int64_t centavos = valor.RoundedCents();
    const std::uint64_t m = centavos < 0 ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
    QString inteiro = QString::number(m / 100);
    // Goes from right to left so that insertions don't shift positions still to come: 1234567 is
    // split at 4, then at 1.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, milhar);
    QString s = centavos < 0 ? QStringLiteral("-") : QString();
    s += inteiro;
    s += decimal;
    s += QStringLiteral("%1").arg(m % 100, 2, 10, QLatin1Char('0'));
    return s;
}

} // namespace korvo
