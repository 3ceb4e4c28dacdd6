#include "boleto/CobrancaRotinas.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvo {

namespace {

// Upper-casing and folding of one UTF-16 unit below 256; a blank for anything the
// field formatter does not keep.
constexpr std::array<char16_t, 256> CriarTabelaCampo() {
    std::array<char16_t, 256> tabela{};
    constexpr char16_t marcas[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (int c = 0; c < 256; ++c) {
        int u = c;
        if (u >= 'a' && u <= 'z') u -= 32;
        else if (u >= 224 && u <= 254 && u != 247) u -= 32; // Latin-1 small letters
        char16_t saida = u' ';
        if (u == ' ' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')) saida = char16_t(u);
        else if (u < 128) {
            for (char16_t m : marcas)
                if (m != 0 && m == u) saida = char16_t(u);
        } else if (u >= 192 && u <= 196) saida = u'A';
        else if (u == 199) saida = u'C';
        else if (u >= 200 && u <= 203) saida = u'E';
        else if (u >= 204 && u <= 207) saida = u'I';
        else if (u == 209) saida = u'N';
        else if (u >= 210 && u <= 214) saida = u'O';
        else if (u >= 217 && u <= 220) saida = u'U';
        tabela[c] = saida;
    }
    return tabela;
}

constexpr std::array<char16_t, 256> TabelaCampo = CriarTabelaCampo();

inline char16_t CaractereCampo(QChar c) {
    const char16_t u = c.unicode();
    return u < 256 ? TabelaCampo[u] : u' ';
}

inline bool EhAsciiLetraOuDigito(char16_t u) {
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// The weights of the check-digit routines for texts of up to 64 digits, laid out to be
// read forward: the digit at index j of a text of n digits has the weight at
// [64 - n + j], that is the weight of its position counted from the right.
constexpr qsizetype MaximoPesos = 64;
using TPesos = std::array<std::int16_t, MaximoPesos>;

// Modulo 11: 2 to `ultimo` from the right, over and over.
constexpr TPesos CriarPesosModulo11(int ultimo) {
    TPesos p{};
    for (int k = 0; k < MaximoPesos; ++k) p[k] = std::int16_t(2 + (MaximoPesos - 1 - k) % (ultimo - 1));
    return p;
}

// The last weights the table holds: 2 to 16.
constexpr int MaiorBaseTabela = 16;
constexpr std::array<TPesos, MaiorBaseTabela - 1> CriarTabelaPesosModulo11() {
    std::array<TPesos, MaiorBaseTabela - 1> t{};
    for (int ultimo = 2; ultimo <= MaiorBaseTabela; ++ultimo) t[ultimo - 2] = CriarPesosModulo11(ultimo);
    return t;
}
constexpr auto PesosModulo11 = CriarTabelaPesosModulo11();

// Modulo 10: 2, 1, 2, 1 ... from the right.
constexpr TPesos CriarPesosModulo10() {
    TPesos p{};
    for (int k = 0; k < MaximoPesos; ++k) p[k] = std::int16_t((MaximoPesos - 1 - k) % 2 == 0 ? 2 : 1);
    return p;
}
constexpr TPesos PesosModulo10 = CriarPesosModulo10();

// The sum of each digit times its weight (w[j] for d[j]; n <= 64) into `soma`, and,
// with `SomarAlgarismos`, a product above 9 counted as its digit sum (product - 9, as
// the products are at most 18). False when a character is not an ASCII digit, and the
// sum means nothing then.
template <bool SomarAlgarismos>
bool SomaPonderada(const char16_t* d, qsizetype n, const std::int16_t* w, unsigned& soma) {
#if defined(__SSE2__)
    if (n >= 8) {
        // Eight digits at a time; the last eight end at the text's end, their lanes
        // that the blocks before them counted already masked out.
        const __m128i zero = _mm_set1_epi16(u'0');
        const __m128i nove = _mm_set1_epi16(9);
        __m128i acumulado = _mm_setzero_si128();
        __m128i fora = _mm_setzero_si128();
        auto bloco = [&](qsizetype j, __m128i mascara) {
            const __m128i v = _mm_and_si128(
                _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + j)), zero), mascara);
            // Zero in every lane whose value is 0 to 9 (as an unsigned number).
            fora = _mm_or_si128(fora, _mm_subs_epu16(v, nove));
            const __m128i pesos = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + j));
            if constexpr (SomarAlgarismos) {
                __m128i produto = _mm_mullo_epi16(v, pesos);
                produto = _mm_sub_epi16(produto, _mm_and_si128(_mm_cmpgt_epi16(produto, nove), nove));
                acumulado = _mm_add_epi32(acumulado, _mm_madd_epi16(produto, _mm_set1_epi16(1)));
            } else {
                acumulado = _mm_add_epi32(acumulado, _mm_madd_epi16(v, pesos));
            }
        };
        const __m128i todas = _mm_set1_epi16(-1);
        qsizetype j = 0;
        for (; j + 8 <= n; j += 8) bloco(j, todas);
        if (j < n) {
            // Lanes from 8 - (n - j) on are new.
            static constexpr std::int16_t mascaras[16] = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};
            bloco(n - 8, _mm_loadu_si128(reinterpret_cast<const __m128i*>(mascaras + (n - j))));
        }
        acumulado = _mm_add_epi32(acumulado, _mm_shuffle_epi32(acumulado, 0x4E));
        acumulado = _mm_add_epi32(acumulado, _mm_shuffle_epi32(acumulado, 0xB1));
        soma = unsigned(_mm_cvtsi128_si32(acumulado));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    soma = 0;
    bool valido = true;
    for (qsizetype j = 0; j < n; ++j) {
        const unsigned v = unsigned(d[j]) - u'0';
        valido &= v <= 9;
        unsigned produto = v * unsigned(w[j]);
        if (SomarAlgarismos && produto > 9) produto -= 9;
        soma += produto;
    }
    return valido;
}

