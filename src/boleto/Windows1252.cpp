#include "boleto/Windows1252.h"

#include "platform/rtl/Exceptions.h"

namespace korvo {

namespace {

// 0x80 to 0x9F; an undefined byte stands for the control character of its number.
constexpr char16_t Tabela80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

void AcrescentarWindows1252(QString& destino, QByteArrayView bytes) {
    const qsizetype antes = destino.size();
    destino.resize(antes + bytes.size());
    QChar* d = destino.data() + antes;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b <= 0x9F ? Tabela80a9F[b - 0x80] : char16_t(b));
    }
}

QString DecodificarWindows1252(QByteArrayView bytes) {
    QString texto;
    AcrescentarWindows1252(texto, bytes);
    return texto;
}

std::optional<char> ByteWindows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (Tabela80a9F[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

QByteArray CodificarWindows1252(QStringView texto, const QString& contexto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        const std::optional<char> b = ByteWindows1252(c.unicode());
        if (!b) {
            const QString codigo = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            throw Exception(QStringLiteral("O caractere U+%1 (%2) não existe na página de código Windows-1252%3")
                                .arg(codigo, QString(c), contexto));
        }
        bytes.append(*b);
    }
    return bytes;
}

} // namespace korvo
