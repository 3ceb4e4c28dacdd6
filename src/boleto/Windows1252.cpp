/*
 * Converts between Windows-1252 bytes and UTF-16 with one 32-entry table that serves both
 * directions. Decoding indexes the table by byte and has a character for each; encoding searches
 * it by character and throws at the first one without a byte. DecodificarWindows1252 is
 * AcrescentarWindows1252 on an empty string, so the decoding loop exists once.
 */
#include "boleto/Windows1252.h"

#include "platform/rtl/Exceptions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// One unsigned comparison tests both ends of the range: 0x41 - 0x80 wraps to a huge number and
// fails, 0x9F gives 0x1F and passes.
inline char16_t CaractereWindows1252(unsigned b) { return b - 0x80u < 0x20u ? Tabela80a9F[b - 0x80] : char16_t(b); }

} // namespace

void AcrescentarWindows1252(QString& destino, QByteArrayView bytes) {
    const qsizetype antes = destino.size();
    const qsizetype n = bytes.size();
    destino.resize(antes + n);
    char16_t* d = reinterpret_cast<char16_t*>(destino.data()) + antes;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: ASCII ones widened to their characters at once, a run
    // with any other byte one by one.
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // The mask collects the top bit of each byte; 0 means all sixteen are below 0x80, and
        // interleaving with zeros then makes 0x41 into 0x0041.
        if (_mm_movemask_epi8(bloco) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(bloco, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(bloco, zero));
            i += 16;
        } else {
            for (const qsizetype fim = i + 16; i < fim; ++i) d[i] = CaractereWindows1252(s[i]);
        }
    }
#endif
    for (; i < n; ++i) d[i] = CaractereWindows1252(s[i]);
}

QString DecodificarWindows1252(QByteArrayView bytes) {
    QString texto;
    AcrescentarWindows1252(texto, bytes);
    return texto;
}

// U+0080 to U+009F must reach the table search: U+0081 is found at index 1 and gives 0x81, while
// U+0080 is not there and gives nothing.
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
            // The three-string arg replaces the markers in one pass, so a "%1" inside contexto
            // stays as it is.
            throw Exception(QStringLiteral("O caractere U+%1 (%2) não existe na página de código Windows-1252%3")
                                .arg(codigo, QString(c), contexto));
        }
        bytes.append(*b);
    }
    return bytes;
}

} // namespace korvo
