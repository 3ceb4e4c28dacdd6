#include "boleto/ArquivoTexto.h"

#include "boleto/Windows1252.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvo {

// --- Line sources ----------------------------------------------------------------------

bool TFonteLinhas::Ler(QString& linha) {
    if (!m_adiante.empty()) {
        linha = std::move(m_adiante.front());
        m_adiante.pop_front();
    } else if (!LerProxima(linha)) {
        return false;
    }
    ++m_numero;
    return true;
}

const QString* TFonteLinhas::Espiar(int k) {
    while (m_adiante.size() <= std::size_t(k)) {
        QString linha;
        if (!LerProxima(linha)) return nullptr;
        m_adiante.push_back(std::move(linha));
    }
    // A deque keeps its elements in place as it grows at the back.
    return &m_adiante[std::size_t(k)];
}

bool TFonteLista::LerProxima(QString& linha) {
    if (m_indice >= m_linhas.size()) return false;
    linha = m_linhas[m_indice++];
    return true;
}

// The encoding chosen by a file's signature, and the decoding of its blocks. A block
// may end inside a character: the bytes of that character wait for the next block.
class TDecodificadorTexto {
public:
    enum class TTipo { Windows1252, Utf8, Utf16LE, Utf16BE };

    // The encoding of the bytes that begin the file; `assinatura` gets the signature's length.
    TDecodificadorTexto(QByteArrayView inicio, qsizetype& assinatura)
        : tipo(Tipo(inicio, assinatura)),
          decodificador(tipo == TTipo::Utf8      ? QStringConverter::Utf8
                        : tipo == TTipo::Utf16LE ? QStringConverter::Utf16LE
                                                 : QStringConverter::Utf16BE,
                        // A signature inside the text is a character like any other.
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom) {}

    static TTipo Tipo(QByteArrayView inicio, qsizetype& assinatura) {
        assinatura = 3;
        if (inicio.startsWith("\xEF\xBB\xBF")) return TTipo::Utf8;
        assinatura = 2;
        if (inicio.startsWith("\xFF\xFE")) return TTipo::Utf16LE;
        if (inicio.startsWith("\xFE\xFF")) return TTipo::Utf16BE;
        assinatura = 0;
        return TTipo::Windows1252;
    }

    // The bytes at the end of `b` that begin a character the block does not finish.
    qsizetype Incompletos(QByteArrayView b) const {
        const qsizetype n = b.size();
        if (tipo == TTipo::Utf8) {
            for (qsizetype k = 1; k <= 4 && k <= n; ++k) {
                const auto c = static_cast<unsigned char>(b[n - k]);
                if ((c & 0xC0) == 0x80) continue;
                const qsizetype tamanho = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
                return tamanho > k ? k : 0;
            }
            return 0;
        }
        // UTF-16: an odd byte, and a leading surrogate whose pair is in the next block.
        qsizetype resto = n % 2;
        if (n - resto >= 2) {
            const auto a = static_cast<unsigned char>(b[n - resto - 2]);
            const auto z = static_cast<unsigned char>(b[n - resto - 1]);
            const unsigned unidade = tipo == TTipo::Utf16LE ? (z << 8 | a) : (a << 8 | z);
            if (unidade >= 0xD800 && unidade <= 0xDBFF) resto += 2;
        }
        return resto;
    }

    void Decodificar(QByteArrayView bloco, bool ultimo, QString& destino, const QString& nomeArquivo) {
        if (tipo == TTipo::Windows1252) {
            AcrescentarWindows1252(destino, bloco);
            return;
        }
        QByteArrayView bytes = bloco;
        if (!pendentes.isEmpty()) {
            pendentes += bloco;
            bytes = pendentes;
        }
        const qsizetype guardar = ultimo ? 0 : Incompletos(bytes);
        const QByteArrayView agora = bytes.first(bytes.size() - guardar);
        const bool impar = tipo != TTipo::Utf8 && agora.size() % 2 != 0;
        const qsizetype antes = destino.size();
        destino.resize(antes + decodificador.requiredSpace(agora.size()));
        const QChar* fim = decodificador.appendToBuffer(destino.data() + antes, agora);
        destino.resize(fim - destino.constData());
        if (decodificador.hasError() || impar) {
            const QString nome = tipo == TTipo::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
            throw Exception(QStringLiteral("O arquivo %1 começa com a assinatura %2, mas não é um texto %2 válido")
                                .arg(nomeArquivo, nome));
        }
        pendentes = bytes.last(guardar).toByteArray();
    }

