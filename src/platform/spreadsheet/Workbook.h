#pragma once
// Spreadsheet workbooks read from their files: open a workbook (hidden, read-only: the
// file is neither locked nor changed), take a worksheet by its index or the active one,
// find where its data ends, read a cell as text, close.
//
// Kinds of file served (by the file name's suffix, in any case):
//   .xls            Excel 97-2003 binary workbooks (BIFF8 in a compound file), read
//                   through libfreexl;
//   .xlsx, .xlsm    Office Open XML workbooks (a zip of XML parts, with or without
//                   macros), read through QuaZip and QXmlStreamReader: shared strings,
//                   inline strings, formula results, the number formats of the cell
//                   styles (to tell dates from numbers) and the 1904 date system.
//
// Rows and columns are counted from 1 (row 1, column 1 is A1). Worksheets are counted
// from 1 in tab order; chart sheets are not worksheets and are not counted.
//
// What a cell holds (TCell): nothing, a number, a date-time (a number whose cell has a
// date or time number format, or an ISO date cell), a text, a Boolean or an error value.
// A text cell whose text is empty holds nothing.
//
// The cell-text rule (CellText): a cell's VALUE turned into text with the user's
// regional settings (the global format settings of platform/rtl unless settings are
// passed). The cell's number format is not rendered: a number shown as "12,50" or
// "R$ 12,50" reads as "12,5".
//   - nothing                 -> "" (empty text)
//   - a text                  -> the text exactly as stored: not trimmed, runs of rich
//                                text joined, "_xHHHH_" escapes of the XML files decoded
//                                (a line break stays a line break)
//   - a number                -> FloatToStr: up to 15 significant digits, the regional
//                                decimal separator, no thousands separators, no trailing
//                                zeros ("12,5", "3", "0,1", "1E-7", "-4")
//   - a date-time             -> DateTimeToStr: the short date "dd/mm/yyyy", and when the
//                                time is not midnight a blank and the long time
//                                "hh:nn:ss" ("12/03/2024", "12/03/2024 06:30:00"); a
//                                time-only cell is a date-time on 30/12/1899
//   - a Boolean               -> "True" or "False"
//   - an error value          -> the error's text as the file holds it ("#N/A",
//                                "#DIV/0!")
//   - a formula               -> its result as last calculated and stored in the file,
//                                by the same rules (no formula is calculated here)
// The text so obtained reads back with StrToFloat / StrToDateTime under the same
// settings.
//
// Where the data ends:
//   - LastRow(first, last): the last row that holds a value (anything but nothing) in
//     the columns first..last; formatted cells and rows without a value below the data
//     do not count. 0 when there is none.
//   - LastCellRow(): the last row that the file has any cell or row record for, values
//     and formatted empty cells alike (the "used range" of the application).
//   - RowCount(): the rows a worksheet of the file's kind can have (65536 for .xls,
//     1048576 for .xlsx/.xlsm), whatever is used.
//
// Failures raise korvo::Exception with a Portuguese message that names the file: a file
// that cannot be read, is not a workbook of its kind, or is damaged; a worksheet index
// that does not exist.
#include "platform/rtl/FormatSettings.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace korvo {

enum class TCellKind { Empty, Number, DateTime, Text, Boolean, Error };

struct TCell {
    TCellKind Kind = TCellKind::Empty;
    double Number = 0;   // Number, DateTime (days since 30/12/1899), Boolean (0 or 1)
    QString Text;        // Text, Error
    bool IsEmpty() const { return Kind == TCellKind::Empty; }
};

// The cell-text rule above.
QString CellText(const TCell& cell);
QString CellText(const TCell& cell, const TFormatSettings& settings);

class TWorksheet {
public:
    TWorksheet(QString name, int rowCount) : m_name(std::move(name)), m_rowCount(rowCount) {}
    const QString& Name() const { return m_name; }
    int RowCount() const { return m_rowCount; }
    int LastCellRow() const { return m_lastCellRow; }
    int LastRow(int firstColumn, int lastColumn) const;
    // The cell at row, column; an empty cell where the file has none.
    const TCell& Cell(int row, int column) const;
    QString Text(int row, int column) const { return CellText(Cell(row, column)); }
    QString Text(int row, int column, const TFormatSettings& s) const { return CellText(Cell(row, column), s); }

    // Filling, for the readers. A later value for the same cell replaces the earlier one.
    void SetCell(int row, int column, TCell cell);
    // Notes a row or cell record without a value (formatting only).
    void NoteRow(int row) { if (row > m_lastCellRow) m_lastCellRow = row; }

private:
    using Row = std::vector<std::pair<int, TCell>>;   // sorted by column
    QString m_name;
    int m_rowCount;
    int m_lastCellRow = 0;
    std::map<int, Row> m_rows;
};

class TWorkbook {
public:
    // True when the file name's suffix is one of the kinds served.
    static bool Serves(const QString& fileName);
    // Opens the workbook for reading. Raises when it cannot be opened or is not a
    // workbook of the kind its suffix says.
    static std::unique_ptr<TWorkbook> Open(const QString& fileName);

    virtual ~TWorkbook();
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    const QString& FileName() const { return m_fileName; }
    int WorksheetCount() const { return static_cast<int>(m_names.size()); }
    const QStringList& WorksheetNames() const { return m_names; }
    // The worksheet at a 1-based index in tab order; read from the file on first use.
    const TWorksheet& Worksheets(int index);
    // The worksheet that was active (selected tab) when the file was saved.
    int ActiveSheetIndex() const { return m_active; }
    const TWorksheet& ActiveSheet() { return Worksheets(m_active); }
    // Releases the file. Reading a worksheet not yet read raises afterwards.
    virtual void Close() = 0;

protected:
    explicit TWorkbook(QString fileName) : m_fileName(std::move(fileName)) {}
    virtual std::unique_ptr<TWorksheet> ReadWorksheet(int index) = 0;
    // Raises the message for a damaged or unreadable file, naming it, with a detail.
    [[noreturn]] void Fail(const QString& detail) const;

    QStringList m_names;
    int m_active = 1;

private:
    QString m_fileName;
    std::vector<std::unique_ptr<TWorksheet>> m_sheets;
};

} // namespace korvo
