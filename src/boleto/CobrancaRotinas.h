#pragma once
// The shared routines of the boleto core: the fixed-width field formatter, the
// check-digit routines, the due-date factor and the small text helpers that every
// bank rule and every slip output uses.
//
// None of them looks at the locale: upper-casing and accent folding come from a
// table of our own, digits are ASCII digits only.

#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringView>

namespace korvo {

// --- Field formatting -----------------------------------------------------------

// The text formatted to exactly `tamanho` positions:
//  1. a fill character that is not an ASCII digit or letter becomes a blank;
//  2. the text is upper-cased (Latin-1 letters included) and trimmed of leading and
//     trailing characters with codes up to 32;
//  3. blanks, digits, ASCII letters and the marks ` ~ ' " ! @ # $ % ^ & * ( ) _ - + = |
//     / \ { } [ ] : ; , . < > are kept; À-Ä, Ç, È-Ë, Ì-Ï, Ñ, Ò-Ö, Ù-Ü fold to their
//     base letter; every other UTF-16 unit becomes a blank;
//  4. left-aligned: the first `tamanho` characters and fill after them; right-aligned:
//     fill in front and the last `tamanho` characters;
//  5. the fill is upper-cased as well.
// The result is always ASCII.
QString FormatarCampo(QStringView texto, int tamanho, bool alinharEsquerda, QChar preenchimento);
// The same, appended to `destino` (no temporary text).
void AcrescentarCampo(QString& destino, QStringView texto, int tamanho, bool alinharEsquerda,
                      QChar preenchimento);
// The same, written to `destino`, which has room for `tamanho` units; gives the units
// written (0 for a size that is not positive).
qsizetype FormatarCampoEm(char16_t* destino, QStringView texto, int tamanho, bool alinharEsquerda,
                          QChar preenchimento);

// The text without leading and trailing characters with codes up to 32.
QStringView AparaTexto(QStringView texto);

// --- Check digits ----------------------------------------------------------------
// Every routine raises the platform's integer conversion error (EConvertError, "'x' is
// not a valid integer value") on a character that is not an ASCII digit.

// The value of one digit character.
int ValorDigito(QChar c);

// A number as decimal text; 0 to 10 without allocating (the texts are static data).
QString TextoDigitoOuDez(int d);

// Weights 2, 1, 2, 1 ... from the right, the decimal digits of the products summed;
// 10 - (sum mod 10), or 0. "001905009" gives "5".
QString Modulo10(QStringView digitos);
int DigitoModulo10(QStringView digitos);

// Weights 2 .. base from the right, repeated; r = sum mod 11. With `resto` the result
// is r (0 to 10); otherwise 11 - r, or 0 when that exceeds 9.
QString Modulo11(QStringView digitos, int base, bool resto);
int RestoModulo11(QStringView digitos, int base);
int DigitoModulo11(QStringView digitos, int base);

// As Modulo11, but r = 0 gives 1 and r = 1 gives 0.
QString Modulo11Safra(QStringView digitos, int base, bool resto);
int DigitoModulo11Safra(QStringView digitos, int base);

// At most 21 digits; the i-th digit from the left weighted by the i-th character of
// "019731973197319731973"; the result is the sum mod 10.
QString Modulo10Rural(QStringView digitos);

// The two digits of the ASBACE key.
QString CalcularDigitosASBACE(QStringView digitos);
// The same two digits written to `destino`.
void CalcularDigitosASBACEEm(char16_t* destino, QStringView digitos);

// --- Dates -------------------------------------------------------------------------

// The due-date factor of the interbank barcode as decimal text: the days since
// 07/10/1997, restarted at 1000 on 22/02/2025 and every 9000 days after that, so
// that it always fits four positions. An unset date (0) gives "0". A date before
// 07/10/1997 raises.
QString FatorVencimento(TDateTime data);
int ValorFatorVencimento(TDateTime data);

// --- Texts -------------------------------------------------------------------------

// The text from its first "-" or digit 1 to 9 on ("000123" gives "123"; a text with
// none of them gives an empty text).
QString RemoverZerosEsquerda(QStringView texto);
// The same part of the text, without a copy.
QStringView SemZerosEsquerda(QStringView texto);

// The value laid into an edit mask: "0"/"9"/"#"/"L"/"l"/"A"/"a"/"C"/"c" are character
// positions, a backslash makes the next character a literal, "!" fills from the right,
// ":" and "/" are the time and date separators (":" and "/"), any other character is a
// literal. The second section "0" says that the value carries no literals (they are
// inserted); otherwise the value already holds them and is only padded. Empty
// positions are blanks. "!00\.000\.000\/0000\-00;0; " with 12345678000195 gives
// "12.345.678/0001-95".
QString FormatarMascara(QStringView mascara, QStringView valor);

} // namespace korvo
