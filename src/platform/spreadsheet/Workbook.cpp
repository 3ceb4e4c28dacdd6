/*
 * Opens workbooks by file suffix, keeps the cells of their worksheets and turns cells into text.
 * Open hands the file to the .xls or .xlsx reader; Worksheets then calls ReadWorksheet on the
 * first request for an index and keeps the result for later ones. A worksheet is filled through
 * SetCell and NoteRow and queried through Cell and LastRow, which rely on each row being sorted by
 * column. IsDateNumberFormat tells from a number format whether a number is to be taken as a date
 * or time.
 */
#include "platform/spreadsheet/Workbook.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/spreadsheet/WorkbookReaders.h"

#include <QFileInfo>
#include <algorithm>

namespace korvo {

QString CellText(const TCell& cell) { return CellText(cell, FormatSettings()); }

QString CellText(const TCell& cell, const TFormatSettings& settings) {
    switch (cell.Kind) {
    case TCellKind::Empty: return {};
    case TCellKind::Number: return FloatToStr(cell.Number, settings);
    case TCellKind::DateTime: return DateTimeToStr(cell.Number, settings);
    case TCellKind::Text:
    case TCellKind::Error: return cell.Text;
    case TCellKind::Boolean: return cell.Number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

namespace {
const TCell& EmptyCell() {
    // One shared object, so that Cell can return a reference even where nothing is stored.
    static const TCell empty;
    return empty;
}
} // namespace

void TWorksheet::SetCell(int row, int column, TCell cell) {
    // Comes before the check for empty text: a cell without a value still counts for LastCellRow,
    // though not for LastRow.
    NoteRow(row);
    if (cell.Kind == TCellKind::Text && cell.Text.isEmpty()) cell.Kind = TCellKind::Empty;
    Row& r = m_rows[row];
    // Readers write a row's cells left to right: appending is the common case.
    if (r.empty() || r.back().first < column) {
        r.emplace_back(column, std::move(cell));
        return;
    }
    // A column that arrives out of order or again. With columns 1, 3 and 5 stored, 4 finds the
    // entry of 5 and goes in before it, while 3 finds its own entry and replaces it.
    auto it = std::lower_bound(r.begin(), r.end(), column, [](const auto& p, int c) { return p.first < c; });
    if (it != r.end() && it->first == column) it->second = std::move(cell);
    else r.insert(it, {column, std::move(cell)});
}

const TCell& TWorksheet::Cell(int row, int column) const {
    // Uses find, as operator[] would add a row for each miss. The reference returned points into
    // the row's vector, so a later SetCell on that row can invalidate it.
    auto rit = m_rows.find(row);
    if (rit == m_rows.end()) return EmptyCell();
    const Row& r = rit->second;
    auto it = std::lower_bound(r.begin(), r.end(), column, [](const auto& p, int c) { return p.first < c; });
    return it != r.end() && it->first == column ? it->second : EmptyCell();
}

int TWorksheet::LastRow(int firstColumn, int lastColumn) const {
    // The map is ordered by row, so walking it backwards makes the first match the last row. Rows
    // holding only empty cells are passed over.
    for (auto rit = m_rows.rbegin(); rit != m_rows.rend(); ++rit) {
        for (const auto& [col, cell] : rit->second)
            if (col >= firstColumn && col <= lastColumn && !cell.IsEmpty()) return rit->first;
    }
    return 0;
}

bool TWorkbook::Serves(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm");
}

std::unique_ptr<TWorkbook> TWorkbook::Open(const QString& fileName) {
    const QFileInfo info(fileName);
    // Checked before the suffix, so a missing file is reported as missing whatever its type.
    if (!info.isFile() || !info.isReadable())
        throw Exception(QStringLiteral("Não foi possível abrir a planilha \"%1\": o arquivo não existe ou não pode ser lido.").arg(fileName));
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("xls")) return OpenXlsWorkbook(fileName);
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm")) return OpenXlsxWorkbook(fileName);
    throw Exception(QStringLiteral("Não foi possível abrir a planilha \"%1\": tipo de arquivo não suportado.").arg(fileName));
}

TWorkbook::~TWorkbook() = default;

const TWorksheet& TWorkbook::Worksheets(int index) {
    // ActiveSheet comes through here too, so an active index outside the range also raises.
    if (index < 1 || index > WorksheetCount())
        throw Exception(QStringLiteral("A planilha \"%1\" não tem a pasta de número %2.").arg(m_fileName).arg(index));
    // New slots are null, which marks a sheet as not yet read. Growing the vector moves only the
    // pointers, so references to worksheets already returned stay valid.
    if (m_sheets.size() < m_names.size()) m_sheets.resize(m_names.size());
    auto& slot = m_sheets[index - 1];
    // If reading throws, the slot stays null and the next call tries again.
    if (!slot) slot = ReadWorksheet(index);
    return *slot;
}

void TWorkbook::Fail(const QString& detail) const {
    // Both values go into one arg call, so a "%2" inside the file name is not replaced by the
    // detail.
    throw Exception(QStringLiteral("Não foi possível ler a planilha \"%1\": %2").arg(m_fileName, detail));
}

bool IsDateNumberFormat(int formatId, const QString& formatCode) {
    // Built-in date and time formats (the East Asian ones included).
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
        (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58))
        return true;
    // A format with a code is judged by that code, even under a built-in id.
    if (formatId < 164 && formatCode.isEmpty()) return false;
    // The file's own format: the first section, without quoted text, escaped characters
    // and bracketed parts (colours, conditions, locales), but elapsed times ([h], [mm],
    // [ss]) count.
    QString code;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i];
        if (c == QLatin1Char(';')) break;
        if (c == QLatin1Char('"')) {
            const qsizetype end = formatCode.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0) break;
            i = end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // Skips the character that follows as well: it is a literal, a width or a fill, so the
            // d in "0\d" does not make a date.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = formatCode.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0) break;
            const QString inner = formatCode.mid(i + 1, end - i - 1).toLower();
            // The content must be one letter repeated: "[hh]" counts as elapsed time, while
            // "[magenta]" starts with m but is skipped as a colour.
            if (!inner.isEmpty() && inner.count(inner[0]) == inner.size() &&
                (inner[0] == QLatin1Char('h') || inner[0] == QLatin1Char('m') || inner[0] == QLatin1Char('s')))
                return true;
            i = end;
        } else {
            code += c.toLower();
        }
    }
    code.remove(QStringLiteral("general"));
    // One date or time letter is enough: "mm:ss" is a date-time, "0.00E+00" and "[Red]0.00" are
    // numbers.
    for (QChar c : code)
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') || c == QLatin1Char('h') ||
            c == QLatin1Char('s'))
            return true;
    return false;
}

} // namespace korvo
