#include "platform/db/Query.h"

#include "platform/db/Names.h"
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/NativeStatement.h"
#include "platform/db/SqlAdapter.h"
#include "platform/db/SqlText.h"
#include "platform/db/StatementCache.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace korvo {

namespace {

quint64 g_statementsSent = 0;
std::function<void(const QString&)> g_statementMonitor;

TFieldType fieldTypeOf(QMetaType type) {
    switch (type.id()) {
    case QMetaType::QString: return TFieldType::ftString;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return TFieldType::ftInteger;
    case QMetaType::Double:
    case QMetaType::Float: return TFieldType::ftFloat;
    case QMetaType::QDate: return TFieldType::ftDate;
    case QMetaType::QDateTime:
    case QMetaType::QTime: return TFieldType::ftDateTime;
    case QMetaType::QByteArray: return TFieldType::ftBlob;
    case QMetaType::Bool: return TFieldType::ftBoolean;
    default: return TFieldType::ftUnknown;
    }
}

// Values as the layer keeps them: whole numbers as qint64, the rest as read.
QVariant normalised(const QVariant& v, TFieldType type) {
    if (v.isNull()) return QVariant();
    if (type == TFieldType::ftInteger) return QVariant::fromValue(v.toLongLong());
    return v;
}

} // namespace

// ---------------------------------------------------------------- TParam

void TParam::SetValue(const QVariant& v) {
    m_value = v;
    m_bound = true;
    if (m_type == TFieldType::ftUnknown) {
        switch (v.typeId()) {
        case QMetaType::QString: m_type = TFieldType::ftString; break;
        case QMetaType::Int:
        case QMetaType::LongLong: m_type = TFieldType::ftInteger; break;
        case QMetaType::Double: m_type = TFieldType::ftFloat; break;
        case QMetaType::QDateTime: m_type = TFieldType::ftDateTime; break;
        case QMetaType::QDate: m_type = TFieldType::ftDate; break;
        case QMetaType::Bool: m_type = TFieldType::ftBoolean; break;
        case QMetaType::QByteArray: m_type = TFieldType::ftBlob; break;
        default: break;
        }
    }
}
void TParam::SetAsString(const QString& v) { m_type = TFieldType::ftString; SetValue(v); }
void TParam::SetAsInteger(qint64 v) { m_type = TFieldType::ftInteger; SetValue(QVariant::fromValue(v)); }
void TParam::SetAsFloat(double v) { m_type = TFieldType::ftFloat; SetValue(v); }
void TParam::SetAsDateTime(TDateTime v) { m_type = TFieldType::ftDateTime; SetValue(QDateTimeFromDateTime(v)); }
void TParam::SetAsDate(TDateTime v) { m_type = TFieldType::ftDate; SetValue(QDateTimeFromDateTime(DatePart(v))); }
void TParam::SetAsBoolean(bool v) { m_type = TFieldType::ftBoolean; SetValue(v); }
void TParam::SetAsBlob(const QByteArray& v) { m_type = TFieldType::ftBlob; SetValue(v); }
void TParam::Clear() { m_value = QVariant(); m_bound = true; }

QString TParam::AsString() const { return m_value.toString(); }
double TParam::AsFloat() const { return m_value.toDouble(); }
qint64 TParam::AsInteger() const { return m_value.toLongLong(); }

QVariant TParam::BindValue() const {
    if (m_value.isNull()) {
        switch (m_type) {
        case TFieldType::ftInteger: return QVariant(QMetaType(QMetaType::LongLong));
        case TFieldType::ftFloat: return QVariant(QMetaType(QMetaType::Double));
        case TFieldType::ftDate:
        case TFieldType::ftDateTime: return QVariant(QMetaType(QMetaType::QDateTime));
        default: return QVariant(QMetaType(QMetaType::QString));
        }
    }
    switch (m_value.typeId()) {
    case QMetaType::QString:
        // Oracle keeps no empty text: it is NULL.
        if (m_value.toString().isEmpty()) return QVariant(QMetaType(QMetaType::QString));
        return m_value;
    case QMetaType::Bool: return QVariant::fromValue<qint64>(m_value.toBool() ? 1 : 0);
    case QMetaType::QDate: return QDateTime(m_value.toDate(), QTime(0, 0));
    default: return m_value;
    }
}

// ---------------------------------------------------------------- TParams

