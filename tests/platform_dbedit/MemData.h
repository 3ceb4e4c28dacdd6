/*
 * Opening builds one field per column and one row per value list and hands both to the base
 * dataset through SetData. The values are copied, so closing and opening again starts from those
 * given to the constructor.
 */
#pragma once
// A dataset filled from values in the test, for the controls that show and edit data.
#include "platform/db/DataSet.h"

#include <QVariant>
#include <utility>
#include <vector>

class MemData : public korvo::TDataSet {
public:
    using Column = std::pair<QString, korvo::TFieldType>;
    MemData(std::vector<Column> columns, std::vector<QVector<QVariant>> rows) : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

protected:
    void DoOpen() override {
        std::vector<std::unique_ptr<korvo::TField>> fields;
        for (size_t i = 0; i < m_columns.size(); ++i)
            fields.push_back(std::make_unique<korvo::TField>(this, int(i), m_columns[i].first, m_columns[i].second));
        std::vector<Row> rows;
        for (const auto& v : m_rows) {
            Row r;
            r.values = v;
            // Both copies start equal, so a newly loaded row carries no change.
            r.original = v;
            rows.push_back(std::move(r));
        }
        SetData(std::move(fields), std::move(rows));
    }

private:
    std::vector<Column> m_columns;
    std::vector<QVector<QVariant>> m_rows;
};
