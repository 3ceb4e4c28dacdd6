#pragma once
// Controls that Qt lacks as such: the flat speed button, the menu item
// with its click event, and the events every input control offers (enter, exit, key
// down, change). The exit event may refuse to let the focus go: when it raises (the
// silent abort after a message, or an error shown by the error dialog), the focus comes
// back to the control, which Qt does not do by itself.
#include "platform/rtl/Classes.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace korvo {

class TControlEventFilter;

// Flat tool-bar button with its glyph above the caption; it takes no focus, so that a
// click leaves the focus (and the edit in progress) where it was.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {},
                          const QString& hint = {});
    TNotifyEvent OnClick;
    // Runs the click event (also when the button is disabled, as a program's click does).
    void Click();
    QString Caption() const { return text(); }
};

class TMenuItem : public QAction {
    Q_OBJECT
public:
    // Caption "-" makes a separator.
    TMenuItem(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    TNotifyEvent OnClick;
    void Click();
    QString Caption() const { return text(); }
};

// The popup menu of a form or a control. Its items' shortcuts work in the whole window
// of the widget it belongs to, as form menus do.
class TPopupMenu : public QMenu {
    Q_OBJECT
public:
    TPopupMenu(QWidget* owner, const QString& name);
    TMenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortCut = {});
    QList<TMenuItem*> Items() const;

private:
    QWidget* m_owner;
};

// The events of an input control. A control class derives from its Qt widget and from
// this, and calls InstallControlEvents(this) in its constructor.
class TControlEvents {
public:
    virtual ~TControlEvents();
    TNotifyEvent OnEnter, OnExit, OnChange, OnClick, OnDblClick;
    TKeyEvent OnKeyDown;

    // True while an exit check runs or the focus is being put back after one refused:
    // the other controls' events wait.
    static bool ExitInProgress();
    // Whether the last exit check refused to let the focus go (a caller that takes the
    // focus away to finish an edit clears it first and stops when it is set).
    static bool ExitRefused();
    static void ClearExitRefused();

protected:
    void InstallControlEvents(QWidget* self);
    // Data-aware controls write their text into the field here, before OnExit.
    virtual void WriteValue() {}
    // Runs OnChange through the guard.
    void Changed();

private:
    friend class TControlEventFilter;
    QWidget* m_self = nullptr;
    TControlEventFilter* m_filter = nullptr;
};

// Single-line edit with the control events.
class TEdit : public QLineEdit, public TControlEvents {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr, const QString& name = {});
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
};

} // namespace korvo
