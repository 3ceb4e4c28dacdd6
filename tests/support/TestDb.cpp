/*
 * Gives tests a MySQL connection over a Unix socket and ways to put known data behind it. A test
 * opens a named connection, then feeds it single statements or whole scripts, whose statements
 * each pass through ExecSql. Failures to connect, to run SQL or to reload the schemas surface as
 * std::runtime_error with the server's or the script's own text.
 */
#include "TestDb.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <stdexcept>

namespace korvo::test {

QString DbSocket() { return qEnvironmentVariable("KORVO_DB_SOCKET"); }

// A connection of this name that is already open is returned as it is, so the user argument counts
// only when a connection is opened here.
QSqlDatabase OpenTestDatabase(const QString& connectionName, const QString& user) {
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase existing = QSqlDatabase::database(connectionName, false);
        if (existing.isOpen()) return existing;
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + DbSocket());
    db.setUserName(user);
    db.setDatabaseName(QStringLiteral("korvo"));
    if (!db.open())
        throw std::runtime_error(("cannot open the test database: " + db.lastError().text()).toStdString());
    return db;
}

void ExecSql(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((q.lastError().databaseText() + " in: " + sql).toStdString());
}

void RunSqlFile(QSqlDatabase db, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + path).toStdString());
    QTextStream in(&f);
    QString delimiter = QStringLiteral(";");
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        // DELIMITER is a command of the mysql client, not SQL, so it is interpreted here and not
        // sent: "DELIMITER //" sets the delimiter to "//".
        if (trimmed.startsWith(QLatin1String("DELIMITER "), Qt::CaseInsensitive)) {
            delimiter = trimmed.mid(10).trimmed();
            continue;
        }
        if (current.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))))
            continue;
        current += line + QLatin1Char('\n');
        // A delimiter closes a statement only at the end of a line; two statements on one line go
        // to the server together.
        if (trimmed.endsWith(delimiter)) {
            QString stmt = current.trimmed();
            stmt.chop(delimiter.size());
            if (delimiter == QLatin1String(";") || !stmt.trimmed().isEmpty()) ExecSql(db, stmt);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) ExecSql(db, current);
}

QVariant QueryValue(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((q.lastError().databaseText() + " in: " + sql).toStdString());
    return q.next() ? q.value(0) : QVariant();
}

void ReloadSchemas() {
    QProcess p;
    // Merging stderr into stdout brings the script's error text into the exception below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KORVO_SOURCE_DIR "/scripts/db.sh"), {QStringLiteral("load")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        throw std::runtime_error(("db.sh load failed: " + QString::fromLocal8Bit(p.readAll())).toStdString());
}

} // namespace korvo::test
