#pragma once
// The Windows-1252 code page of the bank files, by a table of our own: Qt does not
// carry an encoder for it on every build.
//
// Bytes below 0x80 and from 0xA0 on are the Unicode characters of the same number.
// 0x80 to 0x9F hold the typographic characters of the code page (0x80 the euro sign,
// 0x8A Š, 0x93 and 0x94 the double quotes, 0x96 and 0x97 the dashes, 0x99 ™, 0x9F Ÿ);
// the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as
// the control characters of the same number, as Windows reads them, and write back to
// the same byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace korvo {

// The text of Windows-1252 bytes. Every byte has a character.
QString DecodificarWindows1252(QByteArrayView bytes);
// The same, appended to `destino` in place.
void AcrescentarWindows1252(QString& destino, QByteArrayView bytes);

// The byte of one character, or nothing when the code page has no place for it.
std::optional<char> ByteWindows1252(char16_t c);

// The Windows-1252 bytes of a text. A character the code page cannot hold raises
// "O caractere U+XXXX (x) não existe na página de código Windows-1252" followed by
// `contexto` (for example " (linha 3 do arquivo remessa)").
QByteArray CodificarWindows1252(QStringView texto, const QString& contexto = QString());

} // namespace korvo