    TTipo tipo;
    QStringDecoder decodificador;
    QByteArray pendentes;
};

TFonteArquivoTexto::TFonteArquivoTexto(const QString& nomeArquivo, qsizetype bloco)
    : m_arquivo(std::make_unique<QFile>(nomeArquivo)), m_dispositivo(m_arquivo.get()), m_nome(nomeArquivo),
      m_bloco(std::max<qsizetype>(bloco, 1)) {
    if (!m_arquivo->open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nomeArquivo, m_arquivo->errorString()));
}

TFonteArquivoTexto::TFonteArquivoTexto(QIODevice& dispositivo, QString nomeArquivo, qsizetype bloco)
    : m_dispositivo(&dispositivo), m_nome(std::move(nomeArquivo)), m_bloco(std::max<qsizetype>(bloco, 1)) {}

TFonteArquivoTexto::~TFonteArquivoTexto() = default;

bool TFonteArquivoTexto::Encher() {
    if (m_fim) return false;
    // The unread rest moved to the front in place: the buffer keeps its memory from
    // block to block (removing from the front would leave the room at the front and make
    // the next block's text take new memory).
    const qsizetype resto = m_texto.size() - m_posicao;
    if (m_posicao > 0 && resto > 0) {
        QChar* d = m_texto.data();
        std::memmove(d, d + m_posicao, std::size_t(resto) * sizeof(QChar));
    }
    m_texto.resize(resto);
    m_varrido -= m_posicao;
    m_posicao = 0;

    // The signature is looked for in the first three bytes, however small the block.
    const qsizetype pedido = m_decodificador ? m_bloco : std::max<qsizetype>(m_bloco, 3);
    m_bytes.resize(pedido);
    qint64 lidos = 0;
    for (;;) {
        const qint64 n = m_dispositivo->read(m_bytes.data() + lidos, pedido - lidos);
        if (n < 0)
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_nome, m_dispositivo->errorString()));
        lidos += n;
        if (n == 0 || m_decodificador || lidos >= 3) break;
    }
    QByteArrayView bytes(m_bytes.constData(), lidos);
    if (!m_decodificador) {
        qsizetype assinatura = 0;
        m_decodificador = std::make_unique<TDecodificadorTexto>(bytes, assinatura);
        bytes = bytes.sliced(assinatura);
    }
    m_fim = lidos == 0;
    m_decodificador->Decodificar(bytes, m_fim, m_texto, m_nome);
    return true;
}

namespace {

// The index of the first CR or LF from `i` on, or `n`.
qsizetype FimDaLinha(const QChar* texto, qsizetype i, qsizetype n) {
    const char16_t* d = reinterpret_cast<const char16_t*>(texto);
#if defined(__SSE2__)
    // Eight units compared with CR and LF at once.
    const __m128i cr = _mm_set1_epi16(short(u'\r'));
    const __m128i lf = _mm_set1_epi16(short(u'\n'));
    for (; i + 8 <= n; i += 8) {
        const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const int achados = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(bloco, cr), _mm_cmpeq_epi16(bloco, lf)));
        if (achados != 0) return i + __builtin_ctz(unsigned(achados)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (d[i] == u'\r' || d[i] == u'\n') return i;
    return n;
}

} // namespace

bool TFonteArquivoTexto::LerProxima(QString& linha) {
    for (;;) {
        const qsizetype n = m_texto.size();
        const QChar* d = m_texto.constData();
        const qsizetype i = FimDaLinha(d, std::max(m_posicao, m_varrido), n);
        m_varrido = i;
        if (i == n || (d[i] == u'\r' && i + 1 == n && !m_fim)) {
            // No break yet, or a CR whose LF may begin the next block.
            if (Encher()) continue;
            if (m_posicao == n) return false;
            linha = m_texto.sliced(m_posicao);
            m_posicao = m_varrido = n;
            return true;
        }
        linha = m_texto.sliced(m_posicao, i - m_posicao);
        m_posicao = i + 1;
        if (d[i] == u'\r' && m_posicao < n && d[m_posicao] == u'\n') ++m_posicao;
        m_varrido = m_posicao;
        return true;
    }
}

