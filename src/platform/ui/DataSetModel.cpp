/*
 * Presents a dataset to Qt views as a table with a row per record, plus one for a record being
 * inserted. While an insert is open, model rows and record indexes differ, and RecordIndexOfRow
 * and CurrentRow translate between them. Signals of the dataset lead to a full reset when the row
 * count changes and to dataChanged when only contents do; m_rows is the count the views were last
 * told. Edits arrive in setData, which moves the dataset to the row and then writes the field
 * without posting it.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/db/FieldText.h"
#include "platform/ui/ExceptionHandler.h"

namespace korvo {

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}
TDataSetModel::TDataSetModel(TDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent) { SetDataSet(dataSet); }
TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::SetDataSet(TDataSet* dataSet) {
    for (const auto& c : m_links) disconnect(c);
    m_links.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_links << connect(dataSet, &TDataSet::DataSetOpened, this, &TDataSetModel::reset)
                << connect(dataSet, &TDataSet::DataSetClosed, this, &TDataSetModel::reset)
                << connect(dataSet, &TDataSet::RowsChanged, this, &TDataSetModel::rowsChanged)
                << connect(dataSet, &TDataSet::StateChanged, this, &TDataSetModel::rowsChanged)
                << connect(dataSet, &QObject::destroyed, this, &TDataSetModel::reset)
                << connect(dataSet, &TDataSet::FieldChanged, this, [this](int field) {
                       const int row = CurrentRow();
                       // Only the current record's cell needs repainting; a field that no column
                       // shows is ignored.
                       if (row < 0 || !m_dataSet) return;
                       const QString name = m_dataSet->Fields(field)->FieldName();
                       const int col = ColumnOfField(name);
                       if (col >= 0) emit dataChanged(index(row, col), index(row, col));
                   });
    }
    reset();
}

void TDataSetModel::SetColumns(const QStringList& fieldNames, const QStringList& titles) {
    m_names = fieldNames;
    m_titles = titles;
    reset();
}

QStringList TDataSetModel::ColumnFieldNames() const { return m_columns; }

// Names given by SetColumns take precedence; without them the visible fields of an open dataset
// are used. resize keeps the read-only flags by position, and added columns start editable.
void TDataSetModel::rebuildColumns() {
    m_columns.clear();
    if (!m_names.isEmpty()) {
        m_columns = m_names;
    } else if (m_dataSet && m_dataSet->Active()) {
        for (int i = 0; i < m_dataSet->FieldCount(); ++i)
            if (m_dataSet->Fields(i)->Visible) m_columns << m_dataSet->Fields(i)->FieldName();
    }
    m_columnReadOnly.resize(m_columns.size());
}

void TDataSetModel::SetColumnReadOnly(int column, bool readOnly) {
    if (column >= 0 && column < m_columnReadOnly.size()) m_columnReadOnly[column] = readOnly;
}

TField* TDataSetModel::FieldOfColumn(int column) const {
    if (!m_dataSet || !m_dataSet->Active() || column < 0 || column >= m_columns.size()) return nullptr;
    return m_dataSet->FindField(m_columns[column]);
}

int TDataSetModel::ColumnOfField(const QString& fieldName) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An open insert counts as a row: 5 records make 6 rows.
int TDataSetModel::liveRowCount() const {
    if (!m_dataSet || !m_dataSet->Active()) return 0;
    return m_dataSet->RecordCount() + (m_dataSet->State() == TDataSetState::dsInsert ? 1 : 0);
}

void TDataSetModel::reset() {
    beginResetModel();
    rebuildColumns();
    // Changed only between begin and end of the reset, so that rowCount agrees with what the views
    // have been told.
    m_rows = liveRowCount();
    endResetModel();
}

void TDataSetModel::rowsChanged() {
    if (liveRowCount() != m_rows || columnCount() != m_columns.size()) {
        reset();
        return;
    }
    if (m_rows > 0 && !m_columns.isEmpty()) emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

// Gives -2 for a row out of range and -1 for the one being inserted. With 5 records and an insert
// at 2, rows 0 and 1 are records 0 and 1, row 2 is -1, and rows 3 to 5 are records 2 to 4.
int TDataSetModel::RecordIndexOfRow(int row) const {
    if (!m_dataSet || row < 0 || row >= m_rows) return -2;
    const int ins = m_dataSet->InsertPosition();
    if (ins < 0) return row;
    if (row == ins) return -1;
    return row > ins ? row - 1 : row;
}

// The row being inserted comes first, so an empty dataset still has a current row during an
// insert. Otherwise closed or empty gives -1.
int TDataSetModel::CurrentRow() const {
    if (!m_dataSet || !m_dataSet->Active()) return -1;
    const int ins = m_dataSet->InsertPosition();
    if (ins >= 0) return ins;
    return m_dataSet->IsEmpty() ? -1 : m_dataSet->CurrentIndex();
}

void TDataSetModel::MoveToRow(int row) {
    if (!m_dataSet || row == CurrentRow()) return;
    // Posting a record being inserted turns its model row into a real one: the rows keep
    // their numbers.
    if (m_dataSet->State() == TDataSetState::dsEdit || m_dataSet->State() == TDataSetState::dsInsert) m_dataSet->Post();
    // Record numbers start at 1: model row 3 is record number 4.
    m_dataSet->SetRecNo(row + 1);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
int TDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant TDataSetModel::Value(int row, int column) const {
    TField* f = FieldOfColumn(column);
    if (!f) return {};
    // The field holds the current record's values, unposted edits included, and is the one source
    // for a row being inserted, which has no stored record yet.
    if (row == CurrentRow()) return f->Value();
    const int rec = RecordIndexOfRow(row);
    if (rec < 0 || rec >= m_dataSet->RecordCount()) return {};
    return m_dataSet->Rows()[rec].values.value(f->Index());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    TField* f = FieldOfColumn(index.column());
    if (!f) return {};
    switch (role) {
    case Qt::DisplayRole: return f->DisplayTextOf(Value(index.row(), index.column()));
    // The same text form that setData compares against, so an unchanged editor is recognised
    // there.
    case Qt::EditRole: return FieldValueText(Value(index.row(), index.column()), f->DataType());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment((f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default: return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size()) return {};
    if (section < m_titles.size() && !m_titles[section].isEmpty()) return m_titles[section];
    if (TField* f = FieldOfColumn(section)) return f->DisplayLabel;
    return m_columns[section];
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    TField* f = FieldOfColumn(index.column());
    // Editing needs the model, the field and the column all to allow it; value() gives false for a
    // column without a flag.
    if (f && !ReadOnly && !f->ReadOnly && !m_columnReadOnly.value(index.column())) fl |= Qt::ItemIsEditable;
    return fl;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    return RunGuardedOk([&] {
        // Comes before the field is touched, because a field reads and writes the current record.
        // A failing post of the row being left ends the edit here, before anything is written.
        MoveToRow(index.row());
        TField* f = FieldOfColumn(index.column());
        if (!f) return;
        // Unchanged text does not put the dataset in edit, so opening and closing an editor leaves
        // nothing to post. A null field still takes a non-empty text, even if its own text form
        // reads the same.
        if (FieldValueText(f->Value(), f->DataType()) == value.toString() && !(f->IsNull() && !value.toString().isEmpty())) return;
        m_dataSet->Edit();
        f->SetAsString(value.toString());
    });
}

} // namespace korvo
