/*
 * Shows several records at once in a column of slots and moves one live panel of data-aware
 * controls onto the slot of the current record; a separate row of buttons drives the dataset. The
 * grid turns on m_top, the row shown in the first slot: follow() adjusts it to bring the current
 * record into view, the scroll bar sets it freely, and layoutSlots() then places slots and panel
 * from it. The slots paint plain text from the model where the panel's controls stand. The
 * navigator sets its buttons from the dataset's state when the source signals a change.
 */
#include "platform/ui/DBCtrlGrid.h"

#include "platform/lang/Localizer.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ExceptionHandler.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace korvo {

// The panel of one record in view: paints the record's fields where the controls of the
// editing panel stand.
class TDBCtrlGrid::Slot : public QFrame {
public:
    Slot(TDBCtrlGrid* grid, int index) : QFrame(grid), m_grid(grid), m_index(index) {
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
    }
    // The slot stays where it is while the records move past it: with m_top 5, the slot of index 2
    // stands for row 7. The result can lie past the last row, so callers compare it with
    // rowCount().
    int Row() const { return m_grid->m_top + m_index; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        // A slot past the last record stays blank, and the current record's slot is left to the
        // panel that covers it.
        if (Row() >= m_grid->m_model->rowCount() || Row() == m_grid->m_model->CurrentRow()) return;
        QPainter p(this);
        for (QWidget* w : m_grid->m_panel->findChildren<QWidget*>()) {
            auto* control = dynamic_cast<TDBControl*>(w);
            if (!control || !w->isVisible()) continue;
            // layoutSlots() gives the panel the same rectangle as a slot, so the position of a
            // control placed directly on the panel also fits here.
            p.drawText(w->geometry().adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, m_grid->TextOf(Row(), control->DataField()));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        QFrame::mousePressEvent(e);
        const int row = Row();
        if (row >= m_grid->m_model->rowCount()) return;
        // The row is taken beforehand because m_top may change during the move. The panel is not
        // moved here; that is left to follow().
        RunGuarded([&] { m_grid->m_model->MoveToRow(row); });
    }

private:
    TDBCtrlGrid* m_grid;
    int m_index;
};

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent, const QString& name, int rowCount, int panelHeight)
    : QFrame(parent), m_model(new TDataSetModel(this)), m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_rowCount(rowCount), m_panelHeight(panelHeight) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    // The slots, like the panel, the scroll bar and the model, are children of the grid, and Qt
    // deletes them with it.
    for (int i = 0; i < rowCount; ++i) m_slots.push_back(new Slot(this, i));
    m_panel = new QWidget(this);
    m_panel->setObjectName(name + QStringLiteral("_Panel"));
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::Highlight);
    m_panel->installEventFilter(this);
    m_scroll->setRange(0, 0);
    // Calls layoutSlots() and not follow(), which would pull the view straight back to the current
    // record and make it impossible to scroll away from it.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
        m_top = v;
        layoutSlots();
    });
    auto refresh = [this] { follow(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, refresh);
    connect(m_model, &QAbstractItemModel::dataChanged, this, refresh);
    // Leaves room for all slots and the frame: 4 rows of 60 with a frame width of 1 need 242.
    setMinimumHeight(rowCount * panelHeight + 2 * frameWidth());
}

TDBCtrlGrid::~TDBCtrlGrid() = default;

void TDBCtrlGrid::SetDataSource(TDataSource* source) {
    m_source = source;
    m_model->SetDataSet(source ? source->DataSet() : nullptr);
    if (source) {
        // The source may have been given another dataset, so the model is handed whichever one it
        // holds now, or null.
        connect(source, &TDataSource::DataSetChanged, this, [this] { m_model->SetDataSet(m_source ? m_source->DataSet() : nullptr); });
        connect(source, &TDataSource::RecordChanged, this, &TDBCtrlGrid::follow);
        connect(source, &TDataSource::StateChanged, this, &TDBCtrlGrid::follow);
    }
    follow();
}

