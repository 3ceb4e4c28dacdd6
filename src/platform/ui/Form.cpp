/*
 * Brings the ways of closing a form together in closeEvent, which puts the close questions and
 * only then lets QDialog end the modal loop. SetModalResult, done and reject store a result and
 * call close(); ShowModal reads that result once the loop has ended. Keys take one of two roads to
 * dispatchKey: the application's event filter with key preview on, keyPressEvent with it off.
 */
#include "platform/ui/Form.h"

#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace korvo {

TForm::TForm(QWidget* parent) : QDialog(parent) {
    // The form outlives its closing, so ShowModal can still read the result; caFree or Release
    // ends it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A form of its own, with the buttons the descendants ask for.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

TForm::~TForm() {
    if (m_keyPreview) qApp->removeEventFilter(this);
}

void TForm::SetKeyPreview(bool on) {
    if (on == m_keyPreview) return;
    m_keyPreview = on;
    // Keys go straight to the focused control, so the form can see them first only from a filter
    // on the application.
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

int TForm::ShowModal() {
    // closeEvent keeps a result that is already set, so one left from an earlier run would be
    // returned again.
    m_modalResult = mrNone;
    m_inModal = true;
    // Clears the flag on every way out, an exception included.
    struct Reset {
        TForm* f;
        ~Reset() { f->m_inModal = false; }
    } reset{this};
    QDialog::exec();
    // The loop can also end without a close event, for example when the form is hidden; that
    // counts as a cancel.
    if (m_modalResult == mrNone) m_modalResult = mrCancel;
    return m_modalResult;
}

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

bool TForm::Close() { return close(); }

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    // A form that is not visible only stores the result.
    if (result == mrNone || !isVisible()) return;
    // The result is stored before the questions so that their handlers can read it. A refused
    // close takes it back, and the form stays open with no result.
    if (!close()) m_modalResult = mrNone;
}

// Qt's Rejected is 0, the number of mrNone, and would close nothing if passed on, so it becomes
// mrCancel. Other numbers pass as they are: 6 stays mrYes.
void TForm::done(int result) {
    // accept(), reject() and the buttons of descendants go through the close questions.
    SetModalResult(result == QDialog::Accepted ? mrOk : (result == QDialog::Rejected ? mrCancel : result));
}

void TForm::reject() { SetModalResult(mrCancel); }

QWidget* TForm::ActiveControl() const {
    QWidget* f = focusWidget();
    return f && f != this ? f : nullptr;
}

void TForm::SetActiveControl(QWidget* control) {
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* f = focusWidget()) f->clearFocus();
}

void TForm::Release() { deleteLater(); }

QList<QObject*> TForm::Components() const { return findChildren<QObject*>(); }

// OnClose is asked only after OnCloseQuery has agreed. With neither handler set the action stays
// caHide and the form closes.
bool TForm::closeQuery() {
    bool canClose = true;
    TCloseAction action = TCloseAction::caHide;
    const bool ok = RunGuardedOk([&] {
        if (OnCloseQuery) OnCloseQuery(this, canClose);
        if (canClose && OnClose) OnClose(this, action);
    });
    if (!ok || !canClose || action == TCloseAction::caNone) return false;
    if (action == TCloseAction::caMinimize) {
        // Minimizing counts as a refused close, so a modal loop keeps running.
        showMinimized();
        return false;
    }
    // The deletion is deferred, because closeEvent still uses the form after this returns.
    if (action == TCloseAction::caFree) deleteLater();
    return true;
}

void TForm::closeEvent(QCloseEvent* e) {
    // A handler that closes the form during closeQuery comes back here and is accepted without
    // being asked a second time.
    if (m_closing) {
        e->accept();
        return;
    }
    m_closing = true;
    const bool closes = closeQuery();
    // Exceptions of the handlers stay inside closeQuery, so this line is reached and later closes
    // are asked again.
    m_closing = false;
    if (!closes) {
        e->ignore();
        return;
    }
    e->accept();
    if (m_modalResult == mrNone) m_modalResult = mrCancel;
    // Ends a modal loop and hides the form; the close event is not sent again.
    QDialog::done(m_modalResult);
}

void TForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // OnShow is not for those.
    if (e->spontaneous()) return;
    if (OnShow) RunGuarded([&] { OnShow(this); });
}

bool TForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && OnActivate) RunGuarded([&] { OnActivate(this); });
    else if (e->type() == QEvent::WindowDeactivate && OnDeactivate) RunGuarded([&] { OnDeactivate(this); });
    return QDialog::event(e);
}

// Returns true when a handler swallowed the key. A key set to 0 in OnKeyDown never reaches
// OnKeyPress, and a handler that throws leaves the key to go on to the control.
bool TForm::dispatchKey(QObject* sender, QKeyEvent* e) {
    bool swallowed = false;
    RunGuarded([&] {
        if (OnKeyDown) {
            int key = e->key();
            OnKeyDown(sender, key, e->modifiers());
            if (key == 0) {
                swallowed = true;
                return;
            }
        }
        if (OnKeyPress) {
            QChar ch;
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ch = QLatin1Char('\r');
            else if (!e->text().isEmpty()) ch = e->text().at(0);
            // Keys without text, such as the arrows, have no character and skip OnKeyPress.
            if (ch.isNull()) return;
            OnKeyPress(sender, ch);
            if (ch.isNull()) swallowed = true;
        }
    });
    return swallowed;
}

void TForm::keyPressEvent(QKeyEvent* e) {
    // Without key preview the form sees the keys sent to itself only (not those its
    // controls passed on).
    QWidget* f = QApplication::focusWidget();
    if (!m_keyPreview && (!f || f == this) && dispatchKey(this, e)) {
        e->accept();
        return;
    }
    // QWidget's handler and not QDialog's, which would reject the form on Esc and click the
    // default button on Enter.
    QWidget::keyPressEvent(e);
}

bool TForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !m_keyPreview || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // The filter gets the keys of the application's other windows too.
    if (w->window() != this) return false;
    // A key event travels up the parents: the form previews it once, at the control
    // that has the focus.
    QWidget* f = QApplication::focusWidget();
    if (f ? w != f : w != this) return false;
    return dispatchKey(this, static_cast<QKeyEvent*>(e));
}

// Qt stacks override cursors, so nested objects each add one and take one away.
TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace korvo
