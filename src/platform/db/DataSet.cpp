/*
 * Keeps a statement's result in memory as rows with two value lists, the current values and the
 * values as read, and puts a cursor and an edit buffer over them. A field holds no value itself:
 * it asks its dataset, which answers from the row being stored, the edit buffer or the row at the
 * cursor, in that order. Edit, Insert and Append fill the buffer, Post moves it into the row list
 * and marks the row's status, and Cancel drops it. The database is reached later, when
 * ApplyUpdates hands the marked rows over; CommitUpdates or CancelUpdates then settles the cache.
 */
#include "platform/db/DataSet.h"

#include "platform/db/Names.h"
#include "platform/db/FieldText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace korvo {

namespace {

[[noreturn]] void dbError(const QString& m) { throw EDatabaseError(m); }

} // namespace

// ---------------------------------------------------------------- TField

TField::TField(TDataSet* owner, int index, QString name, TFieldType type)
    : DisplayLabel(name), m_owner(owner), m_index(index), m_name(std::move(name)), m_type(type) {}

QVariant TField::Value() const { return m_owner->CurrentValue(m_index); }
QVariant TField::OldValue() const { return m_owner->OriginalValue(m_index); }
bool TField::IsNull() const { return Value().isNull(); }

QString TField::AsString() const { return FieldValueText(Value(), m_type); }

bool TField::IsNumeric() const {
    return m_type == TFieldType::ftInteger || m_type == TFieldType::ftFloat;
}

QString TField::DisplayText() const { return DisplayTextOf(Value()); }

// Values that the mask cannot be applied to fall through to the plain text, so a listing shows
// something instead of raising.
QString TField::DisplayTextOf(const QVariant& v) const {
    if (v.isNull()) return {};
    if (!DisplayFormat.isEmpty()) {
        switch (m_type) {
        case TFieldType::ftInteger:
        case TFieldType::ftFloat: {
            bool ok = false;
            // A number may be held as text, which is parsed by the field layer's own rule and not
            // by QVariant's conversion.
            const double d = v.typeId() == QMetaType::QString ? FieldTextToFloat(v.toString(), &ok) : v.toDouble(&ok);
            if (ok) return FormatFloat(DisplayFormat, d);
            break;
        }
        case TFieldType::ftDate:
        case TFieldType::ftDateTime:
            if (v.typeId() == QMetaType::QDateTime) return FormatDateTime(DisplayFormat, DateTimeFromQDateTime(v.toDateTime()));
            break;
        default: break;
        }
    }
    return FieldValueText(v, m_type);
}

// NULL reads as 0. A double is rounded half away from zero (2.5 gives 3, -2.5 gives -3), but a
// number held as text must be a whole one: "12" gives 12, while "12.5" raises.
qint64 TField::AsLargeInt() const {
    const QVariant v = Value();
    if (v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::Double: return static_cast<qint64>(std::llround(v.toDouble()));
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: break;
    }
    bool ok = false;
    const qint64 r = v.toString().trimmed().toLongLong(&ok);
    if (!ok) dbError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return r;
}

// Narrows the 64-bit value to int, so 4294967297 comes out as 1; values that can exceed the int
// range have to be read with AsLargeInt.
int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.isNull()) return 0.0;
    // Dates come back as their TDateTime number, so date fields can be compared and subtracted as
    // floats.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return AsDateTime();
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? FieldTextToFloat(v.toString(), &ok) : v.toDouble(&ok);
    if (!ok) dbError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

TDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    if (v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::QDateTime: return DateTimeFromQDateTime(v.toDateTime());
    case QMetaType::QDate: return DateTimeFromQDate(v.toDate());
    // A plain number is taken as a TDateTime as it stands; what is neither a date nor one of these
    // numbers is parsed as text.
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toDouble();
    default: break;
    }
    bool ok = false;
    const TDateTime d = FieldTextToDateTime(v.toString(), &ok);
    if (!ok) dbError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
    return d;
}

