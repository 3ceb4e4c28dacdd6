// Excel 97-2003 workbooks (.xls): cells through libfreexl; the active tab, which the
// library does not report, from the workbook's window record (WINDOW1) read out of the
// compound file directly.
#include "platform/rtl/DateTime.h"
#include "platform/spreadsheet/WorkbookReaders.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace korvo {
namespace {

// The .xls format numbers its rows in 16 bits, so a sheet has at most 2^16 = 65536 of them.
constexpr int kXlsRows = 65536;

// Reads two bytes, low byte first. The casts to quint8 keep a byte of 0x80 or more from being
// sign-extended, so the bytes 34 92 give 0x9234. There is no bounds check, so callers test the
// size first.
quint16 U16(const QByteArray& b, qsizetype at) {
    return static_cast<quint16>(static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8));
}
quint32 U32(const QByteArray& b, qsizetype at) {
    return static_cast<quint32>(U16(b, at)) | (static_cast<quint32>(U16(b, at + 2)) << 16);
}

// The compound file's streams, enough to read one stream by name.
class TCompoundFile {
public:
    // Takes over the bytes of the whole file. Stream() sets m_shift and m_fat from them, and
    // SectorSize(), Offset() and Chain() give right results only after that.
    explicit TCompoundFile(QByteArray data) : m_data(std::move(data)) {}

    // The stream's bytes; empty when the file is not a compound file or has no such stream.
    QByteArray Stream(const QStringList& names) {
        static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
        // The header fills the first 512 bytes, so with this check done the fixed header offsets
        // read below and in ReadFat() lie inside the data.
        if (m_data.size() < 512 || !m_data.startsWith(signature)) return {};
        // The header stores sector sizes as powers of two: a shift of 9 means 512 bytes, 12 means
        // 4096. The range check keeps the later shifts and divisions within sensible sizes.
        m_shift = U16(m_data, 0x1E);
        if (m_shift < 7 || m_shift > 16) return {};
        const int miniShift = U16(m_data, 0x20);
        const quint32 miniCutoff = U32(m_data, 0x38);
        if (!ReadFat()) return {};
        // The directory's length is not passed on, so -1 asks Chain() to follow the chain to its
        // end.
        const QByteArray dir = Chain(U32(m_data, 0x30), -1);
        for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
            // A directory entry is 128 bytes: the UTF-16 name first, its length in bytes at 0x40,
            // the entry type at 0x42 (2 is a stream), the first sector at 0x74 and the size at
            // 0x78. The length counts the closing zero, so "Workbook" has 18 bytes and 18 / 2 - 1
            // = 8 characters.
            const int nameBytes = U16(dir, e + 0x40);
            if (nameBytes < 2 || nameBytes > 64 || static_cast<quint8>(dir[e + 0x42]) != 2) continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), nameBytes / 2 - 1);
            if (!names.contains(name, Qt::CaseInsensitive)) continue;
            const quint32 start = U32(dir, e + 0x74);
            const qint64 size = U32(dir, e + 0x78);
            // Streams of at least the cutoff size lie in ordinary sectors, smaller ones in the
            // mini stream. The same start number means a different place in each, so this choice
            // must come before any read.
            if (size >= miniCutoff) return Chain(start, size);
            // A small stream lives in the mini stream (the root entry's chain) in
            // mini sectors chained through the mini FAT.
            const QByteArray mini = Chain(U32(dir, 0x74), U32(dir, 0x78));
            const QByteArray miniFat = Chain(U32(m_data, 0x3C), -1);
            QByteArray out;
            const qsizetype miniSize = qsizetype(1) << miniShift;
            quint32 s = start;
            // The guard ends the loop when damaged links run in a circle, and the size test stops
            // it once enough bytes are there.
            for (int guard = 0; s < 0xFFFFFFFA && out.size() < size && guard < 1 << 20; ++guard) {
                // Both the mini sector and its link must lie wholly inside their data. A stream
                // that cannot be completed comes back empty, not cut short.
                if ((s + 1) * miniSize > mini.size() || (s + 1) * 4 > static_cast<quint64>(miniFat.size())) return {};
                out += mini.mid(s * miniSize, miniSize);
                s = U32(miniFat, s * 4);
            }
            // The last mini sector is usually only partly used. With 64-byte mini sectors a stream
            // of 100 bytes collects 128, and the last 28 are dropped.
            return out.left(size);
        }
        return {};
    }

