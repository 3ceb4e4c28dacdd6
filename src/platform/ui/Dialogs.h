#pragma once
// Message dialogs of the library: MessageDlg (error, warning, information or a question,
// with the library's modal results) and the application's message box. Tests and
// batch runs answer them through a hook instead of a window.
#include <QString>
#include <functional>

class QWidget;

namespace korvo {

// Modal results of forms and dialogs, with fixed numbers that callers compare against.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };
using TMsgDlgButtons = unsigned;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Flags of the application message box, with the values callers pass and compare.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
// Results of the message box.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// What a dialog asks; the hook answers it with a modal result.
struct TMessageRequest {
    bool messageBox = false;      // the application's message box (caption and flags)
    QString text;
    QString caption;              // message box only
    TMsgDlgType type = TMsgDlgType::mtInformation;
    TMsgDlgButtons buttons = mbOK;
    unsigned flags = MB_OK;       // message box only
};
using MessageHook = std::function<int(const TMessageRequest&)>;

// Replaces the windows by a hook (an empty hook brings the windows back). Returns the
// hook that was installed.
MessageHook SetMessageHook(MessageHook hook);

// A modal message dialog; returns the modal result of the button pressed (mrCancel when
// closed without one).
int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// MessageDlg with an information icon and an OK button.
void ShowMessage(const QString& message);
// The application's message box: the result is IDOK, IDCANCEL, IDYES or IDNO.
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags);

} // namespace korvo
