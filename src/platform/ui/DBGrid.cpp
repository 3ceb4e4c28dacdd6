/*
 * Table views whose cells come from a TDataSetModel and whose current row is tied to the dataset's
 * current record in both directions. A row change by the user goes through currentChanged to the
 * model's MoveToRow, while a move of the dataset comes back through followDataSet; m_following
 * keeps the second path from setting off the first. Column settings live in TGridColumn objects
 * and reach the model through ColumnsChanged, whose model reset runs applyColumns. A delegate
 * gives list columns their texts and combo boxes and offers cells to OnDrawColumnCell. The derived
 * views add header clicks, a footer of summaries and a header with bands.
 */
#include "platform/ui/DBGrid.h"

#include "platform/db/FieldText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace korvo {

namespace {

// Keys of list columns compare as the values they stand for (1, 1.0 and "1" alike).
bool mesmaChave(const QVariant& a, const QVariant& b) {
    // Null matches nothing, not even another null, so an empty cell selects no row of the list.
    if (a.isNull() || b.isNull()) return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB) return x == y;
    // Reached when at least one side is no number: "A1" and "a1" compare as text with case, so
    // they differ.
    return a.toString() == b.toString();
}

// Two parallel lists: textos[i] is the text shown for chaves[i].
struct ListaColuna {
    QList<QVariant> chaves;
    QStringList textos;
};
// Reads the list anew on each call, so changed rows show without a cache to refresh, at the cost
// of a pass over them for each list cell painted. A closed list dataset or an unknown field name
// gives an empty list.
ListaColuna listaDe(const TGridColumn* c) {
    ListaColuna l;
    TDataSet* ds = c->ListDataSet;
    if (!ds || !ds->Active()) return l;
    const TField* k = ds->FindField(c->ListKeyField);
    const TField* t = ds->FindField(c->ListFieldName);
    if (!k || !t) return l;
    for (const TDataSet::Row& r : ds->Rows()) {
        l.chaves << r.values.value(k->Index());
        l.textos << t->DisplayTextOf(r.values.value(t->Index()));
    }
    return l;
}

