/*
 * Radio group whose state lives in m_index, with the Qt buttons as its display. Program changes go
 * through SetItemIndex, which redraws and then runs Changed; a user's click arrives as the group's
 * idClicked signal in ClickItem, which runs OnClick, then Changed, then UserChose. The data-bound
 * subclass overrides UserChose to write the field, and its link calls back into SetItemIndex when
 * the data changes.
 */
#include "platform/ui/RadioGroup.h"

#include "platform/ui/ExceptionHandler.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace korvo {

TcxRadioGroup::TcxRadioGroup(QWidget* parent, const QString& name)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_grid(new QGridLayout(this)) {
    setObjectName(name);
    m_group->setExclusive(true);
    m_grid->setContentsMargins(4, 2, 4, 2);
    InstallControlEvents(this);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { ClickItem(id); });
}

void TcxRadioGroup::SetItems(const QList<Item>& items) {
    m_items = items;
    rebuild();
}

void TcxRadioGroup::SetColumns(int columns) {
    m_columns = std::max(1, columns);
    rebuild();
}

// Drops the choice without running Changed, so a caller that replaces items or columns must set
// the index again if it wants one.
void TcxRadioGroup::rebuild() {
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    // Rounds up so that the last column may be short: 5 items in 2 columns give 3 rows, items 0 to
    // 2 in the first column and 3 and 4 in the second.
    const int rows = (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i].Caption, this);
        b->setObjectName(objectName() + QStringLiteral("_item%1").arg(i));
        m_group->addButton(b, i);
        // Items run down each column, then on to the next column.
        m_grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : i);
    }
    m_index = -1;
    show(-1);
}

QRadioButton* TcxRadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(m_group->button(index)); }

void TcxRadioGroup::show(int index) {
    m_showing = true;
    if (index < 0) {
        // An exclusive group cannot uncheck its checked button by itself.
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons()) b->setChecked(false);
        m_group->setExclusive(true);
    } else if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
    }
    m_showing = false;
}

void TcxRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= m_items.size()) index = -1;
    // Redraws even when the index stays the same, so buttons that differ from m_index are put
    // right without a change event.
    show(index);
    if (index == m_index) return;
    m_index = index;
    Changed();
}

QString TcxRadioGroup::Value() const { return m_index >= 0 ? m_items[m_index].Value : QString(); }

int TcxRadioGroup::IndexOfValue(const QString& value) const {
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].Value == value) return i;
    return -1;
}

void TcxRadioGroup::SetValue(const QString& value) { SetItemIndex(IndexOfValue(value)); }

void TcxRadioGroup::ClickItem(int index) {
    if (m_showing) return;
    if (m_readOnly || !isEnabled() || index < 0 || index >= m_items.size()) {
        // The click has already checked the new button, so a refused choice must be drawn back.
        show(m_index);
        return;
    }
    // The click handler runs first: it may refuse the choice and choose another item, and
    // the change event then tells only the item that stays.
    const int antes = m_index;
    m_index = index;
    show(index);
    if (OnClick) RunGuarded([this] { OnClick(this); });
    if (m_index == index && index != antes) Changed();
    RunGuarded([this] { UserChose(); });
}

// ---------------------------------------------------------------- TcxDBRadioGroup

TcxDBRadioGroup::TcxDBRadioGroup(QWidget* parent, const QString& name)
    : TcxRadioGroup(parent, name), m_link(new TFieldDataLink(this)) {
    m_link->OnDataChange = [this] {
        TField* f = m_link->Field();
        // A missing or null field, or a value that no item has, leaves no item chosen.
        SetItemIndex(f && !f->IsNull() ? IndexOfValue(f->AsString()) : -1);
    };
    m_link->OnUpdateData = [this] {
        if (TField* f = m_link->Field()) f->SetAsString(Value());
    };
}

void TcxDBRadioGroup::UserChose() {
    TField* f = m_link->Field();
    if (!f) return;
    // The handler of the click may have chosen another item or written the field itself.
    if (!f->IsNull() && f->AsString() == Value()) return;
    if (!m_link->Edit()) {
        // The field could not be edited, so the group goes back to the field's value.
        m_link->OnDataChange();
        return;
    }
    m_link->UpdateRecord();
}

} // namespace korvo