// The platform's integer conversion error for a character that is not a digit.
[[noreturn]] void ErroInteiro(QStringView texto) {
    const QString t = texto.toString();
    StrToInt(t); // raises for anything but a digit
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
}

} // namespace

namespace {

// AparaTexto, inlined into the field formatter, which every bank rule calls for each field.
inline QStringView Aparar(QStringView texto) {
    const char16_t* d = texto.utf16();
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && d[inicio] <= 32) ++inicio;
    while (fim > inicio && d[fim - 1] <= 32) --fim;
    return QStringView(d + inicio, fim - inicio);
}

} // namespace

QStringView AparaTexto(QStringView texto) { return Aparar(texto); }

qsizetype FormatarCampoEm(char16_t* destino, QStringView texto, int tamanho, bool alinharEsquerda,
                          QChar preenchimento) {
    if (tamanho <= 0) return 0;
    char16_t fill = preenchimento.unicode();
    if (!EhAsciiLetraOuDigito(fill)) fill = u' ';
    else if (fill >= 'a' && fill <= 'z') fill = char16_t(fill - 32);

    const QStringView t = Aparar(texto);
    const qsizetype n = tamanho;
    const qsizetype usados = t.size() < n ? t.size() : n;
    const qsizetype faltam = n - usados;
    const QChar* origem = t.data();
    char16_t* saida = destino;
    if (alinharEsquerda) {
        for (qsizetype i = 0; i < usados; ++i) *saida++ = CaractereCampo(origem[i]);
        for (qsizetype i = 0; i < faltam; ++i) *saida++ = fill;
    } else {
        for (qsizetype i = 0; i < faltam; ++i) *saida++ = fill;
        for (qsizetype i = t.size() - usados; i < t.size(); ++i) *saida++ = CaractereCampo(origem[i]);
    }
    return n;
}

void AcrescentarCampo(QString& destino, QStringView texto, int tamanho, bool alinharEsquerda,
                      QChar preenchimento) {
    if (tamanho <= 0) return;
    const qsizetype inicio = destino.size();
    destino.resize(inicio + tamanho);
    FormatarCampoEm(reinterpret_cast<char16_t*>(destino.data()) + inicio, texto, tamanho, alinharEsquerda,
                    preenchimento);
}

