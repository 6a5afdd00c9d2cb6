// Message dialogs: MessageDlg and MessageBox.
//
// Each dialog is a small modal form, owned by the active window, that shows
// the picture of its kind (DialogIcons.h), its text and one button per
// answer (Enter presses the default button, Escape the cancel button). A test hook (SetDialogHook)
// sees every dialog before it is shown and gives the answer instead of the user; without a hook the
// headless backend answers with the default button and records the dialog, so tests can read what
// would have been shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Set.h"
#include "platform/ui/Messages.h"

namespace lumora {

class TForm;

/// The kind of a message dialog, which sets its icon and title.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
/// A button of a message dialog.
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
/// The buttons of a message dialog.
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

/// MessageBox's flags: the buttons (MB_OK ...), the icon (MB_ICON...), the default button
/// and the modality.
enum : uint32_t {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_ABORTRETRYIGNORE = 0x02,
  MB_YESNOCANCEL = 0x03,
  MB_YESNO = 0x04,
  MB_RETRYCANCEL = 0x05,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
  MB_APPLMODAL = 0x0000,
  MB_TASKMODAL = 0x2000,
};
/// MessageBox's results: the button chosen.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

/// What a dialog shows. Results are modal results (MessageDlg) or ID* values
/// (MessageBox), one per button, in the order shown.
struct TDialogInfo {
  /// Whether MessageBox made it (else MessageDlg or RunDialogForm).
  bool IsMessageBox = false;
  TMsgDlgType DlgType = mtCustom; ///< the kind (for a message box: from its icon flag)
  /// The title.
  std::string Caption;
  /// The message.
  std::string Text;
  std::vector<std::string> Buttons; ///< captions as shown ("&Yes", "OK" ...)
  /// The result of each button, in the same order.
  std::vector<int> Results;
  /// The result a headless run without a hook answers with (the default button's).
  int DefaultResult = 0;
  uint32_t Flags = 0; ///< MessageBox flags
  /// The help context given to MessageDlg.
  int HelpCtx = 0;
  /// The window the dialog belongs to.
  HWND Owner = nullptr;
  TForm* Form = nullptr; ///< the dialog form, painted, not yet shown
};

/// Answers a dialog in place of a person: returns the result of a button.
using TDialogHook = std::function<int(const TDialogInfo& Info)>;
/// Installs (or, with nullptr, removes) the hook; returns the previous one.
TDialogHook SetDialogHook(TDialogHook Hook);
/// Dialogs the headless backend answered by itself, oldest first.
const std::vector<TDialogInfo>& RecordedDialogs();
/// Forgets the recorded dialogs.
void ClearRecordedDialogs();

/// Runs a dialog form that the caller made (the colour dialog) by the same
/// rules: the hook answers it when one is installed; headless without a hook
/// it is recorded and answered with Info.DefaultResult; otherwise it is shown
/// modally and its modal result returned. Info gets the form and, as its
/// owner, the active window.
int RunDialogForm(TDialogInfo& Info, TForm& Form);

/// Shows a message dialog with the buttons asked for and returns the modal result of the
/// one chosen (mrYes ...); a hook or the headless backend answers it without a person.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
/// Shows a message box (MB_ flags) and returns the ID of the button chosen (IDOK ...); a
/// hook or the headless backend answers it without a person.
int MessageBox(HWND Wnd, const char* Text, const char* Caption, uint32_t Flags);
/// A message box with the application's title and an OK button.
void ShowMessage(const std::string& Msg);

} // namespace lumora
