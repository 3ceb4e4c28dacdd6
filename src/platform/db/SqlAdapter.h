#pragma once
// Rewrites the Oracle statements of the system into what the MariaDB stand-in of the
// host database accepts in its Oracle mode. Each rule is small and separate; a
// statement that needs none comes back unchanged. On a real Oracle connection no
// rule runs.
#include <QString>

namespace korvo::sql {

// Old-style outer joins "a.x = b.x(+)" (the marker on either side, one or several
// tables) become LEFT JOINs; the moved conditions leave "1 = 1" in the WHERE clause.
QString RewriteOuterJoins(const QString& text);
// "DELETE table WHERE ..." becomes "DELETE FROM table WHERE ...", inside blocks too.
QString RewriteDeleteWithoutFrom(const QString& text);
// "INSERT INTO schema.table alias (...)" loses the alias.
QString RewriteInsertAlias(const QString& text);
// The USER pseudo-column: the session's user name alone, in capitals, as Oracle gives it.
QString RewriteUserPseudoColumn(const QString& text);
// "schema.PKG_x.function" without an argument list gets "()".
QString RewritePackageFunctionCalls(const QString& text);
// TO_CHAR of a number (no format, or a number format such as '09') goes through the
// stand-in's korvo.ora_to_char_num; TO_CHAR of a date with a date format stays.
QString RewriteToCharNumber(const QString& text);
// ROWIDTOCHAR(x) and CHARTOROWID(x) become x: the stand-in's tables that are read by
// row id carry an invisible column named ROWID.
QString RewriteRowIdFunctions(const QString& text);
// "SET ROLE r IDENTIFIED BY p" becomes "SET ROLE r": the stand-in's roles have no password.
QString RewriteSetRole(const QString& text);
// A sub-select in FROM that sorts itself keeps its order: MariaDB drops an ORDER BY of a
// derived table that has no LIMIT, so one that cannot cut anything is added.
QString RewriteOrderedDerivedTables(const QString& text);
// "FOR rec IN (SELECT q.column, ... FROM tables ...) LOOP ... END LOOP;", where every item
// is a column of a table of the FROM list, becomes a block of its own with a variable of
// each column's type, an explicit cursor and its fetch loop; "rec.field" in the body
// becomes the field's variable. The server works out a record loop's fields by running
// its query once more before it opens it; the columns' types come from the tables alone.
// A labelled loop, a loop inside the body and a body that names the record otherwise
// keep the text as it is.
QString RewriteCursorForLoops(const QString& text);

// Every rule, in an order where none undoes another.
QString AdaptForMariaDb(const QString& text);

} // namespace korvo::sql
