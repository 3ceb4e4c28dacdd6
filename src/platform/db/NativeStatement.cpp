/*
 * Runs one prepared statement through the client library's C interface on a connection that Qt's
 * driver owns. Prepare creates the statement and works out its columns, Execute binds the
 * parameters, runs it and stores the rows on the client, Fetch converts one row to variants, and
 * Finish frees the result and drains any that follow. The MYSQL_BIND arrays hold raw pointers into
 * the parameter and column buffers, so a buffer that moves has to be bound again before the
 * library next uses it. Fetch is meant to follow an Execute that succeeded and returned rows.
 */
#include "platform/db/NativeStatement.h"

#include <QDateTime>
#include <QSqlDriver>
#include <cstring>
#include <errmsg.h>
#include <mysql.h>

namespace korvo {

namespace {

// The client's code for a value that did not fit its buffer (not in this library's header).
constexpr int kDataTruncated = 2032;

// How a column's values are read into their buffer.
enum class TKind { Whole, Time, Text, Bytes, Real };

// What the metadata says about a column; the changing data sits in the TColumnBuffer of the same
// index.
struct TColumn {
    QString name;
    QMetaType type;        // the type Qt's driver gives the column
    TKind kind = TKind::Text;
    enum_field_types fieldType = MYSQL_TYPE_STRING;
    bool isUnsigned = false;
    unsigned long initialSize = 0;
};

// TEXT columns are reported with these codes too, so the answer concerns storage and not whether
// the content is binary.
bool isBlob(enum_field_types t) {
    return t == MYSQL_TYPE_TINY_BLOB || t == MYSQL_TYPE_BLOB || t == MYSQL_TYPE_MEDIUM_BLOB || t == MYSQL_TYPE_LONG_BLOB;
}

// The column as Qt's QMYSQL driver types it, and how to read it.
TColumn columnOf(const MYSQL_FIELD& f) {
    TColumn c;
    c.name = QString::fromUtf8(f.name, f.name_length);
    c.fieldType = f.type;
    c.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
    const bool u = c.isUnsigned;
    QMetaType::Type type = QMetaType::QString;
    switch (f.type) {
    // The narrow type is what ColumnType reports and what a NULL carries; a value that is present
    // leaves value() as a 64-bit integer whatever the column's width.
    case MYSQL_TYPE_TINY: type = u ? QMetaType::UChar : QMetaType::Char; c.kind = TKind::Whole; break;
    case MYSQL_TYPE_SHORT: type = u ? QMetaType::UShort : QMetaType::Short; c.kind = TKind::Whole; break;
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24: type = u ? QMetaType::UInt : QMetaType::Int; c.kind = TKind::Whole; break;
    case MYSQL_TYPE_YEAR: type = QMetaType::Int; c.kind = TKind::Whole; break;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG: type = u ? QMetaType::ULongLong : QMetaType::LongLong; c.kind = TKind::Whole; break;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: type = QMetaType::Double; c.kind = TKind::Real; break;
    case MYSQL_TYPE_DATE: type = QMetaType::QDate; c.kind = TKind::Time; break;
    case MYSQL_TYPE_TIME: break;   // a text: a time of day can exceed 24 hours
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: type = QMetaType::QDateTime; c.kind = TKind::Time; break;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        // Character and binary columns share these type codes, and the flag separates them:
        // without it a BLOB would be decoded as UTF-8 and its bytes damaged.
        if (f.flags & BINARY_FLAG) {
            type = QMetaType::QByteArray;
            c.kind = TKind::Bytes;
        }
        break;
    default: break;
    }
    c.type = QMetaType(type);
    // Texts start with a buffer of their declared size (a long one grows on demand).
    if (c.kind == TKind::Text || c.kind == TKind::Bytes || c.kind == TKind::Real)
        c.initialSize = isBlob(f.type) ? 256 : std::min<unsigned long>(f.length, 4096) + 1;
    return c;
}

// As Qt's driver decides it: a null text, bytes or date is NULL as well.
bool isNullValue(const QVariant& v) {
    // In Qt 6 a variant holding a null QString is not itself null, hence the look inside. A
    // default QString() is sent as NULL, while an empty but non-null one is sent as an empty text.
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime*>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isNull();
    default: return false;
    }
}

// The buffers of one parameter; they must stay where they are until the execution.
struct TParamBuffer {
    my_bool isNull = 0;
    // A binding uses at most one of these numbers, so they can share storage; the byte array has a
    // constructor and destructor of its own and stays outside.
    union {
        long long whole;
        double real;
        signed char tiny;
    };
    MYSQL_TIME time{};
    QByteArray bytes;
};

// The buffers of one result column.
struct TColumnBuffer {
    my_bool isNull = 0;
    my_bool error = 0;
    // The full length of the value, written by the library at the fetch. It can exceed
    // text.size(), and that is how Fetch notices a value that was cut off.
    unsigned long length = 0;
    long long whole = 0;
    MYSQL_TIME time{};
    std::vector<char> text;
};

} // namespace