QString FormatarCampo(QStringView texto, int tamanho, bool alinharEsquerda, QChar preenchimento) {
    if (tamanho <= 0) return QString();
    QString s(tamanho, Qt::Uninitialized);
    FormatarCampoEm(reinterpret_cast<char16_t*>(s.data()), texto, tamanho, alinharEsquerda, preenchimento);
    return s;
}

int ValorDigito(QChar c) {
    const unsigned v = unsigned(c.unicode()) - u'0';
    if (v > 9) ErroInteiro(QStringView(&c, 1));
    return int(v);
}

int DigitoModulo10(QStringView digitos) {
    // The digit sum of each digit doubled.
    static constexpr unsigned char dobro[16] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9, 0, 0, 0, 0, 0, 0};
    const char16_t* d = digitos.utf16();
    unsigned soma = 0;
    bool invalido = false;
    qsizetype i = digitos.size() - 1;
    if (digitos.size() <= MaximoPesos) {
        invalido = !SomaPonderada<true>(d, digitos.size(), PesosModulo10.data() + MaximoPesos - digitos.size(), soma);
        i = -1;
    }
    for (; i >= 1; i -= 2) {
        const unsigned a = unsigned(d[i]) - u'0';
        const unsigned b = unsigned(d[i - 1]) - u'0';
        invalido |= (a > 9) | (b > 9);
        soma += dobro[a & 15] + b;
    }
    if (i == 0) {
        const unsigned a = unsigned(d[0]) - u'0';
        invalido |= a > 9;
        soma += dobro[a & 15];
    }
    // The error names the first character from the right that is not a digit.
    if (invalido)
        for (qsizetype j = digitos.size() - 1; j >= 0; --j) ValorDigito(digitos[j]);
    const unsigned r = soma % 10;
    return r == 0 ? 0 : int(10 - r);
}

QString Modulo10(QStringView digitos) { return TextoDigitoOuDez(DigitoModulo10(digitos)); }

int RestoModulo11(QStringView digitos, int base) {
    const char16_t* d = digitos.utf16();
    // Weights 2 to base from the right, over and over (a base below 2 weighs every digit 2).
    const unsigned ultimo = base < 2 ? 2u : unsigned(base);
    unsigned soma = 0;
    bool invalido = false;
    qsizetype i = digitos.size() - 1;
    if (ultimo <= MaiorBaseTabela && digitos.size() <= MaximoPesos) {
        const std::int16_t* pesos = PesosModulo11[ultimo - 2].data() + MaximoPesos - digitos.size();
        invalido = !SomaPonderada<false>(d, digitos.size(), pesos, soma);
        i = -1;
    }
    for (unsigned peso = 2; i >= 0; --i) {
        const unsigned v = unsigned(d[i]) - u'0';
        invalido |= v > 9;
        soma += v * peso;
        peso = peso == ultimo ? 2 : peso + 1;
    }
    // The error names the first character from the right that is not a digit.
    if (invalido)
        for (qsizetype j = digitos.size() - 1; j >= 0; --j) ValorDigito(digitos[j]);
    return int(soma % 11);
}

int DigitoModulo11(QStringView digitos, int base) {
    const int d = 11 - RestoModulo11(digitos, base);
    return d > 9 ? 0 : d;
}

QString TextoDigitoOuDez(int d) {
    // Texts of static data: copies of them share it without allocating.
    static const QString textos[11] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    if (d >= 0 && d <= 10) return textos[d];
    return QString::number(d);
}

QString Modulo11(QStringView digitos, int base, bool resto) {
    return TextoDigitoOuDez(resto ? RestoModulo11(digitos, base) : DigitoModulo11(digitos, base));
}

int DigitoModulo11Safra(QStringView digitos, int base) {
    const int r = RestoModulo11(digitos, base);
    if (r == 0) return 1;
    if (r == 1) return 0;
    return 11 - r;
}

