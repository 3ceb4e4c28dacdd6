// The shared routines: field formatting, check digits, due-date factor, masks.
#include "BoletoTeste.h"

#include "boleto/CobrancaRotinas.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace korvo;
using namespace Qt::StringLiterals;
using boletoteste::Data;

namespace {

struct CasoCampo {
    QString texto;
    int tamanho;
    bool esquerda;
    QChar preenchimento;
    QString esperado;
};

TEST(FormatarCampo, CasesFoldsFillsAndCuts) {
    const CasoCampo casos[] = {
        {u"1"_s, 3, false, u'0', u"001"_s},
        {u"0237"_s, 3, false, u'0', u"237"_s},                 // cut to the last three
        {u"12345"_s, 3, true, u'0', u"123"_s},                 // left-aligned keeps the first three
        {u"ação"_s, 6, true, u' ', u"ACAO  "_s},
        {u"abc"_s, 5, false, u'#', u"  ABC"_s},                // a mark as fill becomes a blank
        {u"1"_s, 3, false, u'x', u"XX1"_s},                    // a letter fill is upper-cased
        {u"  x  "_s, 3, true, u'0', u"X00"_s},                 // trimmed before the fill
        {u"ab\r\n"_s, 4, true, u' ', u"AB  "_s},               // control characters trimmed at the ends
        {u"a\tb"_s, 3, true, u' ', u"A B"_s},                  // ... and blanked inside
        {u"\u00A0a"_s, 2, true, u' ', u" A"_s},                // a no-break space is not trimmed but blanked
        {u"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ"_s, 24, true, u' ', u"AAAAACEEEEIIIINOOOOOUUUU"_s},
        {u"àáâãäçèéêëìíîïñòóôõöùúûü"_s, 24, true, u' ', u"AAAAACEEEEIIIINOOOOOUUUU"_s},
        {u"ÅÆÐØÝÞßÿµ×÷?"_s, 12, true, u'0', u"            "_s}, // not folded: blanks
        {u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"_s, 31, true, u' ', u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"_s},
        {u"😀"_s, 3, false, u'0', u"0  "_s},                  // two UTF-16 units, two blanks
        {u"123"_s, 0, false, u'0', QString()},
        {QString(), 4, false, u'0', u"0000"_s},
    };
    for (const CasoCampo& c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.preenchimento), c.esperado) << c.texto.toStdString();
}

TEST(FormatarCampo, DoesNotDependOnTheLocale) {
    // The Turkish locale upper-cases "i" to a dotted capital; the field keeps ASCII.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    EXPECT_EQ(FormatarCampo(u"itaú"_s, 4, true, u' '), u"ITAU"_s);
    QLocale::setDefault(QLocale::c());
}

TEST(Modulo, Modulo10AtItsRemainders) {
    EXPECT_EQ(Modulo10(u"001905009"_s), u"5"_s);
    EXPECT_EQ(Modulo10(u"19"_s), u"0"_s); // 9*2 = 18 counts 9, plus 1: a multiple of 10
    EXPECT_EQ(Modulo10(u"18"_s), u"2"_s); // 16 counts 7, plus 1 = 8
    EXPECT_EQ(Modulo10(QString()), u"0"_s);
}

TEST(Modulo, Modulo11AtItsRemainders) {
    struct Caso { QString digitos; int base; QString digito, resto; } casos[] = {
        {u"237"_s, 9, u"2"_s, u"9"_s},     // 7*2 + 3*3 + 2*4 = 31
        {u"0"_s, 9, u"0"_s, u"0"_s},       // remainder 0
        {u"6"_s, 9, u"0"_s, u"1"_s},       // remainder 1
        {u"5"_s, 9, u"1"_s, u"10"_s},      // remainder 10
        {u"11111111"_s, 9, u"0"_s, u"0"_s},   // weights 2..9: 44
        {u"11111111"_s, 7, u"1"_s, u"10"_s},  // weights 2..7, 2, 3: 32
        {u"1111111111"_s, 10, u"0"_s, u"1"_s},  // weights 2..10, 2: 56
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Modulo11(c.digitos, c.base, false), c.digito) << c.digitos.toStdString() << " base " << c.base;
        EXPECT_EQ(Modulo11(c.digitos, c.base, true), c.resto) << c.digitos.toStdString() << " base " << c.base;
    }
}

