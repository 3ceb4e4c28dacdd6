#pragma once
// Datasets of the database layer: a record buffer with a state, old and new values and
// a cursor, filled from a statement. The last row's values stay readable after Next
// has reached the end, as the prints rely on.
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace korvo {

enum class TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftBoolean, ftDate, ftDateTime, ftBlob, ftMemo };
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
// The statement an update object runs for a cached row.
enum class TUpdateKind { ukModify, ukInsert, ukDelete };
// What an OnUpdateRecord handler did with a row: uaApplied (the handler stored it),
// uaSkip (leave it in the cache, pending), uaFail (stop the apply with an error) or
// uaAbort (stop silently).
enum class TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };

class TDataSet;
class TField;

// Stores one cached row in the database (TUpdateSQL is the update object of queries).
class TDataSetUpdateObject {
public:
    virtual ~TDataSetUpdateObject();
    // values: the row as it is now; original: as it was read (empty for an inserted row).
    virtual void ApplyRow(TDataSet* dataSet, TUpdateKind kind, const QVector<QVariant>& values,
                          const QVector<QVariant>& original) = 0;
};

class TField {
public:
    TField(TDataSet* owner, int index, QString name, TFieldType type);

    const QString& FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Index() const { return m_index; }
    TDataSet* DataSet() const { return m_owner; }

    // Value of the current record (the edit buffer while editing or inserting).
    QVariant Value() const;
    // Value as read from the database, before any change of the current record.
    QVariant OldValue() const;
    bool IsNull() const;

    QString AsString() const;
    // The value as a grid or a listing shows it: DisplayFormat when set (a FormatFloat
    // mask for numbers, a FormatDateTime format for dates), else AsString.
    QString DisplayText() const;
    // The display text of any value of this field (a grid shows other rows than the current).
    QString DisplayTextOf(const QVariant& v) const;
    qint64 AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    // Writes go to the edit buffer; the dataset must be in edit or insert state.
    // SetAsString converts the text to the field's kind with the format settings.
    void SetValue(const QVariant& v);
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsFloat(double v);
    void SetAsDateTime(TDateTime v);
    void SetAsBoolean(bool v);
    void Clear();

    // Display settings used by grids and listings.
    QString DisplayLabel;
    int DisplayWidth = 0;
    bool Visible = true;
    bool ReadOnly = false;
    QString DisplayFormat;
    // Numbers and dates (the fields a listing right-aligns).
    bool IsNumeric() const;

    // Runs before a value is written (it may raise to refuse it) and after it was written.
    std::function<void(TField*)> OnValidate;
    std::function<void(TField*)> OnChange;

private:
    TDataSet* m_owner;
    int m_index;
    QString m_name;
    TFieldType m_type;
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    using Event = std::function<void(TDataSet*)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeScroll, AfterScroll;
    Event BeforeEdit, AfterEdit, BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeApplyUpdates, AfterApplyUpdates;
    // Stores a cached row in place of the update object, or leaves it to it (the action
    // comes in as uaFail: a handler that does nothing lets the update object run).
    std::function<void(TDataSet*, TUpdateKind, TUpdateAction&)> OnUpdateRecord;

    virtual void Open();
    virtual void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    TDataSetState State() const { return m_state; }

    // Navigation.
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_rows.empty(); }
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    // 1-based number of the current record, 0 when empty.
    int RecNo() const { return m_rows.empty() ? 0 : m_cursor + 1; }
    void SetRecNo(int recNo);

    // Fields.
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    TField* Fields(int i) const { return m_fields.at(i).get(); }
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;
    QStringList FieldNames() const;

    // Editing of the record buffer.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return m_modified; }

    // Cached changes: rows changed, inserted or deleted since they were read. Posts and
    // deletes always go to the cache; ApplyUpdates stores them through the update object
    // (CachedUpdates is the flag that the forms test to know they must apply).
    bool CachedUpdates = false;
    TDataSetUpdateObject* UpdateObject = nullptr;
    // Posts a row being edited, then stores every cached change through OnUpdateRecord or
    // the update object: deleted rows first, then changed and inserted rows in order. The
    // cache stays as it is (CommitUpdates clears it once the transaction is committed).
    // The first failure stops and raises; the cursor is not moved.
    void ApplyUpdates();
    TUpdateStatus UpdateStatus() const;
    bool UpdatesPending() const;
    // Forgets the cached changes: the current values become the values as read.
    void CommitUpdates();
    // Puts back every row as read (inserted rows go, deleted rows return).
    void CancelUpdates();
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original;
        TUpdateStatus status = TUpdateStatus::usUnmodified;
    };
    const std::vector<Row>& Rows() const { return m_rows; }
    const std::vector<Row>& DeletedRows() const { return m_deleted; }

    // Values of the current record without going through a field.
    QVariant CurrentValue(int field) const;
    QVariant OriginalValue(int field) const;
    // Index in Rows() of the current record (0 when empty).
    int CurrentIndex() const { return m_cursor; }
    // Where a row being inserted will stand in Rows() once posted (-1 when not inserting).
    int InsertPosition() const { return m_state == TDataSetState::dsInsert ? m_insertAt : -1; }
    // Asks the controls bound to the dataset to write what they hold into the fields
    // (Post does it first; a control whose text does not convert raises).
    void UpdateRecord();

signals:
    void StateChanged();
    void RecordChanged();   // the cursor moved or the rows changed
    void RowsChanged();     // rows were added, removed or given other values (not a move)
    void FieldChanged(int field);
    void UpdateRecordRequested();
    void DataSetOpened();
    void DataSetClosed();

protected:
    // Filled by descendants when they open.
    void SetData(std::vector<std::unique_ptr<TField>> fields, std::vector<Row> rows);
    virtual void DoOpen() = 0;
    void CheckActive() const;
    void CheckBrowseMode();
    void SetBufferValue(int field, const QVariant& v);
    friend class TField;

private:
    void fire(const Event& e) { if (e) e(this); }
    void applyRow(TUpdateKind kind, const Row& row);
    void setState(TDataSetState s);
    void moveTo(int index);

    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    int m_cursor = 0;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::dsInactive;
    QVector<QVariant> m_buffer;
    bool m_modified = false;
    int m_insertAt = -1;
    const Row* m_applying = nullptr;   // the cached row being stored by ApplyUpdates
};

} // namespace korvo
