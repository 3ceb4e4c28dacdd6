#pragma once
// Data grids over a data source: TDBGrid (the platform's data grid) and the table views
// TcxGridDBTableView and TcxGridDBBandedTableView (a header of bands above the column
// titles). A grid shows its columns through a TDataSetModel, follows the dataset's
// current record and moves it when the user changes row; leaving a row, or leaving the
// grid for another control of its window, posts the record being edited. A post that
// fails goes to the error dialog and the grid stays on its record.
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <memory>
#include <vector>

namespace korvo {

class TDataGridBase;

enum class TcxDataSortOrder { soNone, soAscending, soDescending };

// A column of a grid: the field it shows, its title and look. TDBGrid calls it TColumn
// (its title is Title.Caption), the table views TcxGridDBColumn (DataBinding.FieldName).
class TGridColumn {
public:
    QString FieldName;
    QString Caption;
    int Width = 64;                 // on screen, in pixels
    bool Visible = true;
    bool ReadOnly = false;
    Qt::Alignment Alignment = {};   // none: numbers right, the rest left
    Qt::Alignment HeaderAlignment = Qt::AlignCenter;
    TcxDataSortOrder SortOrder = TcxDataSortOrder::soNone;
    int BandIndex = 0;              // banded views
    int Index = 0;                  // position in the grid
    QString Name;
    TDataGridBase* Grid = nullptr;  // the grid the column belongs to
    // A drop-down list column: the cell holds the ListKeyField of a row of ListDataSet and
    // shows that row's ListFieldName (a key no row has shows as it is); the editor lists
    // the rows. PickList: a combo box of fixed texts (UpperCase turns what is typed into
    // capitals).
    TDataSet* ListDataSet = nullptr;
    QString ListKeyField;
    QString ListFieldName;
    QStringList PickList;
    bool UpperCase = false;
    // The text a list column shows for a value.
    QString ListText(const QVariant& key) const;
};
using TColumn = TGridColumn;
using TcxGridDBColumn = TGridColumn;

class TDataGridBase : public QTableView {
    Q_OBJECT
public:
    explicit TDataGridBase(QWidget* parent = nullptr, const QString& name = {});
    ~TDataGridBase() override;

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return m_source ? m_source->DataSet() : nullptr; }
    TDataSetModel* Model() const { return m_model; }

    // Without columns of its own the grid shows every visible field of the dataset.
    TGridColumn* AddColumn(const QString& fieldName, const QString& caption = {}, int width = 0);
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    TGridColumn* Column(int i) const { return m_columns.at(i).get(); }
    TGridColumn* ColumnByField(const QString& fieldName) const;
    // Applies changes made to the columns' settings.
    void ColumnsChanged();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

    // The current column (the platform's SelectedIndex) and its field.
    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    TField* SelectedField() const;

    // Writes a cell being edited and posts the record (what leaving the grid does).
    void PostEditor();

    TNotifyEvent OnDblClick, OnEnter, OnExit;
    TKeyEvent OnKeyDown;
    // Per data cell before it is drawn: the handler may change the option's colours.
    std::function<void(TGridColumn* column, bool selected, bool focused, QStyleOptionViewItem& option)> OnDrawColumnCell;
    // While OnDrawColumnCell runs: the model row of the cell, and a field's value in that
    // row (also of a field that no column shows). -1 and null outside it.
    int DrawingRow() const { return m_drawingRow; }
    QVariant DrawingFieldValue(const QString& fieldName) const;
    void SetDrawingRow(int row) { m_drawingRow = row; }

protected:
    // A title or header click on a column.
    virtual void HeaderClicked(TGridColumn* column) = 0;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    std::vector<std::unique_ptr<TGridColumn>> m_columns;

private:
    void applyColumns();
    void followDataSet();
    void focusChanged(QWidget* old, QWidget* now);
    bool inside(const QWidget* w) const;

    QPointer<TDataSource> m_source;
    TDataSetModel* m_model;
    bool m_readOnly = false;
    bool m_following = false;
    int m_drawingRow = -1;
    QList<QMetaObject::Connection> m_links;
};

class TDBGrid : public TDataGridBase {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr, const QString& name = {});
    std::function<void(TColumn* column)> OnTitleClick;

protected:
    void HeaderClicked(TGridColumn* column) override;
};

// A summary in the footer of a table view, under a column.
struct TcxFooterSummaryItem {
    enum Kind { skCount, skSum, skMin, skMax, skAverage };
    QString FieldName;      // the column it stands under
    Kind kind = skCount;
    QString Format;         // a FormatFloat mask ("Total:,0")
};

class TcxGridDBTableView : public TDataGridBase {
    Q_OBJECT
public:
    explicit TcxGridDBTableView(QWidget* parent = nullptr, const QString& name = {});
    ~TcxGridDBTableView() override;

    std::function<void(TcxGridDBTableView* view, TcxGridDBColumn* column)> OnColumnHeaderClick;

    // The footer row with its summaries.
    bool FooterVisible() const { return m_footerVisible; }
    void SetFooterVisible(bool on);
    std::vector<TcxFooterSummaryItem> FooterSummaryItems;
    // The text of a summary as the footer shows it.
    QString FooterText(const TcxFooterSummaryItem& item) const;
    // Shows the sort order of the columns in their headers.
    void ShowSortOrder();

protected:
    void HeaderClicked(TGridColumn* column) override;
    void resizeEvent(QResizeEvent* e) override;
    void updateGeometries() override;

private:
    class Footer;
    Footer* m_footer;
    bool m_footerVisible = false;
};

// A band of a banded view: a title over the columns whose BandIndex is its index.
struct TcxGridBand {
    QString Caption;
    bool Visible = true;
};

class TcxGridDBBandedTableView : public TcxGridDBTableView {
    Q_OBJECT
public:
    explicit TcxGridDBBandedTableView(QWidget* parent = nullptr, const QString& name = {});
    std::vector<TcxGridBand> Bands;
    // Applies changes to the bands.
    void BandsChanged();
};

} // namespace korvo
