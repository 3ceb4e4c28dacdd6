// The Windows-1252 code page and the text files of the bank exchange: signatures,
// line ends, the remittance bytes.
#include "CnabTeste.h"

#include "boleto/Windows1252.h"

#include <QBuffer>
#include <QStringEncoder>

using namespace korvo;
using namespace Qt::StringLiterals;
using cnabteste::GravarBytes;
using cnabteste::LerBytes;
using cnabteste::MensagemDe;

namespace {

TEST(Windows1252, TypographicRangeAsTheCodePagePublishesIt) {
    // 0x80 to 0x9F: the euro sign, quotes, dashes and the letters with háček; the five
    // undefined bytes stand for the control characters of the same number.
    const char16_t esperado[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
        0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ'};
    QByteArray bytes;
    for (int b = 0x80; b <= 0x9F; ++b) bytes.append(char(b));
    const QString texto = DecodificarWindows1252(bytes);
    ASSERT_EQ(texto.size(), 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(texto[i].unicode(), esperado[i]) << "byte 0x" << std::hex << 0x80 + i;
}

TEST(Windows1252, EveryByteReadsAndWritesBack) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    const QString texto = DecodificarWindows1252(todos);
    EXPECT_EQ(texto.mid(0xC0, 8), u"ÀÁÂÃÄÅÆÇ"_s);
    EXPECT_EQ(texto[0xE3], u'ã');
    EXPECT_EQ(texto[0xA0].unicode(), 0xA0);
    EXPECT_EQ(CodificarWindows1252(texto), todos);
}

TEST(Windows1252, TypographicByteAtAnyPlaceAmongAsciiBytes) {
    // Runs of ASCII bytes read several at a time: a byte of 0x80-0x9F at every place of
    // such a run, and in a short tail, still reads as its character.
    for (int tamanho : {1, 7, 8, 9, 16, 17, 23}) {
        for (int p = 0; p < tamanho; ++p) {
            QByteArray bytes(tamanho, 'a');
            QString esperado(tamanho, u'a');
            bytes[p] = char(0x80);
            esperado[p] = u'€';
            if (p + 1 < tamanho) {
                bytes[p + 1] = char(0x9F);
                esperado[p + 1] = u'Ÿ';
            }
            EXPECT_EQ(DecodificarWindows1252(bytes), esperado) << tamanho << " bytes, at " << p;
        }
    }
}

TEST(Windows1252, CharacterOutsideTheCodePageIsRefused) {
    EXPECT_EQ(MensagemDe([] { CodificarWindows1252(u"ab\u0100"_s, u" (linha 2)"_s); }),
              u"O caractere U+0100 (Ā) não existe na página de código Windows-1252 (linha 2)"_s);
    EXPECT_EQ(MensagemDe([] { CodificarWindows1252(u"\u0080"_s); }),
              u"O caractere U+0080 (\u0080) não existe na página de código Windows-1252"_s);
    EXPECT_FALSE(ByteWindows1252(0x20AD).has_value());
    EXPECT_EQ(ByteWindows1252(u'€'), char(0x80));
}

TEST(ArquivoTexto, LineEnds) {
    struct Caso { const char* nome; QString texto; QStringList linhas; } casos[] = {
        {"CR LF", u"a\r\nb\r\n"_s, {u"a"_s, u"b"_s}},
        {"LF", u"a\nb\n"_s, {u"a"_s, u"b"_s}},
        {"CR", u"a\rb\r"_s, {u"a"_s, u"b"_s}},
        {"no break at the end", u"a\r\nb"_s, {u"a"_s, u"b"_s}},
        {"mixed", u"a\rb\nc\r\nd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {"empty lines kept", u"a\r\n\r\nb\n\n"_s, {u"a"_s, u""_s, u"b"_s, u""_s}},
        {"LF CR is two breaks", u"a\n\rb"_s, {u"a"_s, u""_s, u"b"_s}},
        {"empty", QString(), {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(DividirLinhas(c.texto), c.linhas) << c.nome;
}

TEST(ArquivoTexto, SignatureSelectsTheEncoding) {
    const QString esperado = u"AÇÃO €"_s;
    struct Caso { const char* nome; QByteArray bytes; } casos[] = {
        {"Windows-1252", QByteArray("A\xC7\xC3O \x80")},
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + esperado.toUtf8()},
        {"UTF-16 LE", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(esperado.utf16()), esperado.size() * 2)},
        {"UTF-16 BE", QByteArray("\xFE\xFF\x00\x41\x00\xC7\x00\xC3\x00\x4F\x00\x20\x20\xAC", 14)},
    };
    for (const Caso& c : casos) EXPECT_EQ(DecodificarArquivoTexto(c.bytes, u"x.ret"_s), esperado) << c.nome;
    // UTF-8 without a signature is read as Windows-1252, as the bank systems write it.
    EXPECT_EQ(DecodificarArquivoTexto(u"Ç"_s.toUtf8(), u"x.ret"_s), u"Ã‡"_s);
    EXPECT_EQ(MensagemDe([] { DecodificarArquivoTexto(QByteArray("\xEF\xBB\xBF" "A\xC7O"), u"x.ret"_s); }),
              u"O arquivo x.ret começa com a assinatura UTF-8, mas não é um texto UTF-8 válido"_s);
    EXPECT_EQ(MensagemDe([] { DecodificarArquivoTexto(QByteArray("\xFF\xFE" "A\x00" "B", 5), u"x.ret"_s); }),
              u"O arquivo x.ret começa com a assinatura UTF-16, mas não é um texto UTF-16 válido"_s);
}

// The lines of a file read a block at a time through a device.
QStringList LinhasEmBlocos(const QByteArray& bytes, qsizetype bloco) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TFonteArquivoTexto fonte(buffer, u"x.ret"_s, bloco);
    QStringList linhas;
    QString linha;
    while (fonte.Ler(linha)) linhas.append(linha);
    return linhas;
}

TEST(ArquivoTexto, LinesReadInBlocksOfAnySize) {
    // A block may end between CR and LF, inside a character of two to four UTF-8 bytes,
    // inside a UTF-16 unit or between the two units of a surrogate pair.
    const QString texto = u"AÇÃO €\r\nJOÃO 𝄞\rfim\n\r\nx"_s;
    const QStringList esperado{u"AÇÃO €"_s, u"JOÃO 𝄞"_s, u"fim"_s, u""_s, u"x"_s};
    const QString semPar = QString(texto).remove(u"𝄞"_s);
    const QStringList esperado1252{u"AÇÃO €"_s, u"JOÃO "_s, u"fim"_s, u""_s, u"x"_s};
    struct Caso { const char* nome; QByteArray bytes; QStringList linhas; } casos[] = {
        {"Windows-1252", CodificarWindows1252(semPar), esperado1252},
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + texto.toUtf8(), esperado},
        {"UTF-16 LE", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2), esperado},
        {"UTF-16 BE", QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE)(texto), esperado},
        {"a signature inside the text stays a character", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), {u"\uFEFFa"_s}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DividirLinhas(DecodificarArquivoTexto(c.bytes, u"x.ret"_s)), c.linhas) << c.nome;
        for (qsizetype bloco : {1, 2, 3, 4, 5, 7, 64 * 1024})
            EXPECT_EQ(LinhasEmBlocos(c.bytes, bloco), c.linhas) << c.nome << ", blocks of " << bloco;
    }

    // Control characters other than CR and LF belong to the line, wherever they stand.
    for (const char16_t controle : {u'\t', u'\v', u'\f', u'\x0E', u'\0'}) {
        for (int p = 0; p < 10; ++p) {
            QString linha = u"ABCDEFGHIJ"_s;
            linha[p] = QChar(controle);
            const QByteArray bytes =
                CodificarWindows1252(linha + u"\r\n"_s + linha + u"\n"_s + linha + u"\r"_s + linha);
            for (qsizetype bloco : {1, 3, 64 * 1024})
                EXPECT_EQ(LinhasEmBlocos(bytes, bloco), (QStringList{linha, linha, linha, linha}))
                    << int(controle) << " at " << p << ", blocks of " << bloco;
        }
    }

    // Bytes that are not valid raise when the block that holds them is read: the lines
    // of the blocks before are read.
    QBuffer buffer;
    buffer.setData(QByteArray("\xEF\xBB\xBF" "ok\r\n") + QByteArray(70000, 'a') + "\r\n" + QByteArray(70000, 'b') +
                   QByteArray("\r\nA\xC7O\r\n"));
    buffer.open(QIODevice::ReadOnly);
    TFonteArquivoTexto fonte(buffer, u"x.ret"_s);
    QString linha;
    ASSERT_TRUE(fonte.Ler(linha));
    EXPECT_EQ(linha, u"ok"_s);
    EXPECT_EQ(fonte.Numero(), 1);
    ASSERT_NE(fonte.Espiar(), nullptr);
    EXPECT_EQ(fonte.Espiar()->size(), 70000);
    EXPECT_EQ(MensagemDe([&] { fonte.Espiar(1); }),
              u"O arquivo x.ret começa com a assinatura UTF-8, mas não é um texto UTF-8 válido"_s);
    for (qsizetype bloco : {1, 3, 64 * 1024})
        EXPECT_EQ(MensagemDe([&] { LinhasEmBlocos(QByteArray("\xFF\xFE" "A\x00" "B", 5), bloco); }),
                  u"O arquivo x.ret começa com a assinatura UTF-16, mas não é um texto UTF-16 válido"_s)
            << bloco;
}

