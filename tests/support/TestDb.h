#pragma once
// Access to the private test server for tests that load their own known state.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << '}';
}

namespace korvo::test {

// Socket of the private server (KORVO_DB_SOCKET, set by CTest).
QString DbSocket();

// Opens a new connection as the host's login; fails the test when it cannot.
QSqlDatabase OpenTestDatabase(const QString& connectionName = QStringLiteral("korvo_test"),
                              const QString& user = QStringLiteral("korvo"));

// Runs one statement; throws std::runtime_error with the server's message on failure.
void ExecSql(QSqlDatabase db, const QString& sql);

// Runs a file of statements ended by ";" (or the delimiter set by a DELIMITER line).
void RunSqlFile(QSqlDatabase db, const QString& path);

// First column of the first row of a query (invalid QVariant when no row).
QVariant QueryValue(QSqlDatabase db, const QString& sql);

// Re-creates every schema and the demo data (scripts/db.sh load).
void ReloadSchemas();

} // namespace korvo::test
