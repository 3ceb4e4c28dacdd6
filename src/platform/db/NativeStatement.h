#pragma once
// A statement prepared on the MariaDB stand-in through the client library's statement API,
// on the handle of the connection that Qt's driver opened (same session, same transaction).
// An execution is one round trip: the statement's result is always read to its end and
// freed, so nothing is left to reset before the next execution.
//
// Values go and come as Qt's driver gives them for a prepared statement: parameters by
// their variant type (text as UTF-8, whole numbers, doubles, dates and times, bytes, NULL),
// columns typed as the driver types them, decimals and doubles read as text and converted,
// dates through the client's date structure. Texts and bytes longer than the column was
// prepared for (a column widened since) are read whole.
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace korvo {

// A failure of the client library or the server: the native code and its message.
struct TNativeError {
    int code = 0;
    QString message;
};

class TNativeStatement {
public:
    // The client library's handle of a QMYSQL connection, or null for other drivers or a
    // connection that is not open.
    static void* HandleOf(const QSqlDatabase& conn);

    // Prepares `text` on the handle; null with `error` set when it is refused.
    static std::unique_ptr<TNativeStatement> Prepare(void* handle, const QString& text, TNativeError& error);
    ~TNativeStatement();
    TNativeStatement(const TNativeStatement&) = delete;
    TNativeStatement& operator=(const TNativeStatement&) = delete;

    // True when the statement was prepared on this handle (a connection closed and opened
    // again has another one, and the old statements are gone with the old session).
    bool IsOn(void* handle) const;

    // Binds `values` (one per placeholder) and executes; the rows, when the statement
    // returns any, are then read with Fetch. False with `error` set on failure; code 2057
    // when the result has other columns than the statement was prepared with.
    bool Execute(const std::vector<QVariant>& values, TNativeError& error);
    bool ReturnsRows() const;
    qint64 RowsAffected() const;

    int ColumnCount() const;
    const QString& ColumnName(int i) const;
    QMetaType ColumnType(int i) const;
    // The next row into `values` (resized to the column count); false at the end, or with
    // `error` set when a row cannot be read.
    bool Fetch(std::vector<QVariant>& values, TNativeError& error);
    // Frees the result and reads past any further results of the execution; the error of a
    // further result is reported. Safe to call again.
    bool Finish(TNativeError& error);

private:
    TNativeStatement();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace korvo
