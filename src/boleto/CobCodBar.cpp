#include "boleto/CobCodBar.h"

#include "boleto/CobrancaRotinas.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace korvo {

namespace {

// Narrow ("0") and wide ("1") elements of each digit.
constexpr const char* PadraoDigito[10] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};

constexpr int AlturaImagem = 50;
// The width of a 44-digit code, kept for an image that shows "Erro".
constexpr int LarguraImagemErro = 405;

// A text put together in a buffer of a known largest size.
template <qsizetype N>
class TTextoFixo {
public:
    void Acrescentar(QStringView v) {
        std::copy(v.utf16(), v.utf16() + v.size(), m_d + m_n);
        m_n += v.size();
    }
    void Acrescentar(char16_t c) { m_d[m_n++] = c; }
    QStringView Texto() const { return QStringView(m_d, m_n); }

private:
    char16_t m_d[N];
    qsizetype m_n = 0;
};

// The typeable line: 9 + 10 + 10 digits of fields, their 3 digits and dots, 4 blanks,
// the general digit and 14 digits.
using TLinha = TTextoFixo<54>;

// field + its Modulo 10 digit, shown as the first five characters, ".", the rest.
void AcrescentarCampoLinha(TLinha& linha, QStringView campo) {
    const int dv = DigitoModulo10(campo);
    linha.Acrescentar(campo.first(qMin<qsizetype>(5, campo.size())));
    linha.Acrescentar(u'.');
    if (campo.size() > 5) linha.Acrescentar(campo.sliced(5));
    linha.Acrescentar(char16_t(u'0' + dv));
}

// `valor` (not negative) as `digitos` decimal digits, an even count, zeros in front
// (the value fits); two digits at a time.
void Digitos(char16_t* destino, std::uint64_t valor, int digitos) {
    static constexpr auto pares = [] {
        std::array<char16_t, 200> p{};
        for (int i = 0; i < 100; ++i) {
            p[2 * i] = char16_t(u'0' + i / 10);
            p[2 * i + 1] = char16_t(u'0' + i % 10);
        }
        return p;
    }();
    for (int i = digitos - 2; i >= 0; i -= 2) {
        const unsigned r = unsigned(valor % 100);
        valor /= 100;
        destino[i] = pares[2 * r];
        destino[i + 1] = pares[2 * r + 1];
    }
}

} // namespace

namespace {

// field + its Modulo 10 digit written at `saida` as AcrescentarCampoLinha lays it out;
// gives the position after it.
template <int N>
char16_t* CampoLinha(char16_t* saida, const char16_t* campo) {
    const int dv = DigitoModulo10(QStringView(campo, N));
    std::memcpy(saida, campo, 5 * sizeof(char16_t));
    saida[5] = u'.';
    std::memcpy(saida + 6, campo + 5, (N - 5) * sizeof(char16_t));
    saida[N + 1] = char16_t(u'0' + dv);
    return saida + N + 2;
}

} // namespace

const QString& TCobCodBar::Codigo() const {
    if (m_montado && fCodigo.isEmpty()) fCodigo = QStringView(m_digitos, 44).toString();
    return fCodigo;
}

QString TCobCodBar::LinhaDigitavel() const {
    const QStringView c = Caracteres();
    if (c.size() == 44) {
        // The usual code: the 54 units written straight into the text handed back.
        const char16_t* d = c.utf16();
        const char16_t campo1[9] = {d[0], d[1], d[2], d[3], d[19], d[20], d[21], d[22], d[23]};
        QString r(54, Qt::Uninitialized);
        char16_t* o = reinterpret_cast<char16_t*>(r.data());
        o = CampoLinha<9>(o, campo1);
        *o++ = u' ';
        o = CampoLinha<10>(o, d + 24);
        *o++ = u' ';
        o = CampoLinha<10>(o, d + 34);
        *o++ = u' ';
        *o++ = d[4];
        *o++ = u' ';
        for (int k = 5; k < 19; ++k) *o++ = d[k];
        return r;
    }
    TTextoFixo<9> campo1;
    campo1.Acrescentar(c.mid(0, 4));
    campo1.Acrescentar(c.mid(19, 5));

    TLinha linha;
    AcrescentarCampoLinha(linha, campo1.Texto());
    linha.Acrescentar(u' ');
    AcrescentarCampoLinha(linha, c.mid(24, 10));
    linha.Acrescentar(u' ');
    AcrescentarCampoLinha(linha, c.mid(34, 10));
    linha.Acrescentar(u' ');
    linha.Acrescentar(c.mid(4, 1));
    linha.Acrescentar(u' ');
    linha.Acrescentar(c.mid(5, 14));
    return linha.Texto().toString();
}