// Lets the grid's owner colour a cell before it is drawn; list columns show and edit
// through a combo box.
class CellDelegate : public QStyledItemDelegate {
public:
    // The grid is passed as the QObject parent because setItemDelegate takes no ownership; the
    // delegate goes when the grid does.
    explicit CellDelegate(TDataGridBase* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // ListDataSet is tested before PickList, so a column that has both gets the list editor. A
    // plain column gets the editor Qt picks for it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TGridColumn* c = coluna(index);
        if (c && c->ListDataSet) {
            auto* box = new QComboBox(parent);
            const ListaColuna l = listaDe(c);
            // The key travels as item data beside the text, so that setModelData can write the key
            // and not what the user sees.
            for (int i = 0; i < l.chaves.size(); ++i) box->addItem(l.textos[i], l.chaves[i]);
            return box;
        }
        if (c && !c->PickList.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            box->addItems(c->PickList);
            if (c->UpperCase)
                connect(box->lineEdit(), &QLineEdit::textEdited, box, [box](const QString& t) {
                    // setText puts the cursor at the end, which would throw off typing in the
                    // middle of a word, so the position is kept and restored. setText does not
                    // emit textEdited, so the handler does not call itself.
                    const int pos = box->lineEdit()->cursorPosition();
                    box->lineEdit()->setText(t.toUpper());
                    box->lineEdit()->setCursorPosition(pos);
                });
            return box;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && c && c->UpperCase)
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const TGridColumn* c = coluna(index);
        auto* box = qobject_cast<QComboBox*>(editor);
        if (c && box && c->ListDataSet) {
            // The raw value is looked up, not the cell's text: the box holds keys, and mesmaChave
            // compares those.
            const QVariant v = m_grid->Model()->Value(index.row(), index.column());
            // With a null or unknown key the box shows no choice (-1), and setModelData then
            // leaves the field as it was.
            int achado = -1;
            for (int i = 0; i < box->count(); ++i)
                if (mesmaChave(box->itemData(i), v)) { achado = i; break; }
            box->setCurrentIndex(achado);
            return;
        }
        if (c && box) {
            box->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const TGridColumn* c = coluna(index);
        auto* box = qobject_cast<QComboBox*>(editor);
        if (c && box && c->ListDataSet) {
            if (box->currentIndex() < 0) return;
            const QVariant chave = box->currentData();
            const TField* f = m_grid->Model()->FieldOfColumn(index.column());
            // The model's setData takes text, so the key is turned into the text form of the
            // field's type first. Without a field its plain string is passed.
            model->setData(index, f ? FieldValueText(chave, f->DataType()) : chave.toString(), Qt::EditRole);
            return;
        }
        if (c && box) {
            // Capitals are applied again here because a text picked from the list does not pass
            // through textEdited.
            model->setData(index, c->UpperCase ? box->currentText().toUpper() : box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    const TGridColumn* coluna(const QModelIndex& index) const {
        // A grid without columns of its own shows the dataset's fields, so a model column may have
        // no TGridColumn. The callers then fall back to Qt's standard behaviour.
        return index.column() < m_grid->ColumnCount() ? m_grid->Column(index.column()) : nullptr;
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() < m_grid->ColumnCount()) {
            TGridColumn* c = m_grid->Column(index.column());
            if (c->ListDataSet) option->text = c->ListText(m_grid->Model()->Value(index.row(), index.column()));
            // An Alignment without flags leaves the one the model gave in TextAlignmentRole, which
            // the base call has already put in the option.
            if (c->Alignment) option->displayAlignment = c->Alignment | Qt::AlignVCenter;
            if (m_grid->OnDrawColumnCell) {
                const bool selected = option->state & QStyle::State_Selected;
                const bool focused = m_grid->hasFocus();
                // The row is set around the handler's call so that DrawingFieldValue knows which
                // record it is asked about; -1 afterwards makes it return null again.
                m_grid->SetDrawingRow(index.row());
                RunGuarded([&] { m_grid->OnDrawColumnCell(c, selected, focused, *option); });
                m_grid->SetDrawingRow(-1);
            }
        }
    }

private:
    TDataGridBase* m_grid;
};

} // namespace

// ---------------------------------------------------------------- TGridColumn

QString TGridColumn::ListText(const QVariant& key) const {
    if (key.isNull()) return {};
    const ListaColuna l = listaDe(this);
    // The first row with a matching key wins when keys repeat. With the list dataset closed the
    // loop has nothing to search and the key itself is shown.
    for (int i = 0; i < l.chaves.size(); ++i)
        if (mesmaChave(l.chaves[i], key)) return l.textos[i];
    return key.toString();
}

// ---------------------------------------------------------------- TDataGridBase

QVariant TDataGridBase::DrawingFieldValue(const QString& fieldName) const {
    TDataSet* ds = DataSet();
    if (m_drawingRow < 0 || !ds || !ds->Active()) return {};
    const TField* f = ds->FindField(fieldName);
    if (!f) return {};
    // The current row is read from the field, which holds values still being edited or inserted.
    // Other rows come from the stored records.
    if (m_drawingRow == m_model->CurrentRow()) return f->Value();
    const int rec = m_model->RecordIndexOfRow(m_drawingRow);
    // A negative index stands for the row being inserted or one out of range; neither has a stored
    // record.
    if (rec < 0 || rec >= ds->RecordCount()) return {};
    return ds->Rows()[rec].values.value(f->Index());
}

TDataGridBase::TDataGridBase(QWidget* parent, const QString& name) : QTableView(parent), m_model(new TDataSetModel(this)) {
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of walking through its cells, and by that runs the exit handling
    // in focusChanged.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    SetReadOnly(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= ColumnCount()) return;
        RunGuarded([&] { HeaderClicked(Column(section)); });
    });
    // setModel above connected the view's own reset first, so the current cell is already gone
    // here and followDataSet has to set it again. applyColumns comes before it because
    // followDataSet skips hidden columns.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        followDataSet();
    });
    // The application's signal also reports focus leaving a cell editor, which the grid's own
    // focus-out event would miss.
    connect(qApp, &QApplication::focusChanged, this, &TDataGridBase::focusChanged);
}

