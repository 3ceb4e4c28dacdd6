/*
 * Small text helpers that pad, trim, repeat and justify strings, name a month and split a
 * date-time into its parts. They return new values and leave their arguments alone, and a width or
 * count of zero or less is accepted. Only U+0020 counts as a blank: a tab or a no-break space is
 * kept as text.
 */
#include "common/Rotinas.h"

#include <algorithm>
#include <array>

namespace korvo {

namespace {
constexpr QChar kBlank = QLatin1Char(' ');
}

QString AlinhaDireita(const QString& texto, int largura) {
    // Text longer than largura gets no blanks and is not cut: "12" gets 3 at width 5 and none at
    // width 1.
    const qsizetype brancos = std::max<qsizetype>(0, largura - texto.size());
    qsizetype inicio = 0, fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == kBlank) --fim;
    while (inicio < fim && texto.at(inicio) == kBlank) ++inicio;
    if (brancos == 0 && inicio == 0 && fim == texto.size()) return texto;
    // The blanks and the trimmed text written straight into the one result.
    QString resultado(brancos + fim - inicio, Qt::Uninitialized);
    // fill_n returns the position behind the last blank, where the text starts. Together the two
    // writes must fill the result exactly, since it was created uninitialized.
    QChar* destino = std::fill_n(resultado.data(), brancos, kBlank);
    std::copy(texto.constData() + inicio, texto.constData() + fim, destino);
    return resultado;
}

QString TiraEspacos(const QString& texto) { return TiraEspacosEsquerda(TiraEspacosDireita(texto)); }

QString TiraEspacosDireita(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == kBlank) --fim;
    return texto.left(fim);
}

QString TiraEspacosEsquerda(const QString& texto) {
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio) == kBlank) ++inicio;
    return texto.mid(inicio);
}

QString ReplicaCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade) {
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString MesExtenso(quint8 mes) {
    static const std::array<QString, 12> nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return mes >= 1 && mes <= 12 ? nomes[mes - 1] : QString();
}

TPartesDataHora DecodificaDataHora(TDateTime dataHora) {
    TPartesDataHora p;
    DecodeDateTime(dataHora, p.Ano, p.Mes, p.Dia, p.Hora, p.Minuto, p.Segundo, p.Milissegundo);
    return p;
}

// With single blanks between words, each gap gets one more from left to right, and what is still
// lacking goes in front of the last word. "a b c" at width 8 becomes "a  b c", "a  b  c", then "a
// b   c". Text with no blank comes back shorter than largura.
QString Justifica(const QString& texto, int largura) {
    if (largura <= 0) return QString();
    if (texto.size() >= largura) return texto.left(largura);
    if (!texto.contains(kBlank)) return texto;
    QString r = texto;
    qsizetype p = 0;
    while (r.size() < largura) {
        const qsizetype branco = r.indexOf(kBlank, p);
        if (branco >= 0) {
            // One more blank in this gap; go on behind the pair.
            r.insert(branco + 1, kBlank);
            p = branco + 2;
        } else {
            // No gap ahead: the blank goes in front of the character at p, which stays next.
            r.insert(p, kBlank);
            ++p;
        }
    }
    return r;
}

} // namespace korvo