// A field name the model does not know gives an empty text.
QString TDBCtrlGrid::TextOf(int row, const QString& fieldName) const {
    const int col = m_model->ColumnOfField(fieldName);
    return col < 0 ? QString() : m_model->index(row, col).data().toString();
}

// Moves the view no further than needed. With 4 slots and m_top 0, current row 6 makes m_top 3, so
// the record lands in the last slot; a current row above the view becomes the first slot. Without
// a current row the position is kept, within its limits.
void TDBCtrlGrid::follow() {
    const int rows = m_model->rowCount();
    // The range goes before the value, since the scroll bar limits its value to the range. A
    // shrinking range may itself move the value and set m_top through valueChanged; the steps
    // below start from that.
    m_scroll->setRange(0, std::max(0, rows - m_rowCount));
    const int current = m_model->CurrentRow();
    if (current >= 0) {
        if (current < m_top) m_top = current;
        else if (current >= m_top + m_rowCount) m_top = current - m_rowCount + 1;
    }
    // Keeps the last slots filled after records have gone: 10 rows in 4 slots allow m_top 0 to 6,
    // and 2 rows allow only 0.
    m_top = std::clamp(m_top, 0, std::max(0, rows - m_rowCount));
    // With signals on, setValue() would run layoutSlots() through valueChanged, and it would run
    // again just below.
    m_scroll->blockSignals(true);
    m_scroll->setValue(m_top);
    m_scroll->blockSignals(false);
    layoutSlots();
}

void TDBCtrlGrid::layoutSlots() {
    const QRect area = contentsRect().adjusted(0, 0, -m_scroll->sizeHint().width(), 0);
    // QRect::right() is the last column inside the area, so the bar starts one further on.
    m_scroll->setGeometry(area.right() + 1, area.top(), m_scroll->sizeHint().width(), area.height());
    const int current = m_model->CurrentRow();
    bool panelShown = false;
    for (int i = 0; i < m_rowCount; ++i) {
        const QRect r(area.left(), area.top() + i * m_panelHeight, area.width(), m_panelHeight);
        m_slots[i]->setGeometry(r);
        // After scrolling the slot has the same geometry but another record, so Qt would not
        // repaint it by itself.
        m_slots[i]->update();
        // m_top is never negative, so a current row of -1 matches no slot.
        if (m_top + i == current) {
            m_panel->setGeometry(r);
            panelShown = true;
        }
    }
    // With no record the panel stands in the first place, for the look; it edits nothing.
    if (!panelShown) m_panel->setGeometry(area.left(), area.top(), area.width(), m_panelHeight);
    // When the current record is scrolled out of view, the panel is hidden, so that it does not
    // cover a slot belonging to another record.
    m_panel->setVisible(panelShown || m_model->rowCount() == 0);
    m_panel->setEnabled(panelShown);
    m_panel->raise();
}

void TDBCtrlGrid::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    layoutSlots();
}

// Turning the wheel over the panel scrolls the view by one record and leaves the current record
// alone. The scroll bar stops at its ends, and returning true ends the event here.
bool TDBCtrlGrid::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_panel && e->type() == QEvent::Wheel) {
        const int step = static_cast<QWheelEvent*>(e)->angleDelta().y() > 0 ? -1 : 1;
        m_scroll->setValue(m_scroll->value() + step);
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

// ---------------------------------------------------------------- TDBNavigator

TDBNavigator::TDBNavigator(QWidget* parent, const QString& name, unsigned visibleButtons) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const std::pair<TNavigateBtn, const char*> all[] = {
        {nbFirst, "|<"}, {nbPrior, "<"}, {nbNext, ">"}, {nbLast, ">|"}, {nbInsert, "+"},
        {nbDelete, "-"}, {nbEdit, "^"}, {nbPost, "\u2713"}, {nbCancel, "x"},
    };
    // Buttons that are not wanted are created too and just hidden, so Button() finds them and
    // enable() needs no special case. The TNavigateBtn values serve as bits of visibleButtons.
    for (const auto& [which, glyph] : all) {
        auto* b = new TSpeedButton(this, name + QString::number(which), QString::fromUtf8(glyph));
        b->setMinimumSize(24, 24);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setVisible(visibleButtons & which);
        // The init-capture copies the value, which the handler needs long after the loop variable
        // is gone.
        b->OnClick = [this, which = which](QObject*) { BtnClick(which); };
        layout->addWidget(b);
        m_buttons.emplace_back(which, b);
    }
}