QString Modulo11Safra(QStringView digitos, int base, bool resto) {
    return TextoDigitoOuDez(resto ? RestoModulo11(digitos, base) : DigitoModulo11Safra(digitos, base));
}

QString Modulo10Rural(QStringView digitos) {
    static constexpr char16_t pesos[] = u"019731973197319731973";
    constexpr qsizetype maximo = sizeof(pesos) / sizeof(pesos[0]) - 1;
    if (digitos.size() > maximo)
        throw Exception(QStringLiteral("O cálculo do dígito do Banco Rural aceita no máximo 21 dígitos: '%1'")
                            .arg(digitos));
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) soma += ValorDigito(digitos[i]) * (pesos[i] - u'0');
    return TextoDigitoOuDez(soma % 10);
}

namespace {

// Weights 2, 1 from the right, a product above 9 counted as product - 9.
int PrimeiroDigitoASBACE(QStringView chave) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = chave.size() - 1; i >= 0; --i) {
        int produto = ValorDigito(chave[i]) * peso;
        if (produto > 9) produto -= 9;
        soma += produto;
        peso = peso == 2 ? 1 : 2;
    }
    const int r = soma % 10;
    return r == 0 ? 0 : 10 - r;
}

// The second digit over the key followed by the first; a remainder of 1 moves the first
// digit on (10 becomes 0) until it is not 1 any more. Every first digit gives another
// remainder, so the loop ends within ten turns.
int SegundoDigitoASBACE(QStringView chave, int& primeiro) {
    QVarLengthArray<char16_t, 64> junto(chave.size() + 1);
    std::copy(chave.utf16(), chave.utf16() + chave.size(), junto.data());
    char16_t& ultimo = junto[chave.size()];
    const QStringView tudo(junto.data(), junto.size());
    ultimo = char16_t(u'0' + primeiro);
    int r = RestoModulo11(tudo, 7);
    while (r == 1) {
        primeiro = (primeiro + 1) % 10;
        ultimo = char16_t(u'0' + primeiro);
        r = RestoModulo11(tudo, 7);
    }
    return r > 1 ? 11 - r : 0;
}

} // namespace

void CalcularDigitosASBACEEm(char16_t* destino, QStringView digitos) {
    int primeiro = PrimeiroDigitoASBACE(digitos);
    const int segundo = SegundoDigitoASBACE(digitos, primeiro);
    destino[0] = char16_t(u'0' + primeiro);
    destino[1] = char16_t(u'0' + segundo);
}

QString CalcularDigitosASBACE(QStringView digitos) {
    QString s(2, Qt::Uninitialized);
    CalcularDigitosASBACEEm(reinterpret_cast<char16_t*>(s.data()), digitos);
    return s;
}

int ValorFatorVencimento(TDateTime data) {
    if (data == 0) return 0;
    // 07/10/1997 is day 35710 of the platform's calendar.
    constexpr double base = 35710;
    const double dias = std::trunc(data - base);
    if (!(dias >= 0)) {
        throw Exception(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997 e não tem fator de vencimento")
                            .arg(QDateFromDateTime(data).toString(QStringLiteral("dd/MM/yyyy"))));
    }
    if (dias < 1000) return static_cast<int>(dias);
    // 1000 on 03/07/2000, 9999 on 21/02/2025, 1000 again on 22/02/2025, and so on.
    // Whole days of any real date fit an integer; fmod only for values past them.
    if (dias < 1e15) return static_cast<int>((static_cast<long long>(dias) - 1000) % 9000) + 1000;
    const double ciclo = std::fmod(dias - 1000, 9000);
    return static_cast<int>(ciclo) + 1000;
}

QString FatorVencimento(TDateTime data) { return QString::number(ValorFatorVencimento(data)); }

QStringView SemZerosEsquerda(QStringView texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == '-' || (u >= '1' && u <= '9')) return texto.sliced(i);
    }
    return QStringView();
}

QString RemoverZerosEsquerda(QStringView texto) { return SemZerosEsquerda(texto).toString(); }

