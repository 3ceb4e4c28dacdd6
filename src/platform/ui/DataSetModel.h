#pragma once
// TDataSetModel: a TDataSet as a Qt table model. One model row per record, in the
// dataset's order, with the record being inserted at its place; the record being edited
// shows its edit buffer. Columns are the dataset's visible fields, or the fields named by
// SetColumns. Editing a cell moves the dataset to its record (posting the record left),
// puts it into edit and writes the field; a failure goes to the error dialog and the
// cell keeps its value. The model follows the dataset: opening, closing, posting,
// deleting and cancelling reset or refresh it.
#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace korvo {

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    TDataSetModel(TDataSet* dataSet, QObject* parent);
    ~TDataSetModel() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);

    // The fields shown, by name, with their titles (the field's DisplayLabel where a title
    // is missing). Empty: every visible field of the open dataset.
    void SetColumns(const QStringList& fieldNames, const QStringList& titles = {});
    QStringList ColumnFieldNames() const;
    // The field of a column, or null (closed dataset, or a name it does not have).
    TField* FieldOfColumn(int column) const;
    int ColumnOfField(const QString& fieldName) const;

    bool ReadOnly = false;
    // Per column, the cells that may not be edited.
    void SetColumnReadOnly(int column, bool readOnly);

    // Model row of the dataset's current record (-1 when there is none).
    int CurrentRow() const;
    // Moves the dataset to the record of a model row (posting a record being edited).
    void MoveToRow(int row);
    // Index in the dataset's rows of a model row, or -1 for the record being inserted.
    int RecordIndexOfRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The value of a cell as stored (not its text).
    QVariant Value(int row, int column) const;

private:
    void reset();
    void rowsChanged();
    void rebuildColumns();
    int liveRowCount() const;

    QPointer<TDataSet> m_dataSet;
    QStringList m_names;      // as set by SetColumns
    QStringList m_titles;
    QStringList m_columns;    // in use
    QList<bool> m_columnReadOnly;
    int m_rows = 0;
    QList<QMetaObject::Connection> m_links;
};

} // namespace korvo