// Text counts as true for T, TRUE, S, Y or 1, whatever the case and outer blanks: " s " is true,
// "yes" is false. Values that are not text are true when they differ from zero, and NULL is false.
bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S") ||
               s == QLatin1String("Y") || s == QLatin1String("1");
    }
    return v.toDouble() != 0.0;
}

// Values that are not byte arrays are given as the UTF-8 bytes of their text; NULL gives an empty
// array.
QByteArray TField::AsBytes() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return v.toString().toUtf8();
}

void TField::SetValue(const QVariant& v) { m_owner->SetBufferValue(m_index, v); }
void TField::SetAsString(const QString& v) {
    // As the platform's typed fields take a text: converted to the field's kind with the
    // format settings ("1,5" into a number, "15/12/2026" into a date); an empty text is
    // NULL for every kind but text. A text that does not convert raises EConvertError.
    switch (m_type) {
    // Text kinds leave before the trimming below, so their outer blanks are kept.
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftUnknown: SetValue(QVariant(v)); return;
    default: break;
    }
    const QString t = Trim(v);
    if (t.isEmpty()) { SetValue(QVariant()); return; }
    switch (m_type) {
    case TFieldType::ftInteger: SetValue(QVariant::fromValue(StrToInt64(t))); return;
    case TFieldType::ftFloat: SetValue(StrToFloat(t)); return;
    // A pure date is stored as a QDateTime too, the one type that DisplayTextOf applies a date
    // format to.
    case TFieldType::ftDate: SetValue(QDateTimeFromDateTime(StrToDate(t))); return;
    case TFieldType::ftDateTime: SetValue(QDateTimeFromDateTime(StrToDateTime(t))); return;
    case TFieldType::ftBoolean: {
        const QString u = t.toUpper();
        SetValue(u == QLatin1String("TRUE") || u == QLatin1String("T") || u == QLatin1String("1") || u == QLatin1String("S") || u == QLatin1String("Y"));
        return;
    }
    default: SetValue(QVariant(v)); return;
    }
}
void TField::SetAsInteger(qint64 v) { SetValue(QVariant::fromValue(v)); }
void TField::SetAsFloat(double v) { SetValue(v); }
void TField::SetAsDateTime(TDateTime v) { SetValue(QDateTimeFromDateTime(v)); }
void TField::SetAsBoolean(bool v) { SetValue(v); }
void TField::Clear() { SetValue(QVariant()); }

TDataSetUpdateObject::~TDataSetUpdateObject() = default;

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}
TDataSet::~TDataSet() = default;

// Does nothing on an open dataset. DoOpen has to reach SetData, which switches the state to
// browse; if it raises, AfterOpen and the signal do not run.
void TDataSet::Open() {
    if (Active()) return;
    fire(BeforeOpen);
    DoOpen();
    fire(AfterOpen);
    emit DataSetOpened();
}

// A record being edited and cached changes are discarded here, not posted or applied. The fields
// are destroyed as well, so a TField pointer taken earlier must not be used after this.
void TDataSet::Close() {
    if (!Active()) return;
    fire(BeforeClose);
    m_fields.clear();
    m_rows.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_modified = false;
    m_cursor = 0;
    m_eof = m_bof = true;
    setState(TDataSetState::dsInactive);
    emit RowsChanged();
    fire(AfterClose);
    emit DataSetClosed();
}

// Replaces fields and rows together, which ends the life of the earlier TField objects. The cursor
// starts on the first row with Bof set; with no rows Eof is set as well, so a loop that runs until
// Eof does not start.
void TDataSet::SetData(std::vector<std::unique_ptr<TField>> fields, std::vector<Row> rows) {
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_deleted.clear();
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    emit RowsChanged();
    emit RecordChanged();
}

void TDataSet::CheckActive() const {
    if (!Active()) dbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Leaving a record posts it: navigation and inserting come through here first, so a Post that
// raises keeps the cursor on the record being edited.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) Post();
}

void TDataSet::setState(TDataSetState s) {
    if (m_state == s) return;
    m_state = s;
    emit StateChanged();
}

