#pragma once
// Small helpers of the layout tests: a dataset filled in memory and the text of PDF files.
#include "platform/db/DataSet.h"
#include "platform/layout/LayoutPages.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace korvo::test {

// Rows given as values, one field type per column.
class TMemDataSet : public TDataSet {
public:
    TMemDataSet(QStringList names, std::vector<TFieldType> types, std::vector<QVector<QVariant>> rows)
        : m_names(std::move(names)), m_types(std::move(types)), m_rows(std::move(rows)) {}

protected:
    void DoOpen() override {
        std::vector<std::unique_ptr<TField>> fields;
        for (int i = 0; i < m_names.size(); ++i)
            fields.push_back(std::make_unique<TField>(this, i, m_names[i], m_types[static_cast<size_t>(i)]));
        std::vector<Row> rows;
        for (const auto& values : m_rows) {
            Row r;
            r.values = values;
            r.original = values;
            rows.push_back(std::move(r));
        }
        SetData(std::move(fields), std::move(rows));
    }

private:
    QStringList m_names;
    std::vector<TFieldType> m_types;
    std::vector<QVector<QVariant>> m_rows;
};

// Output of a poppler tool on a file ("pdftotext", "-layout", file, "-").
inline QString RunTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString PdfText(const QString& file) { return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}); }
inline QString PdfInfo(const QString& file) { return RunTool(QStringLiteral("pdfinfo"), {file}); }
// The text of each page of a PDF file (pdftotext ends pages with a form feed).
inline QStringList PdfPages(const QString& file) {
    QStringList pages = PdfText(file).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

} // namespace korvo::test