struct TNativeStatement::Impl {
    // Borrowed from Qt's driver and not closed here; IsOn compares against it.
    MYSQL* mysql = nullptr;
    MYSQL_STMT* stmt = nullptr;
    unsigned long paramCount = 0;
    std::vector<TColumn> columns;
    std::vector<MYSQL_BIND> paramBinds;
    std::vector<TParamBuffer> params;
    // Entry i points into results[i], so the two vectors are rebuilt together.
    std::vector<MYSQL_BIND> resultBinds;
    std::vector<TColumnBuffer> results;
    // Set when preparing gave no columns. That also holds for an UPDATE, but Execute returns
    // before using the flag when there are no rows to read.
    bool columnsPerExecution = false;
    bool returnsRows = false;
    // Set by a successful execution even when it returns no rows, since further results may still
    // be waiting; Finish does nothing while it is false.
    bool resultOpen = false;
    qint64 rowsAffected = 0;

    // The result columns as the server describes them now, with their buffers.
    void readColumns() {
        // A statement without a result set has no metadata, which leaves the column list empty.
        columns.clear();
        if (MYSQL_RES* meta = mysql_stmt_result_metadata(stmt)) {
            const unsigned n = mysql_num_fields(meta);
            const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
            for (unsigned i = 0; i < n; ++i) columns.push_back(columnOf(fields[i]));
            mysql_free_result(meta);
        }
        // Both vectors get their final size before the loop, because bindResult stores addresses
        // of their elements and a later reallocation would leave those dangling.
        resultBinds.assign(columns.size(), MYSQL_BIND{});
        results.assign(columns.size(), TColumnBuffer{});
        for (int i = 0; i < int(columns.size()); ++i) bindResult(i);
    }

    void setError(TNativeError& e) const {
        e.code = static_cast<int>(mysql_stmt_errno(stmt));
        e.message = QString::fromUtf8(mysql_stmt_error(stmt));
    }

    void bindResult(int i) {
        const TColumn& c = columns[i];
        TColumnBuffer& b = results[i];
        MYSQL_BIND& bind = resultBinds[i];
        std::memset(&bind, 0, sizeof bind);
        bind.is_null = &b.isNull;
        bind.error = &b.error;
        bind.length = &b.length;
        bind.is_unsigned = c.isUnsigned;
        switch (c.kind) {
        case TKind::Whole:
            // The library widens integers of any size to 64 bits, so one buffer serves them all;
            // is_unsigned tells it how to extend them.
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &b.whole;
            bind.buffer_length = sizeof b.whole;
            break;
        case TKind::Time:
            bind.buffer_type = c.fieldType;
            bind.buffer = &b.time;
            bind.buffer_length = sizeof b.time;
            break;
        case TKind::Real:
        case TKind::Text:
        case TKind::Bytes:
            // The buffer has one byte more than the declared length, so a value that fills its
            // column still passes Fetch's length test: 80 bytes declared give a buffer of 81. Long
            // declarations are capped, 65535 giving 4097. A buffer that has already grown is not
            // shrunk.
            if (b.text.size() < c.initialSize) b.text.resize(c.initialSize);
            bind.buffer_type = c.kind == TKind::Bytes ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
            bind.buffer = b.text.data();
            bind.buffer_length = static_cast<unsigned long>(b.text.size());
            break;
        }
    }

