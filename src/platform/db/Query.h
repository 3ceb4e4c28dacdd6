#pragma once
// TQuery: a statement held as lines, typed parameters by name, and the rows it opens.
// Statements are written as Oracle takes them; on the MariaDB stand-in they pass
// through the adapter first. An empty text parameter is bound as NULL, as Oracle
// treats an empty text.
#include "platform/db/DataSet.h"

#include <QStringList>
#include <functional>
#include <memory>

class QSqlQuery;

namespace korvo {

namespace sql {
struct TStatementForm;
}
class TDatabase;
class TQuery;
struct TPreparedStatement;
struct TStatementError;
class TNativeStatement;

class TParam {
public:
    explicit TParam(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    void SetDataType(TFieldType t) { m_type = t; }
    bool Bound() const { return m_bound; }
    const QVariant& Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }

    void SetValue(const QVariant& v);
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsFloat(double v);
    void SetAsDateTime(TDateTime v);
    void SetAsDate(TDateTime v);
    void SetAsBoolean(bool v);
    void SetAsBlob(const QByteArray& v);
    void Clear();

    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;

    // The value as sent to the server.
    QVariant BindValue() const;

private:
    QString m_name;
    TFieldType m_type = TFieldType::ftUnknown;
    QVariant m_value;
    bool m_bound = false;
};

class TParams {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    TParam* Items(int i) const { return m_items.at(i).get(); }
    TParam* FindParam(const QString& name) const;
    TParam* ParamByName(const QString& name) const;
    // Rebuilds the list for new names, keeping the values of names that stay.
    void Rebuild(const QStringList& names);
    void ClearValues();

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};

// The SQL lines of a query; any change makes the query close and re-read its parameters.
class TSqlLines {
public:
    explicit TSqlLines(TQuery* owner) : m_owner(owner) {}
    void Add(const QString& line);
    void Clear();
    void Insert(int index, const QString& line);
    void Delete(int index);
    void SetText(const QString& text);
    void SetLines(const QStringList& lines);
    void SetLine(int index, const QString& line);
    QString Text() const;   // lines joined by line breaks
    int Count() const { return static_cast<int>(m_lines.size()); }
    const QString& operator[](int i) const { return m_lines.at(i); }
    const QStringList& Lines() const { return m_lines; }
    int IndexOf(const QString& line) const { return static_cast<int>(m_lines.indexOf(line)); }

private:
    void changed();
    TQuery* m_owner;
    QStringList m_lines;
};

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    QString DatabaseName;   // default "Data_Base"

    TSqlLines& SQL() { return m_sql; }
    const TSqlLines& SQL() const { return m_sql; }
    TParams& Params() { return m_params; }
    TParam* ParamByName(const QString& name) { return m_params.ParamByName(name); }

    // Runs a statement that returns no rows.
    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }

    // The database the query runs on (raises when no database has its name).
    TDatabase* Database() const;

    // The text that is sent to the server for the current statement (after the adapter).
    QString SentText() const;

    // Counts the statements that this process has sent through any query.
    static quint64 StatementsSent();
    // Called with the text of every statement as the code wrote it (before the stand-in's
    // rewriting), just before it is sent; for tools and tests that watch the statements.
    static void SetStatementMonitor(std::function<void(const QString& text)> monitor);

    // A query keeps the statement it prepared on its connection: run again with the same
    // SQL it only executes it again; another query with the same text takes it over when
    // it is idle. The connection's statements go when the database closes.

protected:
    void DoOpen() override;

private:
    friend class TSqlLines;
    void SqlChanged();
    struct Result;
    Result run(bool wantRows);
    const sql::TStatementForm& form(bool adapt) const;
    std::vector<QVariant> bindValues(const QStringList& names) const;
    template <typename Columns, typename NextRow>
    void fill(int count, const Columns& column, const NextRow& next, Result& r);
    void readResult(QSqlQuery& q, bool wantRows, Result& r);
    bool readResult(TNativeStatement& s, bool wantRows, Result& r, TStatementError& failure);

    TSqlLines m_sql;
    TParams m_params;
    int m_rowsAffected = 0;
    QString m_text;   // the lines joined, as Text() gives them
    mutable std::shared_ptr<const sql::TStatementForm> m_form;
    mutable bool m_formAdapted = false;
    std::weak_ptr<TPreparedStatement> m_statement;
};

} // namespace korvo
