#include "boleto/CobCodBar.h"

#include "boleto/CobrancaRotinas.h"

#include <QPainter>

#include <cstring>

namespace korvo {

namespace {

// Narrow ("0") and wide ("1") elements of each digit.
constexpr const char* PadraoDigito[10] = {"00110", "10001", "01001", "11000", "00101",
                                          "10100", "01100", "00011", "10010", "01010"};

constexpr int AlturaImagem = 50;
// The width of a 44-digit code, kept for an image that shows "Erro".
constexpr int LarguraImagemErro = 405;

// field + its Modulo 10 digit, shown as the first five characters, ".", the rest.
void AcrescentarCampoLinha(QString& linha, QStringView campo) {
    const int dv = DigitoModulo10(campo);
    linha.append(campo.first(qMin<qsizetype>(5, campo.size())));
    linha.append(u'.');
    if (campo.size() > 5) linha.append(campo.sliced(5));
    linha.append(QChar(char16_t(u'0' + dv)));
}

} // namespace

QString TCobCodBar::LinhaDigitavel() const {
    const QStringView c(fCodigo);
    QString campo1;
    campo1.reserve(9);
    campo1.append(c.mid(0, 4));
    campo1.append(c.mid(19, 5));

    QString linha;
    linha.reserve(54);
    AcrescentarCampoLinha(linha, campo1);
    linha.append(u' ');
    AcrescentarCampoLinha(linha, c.mid(24, 10));
    linha.append(u' ');
    AcrescentarCampoLinha(linha, c.mid(34, 10));
    linha.append(u' ');
    linha.append(c.mid(4, 1));
    linha.append(u' ');
    linha.append(c.mid(5, 14));
    return linha;
}

QString TCobCodBar::PadraoBarras() const {
    for (QChar ch : fCodigo)
        if (ch < u'0' || ch > u'9') return QStringLiteral("Erro");

    const bool impar = fCodigo.size() % 2 != 0;
    const qsizetype digitos = fCodigo.size() + (impar ? 1 : 0);
    QString r;
    r.reserve(4 + digitos * 5 + 3);
    r.append(u"0000");
    auto digito = [&](qsizetype i) -> int {
        // With an odd count a "0" stands in front of the code.
        if (impar) return i == 0 ? 0 : fCodigo[i - 1].unicode() - u'0';
        return fCodigo[i].unicode() - u'0';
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
