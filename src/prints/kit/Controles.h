#pragma once
// Small controls of the certificate forms, where Qt lacks what the prints read of them:
// a radio group with an item index, a memo whose text has CR LF line breaks, date and
// time edits that read as date-time values (0 when empty), and the selected rows of a
// grid as the prints read them.
#include "platform/rtl/DateTime.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableView>
#include <QTimeEdit>
#include <vector>

class QButtonGroup;
class QGridLayout;

namespace korvo {

class TDataSet;

// A group of radio buttons laid out in columns; ItemIndex is the checked item, -1 none.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QStringList Items() const { return m_items; }
    // Rebuilds the buttons; the item index falls back to -1.
    void SetItems(const QStringList& items);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    int ItemIndex() const;
    // -1 or an index beyond the items checks no button.
    void SetItemIndex(int index);

signals:
    void ItemIndexChanged(int index);

private:
    void rebuild();
    QStringList m_items;
    int m_columns = 1;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
};

// A multi-line text edit. Text() joins the lines with CR LF, so that a line break
// counts two characters; Lines() are the lines the memo shows, without breaks. With a
// wrap width (characters a line, 0 for none) a line longer than the width is shown on
// several lines: each ends before the last blank that keeps it within the width (that
// blank starts no line), or, for a word longer than the width, after the width's
// characters. Text() holds no break of the wrapping.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    QString Text() const;
    // Line breaks may be CR LF, LF or CR.
    void SetText(const QString& text);
    QStringList Lines() const;
    int LineCount() const { return static_cast<int>(Lines().size()); }
    int LarguraQuebra() const { return m_largura; }
    void SetLarguraQuebra(int caracteres) { m_largura = caracteres; }
    // Deletes the lines shown from the last one down to line n + 1: the text ends where
    // the n-th line ends.
    void MantemLinhas(int n);

private:
    struct Trecho {
        qsizetype inicio, tamanho;
    };
    std::vector<Trecho> Trechos() const;
    int m_largura = 0;
};

// A date edit that may be empty: Date() is 0 while it shows no date.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    TDateTime Date() const;
    // 0 or less empties the edit; the time of day is dropped.
    void SetDate(TDateTime date);
    void Clear() { SetDate(0); }
};

// A time edit of hours and minutes; Time() is the fraction of a day (0 at 00:00).
class TTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget* parent = nullptr);
    TDateTime Time() const;
    void SetTime(TDateTime time);
};

// Makes the edit turn what the user types to upper case, the cursor kept in place.
void EmMaiusculas(QLineEdit* edit);

// The rows selected in a grid, as record numbers (1-based) in the order of the rows.
QList<int> RegistrosSelecionados(const QTableView& grid);
// Moves the grid's dataset to the i-th selected row (0-based).
void IrParaSelecionado(const QTableView& grid, TDataSet& dataSet, int i);

} // namespace korvo
