#pragma once
// What the database layer keeps so that a statement that runs again costs no more work
// than the server's execution:
//  - the forms of a statement text (the text the server is sent, after the adapter on
//    the stand-in; its positional form; the names of its bind variables), worked out
//    once per process and kept by the text as written. The adapter's rules stay pure
//    functions: this only remembers what they gave;
//  - the statements prepared on one connection (TStatementPool), each kept by its
//    positional text and used by one query at a time.
#include "platform/db/SqlText.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

class QSqlError;
class QSqlQuery;

namespace korvo::sql {

struct TStatementForm {
    QString sent;            // the text as the server gets it
    Positional positional;   // sent, with "?" in place of each bind variable
    bool definition = false; // CREATE, ALTER, DROP, TRUNCATE or RENAME: changes what others read
};

// The form of a text: adapted for the stand-in (`adapt`) or as written.
std::shared_ptr<const TStatementForm> StatementForm(const QString& text, bool adapt);
// ParamNames of a text, remembered.
QStringList CachedParamNames(const QString& text);

// How many texts the process has worked out (the adapter ran that many times), and how
// many it remembers now. A text that is new when the cache is full empties it first, so
// that statements built with values in their text cannot make it grow without end.
quint64 StatementFormsBuilt();
int StatementFormsKept();
constexpr int kMaxStatementForms = 4096;

} // namespace korvo::sql

namespace korvo {

class TNativeStatement;

// A statement the server refused, or that failed: the native code and the message.
struct TStatementError {
    int code = 0;
    QString message;
    bool resetFailed = false;   // Qt's driver could not reset it (the connection is gone)
};

// The error as the layer reports it: the server's message when there is one.
TStatementError StatementError(const QSqlError& e);

// One statement prepared on a connection: through the client library on the MariaDB
// stand-in (`native`), through Qt's driver elsewhere (`query`).
struct TPreparedStatement {
    TPreparedStatement();
    ~TPreparedStatement();
    QString text;                        // positional text, as prepared
    std::unique_ptr<QSqlQuery> query;
    std::unique_ptr<TNativeStatement> native;
    bool inUse = false;                  // a query is executing it or reading its rows
    bool returnsRows = false;            // it has given a result set (a query, not a change)
    quint64 lastUse = 0;
    const class TStatementPool* pool = nullptr;
};

// The statements prepared on one connection, by text. A statement goes to one query at a
// time; an idle one serves any query with its text. They are all released together when
// the connection closes (Clear); the oldest idle one is released when the pool is full.
class TStatementPool {
public:
    TStatementPool();
    ~TStatementPool();
    TStatementPool(const TStatementPool&) = delete;
    TStatementPool& operator=(const TStatementPool&) = delete;

    // The idle statement of this text, or null. `handle` is the client library's handle of
    // the connection (null for drivers other than QMYSQL): a statement prepared on another
    // handle went with the session it was prepared in, and is forgotten.
    std::shared_ptr<TPreparedStatement> Idle(const QString& text, void* handle);
    // True when the statement is this pool's, has this text, is idle and belongs to `handle`.
    bool Holds(const std::shared_ptr<TPreparedStatement>& s, const QString& text, void* handle) const;
    // Prepares a statement of this text on the connection (through the client library when
    // `handle` is set) and keeps it. Null with `error` set when the server refuses it.
    std::shared_ptr<TPreparedStatement> Prepare(QSqlDatabase conn, void* handle, const QString& text,
                                                TStatementError& error);
    // Forgets a statement (it is released once no query holds it any more).
    void Discard(const std::shared_ptr<TPreparedStatement>& s);
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    void Touch(TPreparedStatement& s) { s.lastUse = ++m_clock; }

    // Texts the server does not take as prepared statements (SET ROLE among them): they
    // are sent as they stand.
    bool SentDirectly(const QString& text) const { return m_direct.contains(text); }
    void SetSentDirectly(const QString& text);

    static constexpr int kMaxStatements = 256;

private:
    void makeRoom();
    QHash<QString, std::shared_ptr<TPreparedStatement>> m_items;
    QHash<QString, bool> m_direct;
    quint64 m_clock = 0;
};

} // namespace korvo
