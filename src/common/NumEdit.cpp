#include "common/NumEdit.h"

#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace korvo {

namespace {

constexpr char16_t kCtrlC = 3, kBackspace = 8, kCtrlV = 22, kCtrlX = 24, kCtrlBackspace = 127;

// Margins of the text inside the contents of a line edit, as QLineEdit paints it.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

QChar DecimalSeparator() { return FormatSettings().DecimalSeparator; }

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The character a key press types, as the keyboard delivers characters to an edit:
// Backspace 8, Ctrl+letter a control code. Navigation and dialog keys (arrows, Delete,
// Tab, Enter, Escape, ...) type nothing and go to the edit unfiltered.
bool TypedChar(const QKeyEvent* e, QChar& key) {
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier));
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Backspace:
        key = QChar(ctrl ? kCtrlBackspace : kBackspace);
        return true;
    default:
        break;
    }
    if (ctrl) {
        if (e->key() < Qt::Key_A || e->key() > Qt::Key_Z) return false;
        key = QChar(static_cast<char16_t>(e->key() - Qt::Key_A + 1));
        return true;
    }
    const QString text = e->text();
    if (text.size() != 1) return false;
    key = text.at(0);
    return true;
}

Qt::Alignment QtAlignment(TAlignment a) {
    switch (a) {
    case taLeftJustify: return Qt::AlignLeft;
    case taCenter: return Qt::AlignHCenter;
    case taRightJustify: break;
    }
    return Qt::AlignRight;
}

// Focus moves between controls; a window that loses activation or a popup that opens
// takes the focus away without leaving the control.
bool LeavesControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(QtAlignment(m_alignment) | Qt::AlignVCenter);
}