TEST(Modulo, Modulo11SafraAtItsRemainders) {
    EXPECT_EQ(Modulo11Safra(u"0"_s, 9, false), u"1"_s);  // remainder 0 gives 1 (Modulo11: 0)
    EXPECT_EQ(Modulo11Safra(u"6"_s, 9, false), u"0"_s);  // remainder 1
    EXPECT_EQ(Modulo11Safra(u"5"_s, 9, false), u"1"_s);  // remainder 10
    EXPECT_EQ(Modulo11Safra(u"237"_s, 9, false), u"2"_s);
    EXPECT_EQ(Modulo11Safra(u"5"_s, 9, true), u"10"_s);
}

TEST(Modulo, Modulo10RuralWeightsFromTheLeft) {
    EXPECT_EQ(Modulo10Rural(u"1"_s), u"0"_s);    // the first weight is 0
    EXPECT_EQ(Modulo10Rural(u"01"_s), u"1"_s);
    EXPECT_EQ(Modulo10Rural(u"0011"_s), u"6"_s); // 9 + 7
    EXPECT_EQ(Modulo10Rural(u"111111111111111111111"_s), u"0"_s);
    EXPECT_THROW(Modulo10Rural(u"1111111111111111111111"_s), Exception); // 22 digits
}

TEST(Modulo, AsbaceDigitsAndTheirLoop) {
    // First digit 5, second over k + 5 has remainder 0.
    EXPECT_EQ(CalcularDigitosASBACE(u"00000000000000000000005"_s), u"90"_s);
    // The first digit 6 gives remainder 1 and moves on to 7.
    EXPECT_EQ(CalcularDigitosASBACE(u"00000000000000000000016"_s), u"78"_s);
    // A first digit of 9 that moves on becomes 0.
    EXPECT_EQ(CalcularDigitosASBACE(u"00000265"_s), u"06"_s);
}

TEST(Modulo, NonDigitRaisesTheConversionError) {
    try {
        Modulo11(u"12A4"_s, 9, false);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'A' is not a valid integer value"_s);
    }
    EXPECT_THROW(Modulo10(u"1 2"_s), EConvertError);
    EXPECT_THROW(CalcularDigitosASBACE(u"-1"_s), EConvertError);
    EXPECT_THROW(Modulo11Safra(u"\u0663"_s, 9, false), EConvertError); // a digit, but not an ASCII one
}