private:
    qsizetype SectorSize() const { return qsizetype(1) << m_shift; }
    // The header takes the place of one sector before sector 0, hence the + 1: with a shift of 9,
    // sector 0 starts at byte 512 and sector 2 at byte 1536.
    qsizetype Offset(quint32 sector) const { return (qsizetype(sector) + 1) << m_shift; }

    // Joins the sectors of the allocation table into m_fat, where entry n holds the number of the
    // sector that follows sector n. False when a listed sector lies beyond the end of the file.
    bool ReadFat() {
        std::vector<quint32> fatSectors;
        // The header has room for the first 109 table sectors. Values from 0xFFFFFFFA up are
        // markers such as "free" or "end of chain", not sector numbers.
        for (int i = 0; i < 109; ++i) {
            const quint32 s = U32(m_data, 0x4C + i * 4);
            if (s < 0xFFFFFFFA) fatSectors.push_back(s);
        }
        quint32 difat = U32(m_data, 0x44);
        for (int guard = 0; difat < 0xFFFFFFFA && guard < 1 << 16; ++guard) {
            if (Offset(difat) + SectorSize() > m_data.size()) return false;
            // Larger files list further table sectors in a chain of their own. The last entry of
            // each such sector links to the next one, so a 512-byte sector gives 128 - 1 = 127
            // numbers.
            const int perSector = static_cast<int>(SectorSize() / 4) - 1;
            for (int i = 0; i < perSector; ++i) {
                const quint32 s = U32(m_data, Offset(difat) + i * 4);
                if (s < 0xFFFFFFFA) fatSectors.push_back(s);
            }
            difat = U32(m_data, Offset(difat) + perSector * 4);
        }
        // The order of fatSectors must be kept, because an entry's position in m_fat is the sector
        // number it speaks for.
        for (quint32 s : fatSectors) {
            if (Offset(s) + SectorSize() > m_data.size()) return false;
            m_fat += m_data.mid(Offset(s), SectorSize());
        }
        return true;
    }

    // The bytes of a chain of sectors (at most size bytes when size >= 0).
    QByteArray Chain(quint32 start, qint64 size) const {
        QByteArray out;
        quint32 s = start;
        const qsizetype limit = m_fat.size() / 4;
        // A sound chain cannot have more sectors than the table has entries, so the guard stops
        // one that loops back on itself.
        for (qsizetype guard = 0; s < 0xFFFFFFFA && guard <= limit; ++guard) {
            // A chain that leaves the file or the table ends here, and the bytes gathered so far
            // are still returned.
            if (Offset(s) + SectorSize() > m_data.size() || qsizetype(s) >= limit) break;
            out += m_data.mid(Offset(s), SectorSize());
            if (size >= 0 && out.size() >= size) break;
            s = U32(m_fat, qsizetype(s) * 4);
        }
        return size >= 0 ? out.left(size) : out;
    }

    QByteArray m_data;
    QByteArray m_fat;
    int m_shift = 9;
};

// The 0-based index of the active tab (WINDOW1's itabCur in the workbook globals);
// 0 when the file does not say.
int ActiveTab(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray book = TCompoundFile(file.readAll()).Stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    // Each record has a 4-byte header, type and then length, followed by its body. A record of
    // length 16 at position 0 puts the next one at 20. An empty stream skips the loop and gives 0.
    for (qsizetype pos = 0; pos + 4 <= book.size();) {
        const quint16 type = U16(book, pos), length = U16(book, pos + 2);
        // itabCur lies 10 bytes into the body, so at least 12 bytes must be both declared and
        // present.
        if (type == 0x003D && length >= 12 && pos + 4 + 12 <= book.size()) return U16(book, pos + 4 + 10);
        if (type == 0x000A) break;   // end of the globals
        pos += 4 + length;
    }
    return 0;
}