    void bindParam(int i, const QVariant& v) {
        TParamBuffer& p = params[i];
        MYSQL_BIND& bind = paramBinds[i];
        std::memset(&bind, 0, sizeof bind);
        p.isNull = isNullValue(v);
        bind.is_null = &p.isNull;
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            // The copy in the parameter buffer keeps the bytes alive until the execution, as the
            // binding holds just a pointer to them.
            p.bytes = v.toByteArray();
            bind.buffer_type = MYSQL_TYPE_BLOB;
            bind.buffer = const_cast<char*>(p.bytes.constData());
            bind.buffer_length = static_cast<unsigned long>(p.bytes.size());
            break;
        case QMetaType::QTime:
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const int t = v.typeId();
            const QDate date = t == QMetaType::QTime ? QDate() : v.toDate();
            const QTime time = t == QMetaType::QDate ? QTime() : v.toTime();
            p.time = MYSQL_TIME{};
            if (t != QMetaType::QDate) {
                p.time.hour = time.hour();
                p.time.minute = time.minute();
                p.time.second = time.second();
                // The structure counts microseconds: 250 ms becomes 250000.
                p.time.second_part = static_cast<unsigned long>(time.msec()) * 1000;
            }
            if (t != QMetaType::QTime) {
                p.time.year = date.year();
                p.time.month = date.month();
                p.time.day = date.day();
            }
            p.time.time_type = t == QMetaType::QTime   ? MYSQL_TIMESTAMP_TIME
                               : t == QMetaType::QDate ? MYSQL_TIMESTAMP_DATE
                                                       : MYSQL_TIMESTAMP_DATETIME;
            bind.buffer_type = t == QMetaType::QTime   ? MYSQL_TYPE_TIME
                               : t == QMetaType::QDate ? MYSQL_TYPE_DATE
                                                       : MYSQL_TYPE_DATETIME;
            bind.buffer = &p.time;
            bind.buffer_length = sizeof p.time;
            break;
        }
        case QMetaType::Bool:
            p.tiny = v.toBool() ? 1 : 0;
            bind.buffer_type = MYSQL_TYPE_TINY;
            bind.buffer = &p.tiny;
            bind.buffer_length = sizeof p.tiny;
            break;
        case QMetaType::Double:
            p.real = v.toDouble();
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &p.real;
            bind.buffer_length = sizeof p.real;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            const bool isUnsigned = v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong;
            // Large unsigned values keep their bit pattern: 18446744073709551615 is stored as -1,
            // and is_unsigned below makes it read as the original number again.
            p.whole = isUnsigned ? static_cast<long long>(v.toULongLong()) : v.toLongLong();
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &p.whole;
            bind.buffer_length = sizeof p.whole;
            bind.is_unsigned = isUnsigned;
            break;
        }
        default:
            // Text lands here, as does any type without a case above, in the form QVariant's
            // string conversion gives it.
            p.bytes = v.toString().toUtf8();
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = const_cast<char*>(p.bytes.constData());
            bind.buffer_length = static_cast<unsigned long>(p.bytes.size());
            break;
        }
    }

    // A text or bytes value longer than its buffer: the buffer grows and the value is read
    // again from the stored row, whole.
    bool readWhole(int i, TNativeError& e) {
        // With a 4097-byte buffer and a value of 5000 bytes, the buffer grows to 5001. Resizing
        // may move the storage, so the column is bound again before the value is fetched from
        // offset 0. This updates our own MYSQL_BIND; the library's copy is refreshed at the end of
        // Fetch.
        TColumnBuffer& b = results[i];
        b.text.resize(b.length + 1);
        bindResult(i);
        if (mysql_stmt_fetch_column(stmt, &resultBinds[i], static_cast<unsigned>(i), 0) != 0) {
            setError(e);
            return false;
        }
        return true;
    }

    QVariant value(int i) const {
        const TColumn& c = columns[i];
        const TColumnBuffer& b = results[i];
        // A null variant that still carries the column's type, so a caller can tell a NULL date
        // from a NULL text.
        if (b.isNull) return QVariant(c.type);
        switch (c.kind) {
        case TKind::Whole:
            if (c.isUnsigned) return QVariant::fromValue(static_cast<quint64>(b.whole));
            return QVariant::fromValue(static_cast<qint64>(b.whole));
        case TKind::Time: {
            const MYSQL_TIME& t = b.time;
            // A zero date such as 0000-00-00 gives an invalid QDate, not a NULL of the column's
            // type.
            const QDate date(int(t.year), int(t.month), int(t.day));
            if (c.type.id() == QMetaType::QDate) return date;
            // Microseconds are cut to milliseconds: 123456 becomes 123.
            return QDateTime(date, QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000)));
        }
        case TKind::Real: {
            bool ok = false;
            const double d = QString::fromUtf8(b.text.data(), qsizetype(b.length)).toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
        case TKind::Bytes: return QByteArray(b.text.data(), qsizetype(b.length));
        case TKind::Text: return QString::fromUtf8(b.text.data(), qsizetype(b.length));
        }
        return {};
    }
};