void TNumEdit::SetAlignment(TAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    QLineEdit::setAlignment(QtAlignment(m_alignment) | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals) {
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    SetValue(value);
}

void TNumEdit::SetShowSeparator(bool show) {
    if (show == m_showSeparator) return;
    m_showSeparator = show;
    update();
}

double TNumEdit::Value() const {
    const QString t = text();
    if (t == objectName()) return 0;
    const QChar sep = DecimalSeparator();
    QString acc = QStringLiteral("0");
    bool hasSep = false;
    for (QChar c : t) {
        if (c == sep && !hasSep) {
            acc += c;
            hasSep = true;
        } else if (IsDigit(c)) {
            acc += c;
        }
    }
    // So many digits that no double holds them read as infinity.
    const double v = StrToFloatDef(acc, HUGE_VAL);
    return acc != QLatin1String("0") && t.startsWith(QLatin1Char('-')) ? -v : v;
}

QString TNumEdit::FixedText(double value) const {
    return FloatToStrF(value, TFloatFormat::ffFixed, 20, m_decimals);
}

void TNumEdit::SetValue(double value) {
    setText(FixedText(value));
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::DisplayText() const {
    return FloatToStrF(Value(), m_showSeparator ? TFloatFormat::ffNumber : TFloatFormat::ffFixed, 20, m_decimals);
}

bool TNumEdit::InRange() const {
    if (m_maxValue == 0 && m_minValue == 0) return true;
    const double v = Value();
    // A bound of 0 on the wrong side of the other bound would leave no value at all
    // (a minimum of 1 with a maximum of 0): it counts as not set.
    if (m_maxValue == 0 && m_minValue > 0) return v >= m_minValue;
    if (m_minValue == 0 && m_maxValue < 0) return v <= m_maxValue;
    return v <= m_maxValue && v >= m_minValue;
}

qsizetype TNumEdit::CaretPos() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

bool TNumEdit::WhollySelected() const {
    const qsizetype selected = hasSelectedText() ? selectedText().size() : 0;
    return selected == text().size();
}

void TNumEdit::Beep() { QApplication::beep(); }

void TNumEdit::Reject(QChar& key) {
    Beep();
    key = QChar();
}

void TNumEdit::ToggleSign() {
    const qsizetype pos = CaretPos();
    const qsizetype before = text().size();
    const double v = Value();
    if (v > 0) setText(QLatin1Char('-') + text());
    else if (v < 0) setText(text().mid(1));
    setCursorPosition(static_cast<int>(std::max<qsizetype>(0, pos + text().size() - before)));
}

void TNumEdit::KeyPress(QChar& key) {
    if (OnKeyPress) OnKeyPress(this, key);
    if (key.isNull()) return;

    // Filter.
    const QChar sep = DecimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = sep;
    const char16_t k = key.unicode();
    const bool allowed = k == kCtrlC || k == kBackspace || k == kCtrlV || k == kCtrlX || k == u',' || k == u'-' ||
                         k == u'.' || IsDigit(key);
    if (!allowed) return Reject(key);
    // Nothing goes in front of the minus sign.
    if (Value() < 0 && CaretPos() == 0 && !hasSelectedText() && key != QLatin1Char('-')) return Reject(key);
    if (key == sep && m_decimals == 0) return Reject(key);

    // The minus toggles the sign from anywhere, the caret staying beside the same digit;
    // over the whole text it is typed.
    if (key == QLatin1Char('-')) {
        if (WhollySelected()) return;
        ToggleSign();
        key = QChar();
        return;
    }

    // A second separator only moves the caret behind the first; a new one keeps at most
    // Decimals digits behind it.
    if (key == sep) {
        const qsizetype existing = text().indexOf(sep);
        if (existing >= 0 && !WhollySelected()) {
            setCursorPosition(static_cast<int>(existing + 1));
            key = QChar();
            return;
        }
        const qsizetype pos = CaretPos();
        if (!WhollySelected() && pos + m_decimals < text().size()) {
            setText(text().left(pos + m_decimals));
            setCursorPosition(static_cast<int>(pos));
        }
        return;
    }

    // With the decimals full, a digit typed among them pushes the last one out; at the
    // end of the text it is refused. Only digits: Backspace and the clipboard keys act
    // as they do anywhere else.
    if (IsDigit(key)) {
        const QString t = text();
        const qsizetype sepPos = t.indexOf(sep);
        const qsizetype pos = CaretPos();
        if (sepPos >= 0 && pos > sepPos && t.size() - (sepPos + 1) >= m_decimals && !hasSelectedText()) {
            if (pos < t.size()) {
                setText(t.left(t.size() - 1));
                setCursorPosition(static_cast<int>(pos));
            } else {
                Reject(key);
            }
        }
    }
}

void TNumEdit::Deliver(QChar key) {
    switch (key.unicode()) {
    case kBackspace: backspace(); break;
    case kCtrlC: copy(); break;
    case kCtrlV: paste(); break;
    case kCtrlX: cut(); break;
    default:
        if (key.unicode() >= 32) insert(QString(key));
        break;
    }
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    QChar key;
    if (isReadOnly() || !TypedChar(event, key)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    KeyPress(key);
    if (!key.isNull()) Deliver(key);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::MouseFocusReason) m_selectOnPress = true;
    if (m_refocusing || m_entered) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    setText(FixedText(Value()));
    QLineEdit::focusInEvent(event);
    if (OnEnter) OnEnter(this);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    if (!m_entered || !LeavesControl(event->reason())) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // A control that can no longer hold the focus lets it go unchecked.
    if (isVisible() && isEnabled() && !RangeCheck()) return;
    m_entered = false;
    QLineEdit::focusOutEvent(event);
    update();
    if (OnExit) OnExit(this);
}

bool TNumEdit::RangeCheck() {
    if (InRange()) return true;
    // The focus comes back before anybody is told, so that a message shown by the
    // handler returns the focus here and not to the control the user was going to.
    m_refocusing = true;
    setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
    if (OnOutOfRange) OnOutOfRange(this);
    else Beep();
    selectAll();
    return false;
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (m_selectOnPress && event->button() == Qt::LeftButton) selectAll();
    m_selectOnPress = false;
}

void TNumEdit::hideEvent(QHideEvent* event) {
    // Shown again, the control is entered again.
    m_entered = false;
    QLineEdit::hideEvent(event);
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    r.adjust(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, QtAlignment(m_alignment) | Qt::AlignVCenter, DisplayText());
}

} // namespace korvo