// Three library codes share one message, since they all mean that the file is not a workbook of
// this kind. The default keeps the number so that the cause can still be looked up.
QString FreeXlError(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("o arquivo não foi encontrado.");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("memória insuficiente.");
    case FREEXL_BIFF_OBFUSCATED: return QStringLiteral("a pasta de trabalho está protegida por senha.");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("não é um arquivo do Excel 97-2003 (.xls) válido.");
    default: return QStringLiteral("o arquivo está danificado (código %1).").arg(code);
    }
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as libfreexl gives date cells.
bool ParseFreeXlDate(const char* text, int kind, double& value) {
    const QString s = QString::fromUtf8(text);
    if (kind == FREEXL_CELL_TIME) {
        const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        if (!t.isValid()) return false;
        value = t.msecsSinceStartOfDay() / MSecsPerDay;
        return true;
    }
    const QDateTime dt = kind == FREEXL_CELL_DATE ? QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).startOfDay()
                                                   : QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) return false;
    value = DateTimeFromQDateTime(dt);
    return true;
}

class TXlsWorkbook : public TWorkbook {
public:
    // Opens the file and lists the sheet names; cells are read later, sheet by sheet, so the
    // handle stays open until Close().
    explicit TXlsWorkbook(const QString& fileName) : TWorkbook(fileName) {
        const int rc = freexl_open(QFile::encodeName(fileName).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            // Fail() does not return, and the destructor does not run for an object whose
            // constructor was left early, so the handle has to be released here.
            if (m_handle) freexl_close(m_handle);
            m_handle = nullptr;
            Fail(FreeXlError(rc));
        }
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
            Close();
            Fail(QStringLiteral("a pasta de trabalho não tem planilhas."));
        }
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name);
            m_names << QString::fromUtf8(name ? name : "");
        }
        const int active = ActiveTab(fileName);
        // ActiveTab() counts from 0 and m_active from 1: with three sheets, 2 becomes 3, while an
        // index of 5 falls back to the first sheet.
        m_active = active >= 0 && active < static_cast<int>(count) ? active + 1 : 1;
    }
    ~TXlsWorkbook() override { Close(); }

    // Clearing the handle lets Close() run again from the destructor and lets ReadWorksheet()
    // notice that the file is closed.
    void Close() override {
        if (m_handle) freexl_close(m_handle);
        m_handle = nullptr;
    }

protected:
    // index counts from 1, the library's sheets from 0. The library reads from the sheet selected
    // last, so the selection must come before the dimensions and the cells.
    std::unique_ptr<TWorksheet> ReadWorksheet(int index) override {
        if (!m_handle) Fail(QStringLiteral("o arquivo já foi fechado."));
        int rc = freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index - 1));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(m_handle, &rows, &columns);
        if (rc != FREEXL_OK) Fail(FreeXlError(rc));
        auto sheet = std::make_unique<TWorksheet>(m_names.at(index - 1), kXlsRows);
        // Reports the last row up front, because rows whose cells are all empty store nothing
        // below.
        if (rows > 0 && columns > 0) sheet->NoteRow(static_cast<int>(rows));
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                rc = freexl_get_cell_value(m_handle, r, c, &v);
                if (rc != FREEXL_OK) Fail(FreeXlError(rc));
                TCell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.Kind = TCellKind::Number;
                    cell.Number = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.Kind = TCellKind::Number;
                    cell.Number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.Kind = TCellKind::Text;
                    cell.Text = QString::fromUtf8(v.value.text_value);
                    break;
                // The library hands over dates and times as text, so they are parsed back into a
                // number here.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cell.Kind = TCellKind::DateTime;
                    if (!ParseFreeXlDate(v.value.text_value, v.type, cell.Number))
                        Fail(QStringLiteral("a data \"%1\" da linha %2 não é válida.").arg(QString::fromUtf8(v.value.text_value)).arg(r + 1));
                    break;
                // Empty cells and other kinds store nothing; the continue goes on with the next
                // column.
                default:
                    continue;
                }
                sheet->SetCell(static_cast<int>(r) + 1, c + 1, std::move(cell));
            }
        }
        return sheet;
    }

private:
    const void* m_handle = nullptr;
};

} // namespace

std::unique_ptr<TWorkbook> OpenXlsWorkbook(const QString& fileName) {
    return std::make_unique<TXlsWorkbook>(fileName);
}

} // namespace korvo
