// TForm: a top-level window holding controls, with caption, border, position,
// the active control, showing and closing, modal showing, and the form's part
// of keyboard handling: Tab and Shift+Tab, WM_NEXTDLGCTL, Alt+character as
// CM_DIALOGCHAR. It also keeps the CM_EXIT / CM_ENTER order when the focus
// moves between its controls.
//
// A form is made with `Application()->CreateForm<TMyForm>()`, or constructed
// and then given AfterConstruction(), which scales a form designed at
// another PixelsPerInch to the screen's and raises OnCreate.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/WinControl.h"

namespace lumora {

class TControlCanvas;

/// The frame of a form's window: none, fixed, sizeable, dialog, or a tool window's.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
/// One of the buttons on a form's title bar.
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
/// The buttons on a form's title bar.
using TBorderIcons = TSet<TBorderIcon>;
/// Where a form's window goes when it is first shown.
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
/// What closing a form does: nothing, hide it, delete it, or minimise it.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
/// One condition of a form's life (being made, shown, modal...).
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
/// The conditions of a form's life.
using TFormState = TSet<TFormStateFlag>;

/// The answer a modal form gives: one of the mr constants, or any other number.
using TModalResult = int;
/// The standard answers of a modal form and of a message box.
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10
};

/// Closing: the handler may change Action (caHide by default).
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
/// Asked before closing: set CanClose false to keep the form open.
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

/// The form designer's hook; a form has none unless a designer is attached.
class TDesigner {
public:
  virtual ~TDesigner() = default;
  /// The form or one of its components changed at design time.
  virtual void Modified() = 0;
};

/// A top-level window that holds controls: caption, frame, position, the active control,
/// showing, closing and modal showing, and the form's part of the keyboard (Tab, Alt+letter).
class TForm : public TWinControl {
public:
  /// Makes a hidden form; call AfterConstruction (or use Application()->CreateForm) before use.
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  /// Scales (see the file comment) and raises OnCreate; errors of OnCreate
  /// are shown by the application and do not stop the form.
  virtual void AfterConstruction();

  /// A frame, or a dialog while shown modally.
  TAccessibleRole AccessibleRole() const override;
  /// Adds Active and Modal.
  TAccessibleStates AccessibleStates() const override;