TDataGridBase::~TDataGridBase() = default;

void TDataGridBase::SetDataSource(TDataSource* source) {
    // The links to the former source go first; otherwise the grid would keep following both. A
    // null source leaves DataSet() null, which empties the model.
    for (const auto& c : m_links) disconnect(c);
    m_links.clear();
    m_source = source;
    if (source) {
        m_links << connect(source, &TDataSource::DataSetChanged, this, [this] {
            if (m_model->DataSet() != DataSet()) m_model->SetDataSet(DataSet());
        }) << connect(source, &TDataSource::RecordChanged, this, &TDataGridBase::followDataSet)
               << connect(source, &TDataSource::StateChanged, this, &TDataGridBase::followDataSet);
    }
    m_model->SetDataSet(DataSet());
}

// Returns a pointer that stays valid when more columns are added, since the vector holds
// unique_ptrs. A width of 0 keeps the default 64. Settings changed later through the pointer need
// a ColumnsChanged call to take effect.
TGridColumn* TDataGridBase::AddColumn(const QString& fieldName, const QString& caption, int width) {
    auto c = std::make_unique<TGridColumn>();
    c->FieldName = fieldName;
    c->Caption = caption;
    if (width > 0) c->Width = width;
    c->Index = ColumnCount();
    c->Grid = this;
    m_columns.push_back(std::move(c));
    ColumnsChanged();
    return m_columns.back().get();
}

