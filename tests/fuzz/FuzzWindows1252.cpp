// libFuzzer target: the Windows-1252 code page and the text files of the bank exchange.
//
// - Every byte reads as one character and the characters write back to the same bytes.
// - Text (the input's bytes as UTF-16 code units) either writes to bytes that read back
//   as the same text, or raises korvo::Exception.
// - A file read a line at a time, in blocks of any size, gives the lines (or the error)
//   of the whole file decoded at once.
#include "boleto/ArquivoTexto.h"
#include "boleto/Windows1252.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace korvo;

namespace {

[[noreturn]] void Falha(const char* oQue) {
    std::fprintf(stderr, "fuzz: %s\n", oQue);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char*>(dados), qsizetype(tamanho));

    const QString texto = DecodificarWindows1252(bytes);
    if (texto.size() != bytes.size()) Falha("a byte without its character");
    if (CodificarWindows1252(texto) != bytes) Falha("the characters do not write back to their bytes");
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (ByteWindows1252(texto[i].unicode()) != bytes[i]) Falha("a character's byte is another");

    const QString unidades(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    try {
        if (DecodificarWindows1252(CodificarWindows1252(unidades)) != unidades) Falha("text written does not read back");
    } catch (const Exception&) {
    }

    QStringList inteiro;
    QString erroInteiro;
    try {
        inteiro = DividirLinhas(DecodificarArquivoTexto(bytes, QStringLiteral("f.ret")));
    } catch (const Exception& e) {
        erroInteiro = e.Message();
    }
    QStringList aos_poucos;
    QString erroAosPoucos;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        TFonteArquivoTexto fonte(buffer, QStringLiteral("f.ret"), tamanho ? 1 + dados[0] % 67 : 1);
        QString linha;
        while (fonte.Ler(linha)) aos_poucos.append(linha);
    } catch (const Exception& e) {
        erroAosPoucos = e.Message();
    }
    if (erroInteiro != erroAosPoucos) Falha("the file read in blocks fails otherwise than the whole file");
    if (erroInteiro.isEmpty() && inteiro != aos_poucos) Falha("the file read in blocks has other lines than the whole file");
    return 0;
}