  /// The frame of the window; a change remakes the window.
  ///@{
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  ///@}
  /// The buttons on the title bar; a change remakes the window.
  ///@{
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons v);
  ///@}
  /// Where the window goes when it is first shown.
  ///@{
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v) { FPosition = v; }
  ///@}
  /// The resolution the form was designed at; 0 takes the screen's.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  /// Sets the resolution the form was designed at.
  void SetPixelsPerInch(int32_t v) { FPixelsPerInch = v; }
  /// Whether AfterConstruction scales a form designed at another resolution to the screen's.
  ///@{
  bool Scaled() const { return FScaled; }
  void SetScaled(bool v) { FScaled = v; }
  ///@}
  /// Whether the form sees its controls' keys before they do.
  ///@{
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool v) { FKeyPreview = v; }
  ///@}
  /// The conditions of the form's life (modal, shown, activated...).
  TFormState FormState() const { return FFormState; }

  /// The control that has (or gets, when the form is activated) the focus, or nullptr.
  TWinControl* ActiveControl() const { return FActiveControl; }
  /// Throws EInvalidOperation for a control that cannot take the focus.
  void SetActiveControl(TWinControl* Control);
  /// Whether the form's window is the active window.
  bool Active() const { return FActive; }

  /// The design-time hook, or nullptr; not owned.
  ///@{
  TDesigner* Designer() const { return FDesigner; }
  void SetDesigner(TDesigner* d) { FDesigner = d; }
  ///@}
  /// The canvas OnPaint draws on, made on first use; owned by the form.
  TControlCanvas* Canvas();

  void SetVisible(bool v) override;
  bool Showing() const override;
  /// Closes the form: a modal one ends with mrCancel; otherwise after OnCloseQuery and OnClose
  /// it hides or is released, and closing the main form ends the application.
  void Close();
  /// Raises OnCloseQuery; false when the form may not close.
  bool CloseQuery();
  /// Deletes the form once the messages already queued have been handled.
  void Release();
  /// Shows the form modally and runs messages until ModalResult is set; returns it.
  /// EInvalidOperation for a form already shown; a headless run with no input left gives mrCancel.
  TModalResult ShowModal();
  /// The modal form's answer; setting one other than mrNone ends ShowModal.
  ///@{
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  ///@}

  /// Focus bookkeeping, used by the controls of the form.
  void FocusControl(TWinControl* Control);
  /// Sends CM_EXIT / CM_ENTER for a focus move to Control; false when a
  /// handler refused it (it raised, or moved the focus elsewhere).
  bool SetFocusedControl(TWinControl* Control);
  /// Takes the focus out of Control and its children (Removing: it is leaving the form).
  void DefocusControl(TWinControl* Control, bool Removing);
  /// Forgets Control as the active or focused control before it leaves the form.
  void ControlRemoving(TControl* Control);
  /// Give the form's key events a first look at a control's keys (KeyPreview).
  ///@{
  bool DoKeyDown(TWMKey& Message) { return TWinControl::DoKeyDown(Message); }
  bool DoKeyPress(TWMChar& Message) { return TWinControl::DoKeyPress(Message); }
  bool DoKeyUp(TWMKey& Message) { return TWinControl::DoKeyUp(Message); }
  ///@}

  void Dispatch(TMessage& Message) override;

  /// Raised once the form is made (by AfterConstruction).
  TNotifyEvent OnCreate;
  /// Raised when the form is shown.
  TNotifyEvent OnShow;
  /// Raised when the form is hidden.
  TNotifyEvent OnHide;
  /// Raised when the form closes; the handler may change what closing does.
  TCloseEvent OnClose;
  /// Raised before the form closes, to ask whether it may.
  TCloseQueryEvent OnCloseQuery;
  /// Raised when the form's window becomes the active window.
  TNotifyEvent OnActivate;
  /// Raised when the form's window stops being the active window.
  TNotifyEvent OnDeactivate;
  /// Raised to paint the form's background, with Canvas bound to the window.
  TNotifyEvent OnPaint;

protected:
  void ScaleSelf(int32_t M, int32_t D) override;
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;
  /// Raises OnCreate; the application shows its errors.
  virtual void DoCreate();
  /// Raises OnShow.
  virtual void DoShow();
  /// Raises OnHide.
  virtual void DoHide();
  /// Raises OnClose.
  virtual void DoClose(TCloseAction& Action);
  /// Raises OnActivate.
  virtual void Activate();
  /// Raises OnDeactivate.
  virtual void Deactivate();

  /// Activation: focuses the active control and calls Activate; deactivation calls Deactivate.
  virtual void WMActivate(TWMActivate& Message);
  /// The window is asked to close: Close.
  virtual void WMClose(TMessage& Message);
  /// Focuses the given control, or the next (previous) one in tab order.
  virtual void WMNextDlgCtl(TWMNextDlgCtl& Message);
  void CMDialogKey(TCMDialogKey& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;

private:
  void ApplyPosition();
  void RecreateForm();
  void SetWindowFocus();
  void CloseModal();
  bool ExitChain(TWinControl* Control, HWND focus);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  int32_t FPixelsPerInch = 0;
  bool FScaled = true;
  bool FKeyPreview = false;
  bool FActive = false;
  bool FPositioned = false; ///< Position was applied at the first showing
  TFormState FFormState;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  TDesigner* FDesigner = nullptr;
  TModalResult FModalResult = mrNone;
  std::unique_ptr<TControlCanvas> FCanvas;
};

/// The form's pixels as they were last painted (run Application()->
/// ProcessMessages() first to paint what is pending).
void CaptureForm(TForm* Form, TBitmap& Bitmap);
/// Saves the form's pixels as last painted to a PNG file.
void SaveFormToPNG(TForm* Form, const std::string& Path);

} // namespace lumora
