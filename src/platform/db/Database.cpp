/*
 * Manages one named database connection, which is either opened here from text parameters or
 * borrowed from the host with AdoptHandle. Datasets register with it so that they can be closed
 * before the connection goes, and prepared statements live in a pool that is cleared at the same
 * moments. Transactions and savepoints run on whichever connection is current, opening one if
 * needed. A process-wide list lets other code find a database by name.
 */
#include "platform/db/Database.h"

#include "platform/db/Names.h"
#include "platform/db/DataSet.h"
#include "platform/db/StatementCache.h"
#include "platform/rtl/Exceptions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace korvo {

namespace {

// The databases by name. The list is never destroyed: a database or dataset of a plug-in
// may be freed as the process ends, after the statics of this layer are gone, and it still
// unregisters from the list.
std::vector<TDatabase*>& registry() {
    static auto* databases = new std::vector<TDatabase*>();
    return *databases;
}

// Prefers the server's own message to Qt's combined text. A native code that is not a number
// becomes 0.
[[noreturn]] void raise(const QSqlError& e) {
    QString msg = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    throw EDatabaseError(msg, e.nativeErrorCode().toInt());
}

} // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner), m_statements(std::make_unique<TStatementPool>()) {
    registry().push_back(this);
}

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
        // Closing on destruction never raises.
    }
    m_statements->Clear();
    auto& r = registry();
    std::erase(r, this);
    if (!m_ownConnectionName.isEmpty()) {
        // The member must let go of the connection before removeDatabase, as Qt expects no handle
        // to be in use by then. An adopted connection is not removed: only a name created by Open
        // gets here.
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
    }
}

void TDatabase::SetDatabaseName(const QString& name) { m_name = name; }

