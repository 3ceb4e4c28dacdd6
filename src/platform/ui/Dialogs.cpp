/*
 * Puts a question to the user in a modal QMessageBox, or to the installed hook when there is one.
 * Both MessageDlg and ApplicationMessageBox ask the hook first and otherwise reduce their
 * arguments to an icon, a caption and button flags for runBox. One table turns the flags into Qt
 * buttons and the clicked button back into a modal result.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace korvo {

namespace {

// A local static is built on first use, so a hook can be set even while other static objects are
// still being constructed.
MessageHook& hook() {
    static MessageHook h;
    return h;
}

struct ButtonOf {
    unsigned flag;
    QMessageBox::StandardButton button;
    int result;
};
// The order of the rows counts: the first requested one becomes the default button. With
// mbYesNoCancel that is Yes, with mbOKCancel it is OK.
constexpr ButtonOf kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

QString captionOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Aviso");
    case TMsgDlgType::mtError: return QStringLiteral("Erro");
    case TMsgDlgType::mtInformation: return QStringLiteral("Informação");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirmação");
    // mtCustom has no title of its own and shows the application's name.
    default: return QApplication::applicationName();
    }
}

QMessageBox::Icon iconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

int runBox(QMessageBox::Icon icon, const QString& caption, const QString& text, TMsgDlgButtons buttons, int escapeResult) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QMessageBox::StandardButton first = QMessageBox::NoButton;
    for (const ButtonOf& b : kButtons) {
        if (!(buttons & b.flag)) continue;
        box.addButton(b.button);
        if (first == QMessageBox::NoButton) first = b.button;
    }
    // Flags that match no row would leave the box without a button, so it gets an OK.
    if (first == QMessageBox::NoButton) box.addButton(first = QMessageBox::Ok);
    box.setDefaultButton(first);
    box.exec();
    // Without a clicked button this is NoButton, which no row holds, and escapeResult is returned.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonOf& b : kButtons)
        if (b.button == clicked) return b.result;
    return escapeResult;
}

} // namespace

// The former hook is handed back so that the caller can restore it afterwards.
MessageHook SetMessageHook(MessageHook h) { return std::exchange(hook(), std::move(h)); }

int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    // A copy, so the running hook stays alive even if it installs another one.
    if (const MessageHook h = hook()) {
        TMessageRequest r;
        r.text = message;
        r.type = type;
        r.buttons = buttons;
        return h(r);
    }
    return runBox(iconOf(type), captionOf(type), message, buttons, mrCancel);
}

void ShowMessage(const QString& message) { MessageDlg(message, TMsgDlgType::mtInformation, mbOK); }

int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags) {
    if (const MessageHook h = hook()) {
        TMessageRequest r;
        // Tells the hook to read caption and flags; type and buttons keep their defaults in this
        // request.
        r.messageBox = true;
        r.text = text;
        r.caption = caption;
        r.flags = flags;
        return h(r);
    }
    TMsgDlgButtons buttons = mbOK;
    // The low four bits choose the buttons and the next four the icon. For MB_YESNO |
    // MB_ICONQUESTION, 0x24, the masks give 0x4 and 0x20: Yes and No with the question icon.
    switch (flags & 0xF) {
    case MB_OKCANCEL: buttons = mbOKCancel; break;
    case MB_YESNOCANCEL: buttons = mbYesNoCancel; break;
    case MB_YESNO: buttons = mbYesNo; break;
    default: break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    // The box's results share the numbers of the modal results.
    return runBox(icon, caption, text, buttons, IDCANCEL);
}

} // namespace korvo