TParam* TParams::FindParam(const QString& name) const {
    for (const auto& p : m_items)
        if (SameName(p->Name(), name)) return p.get();
    return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const {
    if (TParam* p = FindParam(name)) return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> items;
    for (const QString& n : names) {
        std::unique_ptr<TParam> kept;
        for (auto& p : m_items)
            if (p && SameName(p->Name(), n)) kept = std::move(p);
        items.push_back(kept ? std::move(kept) : std::make_unique<TParam>(n));
    }
    m_items = std::move(items);
}

void TParams::ClearValues() {
    for (auto& p : m_items) p->Clear();
}

// ---------------------------------------------------------------- TSqlLines

void TSqlLines::changed() { m_owner->SqlChanged(); }
void TSqlLines::Add(const QString& line) { m_lines << line; changed(); }
void TSqlLines::Clear() { m_lines.clear(); changed(); }
void TSqlLines::Insert(int index, const QString& line) { m_lines.insert(index, line); changed(); }
void TSqlLines::Delete(int index) { m_lines.removeAt(index); changed(); }
void TSqlLines::SetLine(int index, const QString& line) { m_lines[index] = line; changed(); }
void TSqlLines::SetLines(const QStringList& lines) { m_lines = lines; changed(); }
void TSqlLines::SetText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = t.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
    changed();
}
QString TSqlLines::Text() const {
    qsizetype size = 0;
    for (const QString& l : m_lines) size += l.size() + 1;
    QString t;
    if (size > 0) t.reserve(size);
    for (const QString& l : m_lines) {
        t += l;
        t += QLatin1Char('\n');
    }
    return t;
}

// ---------------------------------------------------------------- TQuery

struct TQuery::Result {
    std::vector<std::unique_ptr<TField>> fields;
    std::vector<Row> rows;
};

TQuery::TQuery(QObject* owner) : TDataSet(owner), DatabaseName(QStringLiteral("Data_Base")), m_sql(this) {}

TQuery::~TQuery() {
    if (TDatabase* db = FindDatabase(DatabaseName)) db->UnregisterDataSet(this);
}

void TQuery::SqlChanged() {
    Close();
    m_text = m_sql.Text();
    m_form.reset();
    m_statement.reset();
    m_params.Rebuild(sql::CachedParamNames(m_text));
}

TDatabase* TQuery::Database() const { return DatabaseByName(DatabaseName); }

const sql::TStatementForm& TQuery::form(bool adapt) const {
    if (!m_form || m_formAdapted != adapt) {
        m_form = sql::StatementForm(m_text, adapt);
        m_formAdapted = adapt;
    }
    return *m_form;
}

QString TQuery::SentText() const {
    TDatabase* db = FindDatabase(DatabaseName);
    return form(db && db->IsMariaDb()).sent;
}

quint64 TQuery::StatementsSent() { return g_statementsSent; }

void TQuery::SetStatementMonitor(std::function<void(const QString&)> monitor) { g_statementMonitor = std::move(monitor); }

namespace {

[[noreturn]] void raise(const TStatementError& e) { throw EDatabaseError(e.message, e.code); }

// The statement the server can no longer run as prepared, where nothing of it ran: the
// server lost it (unknown handler, needs re-preparing), the client closed it, or the
// connection it was prepared on is gone (Qt's driver failed to reset it).
bool preparedStatementLost(const TStatementError& e) {
    return e.code == 1243 || e.code == 1615 || e.code == 2030 || e.code == 2056 || e.resetFailed;
}

// The columns of the result changed under the statement (another session altered a table
// it reads): the server ran it, but its rows cannot be read through it.
bool resultShapeChanged(const TStatementError& e) { return e.code == 2057; }

// Marks a statement in use for as long as it is executing and its rows are being read;
// its result is let go at the end.
class TStatementUse {
public:
    explicit TStatementUse(std::shared_ptr<TPreparedStatement> s) : m_s(std::move(s)) { m_s->inUse = true; }
    ~TStatementUse() {
        if (m_s->query) m_s->query->finish();
        if (m_s->native) {
            TNativeError ignored;
            m_s->native->Finish(ignored);
        }
        m_s->inUse = false;
    }
    TStatementUse(const TStatementUse&) = delete;
    TStatementUse& operator=(const TStatementUse&) = delete;

private:
    std::shared_ptr<TPreparedStatement> m_s;
};

} // namespace

std::vector<QVariant> TQuery::bindValues(const QStringList& names) const {
    std::vector<QVariant> values;
    values.reserve(names.size());
    for (const QString& name : names) {
        TParam* p = m_params.FindParam(name);
        if (!p || !p->Bound()) throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(name));
        values.push_back(p->BindValue());
    }
    return values;
}

template <typename Columns, typename NextRow>
void TQuery::fill(int count, const Columns& column, const NextRow& next, Result& r) {
    std::vector<TFieldType> types;
    types.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto [name, metaType] = column(i);
        const TFieldType t = fieldTypeOf(metaType);
        types.push_back(t);
        r.fields.push_back(std::make_unique<TField>(this, i, name, t));
    }
    for (;;) {
        Row row;
        row.values.resize(count);
        if (!next(row.values)) break;
        for (int i = 0; i < count; ++i) row.values[i] = normalised(row.values[i], types[i]);
        row.original = row.values;
        r.rows.push_back(std::move(row));
    }
}

void TQuery::readResult(QSqlQuery& q, bool wantRows, Result& r) {
    m_rowsAffected = q.isSelect() ? 0 : q.numRowsAffected();
    if (!wantRows) return;
    if (!q.isSelect()) throw EDatabaseError(QStringLiteral("The statement returned no result set"));
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    fill(
        n, [&](int i) { return std::pair{rec.fieldName(i), rec.field(i).metaType()}; },
        [&](QVector<QVariant>& values) {
            if (!q.next()) return false;
            for (int i = 0; i < n; ++i) values[i] = q.value(i);
            return true;
        },
        r);
}

