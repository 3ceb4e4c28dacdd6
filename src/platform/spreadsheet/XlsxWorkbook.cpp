// Office Open XML workbooks (.xlsx, .xlsm): a zip of XML parts. The workbook part is
// found through the package relationships, its worksheets, shared strings and styles
// through the workbook's relationships.
#include "platform/rtl/DateTime.h"
#include "platform/spreadsheet/WorkbookReaders.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace korvo {
namespace {

// An .xlsx sheet has 2^20 rows, sixteen times as many as an .xls sheet.
constexpr int kXlsxRows = 1048576;

// "_xHHHH_" stands for the character HHHH in the texts of the XML parts.
QString DecodeEscapes(const QString& s) {
    if (!s.contains(QLatin1String("_x"))) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('_') && i + 6 < s.size() && s[i + 1] == QLatin1Char('x') && s[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = s.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // The escape has seven characters; the loop's own ++i takes the last one. When the
                // four digits are not hexadecimal, the underscore is copied like any other
                // character.
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// "AB12" -> column 28, row 12; false for anything else.
bool ParseCellRef(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    column = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const char16_t c = ref[i].toUpper().unicode();
        if (c < u'A' || c > u'Z') return false;
        column = column * 26 + (c - u'A' + 1);
        ++i;
    }
    // Rejects a reference without letters ("12") and one without digits ("AB").
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && row > 0 && column > 0;
}

// The folder of a part ("xl/workbook.xml" -> "xl/") and a relationship target resolved
// against it (absolute targets start with "/"; "../" steps up).
QString PartFolder(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// "xl/worksheets/" with "../sharedStrings.xml" gives "xl/sharedStrings.xml", and "/xl/styles.xml"
// gives "xl/styles.xml". The result has no leading slash, as the names in the zip have none. A
// ".." at the top is ignored.
QString ResolveTarget(const QString& folder, const QString& target) {
    QStringList parts = target.startsWith(QLatin1Char('/')) ? QStringList() : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (p != QLatin1String(".")) {
            parts << p;
        }
    }
    return parts.join(QLatin1Char('/'));
}

// "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels". Without a slash
// lastIndexOf gives -1, so the folder is empty and the whole name follows "_rels/".
QString RelsPartOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// One link from a part to another part of the package; ReadRelationships() files it under its Id.
struct Relationship {
    QString Type;     // the last segment of the type URI ("worksheet", "sharedStrings")
    QString Target;   // resolved part name
};

// The constructor reads the sheet list, shared strings and styles. ReadWorksheet() then parses one
// sheet at a time out of the still open zip and looks its cells up in those lists.
class TXlsxWorkbook : public TWorkbook {
public:
    explicit TXlsxWorkbook(const QString& fileName) : TWorkbook(fileName), m_zip(fileName) {
        if (!m_zip.open(QuaZip::mdUnzip)) Fail(QStringLiteral("não é um arquivo do Excel (.xlsx/.xlsm) válido."));
        ReadWorkbook();
    }
    ~TXlsxWorkbook() override { Close(); }

    void Close() override {
        if (m_zip.isOpen()) m_zip.close();
    }

protected:
    std::unique_ptr<TWorksheet> ReadWorksheet(int index) override;

private:
    QByteArray ReadPart(const QString& name, bool required = true);
    QHash<QString, Relationship> ReadRelationships(const QString& part);
    void ReadWorkbook();
    void ReadSharedStrings(const QString& part);
    void ReadStyles(const QString& part);
    [[noreturn]] void XmlFail(const QString& part, const QXmlStreamReader& xml) {
        Fail(QStringLiteral("a parte %1 está danificada (%2).").arg(part, xml.errorString()));
    }

    QuaZip m_zip;
    // Runs parallel to m_names: entry i of both belongs to the same worksheet, so they must grow
    // together.
    QStringList m_sheetParts;
    // Cells of type "s" hold a position in this list.
    QStringList m_sharedStrings;
    std::vector<bool> m_dateStyles;   // by cell style index
    // True when the file counts its days from 1904 instead of 1900.
    bool m_date1904 = false;
};

// Returns the whole unpacked part. The zip has one current file at a time, which setCurrentFile()
// moves, so each part is read to its end before another is chosen. Names are matched without
// regard to case.
QByteArray TXlsxWorkbook::ReadPart(const QString& name, bool required) {
    if (!m_zip.isOpen()) Fail(QStringLiteral("o arquivo já foi fechado."));
    if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive)) {
        if (required) Fail(QStringLiteral("falta a parte %1.").arg(name));
        return {};
    }
    QuaZipFile file(&m_zip);
    if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("a parte %1 não pode ser lida.").arg(name));
    QByteArray data = file.readAll();
    file.close();
    // The checksum is compared when the entry is closed, so the error is asked for only after
    // close().
    if (file.getZipError() != UNZ_OK) Fail(QStringLiteral("a parte %1 está danificada.").arg(name));
    return data;
}