TCobCodBar TCobCodBar::Montar(QStringView banco, int fator, std::int64_t centavos, QStringView campoLivre) {
    // The 43 positions without the general digit: bank, "9", factor, value, free field.
    char16_t semDigito[43];
    std::copy(banco.utf16(), banco.utf16() + 3, semDigito);
    semDigito[3] = u'9';
    Digitos(semDigito + 4, std::uint64_t(fator), 4);
    Digitos(semDigito + 8, std::uint64_t(centavos), 10);
    std::copy(campoLivre.utf16(), campoLivre.utf16() + 25, semDigito + 18);

    // The general check digit over them goes in position 5; it is never 0.
    int dv = DigitoModulo11(QStringView(semDigito, 43), 9);
    if (dv == 0) dv = 1;
    TCobCodBar c;
    c.m_montado = true;
    char16_t* d = c.m_digitos;
    std::copy(semDigito, semDigito + 4, d);
    d[4] = char16_t(u'0' + dv);
    std::copy(semDigito + 4, semDigito + 43, d + 5);
    return c;
}

QString TCobCodBar::PadraoBarras() const {
    const QStringView codigo = Caracteres();
    for (QChar ch : codigo)
        if (ch < u'0' || ch > u'9') return QStringLiteral("Erro");

    const bool impar = codigo.size() % 2 != 0;
    const qsizetype digitos = codigo.size() + (impar ? 1 : 0);
    QString r;
    r.reserve(4 + digitos * 5 + 3);
    r.append(u"0000");
    auto digito = [&](qsizetype i) -> int {
        // With an odd count a "0" stands in front of the code.
        if (impar) return i == 0 ? 0 : codigo[i - 1].unicode() - u'0';
        return codigo[i].unicode() - u'0';
    };
    for (qsizetype i = 0; i + 1 < digitos; i += 2) {
        const char* barras = PadraoDigito[digito(i)];
        const char* espacos = PadraoDigito[digito(i + 1)];
        for (int k = 0; k < 5; ++k) {
            r.append(QLatin1Char(barras[k]));
            r.append(QLatin1Char(espacos[k]));
        }
    }
    r.append(u"100");
    return r;
}

QImage TCobCodBar::Imagem() const {
    const QString padrao = PadraoBarras();
    if (padrao == u"Erro") {
        QImage img(LarguraImagemErro, AlturaImagem, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        const QFontMetrics fm(p.font());
        p.drawText(0, fm.ascent(), QStringLiteral("Erro"));
        return img;
    }

    int largura = 0;
    for (QChar e : padrao) largura += e == u'1' ? 3 : 1;
    QImage img(largura, AlturaImagem, QImage::Format_RGB32);
    // One row of bars, copied to every row.
    auto* linha = reinterpret_cast<QRgb*>(img.scanLine(0));
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const QRgb cor = i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        const int n = padrao[i] == u'1' ? 3 : 1;
        for (int k = 0; k < n; ++k) linha[x++] = cor;
    }
    for (int y = 1; y < AlturaImagem; ++y)
        std::memcpy(img.scanLine(y), linha, std::size_t(largura) * sizeof(QRgb));
    return img;
}

} // namespace korvo