namespace {

enum class TipoMascara { Nenhum, Literal, LiteralRegional, Diretiva, Posicao, PosicaoOpcional, Separador, Secao };

// The kind of the character at `i` (0-based) of an edit mask.
TipoMascara TipoCaractereMascara(QStringView m, qsizetype i) {
    const qsizetype n = m.size();
    if (i >= n) return TipoMascara::Nenhum;
    const QChar c = m[i];
    if (i > 0 && m[i - 1] == u'\\' && !(i > 1 && m[i - 2] == u'\\')) return TipoMascara::Literal;
    // The last four characters may hold the two trailing sections (";0; ").
    if (c == u';' && n >= 4 && i >= n - 4) return TipoMascara::Separador;
    if (n >= 4 && i >= n - 4 && i > 0 && m[i - 1] == u';' && !(i > 1 && m[i - 2] == u'\\'))
        return TipoMascara::Secao;
    switch (c.unicode()) {
    case u':': case u'/': return TipoMascara::LiteralRegional;
    case u'!': case u'>': case u'<': case u'\\': return TipoMascara::Diretiva;
    case u'l': case u'a': case u'c': case u'#': case u'9': return TipoMascara::PosicaoOpcional;
    case u'L': case u'A': case u'C': case u'0': return TipoMascara::Posicao;
    default: return TipoMascara::Literal;
    }
}

// Whether the value carries the literals: the section after the mask is not "0".
bool MascaraGuardaLiterais(QStringView m) {
    const qsizetype n = m.size();
    if (n < 4) return true;
    qsizetype sep1 = -1;
    qsizetype sep2 = -1;
    for (qsizetype i = n - 1; i >= 0 && i >= n - 5 && sep2 < 0; --i) {
        if (TipoCaractereMascara(m, i) == TipoMascara::Separador) {
            if (sep1 < 0) sep1 = i;
            else sep2 = i;
        }
    }
    if (sep2 < 0) sep2 = sep1;
    if (sep2 >= 0 && sep2 != n - 1) return m[sep2 + 1] != u'0';
    return true;
}

inline bool EhPosicao(TipoMascara t) { return t == TipoMascara::Posicao || t == TipoMascara::PosicaoOpcional; }
inline bool EhLiteral(TipoMascara t) { return t == TipoMascara::Literal || t == TipoMascara::LiteralRegional; }

} // namespace

QString FormatarMascara(QStringView mascara, QStringView valor) {
    constexpr QChar branco = u' ';
    QString r = valor.toString();
    if (MascaraGuardaLiterais(mascara)) {
        // The value holds the literals already: only pad it to the mask's length.
        qsizetype posicoes = 0;
        for (qsizetype i = 0; i < mascara.size(); ++i) {
            const TipoMascara t = TipoCaractereMascara(mascara, i);
            if (EhPosicao(t) || EhLiteral(t)) ++posicoes;
        }
        while (r.size() < posicoes) r.append(branco);
        return r;
    }
    bool invertido = false;
    for (qsizetype i = 0; i < mascara.size(); ++i)
        if (mascara[i] == u'!' && TipoCaractereMascara(mascara, i) == TipoMascara::Diretiva) invertido = true;

    if (!invertido) {
        // From the left: literals inserted in place, blanks added at the end.
        qsizetype pos = 0;
        for (qsizetype i = 0; i < mascara.size(); ++i) {
            const TipoMascara t = TipoCaractereMascara(mascara, i);
            if (EhLiteral(t)) {
                r.insert(pos, mascara[i]);
                ++pos;
            } else if (EhPosicao(t)) {
                if (pos >= r.size()) r.append(branco);
                ++pos;
            }
        }
    } else {
        // From the right: literals inserted in place, blanks added in front.
        qsizetype pos = r.size(); // characters left of the insertion point
        for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
            const TipoMascara t = TipoCaractereMascara(mascara, i);
            if (EhLiteral(t)) {
                r.insert(pos, mascara[i]);
            } else if (EhPosicao(t)) {
                if (pos < 1) r.prepend(branco);
                else --pos;
            }
        }
    }
    return r;
}

} // namespace korvo
