#pragma once
// Text and date helpers with which the prints build their cells. Lengths are counted
// in UTF-16 units, so that a text with accents fills as many columns as it has letters.
// The trimming routines here remove only blanks (code 32); Trim (platform/rtl) removes
// every control character as well.
#include "platform/rtl/DateTime.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace korvo {

struct TPartesDataHora {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};

// Blanks for the width less the length of the text as given, then the text without the
// blanks around it: "12,5" to 9 is five blanks and "12,5". A text as long as the width
// or longer comes back trimmed, not cut; blanks around the text shorten the result.
QString AlinhaDireita(const QString& texto, int largura);

QString TiraEspacos(const QString& texto);
QString TiraEspacosDireita(const QString& texto);
QString TiraEspacosEsquerda(const QString& texto);

// `quantidade` copies; empty for 0 or less.
QString ReplicaCaractere(QChar caractere, int quantidade);
QString ReplicaTexto(const QString& texto, int quantidade);

// "Janeiro" to "Dezembro" for 1 to 12; the empty text for any other month.
QString MesExtenso(quint8 mes);

// Year, month, day, hour, minute, second and millisecond of a date-time.
TPartesDataHora DecodificaDataHora(TDateTime dataHora);

// The text widened to exactly `largura` by extra blanks, one per gap from the left;
// when the gaps run out the rest gather before the last word. A text as long as the
// width or longer is cut to it; a shorter text without blanks comes back unchanged.
QString Justifica(const QString& texto, int largura);

} // namespace korvo