TEST(ArquivoTexto, RemittanceBytesAndReplacement) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(u"remessa.rem"_s);
    GravarBytes(nome, "old contents");
    GravarArquivoRemessa(nome, {u"01REMESSA"_s, u"AÇÃO"_s, u"9"_s});
    EXPECT_EQ(LerBytes(nome), QByteArray("01REMESSA\r\nA\xC7\xC3O\r\n9\r\n"));

    // Long lines, a character of the upper half at every place of them: each its byte.
    QStringList linhas;
    QByteArray esperado;
    for (int tamanho : {15, 16, 17, 33}) {
        for (int p = 0; p < tamanho; ++p) {
            QString linha(tamanho, u'A');
            QByteArray bytes(tamanho, 'A');
            linha[p] = p % 2 ? u'Ç' : u'€';
            bytes[p] = p % 2 ? char(0xC7) : char(0x80);
            linhas.append(linha);
            esperado += bytes + "\r\n";
        }
    }
    GravarArquivoRemessa(nome, linhas);
    EXPECT_EQ(LerBytes(nome), esperado);
    GravarArquivoRemessa(nome, {u"01REMESSA"_s, u"AÇÃO"_s, u"9"_s});

    // A character the code page has no place for: nothing is written, the old file stays.
    EXPECT_EQ(MensagemDe([&] { GravarArquivoRemessa(nome, {u"1"_s, u"\u4E2D"_s}); }),
              u"O caractere U+4E2D (\u4E2D) não existe na página de código Windows-1252 (linha 2 do arquivo remessa "_s +
                  nome + u")"_s);
    EXPECT_EQ(LerBytes(nome), QByteArray("01REMESSA\r\nA\xC7\xC3O\r\n9\r\n"));

    // A folder that does not exist: a clear error, and no file anywhere.
    const QString semPasta = dir.filePath(u"nao-existe/remessa.rem"_s);
    EXPECT_TRUE(MensagemDe([&] { GravarArquivoRemessa(semPasta, {u"1"_s}); })
                    .startsWith(u"Não foi possível gravar o arquivo remessa "_s + semPasta + u": "_s));
    EXPECT_FALSE(QFile::exists(semPasta));
    // Nothing but the remittance is left in the folder (no temporary file).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"remessa.rem"_s});
}

} // namespace
