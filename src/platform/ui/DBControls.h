#pragma once
// Data-aware controls: each shows one field of its data source's current record and
// writes what the user changed into that field when it loses the focus (or when the
// dataset posts). Typing puts the dataset into edit. Writing a text the field cannot
// take (a date that is no date) raises, which keeps the focus in the control; so does an
// OnExit check that raises.
#include "platform/ui/Controls.h"
#include "platform/ui/DataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace korvo {

// The link of one control to one field.
class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit TFieldDataLink(QWidget* control);
    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name);
    // The field, or null (no data source, closed dataset, unknown name).
    TField* Field() const;
    // The user changed the control: puts the dataset into edit; false when it cannot be
    // edited, and the control shows the field again.
    bool Edit();
    bool Modified() const { return m_modified; }
    void SetModified(bool m) { m_modified = m; }
    // Writes the control's value when the user changed it.
    void UpdateRecord();
    bool CanModify() const;

    std::function<void()> OnDataChange;   // show the field again
    std::function<void()> OnUpdateData;   // write the control's value into the field

private:
    void dataChanged();
    QPointer<TDataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    bool m_updating = false;
    QList<QMetaObject::Connection> m_links;
};

// Base of the data-aware controls: the data source and field, read-only, the events.
class TDBControl : public TControlEvents {
public:
    TDataSource* DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource* source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString& name) { m_link->SetFieldName(name); }
    TField* Field() const { return m_link->Field(); }
    TFieldDataLink* DataLink() const { return m_link; }
    // Writes what the user changed into the field now; raises when the field refuses it.
    void UpdateRecord() { m_link->UpdateRecord(); }

protected:
    void InstallDataLink(QWidget* self);
    void WriteValue() override;
    virtual void ShowField() = 0;
    virtual void StoreField() = 0;
    TFieldDataLink* m_link = nullptr;
    bool m_showing = false;   // the control is being filled from the field
};

class TDBEdit : public QLineEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr, const QString& name = {});
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    QString Text() const { return text(); }

protected:
    void ShowField() override;
    void StoreField() override;
};

// A field's display text, not editable.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr, const QString& name = {});
    void SetDataSource(TDataSource* source) { m_link->SetDataSource(source); }
    void SetDataField(const QString& name) { m_link->SetFieldName(name); }
    QString DataField() const { return m_link->FieldName(); }

private:
    TFieldDataLink* m_link;
};

class TDBMemo : public QPlainTextEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr, const QString& name = {});
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

protected:
    void ShowField() override;
    void StoreField() override;
};

// Checked when the field holds ValueChecked (a Boolean field: when it is true).
class TDBCheckBox : public QCheckBox, public TDBControl {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");
    bool ReadOnly = false;

protected:
    void ShowField() override;
    void StoreField() override;
};

// Combo box on a field: csDropDown lets the user type any text, csDropDownList only
// choose an item (a value of the field that is not an item shows as no choice).
class TDBComboBox : public QComboBox, public TDBControl {
    Q_OBJECT
public:
    enum TComboStyle { csDropDown, csDropDownList };
    explicit TDBComboBox(QWidget* parent = nullptr, const QString& name = {}, TComboStyle style = csDropDownList);
    void SetItems(const QStringList& items);
    QStringList Items() const;
    QString Text() const { return currentText(); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

protected:
    void ShowField() override;
    void StoreField() override;

private:
    bool m_readOnly = false;
};

// Date edit with the mask of the short date format ("dd/mm/yyyy"); an empty edit is NULL.
// The button at its right end opens a calendar with two buttons, today's date and an
// empty date; their texts and the button's hint are built-in texts of the localizer
// (DatePopupToday, DatePopupClear, DateButtonHint; Localizer.h).
class TDBDateEdit : public QLineEdit, public TDBControl {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr, const QString& name = {});
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    // True when the edit holds no digit.
    bool IsEmpty() const;
    // The calendar button.
    QAction* CalendarButton() const { return m_button; }
    // Opens the calendar under the edit (what the button does) and returns it; null when
    // the edit is read-only. The calendar closes when a date or one of its buttons is chosen.
    QWidget* DropDown();

protected:
    void ShowField() override;
    void StoreField() override;
    void showEvent(QShowEvent* e) override;

private:
    void choose(const QDate& date);
    QAction* m_button;
};

} // namespace korvo