TNativeStatement::TNativeStatement() : d(std::make_unique<Impl>()) {}

TNativeStatement::~TNativeStatement() {
    // Null when mysql_stmt_init failed inside Prepare.
    if (!d->stmt) return;
    TNativeError ignored;
    // Pending results are drained first so the connection can take other commands; a destructor
    // has nobody to report an error to.
    Finish(ignored);
    // A statement whose connection has been closed was detached by the client library
    // then: closing it only frees it.
    mysql_stmt_close(d->stmt);
}

void* TNativeStatement::HandleOf(const QSqlDatabase& conn) {
    if (!conn.isValid() || !conn.isOpen() || conn.driverName() != QLatin1String("QMYSQL")) return nullptr;
    const QVariant h = conn.driver()->handle();
    // Qt's driver hands out its MYSQL* (named by the struct it is a typedef of).
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    // The variant stores the pointer itself, so constData() is the address of a MYSQL* and needs
    // one dereference.
    return *static_cast<MYSQL* const*>(h.constData());
}

std::unique_ptr<TNativeStatement> TNativeStatement::Prepare(void* handle, const QString& text, TNativeError& error) {
    // Owning the object from the start means that each early return below also closes a statement
    // already created.
    std::unique_ptr<TNativeStatement> s(new TNativeStatement);
    Impl& d = *s->d;
    d.mysql = static_cast<MYSQL*>(handle);
    d.stmt = mysql_stmt_init(d.mysql);
    if (!d.stmt) {
        // There is no statement to ask yet, so the error is read from the connection.
        error.code = static_cast<int>(mysql_errno(d.mysql));
        error.message = QString::fromUtf8(mysql_error(d.mysql));
        return nullptr;
    }
    const QByteArray sql = text.toUtf8();
    if (mysql_stmt_prepare(d.stmt, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        d.setError(error);
        return nullptr;
    }
    d.paramCount = mysql_stmt_param_count(d.stmt);
    // Sized once here and not resized by later executions, which keeps the addresses put into the
    // bindings valid.
    d.paramBinds.resize(d.paramCount);
    d.params.resize(d.paramCount);
    d.readColumns();
    // A procedure call tells its columns only when it runs.
    d.columnsPerExecution = d.columns.empty();
    return s;
}

// A connection closed under the statement detached it (its handle is cleared), even when a
// new connection happens to be given the same address.
bool TNativeStatement::IsOn(void* handle) const {
    return handle && handle == d->mysql && d->stmt->mysql == d->mysql;
}

bool TNativeStatement::Execute(const std::vector<QVariant>& values, TNativeError& error) {
    // Results left from the previous execution would make the library refuse the new one as out of
    // sync. An error found while draining belongs to that earlier execution and is cleared on the
    // next line.
    Finish(error);
    error = {};
    d->returnsRows = false;
    d->rowsAffected = 0;
    // Values that do not match the placeholders are not bound: the execution then fails
    // with the client library's own error.
    if (d->paramCount > 0 && values.size() == d->paramCount) {
        for (int i = 0; i < int(values.size()); ++i) d->bindParam(i, values[i]);
        if (mysql_stmt_bind_param(d->stmt, d->paramBinds.data()) != 0) {
            d->setError(error);
            return false;
        }
    }
    if (mysql_stmt_execute(d->stmt) != 0) {
        d->setError(error);
        return false;
    }
    // Set before the checks that can still fail, so that a result rejected below is freed by the
    // next Finish.
    d->resultOpen = true;
    const unsigned fieldCount = mysql_stmt_field_count(d->stmt);
    d->returnsRows = fieldCount > 0;
    d->rowsAffected = static_cast<qint64>(mysql_stmt_affected_rows(d->stmt));
    if (!d->returnsRows) return true;
    if (d->columnsPerExecution) d->readColumns();
    // A SELECT * prepared over three columns can return four once the table has been altered. The
    // bindings cover three, so the statement has to be prepared again before its rows can be read.
    if (fieldCount != d->columns.size()) {
        error.code = CR_NEW_STMT_METADATA;
        error.message = QStringLiteral("The number of columns in the result set differs from the number of bound "
                                       "buffers. You must reset the statement, rebind the result set columns, and "
                                       "execute the statement again");
        return false;
    }
    // Binding comes first, then the whole result is brought to the client, which leaves the
    // connection free for other statements while the rows are being fetched.
    if (mysql_stmt_bind_result(d->stmt, d->resultBinds.data()) != 0 || mysql_stmt_store_result(d->stmt) != 0) {
        d->setError(error);
        return false;
    }
    return true;
}

bool TNativeStatement::ReturnsRows() const { return d->returnsRows; }
qint64 TNativeStatement::RowsAffected() const { return d->rowsAffected; }
int TNativeStatement::ColumnCount() const { return static_cast<int>(d->columns.size()); }
// at() checks the index and throws std::out_of_range for a bad one. After a procedure call the
// columns are those of its first result.
const QString& TNativeStatement::ColumnName(int i) const { return d->columns.at(i).name; }
QMetaType TNativeStatement::ColumnType(int i) const { return d->columns.at(i).type; }

bool TNativeStatement::Fetch(std::vector<QVariant>& values, TNativeError& error) {
    const int rc = mysql_stmt_fetch(d->stmt);
    // The end of the rows also returns false but leaves error untouched, so the caller needs to
    // pass in a cleared one to tell the end from a failure.
    if (rc == MYSQL_NO_DATA) return false;
    // Truncation is not a failure yet: the loop below looks for the columns concerned and reads
    // long texts again.
    if (rc != 0 && rc != MYSQL_DATA_TRUNCATED) {
        d->setError(error);
        return false;
    }
    const int n = ColumnCount();
    bool rebind = false;
    for (int i = 0; i < n; ++i) {
        TColumnBuffer& b = d->results[i];
        const TKind kind = d->columns[i].kind;
        // Numbers read as text are included because they use the same growing buffer. If a column
        // prepared with an 81-byte buffer now holds 200 bytes, 200 >= 81 sends it to readWhole; 80
        // bytes pass as they are.
        if ((kind == TKind::Text || kind == TKind::Bytes || kind == TKind::Real) && !b.isNull &&
            b.length >= d->resultBinds[i].buffer_length) {
            if (!d->readWhole(i, error)) return false;
            // The library works from its own copy of the bindings, which still points at the old
            // storage; without a new bind the next row would be written to freed memory.
            rebind = true;
        } else if (b.error) {
            // Integer and date buffers have a fixed size, so reading again would not help.
            error.code = kDataTruncated;
            error.message = QStringLiteral("Data truncated in column %1").arg(d->columns[i].name);
            return false;
        }
    }
    // Grown buffers serve the rows that follow.
    if (rebind && mysql_stmt_bind_result(d->stmt, d->resultBinds.data()) != 0) {
        d->setError(error);
        return false;
    }
    values.resize(n);
    for (int i = 0; i < n; ++i) values[i] = d->value(i);
    return true;
}

bool TNativeStatement::Finish(TNativeError& error) {
    if (!d->resultOpen) return true;
    // Cleared before the draining, so a second call returns at once, also after an error.
    d->resultOpen = false;
    bool ok = true;
    mysql_stmt_free_result(d->stmt);
    // A procedure call can deliver several result sets and then a closing status. Until they have
    // been read, the connection accepts no other command.
    while (mysql_stmt_more_results(d->stmt)) {
        const int rc = mysql_stmt_next_result(d->stmt);
        // Above zero is an error, below zero means nothing more, and zero means another result is
        // ready to be freed.
        if (rc > 0) {
            if (ok) d->setError(error);
            ok = false;
            break;
        }
        if (rc < 0) break;
        mysql_stmt_free_result(d->stmt);
    }
    return ok;
}

} // namespace korvo