// An empty part name stands for the package itself, whose relationships are in "_rels/.rels".
QHash<QString, Relationship> TXlsxWorkbook::ReadRelationships(const QString& part) {
    QHash<QString, Relationship> rels;
    const QString relsPart = part.isEmpty() ? QStringLiteral("_rels/.rels") : RelsPartOf(part);
    const QByteArray data = ReadPart(relsPart, !part.isEmpty());
    QXmlStreamReader xml(data);
    const QString folder = PartFolder(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
        const auto a = xml.attributes();
        // An external target is an address outside the zip and cannot be resolved to a part name.
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
        const QString type = a.value(QLatin1String("Type")).toString();
        // Keeping only the last segment of the type lets the transitional and strict forms of the
        // format match alike, as their URIs differ only before it.
        rels.insert(a.value(QLatin1String("Id")).toString(),
                    {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                     ResolveTarget(folder, a.value(QLatin1String("Target")).toString())});
    }
    if (xml.hasError()) XmlFail(relsPart, xml);
    return rels;
}

void TXlsxWorkbook::ReadWorkbook() {
    // This name stays in use when the package relationships list no officeDocument.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship& r : ReadRelationships(QString()))
        if (r.Type == QLatin1String("officeDocument")) workbookPart = r.Target;
    // The sheet elements name their parts only by relationship id, so the relationships must be
    // known before the workbook part is parsed.
    const QHash<QString, Relationship> rels = ReadRelationships(workbookPart);

    QXmlStreamReader xml(ReadPart(workbookPart));
    int activeTab = 0;
    int tab = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            const auto d = a.value(QLatin1String("date1904"));
            m_date1904 = d == QLatin1String("1") || d == QLatin1String("true");
        } else if (xml.name() == QLatin1String("workbookView") && a.hasAttribute(QLatin1String("activeTab"))) {
            activeTab = a.value(QLatin1String("activeTab")).toInt();
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            for (const auto& attr : a)
                if (attr.name() == QLatin1String("id")) id = attr.value().toString();   // r:id
            const Relationship r = rels.value(id);
            if (r.Type == QLatin1String("worksheet")) {
                m_names << a.value(QLatin1String("name")).toString();
                m_sheetParts << r.Target;
                // The active tab counts every sheet; a chart sheet is not a worksheet.
                if (tab <= activeTab) m_active = static_cast<int>(m_names.size());
            }
            ++tab;
        }
    }
    if (xml.hasError()) XmlFail(workbookPart, xml);
    if (m_names.isEmpty()) Fail(QStringLiteral("a pasta de trabalho não tem planilhas."));
    for (const Relationship& r : rels) {
        // Both parts are optional and independent of each other, so the hash's lack of order does
        // no harm.
        if (r.Type == QLatin1String("sharedStrings")) ReadSharedStrings(r.Target);
        else if (r.Type == QLatin1String("styles")) ReadStyles(r.Target);
    }
}

// Cells refer to these texts by position, so every si element adds one entry, even an empty one.
void TXlsxWorkbook::ReadSharedStrings(const QString& part) {
    QXmlStreamReader xml(ReadPart(part));
    QString current;
    bool inItem = false;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.name() == QLatin1String("rPh")) {
                // Phonetic runs carry the reading of East Asian text, which is not part of the
                // cell's text, so their t elements are passed over.
                ++phonetic;
            } else if (xml.name() == QLatin1String("t") && inItem && phonetic == 0) {
                // Formatted text is split into several runs, each with its own t; the pieces are
                // joined until the si ends.
                current += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si")) {
                m_sharedStrings << DecodeEscapes(current);
                inItem = false;
            } else if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            }
        }
    }
    if (xml.hasError()) XmlFail(part, xml);
}