void TDatabase::SetParams(const QStringList& lines) {
    if (Connected()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    m_params = lines;
}

// Splits at the first equals sign and ignores case in the name: "driver=a=b" asked for as DRIVER
// gives "a=b". Lines without the sign are skipped, the first match wins, and a missing name gives
// an empty text.
QString TDatabase::ParamValue(const QString& name) const {
    for (const QString& line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

void TDatabase::AdoptHandle(QSqlDatabase* host) {
    // Checked before anything is closed, so a refused handle leaves the present connection
    // working.
    if (!host || !host->isValid() || !host->isOpen())
        throw EDatabaseError(QStringLiteral("Database handle is not an open connection of the host"));
    if (Connected()) Close();
    m_statements->Clear();
    // Copying a QSqlDatabase shares the connection, so work done here takes part in the host's
    // transaction.
    m_connection = *host;
    m_adopted = true;
    m_own = false;
}

// Lets go of the host's connection without closing it, and neither commits nor rolls back what is
// open on it.
void TDatabase::ReleaseHandle() {
    if (!m_adopted) return;
    CloseDataSets();
    // The statements prepared here go with the connection, before it is let go.
    m_statements->Clear();
    m_connection = QSqlDatabase();
    m_adopted = false;
    m_inTransaction = false;
}

// An adopted handle that the host has closed counts as not connected.
bool TDatabase::Connected() const { return (m_adopted || m_own) && m_connection.isOpen(); }

bool TDatabase::IsMariaDb() const {
    return m_connection.isValid() && m_connection.driverName() == QLatin1String("QMYSQL");
}

void TDatabase::Open() {
    if (Connected()) return;
    m_statements->Clear();
    QString driver = ParamValue(QStringLiteral("DRIVER"));
    if (driver.isEmpty()) driver = QStringLiteral("QMYSQL");
    // Qt keeps connections by name for the whole process, so a unique name stops two databases
    // from replacing each other's. It is kept for later reopening.
    if (m_ownConnectionName.isEmpty())
        m_ownConnectionName = QStringLiteral("korvo_db_") + QUuid::createUuid().toString(QUuid::Id128);
    if (QSqlDatabase::contains(m_ownConnectionName)) {
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_ownConnectionName);
    }
    m_connection = QSqlDatabase::addDatabase(driver, m_ownConnectionName);
    if (!m_connection.isValid())
        throw EDatabaseError(QStringLiteral("The SQL driver %1 is not available").arg(driver));
    const QString socket = ParamValue(QStringLiteral("SOCKET"));
    if (!socket.isEmpty()) m_connection.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    m_connection.setUserName(ParamValue(QStringLiteral("USER NAME")));
    m_connection.setPassword(ParamValue(QStringLiteral("PASSWORD")));
    const QString dbName = ParamValue(QStringLiteral("DATABASE NAME"));
    m_connection.setDatabaseName(dbName.isEmpty() ? QStringLiteral("korvo") : dbName);
    if (!m_connection.open()) {
        // The error is copied out first, since the handle it comes from is dropped before raising.
        const QSqlError e = m_connection.lastError();
        m_connection = QSqlDatabase();
        raise(e);
    }
    m_own = true;
    m_adopted = false;
    // Runs with the flags already set, so a handler that calls Connection gets this connection and
    // does not open another.
    if (AfterConnect) AfterConnect(this);
}

void TDatabase::CloseDataSets() {
    // Works on a copy, because closing a dataset may run handlers that change the registered list.
    // Datasets destroyed meanwhile show as null and are passed over.
    auto sets = m_dataSets;
    for (auto& ds : sets)
        if (ds) ds->Close();
}

void TDatabase::Close() {
    CloseDataSets();
    if (m_adopted) {
        ReleaseHandle();
        return;
    }
    if (m_own) {
        // Prepared statements belong to the connection and have to go while it is still open.
        m_statements->Clear();
        m_connection.close();
        m_connection = QSqlDatabase();
        m_own = false;
        m_inTransaction = false;
    }
}

TStatementPool& TDatabase::Statements() { return *m_statements; }

QSqlDatabase TDatabase::Connection() {
    if (!Connected()) Open();
    return m_connection;
}

namespace {
void execOn(QSqlDatabase c, const QString& statement) {
    QSqlQuery q(c);
    if (!q.exec(statement)) raise(q.lastError());
}
// Checked because the name is joined into the statement's text: "sp_1" passes, "sp 1" raises.
QString savepointName(const QString& name) {
    // A plain identifier: the name is the program's, never a user's text.
    for (const QChar ch : name)
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('_'))
            throw EDatabaseError(QStringLiteral("Invalid savepoint name '%1'").arg(name));
    return name;
}
} // namespace

// On MariaDB the server is asked, since a transaction can end without Commit or Rollback being
// called here, for instance through a statement that commits implicitly. The flag answers for
// other drivers and when the question fails.
bool TDatabase::InTransaction() const {
    if (!Connected()) return false;
    if (!IsMariaDb()) return m_inTransaction;
    QSqlQuery q(m_connection);
    if (!q.exec(QStringLiteral("SELECT @@in_transaction")) || !q.next()) return m_inTransaction;
    return q.value(0).toInt() != 0;
}

void TDatabase::StartTransaction() {
    QSqlDatabase c = Connection();
    // Refused because MariaDB would silently commit the open transaction on a second START
    // TRANSACTION; a nested step uses a savepoint.
    if (InTransaction()) throw EDatabaseError(QStringLiteral("A transaction is already active"));
    if (IsMariaDb()) {
        // The driver's own "BEGIN WORK" opens a PL/SQL block in the stand-in's Oracle mode.
        execOn(c, QStringLiteral("START TRANSACTION"));
    } else if (!c.transaction()) {
        raise(c.lastError());
    }
    m_inTransaction = true;
}


void TDatabase::Savepoint(const QString& name) {
    execOn(Connection(), QStringLiteral("SAVEPOINT ") + savepointName(name));
}

// Undoes the work since the savepoint but leaves the transaction open, so Commit or Rollback is
// still due.
void TDatabase::RollbackToSavepoint(const QString& name) {
    execOn(Connection(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(name));
}

void TDatabase::ReleaseSavepoint(const QString& name) {
    execOn(Connection(), QStringLiteral("RELEASE SAVEPOINT ") + savepointName(name));
}

void TDatabase::Commit() {
    QSqlDatabase c = Connection();
    // Cleared before the attempt, so the flag reads false even if the commit raises.
    m_inTransaction = false;
    if (!c.commit()) raise(c.lastError());
}

// Affects the database alone: changes cached in the datasets stay pending until their own
// CancelUpdates.
void TDatabase::Rollback() {
    QSqlDatabase c = Connection();
    m_inTransaction = false;
    if (!c.rollback()) raise(c.lastError());
}

// Registering twice has no effect. The list holds guarded pointers and does not own the datasets;
// entries of destroyed ones are swept out here.
void TDatabase::RegisterDataSet(TDataSet* ds) {
    for (auto& p : m_dataSets)
        if (p == ds) return;
    std::erase_if(m_dataSets, [](const QPointer<TDataSet>& p) { return p.isNull(); });
    m_dataSets.emplace_back(ds);
}

void TDatabase::UnregisterDataSet(TDataSet* ds) {
    std::erase_if(m_dataSets, [ds](const QPointer<TDataSet>& p) { return p.isNull() || p == ds; });
}

// Names are not forced to be unique: the database created first wins. DatabaseByName raises where
// this returns null.
TDatabase* FindDatabase(const QString& name) {
    for (TDatabase* d : registry())
        if (SameName(d->DatabaseName(), name)) return d;
    return nullptr;
}

TDatabase* DatabaseByName(const QString& name) {
    if (TDatabase* d = FindDatabase(name)) return d;
    throw EDatabaseError(QStringLiteral("Database '%1' not found").arg(name));
}

} // namespace korvo
