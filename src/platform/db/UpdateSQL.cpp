/*
 * Stores one cached row change by filling and running one of three parameterised queries, chosen
 * by the update kind. SetParams reads the row from the dataset's current record, ApplyRow takes it
 * from the vectors its caller passes, and both end in bind. ExecSQL runs with whatever is bound at
 * that moment, so binding has to come first.
 */
#include "platform/db/UpdateSQL.h"

#include "platform/db/SqlText.h"

namespace korvo {

namespace {

bool hasStatement(const QString& text) {
    for (const sql::Token& t : sql::Tokenize(text))
        if (t.isSignificant()) return true;
    return false;
}

void bindValue(TParam* p, const QVariant& v, TFieldType type) {
    if (v.isNull()) {
        // A null carries nothing to tell its type, so the field's type is given, but only where
        // the parameter has none yet.
        if (p->DataType() == TFieldType::ftUnknown) p->SetDataType(type);
        p->Clear();
        return;
    }
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo: p->SetAsString(v.toString()); break;
    case TFieldType::ftInteger: p->SetAsInteger(v.toLongLong()); break;
    case TFieldType::ftFloat: p->SetAsFloat(v.toDouble()); break;
    case TFieldType::ftBlob: p->SetAsBlob(v.toByteArray()); break;
    default:
        p->SetDataType(type);
        p->SetValue(v);
        break;
    }
}

} // namespace

TUpdateSQL::TUpdateSQL(QObject* owner) : QObject(owner) {}
TUpdateSQL::~TUpdateSQL() = default;

TQuery* TUpdateSQL::query(TUpdateKind kind) {
    auto& q = m_queries[static_cast<int>(kind)];
    // Made on first use and kept, so the text, the parameters and later runs of a kind share one
    // query.
    if (!q) q = std::make_unique<TQuery>();
    return q.get();
}

void TUpdateSQL::bind(TDataSet* dataSet, TUpdateKind kind, const QVector<QVariant>& values,
                      const QVector<QVariant>& original) {
    TQuery* q = query(kind);
    if (auto* source = qobject_cast<TQuery*>(dataSet)) q->DatabaseName = source->DatabaseName;
    TParams& params = q->Params();
    for (int i = 0; i < params.Count(); ++i) {
        TParam* p = params.Items(i);
        const QString& name = p->Name();
        // The full name is tried first: if a field is itself called OLD_X, parameter OLD_X gets
        // its current value. Otherwise mid(4) drops the prefix, and OLD_ID reads the original
        // value of ID.
        if (TField* f = dataSet->FindField(name)) {
            // value() gives a null variant past the end, so a row shorter than the field list
            // binds nulls.
            bindValue(p, values.value(f->Index()), f->DataType());
        } else if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (TField* old = dataSet->FindField(name.mid(4))) bindValue(p, original.value(old->Index()), old->DataType());
        }
    }
}

void TUpdateSQL::SetParams(TDataSet* dataSet, TUpdateKind kind) {
    QVector<QVariant> values(dataSet->FieldCount()), original(dataSet->FieldCount());
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        values[i] = dataSet->CurrentValue(i);
        original[i] = dataSet->OriginalValue(i);
    }
    bind(dataSet, kind, values, original);
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
    TQuery* q = query(kind);
    if (!hasStatement(q->SQL().Text())) return;
    q->ExecSQL();
}

void TUpdateSQL::Apply(TDataSet* dataSet, TUpdateKind kind) {
    SetParams(dataSet, kind);
    ExecSQL(kind);
}

void TUpdateSQL::ApplyRow(TDataSet* dataSet, TUpdateKind kind, const QVector<QVariant>& values,
                          const QVector<QVariant>& original) {
    bind(dataSet, kind, values, original);
    ExecSQL(kind);
}

} // namespace korvo
