#pragma once
// The marker lines of the list statements and the rewrites around them: the filter
// replaces what lies between "/* Clausula WHERE */" and "/* Clausula ORDER BY */", the
// sorts what follows the second marker.
#include <QString>
#include <QStringList>

namespace korvo {

inline const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line that contains the marker; a marker on the first line counts as
// none (-1).
int UltimaLinhaComMarcador(const QStringList& linhas, const QString& marcador);

// A field name as a quoted SQL identifier, its double quotes doubled.
QString IdentificadorSql(const QString& nome);

// When the sort adds the WHERE marker: the list form adds it when the statement has none
// anywhere; the editing form whenever the statement had no ORDER BY marker.
enum class TRegraMarcadorWhere { SeAusente, SemOrderBy };

// The statement sorted by the field: from the last ORDER BY marker on, the lines go;
// then the WHERE marker (by the rule), the ORDER BY marker and "ORDER BY" with the
// quoted field and, when given, the direction ("ASC" or "DESC").
QStringList OrdenaLista(QStringList linhas, const QString& campo, const QString& direcao, TRegraMarcadorWhere regra);

} // namespace korvo
