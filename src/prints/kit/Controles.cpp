/*
 * Gives Qt widgets the reading and writing conventions the prints expect. The memo keeps plain LF
 * text inside the widget and converts at Text and SetText; its shown lines are worked out on
 * demand from positions in that text, which Lines and MantemLinhas share. The radio group rebuilds
 * its buttons whenever items or columns change, and the date and time edits translate between Qt
 * values and day numbers. The grid functions turn a selection into sorted record numbers.
 */
#include "prints/kit/Controles.h"

#include "platform/db/DataSet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <cmath>

namespace korvo {

namespace {

QString ComQuebrasCrLf(QString texto) {
    // CR LF must be folded first, or its two characters would end up as two breaks. "a\r\nb\rc"
    // passes through "a\nb\nc" and leaves as "a\r\nb\r\nc".
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return texto;
}

QString ComQuebrasLf(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

} // namespace

// ---------------------------------------------------------------- TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_grid(new QGridLayout(this)) {
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of item toggles two buttons, the old one off and the new one on; passing on
        // only the checked one gives a single signal per change. Clearing the selection gives
        // none.
        if (checked) emit ItemIndexChanged(id);
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    m_items = items;
    rebuild();
}

void TRadioGroup::SetColumns(int columns) {
    m_columns = std::max(1, columns);
    // Read before rebuild, which deletes the buttons and the checked state with them. Putting the
    // index back checks a new button, so ItemIndexChanged is emitted again for an unchanged index.
    const int index = ItemIndex();
    rebuild();
    SetItemIndex(index);
}

int TRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* atual = m_group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one step.
        m_group->setExclusive(false);
        atual->setChecked(false);
        m_group->setExclusive(true);
    }
}

void TRadioGroup::rebuild() {
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    // Rows rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, and item 4 goes to row
    // 1, column 1.
    const int linhas = (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], this);
        m_group->addButton(b, i);
        // Items fill the first column top to bottom, then the next.
        m_grid->addWidget(b, linhas ? i % linhas : 0, linhas ? i / linhas : 0);
    }
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QString TMemo::Text() const { return ComQuebrasCrLf(toPlainText()); }

void TMemo::SetText(const QString& text) { setPlainText(ComQuebrasLf(text)); }

// Returns the shown lines as start and length within toPlainText, so callers can cut the original
// text without losing track of breaks and swallowed blanks. An empty text has no lines.
std::vector<TMemo::Trecho> TMemo::Trechos() const {
    const QString texto = toPlainText();
    std::vector<Trecho> trechos;
    if (texto.isEmpty()) return trechos;
    qsizetype inicio = 0;
    while (true) {
        const qsizetype quebra = texto.indexOf(QLatin1Char('\n'), inicio);
        const qsizetype fim = quebra < 0 ? texto.size() : quebra;
        // A break at the very end starts no further line.
        if (quebra < 0 && inicio == texto.size() && !trechos.empty()) break;
        qsizetype i = inicio;
        while (m_largura > 0 && fim - i > m_largura) {
            qsizetype corte = -1;
            // The search starts one past the width, so a blank right after a full line still
            // counts. With width 10, "aaaa bbbb cccc" finds the blank at 9 and gives the pieces
            // (0, 9) and (10, 4). It stops before i, so no piece made here is empty.
            for (qsizetype k = i + m_largura; k > i; --k)
                if (texto[k] == QLatin1Char(' ')) {
                    corte = k;
                    break;
                }
            if (corte < 0) {
                trechos.push_back({i, m_largura});
                i += m_largura;
            } else {
                trechos.push_back({i, corte - i});
                i = corte + 1;
            }
        }
        trechos.push_back({i, fim - i});
        if (quebra < 0) break;
        inicio = quebra + 1;
    }
    return trechos;
}

QStringList TMemo::Lines() const {
    const QString texto = toPlainText();
    QStringList linhas;
    for (const Trecho& t : Trechos()) linhas << texto.mid(t.inicio, t.tamanho);
    return linhas;
}

void TMemo::MantemLinhas(int n) {
    const std::vector<Trecho> trechos = Trechos();
    if (n < 0 || static_cast<qsizetype>(trechos.size()) <= n) return;
    // Cuts at the end of the n-th piece, which also drops the break after it: "a\nb\nc" with n = 2
    // keeps 3 characters, "a\nb". A negative n, or one not below the line count, changes nothing.
    setPlainText(n == 0 ? QString() : toPlainText().left(trechos[n - 1].inicio + trechos[n - 1].tamanho));
}

// ---------------------------------------------------------------- TDateEdit

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The least date stands for "no date" and shows as blank.
    setMinimumDate(DateTimeEpoch());
    // A blank and not an empty string, because Qt takes an empty special text as none and would
    // show the minimum date itself.
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
}

TDateTime TDateEdit::Date() const {
    if (date() <= minimumDate()) return 0;
    return DateTimeFromQDate(date());
}

void TDateEdit::SetDate(TDateTime value) {
    if (value <= 0) {
        setDate(minimumDate());
        return;
    }
    setDate(QDateFromDateTime(value));
}

// ---------------------------------------------------------------- TTimeEdit

TTimeEdit::TTimeEdit(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm"));
    setTime(QTime(0, 0));
}

TDateTime TTimeEdit::Time() const {
    const QTime t = time();
    return EncodeTime(t.hour(), t.minute(), 0, 0);
}

void TTimeEdit::SetTime(TDateTime value) {
    const double fracao = value - std::floor(value);
    // Only the fraction of the day counts: 45000.75 gives 18:00. The remainder brings a fraction
    // that rounds up to a full day back to 00:00, and the next step drops the seconds.
    const QTime t = QTime(0, 0).addMSecs(static_cast<int>(std::llround(fracao * MSecsPerDay)) % 86400000);
    setTime(QTime(t.hour(), t.minute()));
}

void EmMaiusculas(QLineEdit* edit) {
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the saved position.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
}

// ---------------------------------------------------------------- grids

QList<int> RegistrosSelecionados(const QTableView& grid) {
    QList<int> rows;
    if (!grid.selectionModel()) return rows;
    for (const QModelIndex& i : grid.selectionModel()->selectedRows()) rows << i.row() + 1;
    // Qt gives the selected rows in no promised order; sorting lets index i mean the same row as
    // on screen.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void IrParaSelecionado(const QTableView& grid, TDataSet& dataSet, int i) {
    const QList<int> rows = RegistrosSelecionados(grid);
    // An index outside the selection leaves the dataset where it is.
    if (i >= 0 && i < rows.size()) dataSet.SetRecNo(rows[i]);
}

} // namespace korvo