TGridColumn* TDataGridBase::ColumnByField(const QString& fieldName) const {
    for (const auto& c : m_columns)
        if (c->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

void TDataGridBase::ColumnsChanged() {
    QStringList names, titles;
    for (const auto& c : m_columns) {
        names << c->FieldName;
        titles << c->Caption;
    }
    m_model->SetColumns(names, titles);   // resets: the columns are applied from there
}

// Runs after each model reset. The model keeps its read-only flags by position, so after the
// columns change each flag has to be written again to match the column now standing there.
void TDataGridBase::applyColumns() {
    for (int i = 0; i < ColumnCount(); ++i) {
        TGridColumn* c = Column(i);
        c->Index = i;
        // FieldOfColumn gives null while the dataset is closed, so the caption stays empty until a
        // reset finds the field. Once filled it is kept.
        if (c->Caption.isEmpty())
            if (TField* f = m_model->FieldOfColumn(i)) c->Caption = f->DisplayLabel;
        m_model->SetColumnReadOnly(i, c->ReadOnly);
        setColumnWidth(i, c->Width);
        setColumnHidden(i, !c->Visible);
    }
    m_model->ReadOnly = m_readOnly;
}

// Works at two levels: the model's flag takes the editable flag from the cells, and the triggers
// stop the view from opening editors. m_readOnly is kept because applyColumns copies it to the
// model again.
void TDataGridBase::SetReadOnly(bool on) {
    m_readOnly = on;
    m_model->ReadOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// Column 0 stands in when no cell is current, so SelectedField then answers for the first column.
int TDataGridBase::SelectedIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void TDataGridBase::SetSelectedIndex(int column) {
    if (column < 0 || column >= m_model->columnCount()) return;
    // The row stays the same. Without a current cell the dataset's row is used, and 0 when that is
    // -1 (closed or empty).
    int row = currentIndex().isValid() ? currentIndex().row() : m_model->CurrentRow();
    if (row < 0) row = 0;
    // Marks the move as the grid's own, so currentChanged does not post or move the dataset.
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

TField* TDataGridBase::SelectedField() const { return m_model->FieldOfColumn(SelectedIndex()); }

void TDataGridBase::followDataSet() {
    const int row = m_model->CurrentRow();
    if (row < 0 || row >= m_model->rowCount()) return;
    // Keeps the user's column but steps right past hidden ones, up to the last: from column 0 with
    // 0 and 1 hidden it lands on 2.
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    while (col < m_model->columnCount() - 1 && isColumnHidden(col)) ++col;
    if (currentIndex().row() == row && currentIndex().column() == col) return;
    m_following = true;
    // A grid of several selectable rows keeps its selection when the dataset moves:
    // setCurrentIndex would toggle the row it lands on.
    if (selectionMode() == QAbstractItemView::MultiSelection && selectionModel())
        selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::NoUpdate);
    else
        setCurrentIndex(m_model->index(row, col));
    m_following = false;
}

void TDataGridBase::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Nothing to do when the grid itself moved the cell, when no cell is current, or when only the
    // column changed: moving within a row leaves the record in edit.
    if (m_following || !current.isValid() || current.row() == m_model->CurrentRow()) return;
    // Leaving a row posts it; when that fails the grid stays where the dataset is.
    if (!RunGuardedOk([&] { m_model->MoveToRow(current.row()); })) followDataSet();
}

// Counts the grid and its child widgets, cell editors included. isAncestorOf stops at window
// borders, so the drop-down of a combo box is not inside; focusChanged lets that pass by comparing
// windows.
bool TDataGridBase::inside(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

// The cell is written to its field before the dataset posts, or the last typing would miss the
// record. There is no guard here, so a failing Post reaches the caller.
void TDataGridBase::PostEditor() {
    if (state() == QAbstractItemView::EditingState) {
        QWidget* editor = QApplication::focusWidget();
        // When focusChanged calls, the focus is already on the next control, so the editor is
        // found through the current cell instead.
        if (!inside(editor) || editor == this) editor = indexWidget(currentIndex());
        if (editor && editor != this && inside(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    TDataSet* ds = DataSet();
    if (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert)) ds->Post();
}

void TDataGridBase::focusChanged(QWidget* old, QWidget* now) {
    // Leaving the grid for another control of its window posts the record (another
    // window taking the focus is no exit).
    if (!inside(old) || !now || inside(now) || now->window() != window()) return;
    if (TControlEvents::ExitInProgress()) return;
    const bool ok = RunGuardedOk([&] {
        // Posting precedes OnExit, so the handler finds the record written; a post that throws
        // skips it.
        PostEditor();
        if (OnExit) OnExit(this);
    });
    // A failed exit brings the user back to the record, unless the grid can't take the focus
    // because it is hidden or disabled.
    if (!ok && isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

void TDataGridBase::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    const auto reason = e->reason();
    // Coming back from another window or from a closing popup is no entry into the grid, so it
    // does not raise OnEnter.
    if (OnEnter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !TControlEvents::ExitInProgress())
        RunGuarded([&] { OnEnter(this); });
}

void TDataGridBase::keyPressEvent(QKeyEvent* e) {
    if (OnKeyDown) {
        int key = e->key();
        RunGuarded([&] { OnKeyDown(this, key, e->modifiers()); });
        // A handler swallows the key by setting it to 0. Any other change to it has no effect, as
        // the base class gets the original event.
        if (key == 0) {
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void TDataGridBase::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    if (OnDblClick) RunGuarded([&] { OnDblClick(this); });
}

// ---------------------------------------------------------------- TDBGrid

TDBGrid::TDBGrid(QWidget* parent, const QString& name) : TDataGridBase(parent, name) {}

void TDBGrid::HeaderClicked(TGridColumn* column) {
    if (OnTitleClick) OnTitleClick(column);
}

// ---------------------------------------------------------------- TcxGridDBTableView

class TcxGridDBTableView::Footer : public QWidget {
public:
    explicit Footer(TcxGridDBTableView* view) : QWidget(view), m_view(view) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        QHeaderView* h = m_view->horizontalHeader();
        // Section positions count from the viewport's left edge, so this is that edge in the
        // footer's own coordinates. The positions already include horizontal scrolling.
        const int origin = m_view->viewport()->mapTo(m_view, QPoint(0, 0)).x() - x();
        for (const TcxFooterSummaryItem& item : m_view->FooterSummaryItems) {
            TGridColumn* c = m_view->ColumnByField(item.FieldName);
            if (!c || m_view->isColumnHidden(c->Index)) continue;
            // Leaves two pixels free on each side: with origin 0, a section at 100 that is 64 wide
            // gives a cell at 102, 60 wide.
            const QRect cell(origin + h->sectionViewportPosition(c->Index) + 2, 0, h->sectionSize(c->Index) - 4, height());
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, m_view->FooterText(item));
        }
    }

private:
    TcxGridDBTableView* m_view;
};

TcxGridDBTableView::TcxGridDBTableView(QWidget* parent, const QString& name)
    : TDataGridBase(parent, name), m_footer(new Footer(this)) {
    m_footer->hide();
    verticalHeader()->hide();
    // The footer is a widget beside the viewport, so Qt's repainting of the cells does not reach
    // it; new data, column widths and scrolling each have to refresh it.
    auto repaintFooter = [this] {
        if (m_footerVisible) m_footer->update();
    };
    connect(Model(), &QAbstractItemModel::modelReset, this, repaintFooter);
    connect(Model(), &QAbstractItemModel::dataChanged, this, repaintFooter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, repaintFooter);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
}

TcxGridDBTableView::~TcxGridDBTableView() = default;

void TcxGridDBTableView::SetFooterVisible(bool on) {
    m_footerVisible = on;
    m_footer->setVisible(on);
    updateGeometries();
}

void TcxGridDBTableView::updateGeometries() {
    TDataGridBase::updateGeometries();
    const int fh = m_footerVisible ? fontMetrics().height() + 8 : 0;
    const QMargins m = viewportMargins();
    // The base class sets the margins for its headers, so the footer's space is put back after it.
    // It is set only when it differs, because a new margin can resize the viewport and lead back
    // here through resizeEvent.
    if (m.bottom() != fh) setViewportMargins(m.left(), m.top(), m.right(), fh);
    if (m_footerVisible) {
        // Read after the margin is set, so that it is the shortened viewport. With top 20 and
        // height 100, bottom() is 119 and the footer starts at 120.
        const QRect vp = viewport()->geometry();
        m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), fh);
        m_footer->update();
    }
}

void TcxGridDBTableView::resizeEvent(QResizeEvent* e) {
    TDataGridBase::resizeEvent(e);
    updateGeometries();
}

// skCount counts records whatever they hold; the other kinds skip null values. For 10, null and 20
// the count is 3, the sum 30 and the average 30 / 2 = 15. A closed dataset, or a column without
// values, formats 0.
QString TcxGridDBTableView::FooterText(const TcxFooterSummaryItem& item) const {
    TDataSet* ds = DataSet();
    double value = 0;
    if (item.kind == TcxFooterSummaryItem::skCount) {
        value = ds && ds->Active() ? ds->RecordCount() : 0;
    } else if (ds && ds->Active()) {
        TField* f = ds->FindField(item.FieldName);
        int n = 0;
        for (const TDataSet::Row& r : ds->Rows()) {
            if (!f) break;
            const QVariant v = r.values.value(f->Index());
            if (v.isNull()) continue;
            const double d = v.toDouble();
            switch (item.kind) {
            case TcxFooterSummaryItem::skSum:
            case TcxFooterSummaryItem::skAverage: value += d; break;
            // The first value replaces the starting 0; otherwise the minimum of 5 and 8 would come
            // out as 0.
            case TcxFooterSummaryItem::skMin: value = n == 0 ? d : std::min(value, d); break;
            case TcxFooterSummaryItem::skMax: value = n == 0 ? d : std::max(value, d); break;
            default: break;
            }
            ++n;
        }
        if (item.kind == TcxFooterSummaryItem::skAverage && n > 0) value /= n;
    }
    return FormatFloat(item.Format, value);
}

// The header has a single indicator, so the first column with a sort order gets it and later ones
// are passed over.
void TcxGridDBTableView::ShowSortOrder() {
    QHeaderView* h = horizontalHeader();
    for (int i = 0; i < ColumnCount(); ++i) {
        const TcxDataSortOrder o = Column(i)->SortOrder;
        if (o == TcxDataSortOrder::soNone) continue;
        h->setSortIndicatorShown(true);
        h->setSortIndicator(i, o == TcxDataSortOrder::soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    h->setSortIndicatorShown(false);
}

void TcxGridDBTableView::HeaderClicked(TGridColumn* column) {
    // QHeaderView flips its indicator by itself on a click. The destructor sets it back to what
    // the columns' SortOrder says after the handler has run, also when the handler throws or there
    // is none.
    struct Indicator {
        TcxGridDBTableView* v;
        ~Indicator() { v->ShowSortOrder(); }
    } indicator{this};
    if (OnColumnHeaderClick) OnColumnHeaderClick(this, column);
}

// ---------------------------------------------------------------- banded view

namespace {

// Draws the bands in the upper half and the usual titles in the lower. The doubling in sizeHint
// and the halving in the two paint methods belong together: a header of 24 becomes 48, with titles
// from 24 down. Without bands it looks like a plain header.
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(TcxGridDBBandedTableView* view) : QHeaderView(Qt::Horizontal, view), m_view(view) {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        if (!m_view->Bands.empty()) s.setHeight(s.height() * 2);
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const QRect below = m_view->Bands.empty() ? rect : rect.adjusted(0, rect.height() / 2, 0, 0);
        QHeaderView::paintSection(painter, below, logicalIndex);
    }

    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        if (m_view->Bands.empty()) return;
        // Opened after the base class has finished painting, as a widget takes one active painter
        // at a time; the bands go over the finished sections.
        QPainter p(viewport());
        const int half = height() / 2;
        for (int b = 0; b < static_cast<int>(m_view->Bands.size()); ++b) {
            const TcxGridBand& band = m_view->Bands[b];
            if (!band.Visible) continue;
            // A band spans from its leftmost to its rightmost visible column: columns at 0 to 64
            // and 64 to 164 give 0 to 164. Without a visible column these start values remain and
            // the band is skipped below.
            int left = INT_MAX, right = INT_MIN;
            for (int i = 0; i < m_view->ColumnCount(); ++i) {
                if (m_view->Column(i)->BandIndex != b || isSectionHidden(i)) continue;
                left = std::min(left, sectionViewportPosition(i));
                right = std::max(right, sectionViewportPosition(i) + sectionSize(i));
            }
            if (left >= right) continue;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(left, 0, right - left, half);
            opt.text = band.Caption;
            opt.textAlignment = Qt::AlignCenter;
            opt.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

private:
    TcxGridDBBandedTableView* m_view;
};

} // namespace

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QWidget* parent, const QString& name) : TcxGridDBTableView(parent, name) {
    auto* header = new BandedHeader(this);
    // Replaces the header made by QTableView, and with it go the links the base constructors made
    // to that header; clicks and resizing are therefore connected again.
    setHorizontalHeader(header);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= ColumnCount()) return;
        RunGuarded([&] { HeaderClicked(Column(section)); });
    });
    connect(header, &QHeaderView::sectionResized, this, [this] { updateGeometries(); });
}

void TcxGridDBBandedTableView::BandsChanged() {
    // The header's height depends on whether there are bands, so the layout is recalculated before
    // the repaint.
    updateGeometries();
    horizontalHeader()->viewport()->update();
}

} // namespace korvo
