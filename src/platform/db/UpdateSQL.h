#pragma once
// TUpdateSQL: the update object of a query with cached updates. Its three statements
// store a changed, an inserted or a deleted row. A parameter named like a field gets the
// row's value as it is now; one named OLD_ followed by a field name gets the value as it
// was read (":OLD_ID_RECEPCAO_PRODUTO", ':"OLD_Código Entidade"'). Parameters that name
// no field keep the values given to them through Query(). A statement that holds only
// comments stores nothing (an update object that lets rows be edited in the cache only).
#include "platform/db/Query.h"

#include <memory>

namespace korvo {

class TUpdateSQL : public QObject, public TDataSetUpdateObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject* owner = nullptr);
    ~TUpdateSQL() override;

    TSqlLines& ModifySQL() { return query(TUpdateKind::ukModify)->SQL(); }
    TSqlLines& InsertSQL() { return query(TUpdateKind::ukInsert)->SQL(); }
    TSqlLines& DeleteSQL() { return query(TUpdateKind::ukDelete)->SQL(); }
    TSqlLines& SQL(TUpdateKind kind) { return query(kind)->SQL(); }

    // The query that runs the statement of a kind (on the database of the dataset that
    // applies through this object).
    TQuery* Query(TUpdateKind kind) { return query(kind); }

    // Binds the parameters of a kind from the current record of the dataset.
    void SetParams(TDataSet* dataSet, TUpdateKind kind);
    // Runs the statement of a kind as its parameters stand.
    void ExecSQL(TUpdateKind kind);
    // SetParams and ExecSQL for the dataset's current record (the row being stored, when
    // called from the dataset's OnUpdateRecord).
    void Apply(TDataSet* dataSet, TUpdateKind kind);

    void ApplyRow(TDataSet* dataSet, TUpdateKind kind, const QVector<QVariant>& values,
                  const QVector<QVariant>& original) override;

private:
    TQuery* query(TUpdateKind kind);
    void bind(TDataSet* dataSet, TUpdateKind kind, const QVector<QVariant>& values, const QVector<QVariant>& original);
    std::unique_ptr<TQuery> m_queries[3];
};

} // namespace korvo
