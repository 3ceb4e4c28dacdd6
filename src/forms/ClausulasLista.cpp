/*
 * Rewrites the sort of a statement held as lines: OrdenaLista cuts it at the last ORDER BY marker
 * and appends a new marker and sort line, so repeated sorts replace one another instead of piling
 * up.
 */
#include "forms/ClausulasLista.h"

namespace korvo {

int UltimaLinhaComMarcador(const QStringList& linhas, const QString& marcador) {
    for (int i = static_cast<int>(linhas.size()) - 1; i > 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

QString IdentificadorSql(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QStringList OrdenaLista(QStringList linhas, const QString& campo, const QString& direcao, TRegraMarcadorWhere regra) {
    const bool temWhere = linhas.join(QLatin1Char('\n')).contains(kMarcadorWhere);
    const int orderBy = UltimaLinhaComMarcador(linhas, kMarcadorOrderBy);
    if (orderBy >= 0) linhas = linhas.mid(0, orderBy);
    // With a WHERE marker but no ORDER BY marker, SeAusente adds nothing while SemOrderBy adds a
    // WHERE marker; with neither marker, both rules add one.
    const bool poeWhere = regra == TRegraMarcadorWhere::SeAusente ? !temWhere : orderBy < 0;
    if (poeWhere) linhas << kMarcadorWhere;
    linhas << kMarcadorOrderBy;
    QString ordem = QStringLiteral("ORDER BY ") + IdentificadorSql(campo);
    if (!direcao.isEmpty()) ordem += QLatin1Char(' ') + direcao;
    linhas << ordem;
    return linhas;
}

} // namespace korvo