// The rules written out plainly, digit by digit from the right.
int RestoModulo11Simples(const QString& d, int base) {
    const int ultimo = base < 2 ? 2 : base;
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        soma += (d[i].unicode() - u'0') * peso;
        peso = peso == ultimo ? 2 : peso + 1;
    }
    return soma % 11;
}
int DigitoModulo10Simples(const QString& d) {
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        const int p = (d[i].unicode() - u'0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

TEST(Modulo, EveryLengthAndBaseFollowsTheRule) {
    // Lengths around every block of eight and past 64, with digits from a fixed sequence.
    unsigned semente = 12345;
    for (int n = 0; n <= 80; ++n) {
        QString d;
        for (int i = 0; i < n; ++i) {
            semente = semente * 1103515245u + 12345u;
            d.append(QChar(u'0' + (semente >> 16) % 10));
        }
        const std::string nome = d.toStdString();
        EXPECT_EQ(DigitoModulo10(d), DigitoModulo10Simples(d)) << nome;
        for (int base : {1, 2, 7, 9, 10, 16, 17})
            EXPECT_EQ(RestoModulo11(d, base), RestoModulo11Simples(d, base)) << nome << " base " << base;
    }
}

TEST(Modulo, NonDigitAnywhereIsNamedFromTheRight) {
    // Characters just outside the digits, a wide one and a non-ASCII digit, alone and
    // with another one to their left, at every position of texts of 1 to 70 digits.
    for (char16_t ruim : {u'/', u':', u'A', u'\uFF10', u'\u0663'}) {
        for (int n : {1, 7, 8, 9, 16, 43, 64, 65, 70}) {
            for (int p = 0; p < n; ++p) {
                QString d(n, u'7');
                d[p] = QChar(ruim);
                if (p > 0) d[p - 1] = u'X';
                const QString esperado = QStringLiteral("'%1' is not a valid integer value").arg(QChar(ruim));
                for (auto calculo : {+[](const QString& x) { DigitoModulo10(x); },
                                     +[](const QString& x) { RestoModulo11(x, 9); },
                                     +[](const QString& x) { RestoModulo11(x, 7); }}) {
                    try {
                        calculo(d);
                        ADD_FAILURE() << "no error, length " << n << " position " << p;
                    } catch (const EConvertError& e) {
                        EXPECT_EQ(e.Message(), esperado) << "length " << n << " position " << p;
                    }
                }
            }
        }
    }
}

TEST(FatorVencimento, RestartsAfter9999) {
    struct Caso { TDateTime data; QString fator; } casos[] = {
        {Data(1997, 10, 7), u"0"_s},
        {Data(2000, 7, 2), u"999"_s},
        {Data(2000, 7, 3), u"1000"_s},
        {Data(2012, 6, 30), u"5380"_s},
        {Data(2025, 2, 21), u"9999"_s},
        {Data(2025, 2, 21) + 0.75, u"9999"_s}, // the time of day does not count
        {Data(2025, 2, 22), u"1000"_s},
        {Data(2025, 2, 23), u"1001"_s},
        {Data(2025, 2, 22) + 8999, u"9999"_s},
        {Data(2025, 2, 22) + 9000, u"1000"_s},
        {0, u"0"_s}, // no due date
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FatorVencimento(c.data), c.fator) << QDateFromDateTime(c.data).toString().toStdString();
    EXPECT_THROW(FatorVencimento(Data(1997, 10, 6)), Exception);
}

TEST(Textos, RemoverZerosEsquerda) {
    EXPECT_EQ(RemoverZerosEsquerda(u"000123"_s), u"123"_s);
    EXPECT_EQ(RemoverZerosEsquerda(u"0000"_s), QString());
    EXPECT_EQ(RemoverZerosEsquerda(u"00-12"_s), u"-12"_s);
    EXPECT_EQ(RemoverZerosEsquerda(u"0A01"_s), u"1"_s);
    EXPECT_EQ(RemoverZerosEsquerda(u"ABC"_s), QString());
}

TEST(Textos, FormatarMascara) {
    struct Caso { QString mascara, valor, esperado; } casos[] = {
        {u"!00\\.000\\.000\\/0000\\-00;0; "_s, u"12345678000195"_s, u"12.345.678/0001-95"_s},
        {u"!000\\.000\\.000\\-00;0; "_s, u"12345678901"_s, u"123.456.789-01"_s},
        {u"00000-000;0; "_s, u"01310100"_s, u"01310-100"_s},
        {u"00000-000;0; "_s, u"0131"_s, u"0131 -   "_s},                    // blanks after a short value
        {u"!000\\.000\\.000\\-00;0; "_s, u"123"_s, u"   .   .  1-23"_s},     // blanks in front with "!"
        {u"!##\\.###\\.###\\/####\\-##;0; "_s, u"12345678000195"_s, u"12.345.678/0001-95"_s},
        {u"!###\\.###\\.###\\.###\\-##;0; "_s, u"12345678901"_s, u"   .123.456.789-01"_s},
        {u"#####\\-##;0; "_s, u"0131010"_s, u"01310-10"_s},
        {u"00000-000"_s, u"01310-100"_s, u"01310-100"_s},                    // literals already in the value
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarMascara(c.mascara, c.valor), c.esperado) << c.mascara.toStdString();
}

TEST(CurrencyTest, ExactArithmeticAndCents) {
    EXPECT_EQ(Currency::Parse(u"1500.00"_s).Units(), 15000000);
    EXPECT_EQ(Currency::Parse(u"-0,1234"_s).Units(), -1234);
    EXPECT_EQ(Currency::Parse(u"0000000000000000001"_s), Currency(1));
    EXPECT_THROW(Currency::Parse(u"1.23456"_s), Exception);
    EXPECT_THROW(Currency::Parse(u"1e3"_s), Exception);
    EXPECT_THROW(Currency::Parse(u"100000000000000"_s), Exception);
    EXPECT_EQ((Currency::Parse(u"0.1"_s) + Currency::Parse(u"0.2"_s)), Currency::Parse(u"0.3"_s));
    EXPECT_EQ(Currency::Parse(u"0.005"_s).RoundedCents(), 1);
    EXPECT_EQ(Currency::Parse(u"0.0049"_s).RoundedCents(), 0);
    EXPECT_EQ(Currency::Parse(u"-0.005"_s).RoundedCents(), -1);
    EXPECT_EQ(Currency::FromDouble(0.1 + 0.2), Currency::Parse(u"0.3"_s));
    EXPECT_EQ(Currency::Parse(u"-1234.5"_s).ToString(), u"-1234.5000"_s);
}

} // namespace