// The callers set Eof and Bof before this, so the scroll handlers already see the new flags. The
// index is not checked here, and the events fire even if the cursor lands on the row it was on.
void TDataSet::moveTo(int index) {
    fire(BeforeScroll);
    m_cursor = index;
    fire(AfterScroll);
    emit RecordChanged();
}

void TDataSet::First() {
    CheckBrowseMode();
    m_bof = true;
    m_eof = m_rows.empty();
    moveTo(0);
}

void TDataSet::Last() {
    CheckBrowseMode();
    m_eof = true;
    m_bof = m_rows.empty();
    moveTo(m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) - 1);
}

// Eof is not set on arriving at the last row but by the next call after it. With 2 rows, the first
// Next moves to row 2 and the second one just sets Eof, without scroll events, so a loop until Eof
// handles both rows.
void TDataSet::Next() {
    CheckBrowseMode();
    if (m_cursor + 1 < static_cast<int>(m_rows.size())) {
        m_bof = false;
        moveTo(m_cursor + 1);
    } else {
        // The cursor stays on the last row: its values remain readable at Eof.
        m_eof = true;
    }
}

// Mirrors Next: Bof is set by a call made on the first row, not by arriving there.
void TDataSet::Prior() {
    CheckBrowseMode();
    if (m_cursor > 0) {
        m_eof = false;
        moveTo(m_cursor - 1);
    } else {
        m_bof = true;
    }
}

// Stops at either end. From the first of 3 rows, MoveBy(5) makes two moves, sets Eof with the
// third Next and leaves the cursor on row 3.
void TDataSet::MoveBy(int distance) {
    while (distance > 0 && !m_eof) { Next(); --distance; }
    while (distance < 0 && !m_bof) { Prior(); ++distance; }
}

// Takes a 1-based number. One out of range is ignored, though a record being edited has been
// posted by then.
void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (recNo < 1 || recNo > static_cast<int>(m_rows.size())) return;
    m_bof = recNo == 1;
    m_eof = false;
    moveTo(recNo - 1);
}

TField* TDataSet::FindField(const QString& name) const {
    // Names equal without regard to case have the same length: most fields are passed over
    // on their length alone.
    for (const auto& f : m_fields)
        if (SameName(f->FieldName(), name))
            return f.get();
    return nullptr;
}

// Raises where FindField returns null, with the dataset's object name in front of the message if
// it has one.
TField* TDataSet::FieldByName(const QString& name) const {
    if (TField* f = FindField(name)) return f;
    const QString owner = objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
    dbError(owner + QStringLiteral("Field '%1' not found").arg(name));
}

QStringList TDataSet::FieldNames() const {
    QStringList names;
    for (const auto& f : m_fields) names << f->FieldName();
    return names;
}

// The row being stored comes first, so that an update handler can read it through the fields while
// the cursor stays where it is. The value lookup gives an invalid variant, read as NULL, for an
// index outside the list.
QVariant TDataSet::CurrentValue(int field) const {
    if (m_applying) return m_applying->values.value(field);
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return m_buffer.value(field);
    if (m_rows.empty()) return {};
    return m_rows[m_cursor].values.value(field);
}

// Gives the value as read or last committed, not the one before the current edit: a field read as
// 1, posted as 2 and now edited to 3 still answers 1. A record being inserted has none.
QVariant TDataSet::OriginalValue(int field) const {
    if (m_applying) return m_applying->original.value(field);
    if (m_state == TDataSetState::dsInsert || m_rows.empty()) return {};
    return m_rows[m_cursor].original.value(field);
}

void TDataSet::SetBufferValue(int field, const QVariant& v) {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        dbError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field < 0 || field >= m_buffer.size()) return;
    // Writing the same value again is no change and runs no handler. The null test is separate so
    // that going between NULL and a value that compares equal to it still counts.
    if (m_buffer[field] == v && m_buffer[field].isNull() == v.isNull()) return;
    TField* f = m_fields[field].get();
    const QVariant before = m_buffer[field];
    // The new value is in the buffer before OnValidate runs, so the handler reads it through the
    // field. If the handler raises, the former value is put back and neither the modified flag nor
    // FieldChanged is touched.
    m_buffer[field] = v;
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            m_buffer[field] = before;
            throw;
        }
    }
    m_modified = true;
    emit FieldChanged(field);
    // Runs last, with the value accepted and announced; a handler may write other fields from
    // here, each write passing through this method again.
    if (f->OnChange) f->OnChange(f);
}

