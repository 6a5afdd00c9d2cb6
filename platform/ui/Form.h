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

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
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
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TModalResult = int;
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

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

/// The form designer's hook; a form has none unless a designer is attached.
class TDesigner {
public:
  virtual ~TDesigner() = default;
  virtual void Modified() = 0;
};

class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  /// Scales (see the file comment) and raises OnCreate; errors of OnCreate
  /// are shown by the application and do not stop the form.
  virtual void AfterConstruction();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons v);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v) { FPosition = v; }
  /// The resolution the form was designed at; 0 takes the screen's.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t v) { FPixelsPerInch = v; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool v) { FScaled = v; }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool v) { FKeyPreview = v; }
  TFormState FormState() const { return FFormState; }

  TWinControl* ActiveControl() const { return FActiveControl; }
  /// Throws EInvalidOperation for a control that cannot take the focus.
  void SetActiveControl(TWinControl* Control);
  /// Whether the form's window is the active window.
  bool Active() const { return FActive; }

  TDesigner* Designer() const { return FDesigner; }
  void SetDesigner(TDesigner* d) { FDesigner = d; }
  TControlCanvas* Canvas();

  void SetVisible(bool v) override;
  bool Showing() const override;
  void Close();
  bool CloseQuery();
  /// Deletes the form once the messages already queued have been handled.
  void Release();
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }

  /// Focus bookkeeping, used by the controls of the form.
  void FocusControl(TWinControl* Control);
  /// Sends CM_EXIT / CM_ENTER for a focus move to Control; false when a
  /// handler refused it (it raised, or moved the focus elsewhere).
  bool SetFocusedControl(TWinControl* Control);
  void DefocusControl(TWinControl* Control, bool Removing);
  void ControlRemoving(TControl* Control);
  bool DoKeyDown(TWMKey& Message) { return TWinControl::DoKeyDown(Message); }
  bool DoKeyPress(TWMChar& Message) { return TWinControl::DoKeyPress(Message); }
  bool DoKeyUp(TWMKey& Message) { return TWinControl::DoKeyUp(Message); }

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;

protected:
  void ScaleSelf(int32_t M, int32_t D) override;
  void CreateParams(TCreateParams& Params) override;
  void PaintWindow(HDC DC) override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();

  virtual void WMActivate(TWMActivate& Message);
  virtual void WMClose(TMessage& Message);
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
void SaveFormToPNG(TForm* Form, const std::string& Path);

} // namespace lumora
