/*
 * Saves repeated work on statement texts at two levels. The free functions keep, for the whole
 * process, what was derived from a text: the form to send, its positional version and its bind
 * names. TStatementPool keeps prepared statements by text, to be reused while they are idle and
 * belong to the current handle. A statement's pool pointer is set only while the pool lists it, so
 * each path that drops one clears the pointer first; other holders may keep the object alive.
 */
#include "platform/db/StatementCache.h"

#include "platform/db/NativeStatement.h"
#include "platform/db/SqlAdapter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace korvo::sql {

namespace {

// Both form maps are keyed by the text as the caller wrote it. They are separate because the same
// text has a different form with and without adaptation.
struct TFormCache {
    QHash<QString, std::shared_ptr<const TStatementForm>> adapted;
    QHash<QString, std::shared_ptr<const TStatementForm>> asWritten;
    QHash<QString, QStringList> paramNames;
    quint64 built = 0;
};

TFormCache& cache() {
    static TFormCache c;
    return c;
}

template <typename Map>
void makeRoom(Map& map) {
    // A full map is emptied as a whole rather than entry by entry. Forms already handed out
    // survive, as their holders share ownership.
    if (map.size() >= kMaxStatementForms) map.clear();
}

// Only the first significant token decides, so leading comments and blanks are skipped; an empty
// text is no definition.
bool isDefinition(const QString& text) {
    static const char* words[] = {"CREATE", "ALTER", "DROP", "TRUNCATE", "RENAME"};
    for (const Token& t : Tokenize(text)) {
        if (!t.isSignificant()) continue;
        for (const char* w : words)
            if (t.isWord(w)) return true;
        return false;
    }
    return false;
}

} // namespace

std::shared_ptr<const TStatementForm> StatementForm(const QString& text, bool adapt) {
    TFormCache& c = cache();
    auto& map = adapt ? c.adapted : c.asWritten;
    if (auto it = map.constFind(text); it != map.constEnd()) return it.value();
    auto form = std::make_shared<TStatementForm>();
    form->sent = adapt ? AdaptForMariaDb(text) : text;
    // Positions and the definition flag come from the text that is sent, not from the key, since
    // adaptation may change it.
    form->positional = ToPositional(form->sent);
    form->definition = isDefinition(form->sent);
    // Counts builds, not entries: it keeps rising when a map is emptied and the same text is built
    // again.
    ++c.built;
    makeRoom(map);
    map.insert(text, form);
    return form;
}

QStringList CachedParamNames(const QString& text) {
    TFormCache& c = cache();
    if (auto it = c.paramNames.constFind(text); it != c.paramNames.constEnd()) return it.value();
    QStringList names = ParamNames(text);
    makeRoom(c.paramNames);
    c.paramNames.insert(text, names);
    return names;
}

quint64 StatementFormsBuilt() { return cache().built; }
int StatementFormsKept() { return static_cast<int>(cache().adapted.size() + cache().asWritten.size()); }

} // namespace korvo::sql

namespace korvo {

TStatementError StatementError(const QSqlError& e) {
    // Built through the Qt driver's own translation context, so the comparison also holds when
    // that message is translated.
    static const QString resetFailed =
        QStringLiteral("QMYSQL: ") + QCoreApplication::translate("QMYSQLResult", "Unable to reset statement");
    return {.code = e.nativeErrorCode().toInt(),
            .message = e.databaseText().isEmpty() ? e.text() : e.databaseText(),
            .resetFailed = e.driverText() == resetFailed};
}

TPreparedStatement::TPreparedStatement() = default;
TPreparedStatement::~TPreparedStatement() = default;

TStatementPool::TStatementPool() = default;
// Statements can outlive the pool in other hands; Clear takes away their pointer to it.
TStatementPool::~TStatementPool() { Clear(); }

namespace {
// A statement without a native part, one prepared through QSqlQuery, passes for every handle.
bool onHandle(const TPreparedStatement& s, void* handle) { return !s.native || s.native->IsOn(handle); }
} // namespace

std::shared_ptr<TPreparedStatement> TStatementPool::Idle(const QString& text, void* handle) {
    auto it = m_items.find(text);
    if (it == m_items.end()) return nullptr;
    if (!onHandle(*it.value(), handle)) {
        // On a different handle, a busy statement stays listed and the caller gets null; an idle
        // one is dropped, so the text has to be prepared anew.
        if (it.value()->inUse) return nullptr;
        it.value()->pool = nullptr;
        m_items.erase(it);
        return nullptr;
    }
    if (it.value()->inUse) return nullptr;
    return it.value();
}

// Lets a caller that kept a statement check that it may run it again, without a lookup in the
// pool.
bool TStatementPool::Holds(const std::shared_ptr<TPreparedStatement>& s, const QString& text, void* handle) const {
    return s && s->pool == this && !s->inUse && s->text == text && onHandle(*s, handle);
}

// A given handle selects the native path, a null one QSqlQuery. On failure error is filled, null
// is returned and the pool is left as it was.
std::shared_ptr<TPreparedStatement> TStatementPool::Prepare(QSqlDatabase conn, void* handle, const QString& text,
                                                            TStatementError& error) {
    auto s = std::make_shared<TPreparedStatement>();
    s->text = text;
    if (handle) {
        TNativeError e;
        s->native = TNativeStatement::Prepare(handle, text, e);
        if (!s->native) {
            error = {.code = e.code, .message = e.message};
            return nullptr;
        }
    } else {
        s->query = std::make_unique<QSqlQuery>(conn);
        // Has to be set before the query runs; Qt then need not keep rows that were already
        // passed.
        s->query->setForwardOnly(true);
        s->query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!s->query->prepare(text)) {
            error = StatementError(s->query->lastError());
            return nullptr;
        }
    }
    s->pool = this;
    // A statement of this text that a query is still using stays with that query only.
    if (auto it = m_items.find(text); it != m_items.end()) {
        it.value()->pool = nullptr;
        m_items.erase(it);
    }
    // Runs after the entry of the same text is gone, so a replacement does not push out another
    // statement.
    makeRoom();
    m_items.insert(text, s);
    return s;
}

void TStatementPool::Discard(const std::shared_ptr<TPreparedStatement>& s) {
    if (!s || s->pool != this) return;
    s->pool = nullptr;
    // The identity check keeps a different statement listed under the same text from being
    // removed.
    if (auto it = m_items.find(s->text); it != m_items.end() && it.value() == s) m_items.erase(it);
}

void TStatementPool::Clear() {
    for (auto& s : m_items) s->pool = nullptr;
    m_items.clear();
    m_direct.clear();
}

void TStatementPool::SetSentDirectly(const QString& text) {
    if (m_direct.size() >= kMaxStatements) m_direct.clear();
    m_direct.insert(text, true);
}

void TStatementPool::makeRoom() {
    if (m_items.size() < kMaxStatements) return;
    auto oldest = m_items.end();
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (!it.value()->inUse && (oldest == m_items.end() || it.value()->lastUse < oldest.value()->lastUse)) oldest = it;
    // With every statement in use nothing is evicted and the pool grows past kMaxStatements.
    // Otherwise the idle one with the lowest lastUse goes: of 5 (in use), 8 and 12, it is 8.
    if (oldest == m_items.end()) return;
    oldest.value()->pool = nullptr;
    m_items.erase(oldest);
}

} // namespace korvo