void TDataSet::UpdateRecord() {
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) emit UpdateRecordRequested();
}

void TDataSet::Edit() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) return;
    // With no row to edit, a new one is started, so the state after Edit can be dsInsert.
    if (m_rows.empty()) { Append(); return; }
    fire(BeforeEdit);
    // Editing works on a copy, which is why Cancel has no row to restore.
    m_buffer = m_rows[m_cursor].values;
    m_modified = false;
    setState(TDataSetState::dsEdit);
    fire(AfterEdit);
}

void TDataSet::Insert() {
    CheckBrowseMode();
    fire(BeforeInsert);
    // The new row will stand before the current one: with the cursor at index 2 it gets index 2
    // and the old row moves to 3. Append takes the end of the list.
    m_insertAt = m_rows.empty() ? 0 : m_cursor;
    m_buffer = QVector<QVariant>(FieldCount());
    m_modified = false;
    // The state must be dsInsert before OnNewRecord fires, or the default values its handler
    // writes would be refused. Those writes mark the record as modified.
    setState(TDataSetState::dsInsert);
    fire(OnNewRecord);
    fire(AfterInsert);
}

void TDataSet::Append() {
    CheckBrowseMode();
    fire(BeforeInsert);
    m_insertAt = static_cast<int>(m_rows.size());
    m_buffer = QVector<QVariant>(FieldCount());
    m_modified = false;
    setState(TDataSetState::dsInsert);
    fire(OnNewRecord);
    fire(AfterInsert);
}

void TDataSet::Post() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert) return;
    // Bound controls write their text into the buffer first, so BeforePost checks the final
    // values. An exception from either step leaves the record in edit or insert state with its
    // buffer intact.
    UpdateRecord();
    fire(BeforePost);
    if (m_state == TDataSetState::dsEdit) {
        Row& r = m_rows[m_cursor];
        if (m_buffer != r.values) {
            r.values = m_buffer;
            // A row that is still usInserted keeps that status when edited again, so ApplyUpdates
            // sends it once, as an insert with its latest values. An edit that changed nothing
            // leaves the status alone.
            if (r.status == TUpdateStatus::usUnmodified) r.status = TUpdateStatus::usModified;
        }
    } else {
        Row r;
        r.values = m_buffer;
        r.original = QVector<QVariant>(FieldCount());
        r.status = TUpdateStatus::usInserted;
        m_rows.insert(m_rows.begin() + m_insertAt, std::move(r));
        m_cursor = m_insertAt;
        m_eof = false;
        m_bof = false;
    }
    m_buffer.clear();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    emit RowsChanged();
    fire(AfterPost);
    emit RecordChanged();
}

// The cursor did not move when the insert began, so a cancelled insert returns to the row that was
// current before.
void TDataSet::Cancel() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert) return;
    fire(BeforeCancel);
    m_buffer.clear();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    emit RowsChanged();
    fire(AfterCancel);
    emit RecordChanged();
}