// A value that is not a single button, such as two flags combined, gives an empty hint.
QString TDBNavigator::Hint(TNavigateBtn which) {
    switch (which) {
    case nbFirst: return TLocalizer::Text(QStringLiteral("NavigatorFirst"), QStringLiteral("Primeiro"));
    case nbPrior: return TLocalizer::Text(QStringLiteral("NavigatorPrior"), QStringLiteral("Anterior"));
    case nbNext: return TLocalizer::Text(QStringLiteral("NavigatorNext"), QStringLiteral("Próximo"));
    case nbLast: return TLocalizer::Text(QStringLiteral("NavigatorLast"), QStringLiteral("Último"));
    case nbInsert: return TLocalizer::Text(QStringLiteral("NavigatorInsert"), QStringLiteral("Inserir"));
    case nbDelete: return TLocalizer::Text(QStringLiteral("NavigatorDelete"), QStringLiteral("Excluir"));
    case nbEdit: return TLocalizer::Text(QStringLiteral("NavigatorEdit"), QStringLiteral("Alterar"));
    case nbPost: return TLocalizer::Text(QStringLiteral("NavigatorPost"), QStringLiteral("Gravar"));
    case nbCancel: return TLocalizer::Text(QStringLiteral("NavigatorCancel"), QStringLiteral("Cancelar"));
    }
    return {};
}

void TDBNavigator::showEvent(QShowEvent* e) {
    // The hints are built-in texts: asked of the localizer each time the navigator shows.
    for (const auto& [w, b] : m_buttons) b->setToolTip(Hint(w));
    QWidget::showEvent(e);
}

TSpeedButton* TDBNavigator::Button(TNavigateBtn which) const {
    for (const auto& [w, b] : m_buttons)
        if (w == which) return b;
    return nullptr;
}

void TDBNavigator::SetDataSource(TDataSource* source) {
    m_source = source;
    if (source) {
        connect(source, &TDataSource::DataSetChanged, this, &TDBNavigator::enable);
        connect(source, &TDataSource::StateChanged, this, &TDBNavigator::enable);
        connect(source, &TDataSource::RecordChanged, this, &TDBNavigator::enable);
    }
    enable();
}

// Without an open dataset all buttons are off. The moving buttons and insert depend on that alone,
// not on the position, so next stays enabled on the last record.
void TDBNavigator::enable() {
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    const bool active = ds && ds->Active();
    const bool editing = active && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
    for (const auto& [w, b] : m_buttons) {
        bool on = active;
        if (w == nbPost || w == nbCancel) on = editing;
        // The editing test keeps these two enabled while a first record is being inserted into an
        // empty dataset.
        if (w == nbDelete || w == nbEdit) on = active && (!ds->IsEmpty() || editing);
        b->setEnabled(on);
    }
}

void TDBNavigator::BtnClick(TNavigateBtn which) {
    TDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    // Click() runs the event of a disabled button too, so a missing dataset has to be caught here
    // as well.
    if (!ds) return;
    switch (which) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        // Closing the question in another way than with OK counts as a refusal and leaves the
        // record.
        if (ConfirmDelete &&
            MessageDlg(TLocalizer::Text(QStringLiteral("NavigatorDeleteRecord"), QStringLiteral("Excluir o registro?")),
                       TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
            return;
        ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    // The button takes no focus, so text just typed may still be only in its control; the data
    // source's UpdateData signal brings it into the field.
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    }
}

} // namespace korvo