bool TQuery::readResult(TNativeStatement& s, bool wantRows, Result& r, TStatementError& failure) {
    m_rowsAffected = s.ReturnsRows() ? 0 : static_cast<int>(s.RowsAffected());
    TNativeError e;
    if (wantRows) {
        if (!s.ReturnsRows()) throw EDatabaseError(QStringLiteral("The statement returned no result set"));
        std::vector<QVariant> values;
        fill(
            s.ColumnCount(), [&](int i) { return std::pair{s.ColumnName(i), s.ColumnType(i)}; },
            [&](QVector<QVariant>& row) {
                if (!s.Fetch(values, e)) return false;
                for (int i = 0; i < int(values.size()); ++i) row[i] = std::move(values[i]);
                return true;
            },
            r);
    }
    if (e.code == 0) s.Finish(e);
    if (e.code == 0) return true;
    failure = {.code = e.code, .message = e.message};
    return false;
}

TQuery::Result TQuery::run(bool wantRows) {
    TDatabase* db = Database();
    QSqlDatabase conn = db->Connection();
    const sql::TStatementForm& f = form(db->IsMariaDb());
    const sql::Positional& positional = f.positional;
    TStatementPool& pool = db->Statements();
    const bool withoutParams = positional.names.isEmpty();
    ++g_statementsSent;
    if (g_statementMonitor) g_statementMonitor(m_sql.Text());

    // Statements the server does not prepare (SET ROLE among them) are sent as they stand.
    const auto direct = [&] {
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.exec(positional.text)) raise(StatementError(q.lastError()));
        db->RegisterDataSet(this);
        Result r;
        readResult(q, wantRows, r);
        return r;
    };
    if (withoutParams && pool.SentDirectly(positional.text)) return direct();

    // On the stand-in, statements run through the client library on the connection's handle.
    void* handle = TNativeStatement::HandleOf(conn);
    // The query's own statement when it is still prepared, else the connection's statement
    // of the text when no query is using it, else a new one.
    std::shared_ptr<TPreparedStatement> st = m_statement.lock();
    if (!pool.Holds(st, positional.text, handle)) st = pool.Idle(positional.text, handle);
    bool reused = st != nullptr;
    std::vector<QVariant> values;
    bool bound = false;
    for (;;) {
        if (!st) {
            TStatementError error;
            st = pool.Prepare(conn, handle, positional.text, error);
            if (!st) {
                if (withoutParams && error.code == 1295) {
                    pool.SetSentDirectly(positional.text);
                    return direct();
                }
                raise(error);
            }
        }
        m_statement = st;
        if (!bound) {
            values = bindValues(positional.names);
            bound = true;
        }
        TStatementError failure;
        bool ran = false;
        Result r;
        {
            TStatementUse use(st);
            pool.Touch(*st);
            if (st->native) {
                TNativeError e;
                ran = st->native->Execute(values, e);
                if (ran) {
                    db->RegisterDataSet(this);
                    st->returnsRows = st->native->ReturnsRows();
                    // Rows are read whole whatever their length, so a failure here is the
                    // statement's own (a later result of a procedure, say): it ran, and is
                    // not sent again.
                    if (!readResult(*st->native, wantRows, r, failure)) raise(failure);
                    if (f.definition) pool.Clear();
                    return r;
                } else {
                    failure = {.code = e.code, .message = e.message};
                }
            } else {
                QSqlQuery& q = *st->query;
                for (int i = 0; i < int(values.size()); ++i) q.bindValue(i, values[i]);
                ran = q.exec();
                if (ran) {
                    db->RegisterDataSet(this);
                    st->returnsRows = q.isSelect();
                    readResult(q, wantRows, r);
                    // Rows that did not all come are an error, not a shorter result: on a
                    // reused statement the columns may have grown wider than it was prepared for.
                    if (!q.lastError().isValid()) {
                        if (f.definition) pool.Clear();
                        return r;
                    }
                }
                failure = StatementError(q.lastError());
            }
            if (!ran) {
                // A reused query that the server refuses now is prepared again as well:
                // the server can fail to run again a statement prepared over tables that
                // have been dropped and created since. A statement that changes data is
                // never sent twice.
                const bool retry = reused && (preparedStatementLost(failure) || resultShapeChanged(failure) ||
                                              (st->returnsRows && failure.code < 2000));
                if (!retry) {
                    if (withoutParams && failure.code == 1295) {
                        pool.Discard(st);
                        pool.SetSentDirectly(positional.text);
                        return direct();
                    }
                    raise(failure);
                }
            }
        }
        // A reused statement that the server lost, or whose columns changed under it, is
        // prepared again, once; the old one is released first, results and all.
        if (!reused) raise(failure);
        pool.Discard(st);
        st.reset();
        reused = false;
    }
}

void TQuery::DoOpen() {
    Result r = run(true);
    SetData(std::move(r.fields), std::move(r.rows));
}

void TQuery::ExecSQL() {
    Close();
    run(false);
}

} // namespace korvo