// Builds m_dateStyles, with one entry per xf in cellXfs, in order, since a cell's s attribute is
// an index into that list.
void TXlsxWorkbook::ReadStyles(const QString& part) {
    QXmlStreamReader xml(ReadPart(part));
    QHash<int, QString> codes;
    bool inCellXfs = false;
    std::vector<int> xfFormats;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (xml.name() == QLatin1String("xf") && inCellXfs) {
                xfFormats.push_back(a.value(QLatin1String("numFmtId")).toInt());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (xml.hasError()) XmlFail(part, xml);
    m_dateStyles.reserve(xfFormats.size());
    // A format id without a code of its own in the file is passed with an empty code.
    for (int id : xfFormats) m_dateStyles.push_back(IsDateNumberFormat(id, codes.value(id)));
}

// The loop gathers the parts of a cell in the local variables, and finishCell turns them into a
// TCell at the closing tag. Formula elements are not looked at: the result saved in v is what
// counts.
std::unique_ptr<TWorksheet> TXlsxWorkbook::ReadWorksheet(int index) {
    const QString part = m_sheetParts.at(index - 1);
    auto sheet = std::make_unique<TWorksheet>(m_names.at(index - 1), kXlsxRows);
    QXmlStreamReader xml(ReadPart(part));
    int row = 0, column = 0;
    // The cell being read.
    QString type, value, inlineText;
    int style = 0;
    bool hasValue = false, inInline = false;
    // The two day counts lie 1462 days apart, so a stored 43830.5 becomes 45292.5.
    const double epochShift = m_date1904 ? 1462.0 : 0.0;

    auto finishCell = [&] {
        TCell cell;
        // Must be tested before hasValue, because inline text stands in an is element and such a
        // cell has no v.
        if (type == QLatin1String("inlineStr")) {
            cell.Kind = TCellKind::Text;
            cell.Text = DecodeEscapes(inlineText);
        } else if (!hasValue) {
            sheet->NoteRow(row);
            return;
        } else if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!ok || i < 0 || i >= m_sharedStrings.size()) Fail(QStringLiteral("a célula da linha %1, coluna %2, aponta um texto que não existe.").arg(row).arg(column));
            cell.Kind = TCellKind::Text;
            cell.Text = m_sharedStrings.at(i);
        } else if (type == QLatin1String("str")) {
            cell.Kind = TCellKind::Text;
            cell.Text = DecodeEscapes(value);
        } else if (type == QLatin1String("b")) {
            cell.Kind = TCellKind::Boolean;
            cell.Number = value.trimmed() == QLatin1String("1") || value.trimmed() == QLatin1String("true") ? 1 : 0;
        } else if (type == QLatin1String("e")) {
            cell.Kind = TCellKind::Error;
            cell.Text = value;
        } else if (type == QLatin1String("d")) {
            // These cells hold an ISO date as text, so neither the style nor the 1904 shift
            // applies.
            QDateTime dt = QDateTime::fromString(value, Qt::ISODateWithMs);
            if (!dt.isValid()) dt = QDateTime::fromString(value, Qt::ISODate);
            if (!dt.isValid()) {
                const QDate d = QDate::fromString(value, Qt::ISODate);
                if (d.isValid()) dt = d.startOfDay();
            }
            if (!dt.isValid()) Fail(QStringLiteral("a data \"%1\" da linha %2 não é válida.").arg(value).arg(row));
            cell.Kind = TCellKind::DateTime;
            cell.Number = DateTimeFromQDateTime(dt);
        } else {
            bool ok = false;
            cell.Number = value.trimmed().toDouble(&ok);
            if (!ok) Fail(QStringLiteral("o número \"%1\" da linha %2 não é válido.").arg(value).arg(row));
            // Dates are stored as plain numbers and only the style tells them apart. An index
            // outside the list, as in a file without styles, means an ordinary number.
            const bool isDate = style >= 0 && style < static_cast<int>(m_dateStyles.size()) && m_dateStyles[style];
            if (isDate) cell.Number += epochShift;
            cell.Kind = isDate ? TCellKind::DateTime : TCellKind::Number;
        }
        sheet->SetCell(row, column, std::move(cell));
    };

    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("row")) {
                const auto r = xml.attributes().value(QLatin1String("r"));
                // The row number may be left out; the row then follows the one before it.
                row = r.isEmpty() ? row + 1 : r.toInt();
                column = 0;
                if (row <= 0) Fail(QStringLiteral("a parte %1 tem uma linha sem número válido.").arg(part));
                sheet->NoteRow(row);
            } else if (name == QLatin1String("c")) {
                const auto a = xml.attributes();
                const auto ref = a.value(QLatin1String("r"));
                if (ref.isEmpty()) {
                    // A cell without an address follows its neighbour: after C5 comes column 4.
                    ++column;
                } else {
                    int r = 0;
                    if (!ParseCellRef(ref, r, column)) Fail(QStringLiteral("a célula \"%1\" não tem endereço válido.").arg(ref.toString()));
                    // The cell's own address wins over the number of its row element.
                    if (r != row) row = r;
                }
                // An absent attribute gives an empty type and style 0, so nothing is carried over
                // from the previous cell.
                type = a.value(QLatin1String("t")).toString();
                style = a.value(QLatin1String("s")).toInt();
                value.clear();
                inlineText.clear();
                hasValue = false;
            } else if (name == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (name == QLatin1String("is")) {
                inInline = true;
            } else if (name == QLatin1String("rPh")) {
                // Skips the whole phonetic run, so that its t does not end up in inlineText.
                xml.skipCurrentElement();
            } else if (name == QLatin1String("t") && inInline) {
                inlineText += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("c")) finishCell();
            else if (xml.name() == QLatin1String("is")) inInline = false;
        }
    }
    // Broken XML also ends the loop, so a sheet read only in part is refused here.
    if (xml.hasError()) XmlFail(part, xml);
    return sheet;
}

} // namespace

std::unique_ptr<TWorkbook> OpenXlsxWorkbook(const QString& fileName) {
    return std::make_unique<TXlsxWorkbook>(fileName);
}

} // namespace korvo