void TDataSet::Delete() {
    CheckActive();
    // A record not posted yet is in no list, so deleting it means dropping the buffer; the delete
    // events do not fire.
    if (m_state == TDataSetState::dsInsert) { Cancel(); return; }
    if (m_state == TDataSetState::dsEdit) Cancel();
    if (m_rows.empty()) dbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(BeforeDelete);
    Row r = std::move(m_rows[m_cursor]);
    m_rows.erase(m_rows.begin() + m_cursor);
    // A row that was inserted and not committed leaves no trace, as there is nothing to delete in
    // the database. Others wait in the deleted list for ApplyUpdates, or for CancelUpdates to
    // bring them back.
    if (r.status != TUpdateStatus::usInserted) {
        r.status = TUpdateStatus::usDeleted;
        m_deleted.push_back(std::move(r));
    }
    // The following row slides under the cursor. After deleting the last of 3 rows (index 2) the
    // cursor goes to 1, and after the only row to 0.
    if (m_cursor >= static_cast<int>(m_rows.size())) m_cursor = std::max(0, static_cast<int>(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    emit RowsChanged();
    fire(AfterDelete);
    emit RecordChanged();
}

TUpdateStatus TDataSet::UpdateStatus() const {
    if (m_state == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
    if (m_rows.empty()) return TUpdateStatus::usUnmodified;
    return m_rows[m_cursor].status;
}

// Looks at posted changes and deletions; a record still in the edit buffer does not count until
// Post.
bool TDataSet::UpdatesPending() const {
    if (!m_deleted.empty()) return true;
    for (const Row& r : m_rows)
        if (r.status != TUpdateStatus::usUnmodified) return true;
    return false;
}

// Belongs after the database commit: once the values as read are overwritten, CancelUpdates can no
// longer go back to them.
void TDataSet::CommitUpdates() {
    for (Row& r : m_rows) {
        r.original = r.values;
        r.status = TUpdateStatus::usUnmodified;
    }
    m_deleted.clear();
}

// Rebuilds the list from the values as read. Deleted rows are added after the others, so they do
// not return to their former positions, and the cursor goes to the first row.
void TDataSet::CancelUpdates() {
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) Cancel();
    std::vector<Row> kept;
    for (Row& r : m_rows) {
        if (r.status == TUpdateStatus::usInserted) continue;
        r.values = r.original;
        r.status = TUpdateStatus::usUnmodified;
        kept.push_back(std::move(r));
    }
    for (Row& r : m_deleted) {
        r.values = r.original;
        r.status = TUpdateStatus::usUnmodified;
        kept.push_back(std::move(r));
    }
    m_deleted.clear();
    m_rows = std::move(kept);
    m_cursor = 0;
    m_eof = m_rows.empty();
    m_bof = true;
    emit RowsChanged();
    emit RecordChanged();
}

void TDataSet::applyRow(TUpdateKind kind, const Row& row) {
    // Clears m_applying on every way out, exceptions included; if it stayed set, the fields would
    // go on reading this row instead of the current one.
    struct Applying {
        TDataSet* ds;
        ~Applying() { ds->m_applying = nullptr; }
    } applying{this};
    m_applying = &row;
    if (OnUpdateRecord) {
        TUpdateAction action = TUpdateAction::uaFail;
        OnUpdateRecord(this, kind, action);
        // Either answer ends the work on this row without the update object. The row's status is
        // not changed, so it stays pending until CommitUpdates or CancelUpdates.
        if (action == TUpdateAction::uaApplied || action == TUpdateAction::uaSkip) return;
        if (action == TUpdateAction::uaAbort) Abort();
        dbError(QStringLiteral("Update failed"));
    }
    if (!UpdateObject) dbError(QStringLiteral("Cannot apply the cached updates: the dataset has no update object"));
    const QVector<QVariant> original = kind == TUpdateKind::ukInsert ? QVector<QVariant>(FieldCount()) : row.original;
    UpdateObject->ApplyRow(this, kind, row.values, original);
}

void TDataSet::ApplyUpdates() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) Post();
    fire(BeforeApplyUpdates);
    // Deletions go first, so a key they free can be taken by a changed or inserted row. The loops
    // hold references into both lists, so handlers run from here must not add or remove rows of
    // this dataset.
    for (const Row& r : m_deleted) applyRow(TUpdateKind::ukDelete, r);
    for (const Row& r : m_rows) {
        // Statuses are only read here: calling ApplyUpdates again before CommitUpdates sends the
        // same rows again.
        if (r.status == TUpdateStatus::usModified) applyRow(TUpdateKind::ukModify, r);
        else if (r.status == TUpdateStatus::usInserted) applyRow(TUpdateKind::ukInsert, r);
    }
    fire(AfterApplyUpdates);
}

} // namespace korvo
