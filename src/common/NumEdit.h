#pragma once
// A single-line edit for one number. With the focus it holds plain fixed-point text
// ("1234,50" with a decimal comma); without it, it paints the number formatted
// ("1.234,50") with the alignment set. Keys are filtered so that the text stays a number
// with at most Decimals digits after the decimal separator; MinValue and MaxValue are
// enforced when the focus leaves, and a refused value keeps the focus here.
// Separators are those of the global format settings (platform/rtl/FormatSettings.h).
//
// Event handlers run inside the control's Qt event handlers: a form wraps its handlers in
// the library's guard so that no exception reaches the event loop.
#include "platform/rtl/Classes.h"

#include <QLineEdit>
#include <functional>

namespace korvo {

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Decimals READ Decimals WRITE SetDecimals)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE SetShowSeparator)
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    // The form's key handler: sees each typed character first and may change it, or
    // clear it (a null QChar) so that nothing is typed.
    using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

    explicit TNumEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    int Decimals() const { return m_decimals; }
    // 0 to 255; rewrites the text with the new number of decimals.
    void SetDecimals(int decimals);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);

    // The number in the text: its digits and first decimal separator, negative when the
    // text starts with "-"; 0 when the text is the control's object name or has no digits.
    double Value() const;
    // The text becomes the value in fixed notation with Decimals decimals.
    void SetValue(double value);

    // What the control paints while it has no focus.
    QString DisplayText() const;

    // Whether the value lies within MinValue and MaxValue (no range when both are 0).
    bool InRange() const;

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Called when the value is refused on exit; a beep when unassigned.
    TNotifyEvent OnOutOfRange;

protected:
    // The key filter for one typed character (Backspace is 8, Ctrl+C 3, Ctrl+V 22,
    // Ctrl+X 24); leaves in `key` what goes on to the edit, or a null QChar.
    virtual void KeyPress(QChar& key);
    virtual void Beep();

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString FixedText(double value) const;
    qsizetype CaretPos() const;
    bool WhollySelected() const;
    void Reject(QChar& key);
    void ToggleSign();
    void Deliver(QChar key);
    // The range check of the exit: true when the value may leave; otherwise the focus
    // comes back, OnOutOfRange runs (or a beep) and the text is selected.
    bool RangeCheck();

    TAlignment m_alignment = taRightJustify;
    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;
    bool m_entered = false;       // entered and not yet left (the exit check is due)
    bool m_refocusing = false;    // taking the focus back after a refused value
    bool m_selectOnPress = false; // a mouse press brought the focus: select all after it
};

} // namespace korvo
