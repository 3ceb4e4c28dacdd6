#pragma once
// TDBLookupComboBox: a combo box that lists the rows of a data source (ListSource) by one
// field (ListField) and is keyed by another (KeyField). Setting KeyValue moves the list's
// dataset to the row of that key and shows its text; a key that no row has leaves the
// dataset where it was and shows no text. Choosing a row moves the dataset to it and runs
// OnCloseUp. TcxDateEdit: a date edit with the short-date mask that may be empty (Date()
// is 0 then).
#include "platform/ui/Controls.h"
#include "platform/ui/DataSource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace korvo {

class TDBLookupComboBox : public QComboBox, public TControlEvents {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr, const QString& name = {});

    void SetListSource(TDataSource* source);
    TDataSource* ListSource() const { return m_source; }
    QString KeyField;
    QString ListField;

    QVariant KeyValue() const { return m_key; }
    void SetKeyValue(const QVariant& key);
    QString Text() const { return currentText(); }

    // The user picks the row at a position of the list, as choosing it from the drop-down does.
    void ChooseIndex(int index);

    TNotifyEvent OnCloseUp;

private:
    void reload();
    QPointer<TDataSource> m_source;
    QVariant m_key;
    QList<QVariant> m_keys;
    bool m_loading = false;
};

class TcxDateEdit : public QLineEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TcxDateEdit(QWidget* parent = nullptr, const QString& name = {});
    // The date shown; 0 while the edit holds no date. A text that is no date raises.
    TDateTime Date() const;
    // 0 or less empties the edit; the time of day is dropped.
    void SetDate(TDateTime date);
    void Clear() { SetDate(0); }
    bool IsEmpty() const;
};

} // namespace korvo
