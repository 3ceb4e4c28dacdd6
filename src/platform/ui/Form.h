#pragma once
// TForm: the platform's form on a QDialog. It shows modally (ShowModal, returning the
// modal result) or not (Show); its events are std::function members so that a form can
// take a handler away and give it back; each runs through the exception guard, so an
// error in a handler reaches the library's error dialog and never the event loop.
// Closing asks OnCloseQuery and OnClose, either of which may refuse it (an exception
// refuses it too). Esc and Enter mean nothing to the form itself: the forms bind them
// through their menus. With KeyPreview on, OnKeyDown and OnKeyPress see every key of the
// form's controls before the control does; without it only the keys sent to the form.
#include "platform/rtl/Classes.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QKeyEvent;

namespace korvo {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// A key as OnKeyDown sees it: set key to 0 to swallow it.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
// A character as OnKeyPress sees it (Enter is '\r'): set key to 0 to swallow it.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on);

    TNotifyEvent OnShow, OnActivate, OnDeactivate;
    std::function<void(QObject* sender, bool& canClose)> OnCloseQuery;
    std::function<void(QObject* sender, TCloseAction& action)> OnClose;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // Shows the form modally; returns its modal result (mrCancel when closed without one).
    int ShowModal();
    void Show();
    // Asks the form to close (OnCloseQuery, OnClose); true when it closed.
    bool Close();
    // Setting a result other than mrNone closes a modal form, unless the close is refused.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);
    bool Modal() const { return m_inModal; }

    // The control that has the focus in this form (also while another window is active).
    QWidget* ActiveControl() const;
    // Moves the focus to a control; null takes it from every control of the form.
    void SetActiveControl(QWidget* control);

    // Moves the focus to the next control in tab order (what Tab does).
    void SelectNextControl(bool forward = true) { focusNextPrevChild(forward); }

    // Frees the form once the current event has been handled.
    void Release();

    // Walks the form's own objects, widgets and menu items alike, in creation order.
    QList<QObject*> Components() const;

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool dispatchKey(QObject* sender, QKeyEvent* e);
    bool closeQuery();
    bool m_keyPreview = false;
    int m_modalResult = mrNone;
    bool m_inModal = false;
    bool m_closing = false;
};

// The hourglass while it lives.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace korvo
