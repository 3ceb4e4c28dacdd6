#pragma once
// The barcode of a slip: its 44 digits, the typeable line drawn from them and the
// interleaved 2 of 5 bars.

#include <QImage>
#include <QString>

#include <cstdint>

namespace korvo {

class TCobCodBar {
public:
    TCobCodBar() = default;
    explicit TCobCodBar(QString codigo) : fCodigo(std::move(codigo)) {}

    // The 44 digits from their parts: the bank's three positions, "9", the general check
    // digit (Modulo 11 with weights 2 to 9 over the other 43 positions, 1 in place of 0),
    // the due-date factor (0 to 9999, four digits), the value in cents (0 to 9999999999,
    // ten digits) and the bank's free field of 25 positions.
    static TCobCodBar Montar(QStringView banco, int fator, std::int64_t centavos, QStringView campoLivre);

    // The code as text (a barcode put together by Montar makes it at the first call).
    const QString& Codigo() const;
    void SetCodigo(const QString& valor) {
        fCodigo = valor;
        m_montado = false;
    }

    // The five fields of the typeable line joined by single blanks:
    // c[1-4] c[20-24] + digit, c[25-34] + digit, c[35-44] + digit (each shown as
    // 5 "." 5 or 5 "." 6 digits), the general check digit c[5], and c[6-19].
    QString LinhaDigitavel() const;

    // A new image, 50 pixels high, 1 pixel per narrow and 3 per wide element, bars
    // black and spaces white (405 pixels for 44 digits). A code that holds anything
    // but digits gives an image without bars that reads "Erro".
    QImage Imagem() const;

    // Narrow ("0") and wide ("1") elements: start "0000", the digits in pairs (the
    // first of a pair gives the bars, the second the spaces, a "0" put in front of an
    // odd count), stop "100". "Erro" when the code holds anything but digits.
    QString PadraoBarras() const;

private:
    // The code's characters, wherever they are kept.
    QStringView Caracteres() const { return m_montado ? QStringView(m_digitos, 44) : QStringView(fCodigo); }

    // A barcode from Montar keeps its 44 digits here (m_montado) and makes no text
    // until Codigo is read; any other holds its code in fCodigo.
    char16_t m_digitos[44] = {};
    bool m_montado = false;
    mutable QString fCodigo;
};

} // namespace korvo