// --- Line sinks ------------------------------------------------------------------------

namespace {

constexpr qsizetype BlocoRemessa = 64 * 1024;

} // namespace

TSaidaArquivoRemessa::TSaidaArquivoRemessa(QString nomeArquivo) : m_nome(std::move(nomeArquivo)) {}

// Without Concluir the temporary file is discarded with the QSaveFile.
TSaidaArquivoRemessa::~TSaidaArquivoRemessa() = default;

void TSaidaArquivoRemessa::ErroGravacao() const {
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo remessa %1: %2")
                        .arg(m_nome, m_arquivo ? m_arquivo->errorString() : QString()));
}

void TSaidaArquivoRemessa::Abrir() {
    m_arquivo = std::make_unique<QSaveFile>(m_nome);
    if (!m_arquivo->open(QIODevice::WriteOnly)) ErroGravacao();
    m_bytes.reserve(BlocoRemessa + 1024);
}

void TSaidaArquivoRemessa::Descarregar() {
    if (m_arquivo->write(m_bytes) != m_bytes.size()) ErroGravacao();
    m_bytes.resize(0);
}

namespace {

// The n units written as their bytes when every one is ASCII (the usual record); false
// at the first that is not, with `destino` written in part.
bool CopiarAscii(const char16_t* d, qsizetype n, char* destino) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen units at a time, narrowed to bytes at once.
    const __m128i acimaDoAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 8));
        const __m128i altos = _mm_and_si128(_mm_or_si128(a, b), acimaDoAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(altos, zero)) != 0xFFFF) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n; ++i) {
        if (d[i] >= 0x80) return false;
        destino[i] = static_cast<char>(d[i]);
    }
    return true;
}

} // namespace

void TSaidaArquivoRemessa::Gravar(const QString& linha) {
    if (!m_arquivo) Abrir();
    const qsizetype antes = m_bytes.size();
    m_bytes.resize(antes + linha.size());
    if (!CopiarAscii(reinterpret_cast<const char16_t*>(linha.constData()), linha.size(), m_bytes.data() + antes)) {
        m_bytes.resize(antes);
        m_bytes += CodificarWindows1252(linha, QStringLiteral(" (linha %1 do arquivo remessa %2)").arg(Quantidade() + 1).arg(m_nome));
    }
    m_bytes += "\r\n";
    if (m_bytes.size() >= BlocoRemessa) Descarregar();
}

void TSaidaArquivoRemessa::Concluir() {
    if (!m_arquivo) Abrir();
    Descarregar();
    if (!m_arquivo->commit()) ErroGravacao();
}

// --- Whole files -----------------------------------------------------------------------

QString DecodificarArquivoTexto(const QByteArray& bytes, const QString& nomeArquivo) {
    QString texto;
    qsizetype assinatura = 0;
    TDecodificadorTexto d(bytes, assinatura);
    d.Decodificar(QByteArrayView(bytes).sliced(assinatura), true, texto, nomeArquivo);
    return texto;
}

QStringList DividirLinhas(QStringView texto) {
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n') continue;
        linhas.append(texto.sliced(inicio, i - inicio).toString());
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < n) linhas.append(texto.sliced(inicio).toString());
    return linhas;
}

QStringList CarregarArquivoTexto(const QString& nomeArquivo) {
    TFonteArquivoTexto fonte(nomeArquivo);
    QStringList linhas;
    QString linha;
    while (fonte.Ler(linha)) linhas.append(std::move(linha));
    return linhas;
}

void GravarArquivoRemessa(const QString& nomeArquivo, const QStringList& linhas) {
    TSaidaArquivoRemessa saida(nomeArquivo);
    for (const QString& linha : linhas) saida.Escrever(linha);
    saida.Concluir();
}

} // namespace korvo
