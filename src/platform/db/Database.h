#pragma once
// The library's databases by name. A TDatabase either adopts a connection that the
// host already has open (the same session and transaction; released, never closed) or
// connects by itself from its parameter list, which runs its AfterConnect hook.
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace korvo {

class TDataSet;
class TStatementPool;

class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    // Name that queries use to find the database; matched without regard to case.
    QString DatabaseName() const { return m_name; }
    void SetDatabaseName(const QString& name);

    // NAME=VALUE lines. Refused while a connection is in use: the list describes how to
    // connect, and a change under an open connection would describe nothing that is.
    const QStringList& Params() const { return m_params; }
    void SetParams(const QStringList& lines);
    // Value of NAME in the parameter list (the first line of that name), empty when absent.
    QString ParamValue(const QString& name) const;

    // Adopts the host's open connection. Refuses a null or closed one.
    void AdoptHandle(QSqlDatabase* host);
    // Lets go of an adopted connection without closing it.
    void ReleaseHandle();
    bool HandleAdopted() const { return m_adopted; }

    // Connects by itself from the parameter list (SOCKET, USER NAME, PASSWORD, DATABASE
    // NAME, DRIVER) and runs AfterConnect. Nothing when already connected.
    void Open();
    // Closes the open datasets, then releases an adopted connection or closes its own.
    void Close();
    void CloseDataSets();
    bool Connected() const;

    // The connection for a statement: connects by itself when it has none.
    QSqlDatabase Connection();
    // True when statements go to the MariaDB stand-in (and through the adapter).
    bool IsMariaDb() const;

    // Transactions on the connection in use. An adopted connection shares the host's
    // session, so a transaction the host has open counts: InTransaction asks the server
    // (on the stand-in; elsewhere it knows only the transactions started here), and
    // StartTransaction refuses to start a second one over it.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Savepoints inside the open transaction: a failed step can be undone without
    // undoing the work that was pending before it.
    void Savepoint(const QString& name);
    void RollbackToSavepoint(const QString& name);
    void ReleaseSavepoint(const QString& name);

    // Runs when the database connects by itself (not when it adopts a handle).
    std::function<void(TDatabase*)> AfterConnect;

    void RegisterDataSet(TDataSet* ds);
    void UnregisterDataSet(TDataSet* ds);

    // The statements prepared on the connection in use (released when it closes, when an
    // adopted handle is let go, and after a statement that changes table definitions).
    TStatementPool& Statements();

private:
    QString m_name;
    QStringList m_params;
    QSqlDatabase m_connection;
    QString m_ownConnectionName;
    bool m_adopted = false;
    bool m_own = false;
    bool m_inTransaction = false;
    std::vector<QPointer<TDataSet>> m_dataSets;
    std::unique_ptr<TStatementPool> m_statements;
};

// The registered database of that name (without regard to case), or null.
TDatabase* FindDatabase(const QString& name);
// As FindDatabase, but raises EDatabaseError when none is registered.
TDatabase* DatabaseByName(const QString& name);

} // namespace korvo
