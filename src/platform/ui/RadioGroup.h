#pragma once
// Radio groups whose items carry values: TcxRadioGroup (unbound) and TcxDBRadioGroup (on a
// field: the item whose value equals the field is chosen, and choosing an item writes its
// value into the field at once). ItemIndex is the chosen item, -1 none. OnChange runs
// whenever the chosen item changes, by the user or by the program; OnClick only when the
// user chooses an item, after the group shows it and before OnChange and before a bound
// group writes the field, so that the handler still reads the field's previous value and
// may put the previous item back (OnChange then sees no change). A read-only group shows
// its choice and refuses the user's.
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace korvo {

class TcxRadioGroup : public QGroupBox, public TControlEvents {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TcxRadioGroup(QWidget* parent = nullptr, const QString& name = {});

    struct Item {
        QString Caption;
        QString Value;
    };
    void SetItems(const QList<Item>& items);
    const QList<Item>& Items() const { return m_items; }
    int Columns() const { return m_columns; }
    void SetColumns(int columns);

    int ItemIndex() const { return m_index; }
    // -1 or an index beyond the items chooses none.
    void SetItemIndex(int index);
    // The chosen item's value (empty with none); SetValue chooses the first item of that
    // value (none when no item has it).
    QString Value() const;
    void SetValue(const QString& value);
    int IndexOfValue(const QString& value) const;
    QRadioButton* Button(int index) const;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    // The user's choice of an item, as a click on its button does.
    void ClickItem(int index);

protected:
    // A bound group writes the chosen value here, after OnClick.
    virtual void UserChose() {}

private:
    void rebuild();
    void show(int index);
    QList<Item> m_items;
    int m_columns = 1;
    int m_index = -1;
    bool m_readOnly = false;
    bool m_showing = false;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
};

class TcxDBRadioGroup : public TcxRadioGroup {
    Q_OBJECT
public:
    explicit TcxDBRadioGroup(QWidget* parent = nullptr, const QString& name = {});
    TDataSource* DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource* source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString& name) { m_link->SetFieldName(name); }
    TField* Field() const { return m_link->Field(); }

protected:
    void UserChose() override;

private:
    TFieldDataLink* m_link;
};

} // namespace korvo
