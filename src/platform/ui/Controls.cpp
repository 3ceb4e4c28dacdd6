/*
 * Connects Qt's signals and events to handler members such as OnClick, OnEnter and OnExit, which
 * run inside RunGuarded or RunGuardedOk. InstallControlEvents puts a TControlEventFilter on a
 * widget, and from then on the filter turns focus, key and mouse events into handler calls until
 * TControlEvents is destroyed and detaches it. Leaving a control writes its value and then calls
 * OnExit; if that fails, the focus goes back. The exit state is shared by all controls, so one
 * exit at a time is handled.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/ExceptionHandler.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace korvo {

// ---------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
    : QToolButton(parent) {
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    // A click leaves the focus where it is, so the control being edited gets no exit and does not
    // write its value because of it.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setMinimumSize(70, 26);
    connect(this, &QToolButton::clicked, this, [this] { RunGuarded([this] { Click(); }); });
}

void TSpeedButton::Click() {
    if (OnClick) OnClick(this);
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortCut)
    : QAction(caption, parent) {
    setObjectName(name);
    // A caption of "-" makes a separator line.
    if (caption == QLatin1String("-")) setSeparator(true);
    if (!shortCut.isEmpty()) {
        setShortcut(shortCut);
        setShortcutContext(Qt::WindowShortcut);
    }
    connect(this, &QAction::triggered, this, [this] { RunGuarded([this] { Click(); }); });
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

// ---------------------------------------------------------------- TPopupMenu

TPopupMenu::TPopupMenu(QWidget* owner, const QString& name) : QMenu(owner), m_owner(owner) { setObjectName(name); }

TMenuItem* TPopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortCut) {
    auto* item = new TMenuItem(this, name, caption, shortCut);
    addAction(item);
    // The owner holds the item too, so that its shortcut works while the menu is closed.
    if (!shortCut.isEmpty()) m_owner->addAction(item);
    return item;
}

// Actions that are not a TMenuItem are left out.
QList<TMenuItem*> TPopupMenu::Items() const {
    QList<TMenuItem*> items;
    for (QAction* a : actions())
        if (auto* m = qobject_cast<TMenuItem*>(a)) items << m;
    return items;
}

// ---------------------------------------------------------------- TControlEvents

namespace {
// Above zero while an exit is being handled; enter and exit events of all controls are ignored
// meanwhile.
int g_exitDepth = 0;
// The outcome of the latest exit, kept until the next one or until ClearExitRefused().
bool g_exitRefused = false;
} // namespace

class TControlEventFilter : public QObject {
public:
    // As a child of the widget the filter is deleted along with it.
    TControlEventFilter(QWidget* self, TControlEvents* events) : QObject(self), m_self(self), m_events(events) {}

    // The control is going: its events are not called any more.
    void Detach() { m_events = nullptr; }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != m_self || !m_events) return false;
        switch (e->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Coming back from another window or a popup is no entry, just as going there is no
            // exit.
            if (g_exitDepth == 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_events->OnEnter)
                RunGuarded([&] { m_events->OnEnter(m_self); });
            return false;
        }
        case QEvent::FocusOut: exit(static_cast<QFocusEvent*>(e)->reason()); return false;
        case QEvent::KeyPress: return keyDown(static_cast<QKeyEvent*>(e));
        case QEvent::MouseButtonRelease:
            // A click counts only when the left button is released inside the control.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && m_events->OnClick && m_self->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
                RunGuarded([&] { m_events->OnClick(m_self); });
            return false;
        case QEvent::MouseButtonDblClick:
            if (m_events->OnDblClick) RunGuarded([&] { m_events->OnDblClick(m_self); });
            return false;
        default: return false;
        }
    }

private:
    void exit(Qt::FocusReason reason) {
        // Another window taking the focus (a dialog, a menu) is no exit.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
        if (g_exitDepth > 0) return;
        ++g_exitDepth;
        // A handler may delete the widget; the QPointer then becomes null and the focus is not
        // touched.
        QPointer<QWidget> self = m_self;
        const bool ok = RunGuardedOk([&] {
            // When WriteValue() throws, OnExit is not called and the exit counts as refused.
            m_events->WriteValue();
            if (m_events->OnExit) m_events->OnExit(m_self);
        });
        g_exitRefused = !ok;
        // Must come before the depth is lowered: setFocus() causes focus events of its own, and
        // these would otherwise start another exit or call OnEnter.
        if (!ok && self && self->isVisible() && self->isEnabled()) self->setFocus(Qt::OtherFocusReason);
        --g_exitDepth;
    }

    bool keyDown(QKeyEvent* e) {
        if (!m_events->OnKeyDown) return false;
        int key = e->key();
        RunGuarded([&] { m_events->OnKeyDown(m_self, key, e->modifiers()); });
        // A handler that sets key to 0 has used up the key press, and the widget does not see it.
        return key == 0;
    }

    QWidget* m_self;
    TControlEvents* m_events;
};

TControlEvents::~TControlEvents() {
    if (m_filter) m_filter->Detach();
}

bool TControlEvents::ExitInProgress() { return g_exitDepth > 0; }
bool TControlEvents::ExitRefused() { return g_exitRefused; }
void TControlEvents::ClearExitRefused() { g_exitRefused = false; }

// Called once from the control's constructor, as TEdit does; Changed() passes the m_self set here
// to OnChange.
void TControlEvents::InstallControlEvents(QWidget* self) {
    m_self = self;
    m_filter = new TControlEventFilter(self, this);
    self->installEventFilter(m_filter);
}

void TControlEvents::Changed() {
    if (OnChange) RunGuarded([this] { OnChange(m_self); });
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    InstallControlEvents(this);
    // textChanged also comes when the program sets the text, so OnChange does not only mean
    // typing.
    connect(this, &QLineEdit::textChanged, this, [this] { Changed(); });
}

} // namespace korvo
