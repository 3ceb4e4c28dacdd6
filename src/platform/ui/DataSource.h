#pragma once
// TDataSource: the link between a dataset and the controls that show and edit it. The
// controls listen to it; it tells them when the record, the state or a field changed,
// and asks them to write what they hold before the dataset posts.
#include "platform/db/DataSet.h"

#include <QObject>
#include <QPointer>

namespace korvo {

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr, const QString& name = {});
    ~TDataSource() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);
    // Typing in a bound control puts the dataset into edit.
    bool AutoEdit = true;
    TDataSetState State() const;

    // Puts the dataset into edit for a control that is about to change a field; false
    // when it cannot be edited (no dataset, closed, or AutoEdit off while browsing).
    bool EditForControl();

signals:
    void DataSetChanged();          // another dataset, or opened / closed
    void RecordChanged();           // the cursor moved or the rows changed
    void FieldChanged(int field);
    void StateChanged();
    void UpdateData();              // the dataset is about to post: write your values

private:
    QPointer<TDataSet> m_dataSet;
    QList<QMetaObject::Connection> m_links;
};

} // namespace korvo
