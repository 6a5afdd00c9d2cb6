// TForm: showing, closing, modality, activation, scaling and the form's
// focus bookkeeping.
#include "platform/ui/Form.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/accessibility/AccessibleBridge.h"

namespace lumora {

// Carries a top-level window from construction through showing, activation and modal use to
// closing, and tracks the focus among its controls. The constructor sets defaults and registers
// the form with Screen; AfterConstruction then scales it and raises OnCreate. FActiveControl is
// the control to focus when the window is active, while FFocusedControl marks where the CM_EXIT /
// CM_ENTER sequence stands. SetActiveControl moves the window focus, and the WM_SETFOCUS that
// follows comes back to SetFocusedControl, which brings both up to date. Close on a modal form
// only sets FModalResult, and the loop in ShowModal does the rest through CloseModal.
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  FColor = clBtnFace;
  FBrush.SetColor(FColor);
  FParentColor = false;
  FParentFont = false;
  FCtl3D = true;
  FParentCtl3D = false;
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FWidth = 320;
  FHeight = 240;
  FFormState.Include(fsCreating);
  Screen()->AddForm(this);
}

TForm::~TForm() {
  Screen()->RemoveForm(this);
  Application()->FormGoing(this);
  Destroying();
  // Asked while the window still exists; after DestroyHandle there is no telling whether another
  // window has to take over.
  bool wasActive = FHandle && GetActiveWindow() == FHandle;
  HWND wnd = FHandle;
  DestroyHandle();
  if (wasActive) Application()->ActivateNextWindow(wnd);
}

void TForm::AfterConstruction() {
  int32_t screenPpi = Screen()->PixelsPerInch();
  if (FPixelsPerInch == 0) FPixelsPerInch = screenPpi;
  // A form designed at 96 on a screen of 144 is scaled by 144 / 96, so a length of 320 becomes
  // 480. Storing the screen's value afterwards keeps a second call from scaling again.
  if (FScaled && FPixelsPerInch != screenPpi) {
    ChangeScale(screenPpi, FPixelsPerInch);
    FPixelsPerInch = screenPpi;
  }
  FFormState.Exclude(fsCreating);
  DoCreate();
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (const std::exception& e) {
    Application()->HandleException(e);
  }
}

void TForm::ScaleSelf(int32_t M, int32_t D) {
  FFont.SetHeight(MulDiv(FFont.Height(), M, D));
  // The client area is scaled, not the outer size, so the caption and frame stay out of the ratio.
  SetClientWidth(MulDiv(ClientWidth(), M, D));
  SetClientHeight(MulDiv(ClientHeight(), M, D));
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
  if (FBorderStyle == v) return;
  FBorderStyle = v;
  RecreateForm();
}

void TForm::SetBorderIcons(TBorderIcons v) {
  if (FBorderIcons == v) return;
  FBorderIcons = v;
  RecreateForm();
}

void TForm::RecreateForm() {
  // Without a window there is nothing to remake: CreateParams reads the new border when the window
  // is first made.
  if (!FHandle) return;
  RecreateWnd();
  // CreateParams asks for no WS_VISIBLE, so a form that was on screen has to be shown and
  // activated again.
  if (FVisible && FHandle) {
    ShowWindow(FHandle, SW_SHOW);
    SetActiveWindow(FHandle);
  }
}

void TForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Assigned rather than added, which drops the style bits the base class chose; ExStyle keeps its
  // bits and is only added to.
  Params.Style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (FBorderStyle) {
  case bsNone:
    break;
  case bsSingle:
  case bsToolWindow:
    Params.Style |= WS_CAPTION | WS_BORDER;
    break;
  case bsSizeable:
  case bsSizeToolWin:
    Params.Style |= WS_CAPTION | WS_THICKFRAME;
    break;
  case bsDialog:
    Params.Style |= WS_CAPTION | WS_BORDER;
    Params.ExStyle |= WS_EX_DLGMODALFRAME;
    break;
  }
  if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
  // A dialog frame offers minimising only when asked for; never maximising.
  if (FBorderIcons.Contains(biMinimize) && FBorderStyle != bsNone) Params.Style |= WS_MINIMIZEBOX;
  if (FBorderIcons.Contains(biMaximize) && (FBorderStyle == bsSingle || FBorderStyle == bsSizeable))
    Params.Style |= WS_MAXIMIZEBOX;
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
    Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.WndParent = nullptr; // shown by SetVisible, after OnShow
  if (auto* ownerForm = dynamic_cast<TControl*>(Owner())) {
    // The owner's form counts only when its window already exists.
    if (TForm* f = GetParentForm(ownerForm); f && f != this && f->HandleAllocated())
      Params.WndParent = f->Handle();
  }
  // Works because ShowModal sets fsModal before Show makes the window.
  if (FFormState.Contains(fsModal) && !Params.WndParent) Params.WndParent = GetActiveWindow();
}

TControlCanvas* TForm::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TControlCanvas>(this);
  return FCanvas.get();
}

void TForm::PaintWindow(HDC DC) {
  if (!OnPaint) return;
  TControlCanvas* canvas = Canvas();
  TCanvasBinding binding(canvas, DC);
  OnPaint(this);
}

// ---- Showing and closing -------------------------------------------------------

bool TForm::Showing() const {
  return FHandle && IsWindowVisible(FHandle);
}

void TForm::ApplyPosition() {
  if (FPositioned) return;
  // Set for each Position, poDesigned included, so a Position changed after the first showing
  // moves nothing.
  FPositioned = true;
  TPoint center{};
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter:
    center = {Screen()->Width() / 2, Screen()->Height() / 2};
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    TForm* other = Application()->MainForm();
    // An owner that is no control leaves the main form as the reference; an owner outside any form
    // gives nullptr and so the screen's centre.
    if (auto* c = dynamic_cast<TControl*>(Owner()); c && FPosition == poOwnerFormCenter)
      other = GetParentForm(c);
    if (!other || other == this) {
      center = {Screen()->Width() / 2, Screen()->Height() / 2};
      break;
    }
    center = {other->Left() + other->Width() / 2, other->Top() + other->Height() / 2};
    break;
  }
  default:
    return;
  }
  // Over a form at Left 100 and 800 wide the centre is 500, so a form 320 wide gets Left 340.
  SetBounds(center.X - FWidth / 2, center.Y - FHeight / 2, FWidth, FHeight);
}

void TForm::SetVisible(bool v) {
  if (FVisible == v) return;
  if (v) {
    // The order matters: FVisible first, so a nested Show returns at once; the position before the
    // window is made; OnShow before the window appears, so its changes are there from the start.
    FVisible = true;
    ApplyPosition();
    HandleNeeded();
    DoShow();
    ShowWindow(FHandle, SW_SHOW);
    // A form shown while a modal one has disabled it must not take the activation.
    if (IsWindowEnabled(FHandle)) SetActiveWindow(FHandle);
    return;
  }
  DoHide();
  FVisible = false;
  if (!FHandle) return;
  // Read before hiding, since a hidden window may no longer be the active one.
  bool wasActive = GetActiveWindow() == FHandle;
  ShowWindow(FHandle, SW_HIDE);
  if (wasActive) Application()->ActivateNextWindow(FHandle);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (FFormState.Contains(fsModal)) {
    // No questions are asked here: ShowModal sees the answer and CloseModal raises OnCloseQuery
    // and OnClose.
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // The main form is hidden even for caFree, as the application is ending anyway.
  if (Application()->MainForm() == this) {
    Hide();
    Application()->Terminate();
    return;
  }
  if (action == caFree)
    Release();
  else
    Hide();
}

void TForm::Release() {
  Application()->ReleaseForm(this);
}

void TForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  // A refused query or caNone takes the answer back, which keeps the loop in ShowModal running.
  if (action == caNone) FModalResult = mrNone;
  // Release deletes later, so ShowModal can still read FModalResult from this form.
  if (action == caFree) Release();
}

TModalResult TForm::ShowModal() {
  if (FVisible || !FEnabled || FFormState.Contains(fsModal))
    throw EInvalidOperation("Cannot make a visible window modal");
  ReleaseCapture();
  Application()->CancelHint(); // a hint would stay over the dialog
  FFormState.Include(fsModal);
  HWND previous = GetActiveWindow();
  std::vector<HWND> disabled;
  // Only windows enabled now are noted. With nested dialogs, those the outer one disabled
  // therefore stay disabled when the inner one closes.
  for (HWND w : TopLevelWindows())
    if (IsWindowVisible(w) && IsWindowEnabled(w) && w != FHandle) disabled.push_back(w);
  for (HWND w : disabled)
    EnableWindow(w, false);
  // The windows are enabled before Hide, so that one of them can take the activation. The previous
  // window may have been destroyed or hidden meanwhile, hence the checks.
  auto restore = [&] {
    for (HWND w : disabled)
      EnableWindow(w, true);
    FFormState.Exclude(fsModal);
    Hide();
    if (IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
  };
  try {
    // Cleared before Show, so an answer set in OnShow is kept.
    FModalResult = mrNone;
    Show();
    while (FModalResult == mrNone) {
      bool busy = Application()->HandleMessage();
      if (Application()->Terminated()) FModalResult = mrCancel;
      // A headless loop that has run out of messages can never be answered.
      if (!busy && FModalResult == mrNone && CurrentBackend()->IsHeadless())
        FModalResult = mrCancel;
      if (!busy && FModalResult == mrNone) Application()->WaitForInput();
      // Each answer found in the loop, a cancel included, passes through CloseModal, which may
      // reset it to mrNone for another round.
      if (FModalResult != mrNone) CloseModal();
    }
  } catch (...) {
    // Without this an exception would leave the other windows disabled.
    restore();
    throw;
  }
  restore();
  return FModalResult;
}

// ---- Activation and focus ------------------------------------------------------

void TForm::SetWindowFocus() {
  if (!FHandle) return;
  // An active control hidden or disabled since it was chosen is passed over but not forgotten; the
  // form's own window takes the focus.
  if (FActiveControl && FActiveControl->CanFocus())
    lumora::SetFocus(FActiveControl->Handle());
  else
    lumora::SetFocus(FHandle);
}

void TForm::WMActivate(TWMActivate& Message) {
  if (Message.Active() != WA_INACTIVE) {
    // Set before the handlers run, so a SetActiveControl call in one of them moves the window
    // focus at once.
    FActive = true;
    FFormState.Include(fsActivated);
    SetWindowFocus();
    Perform(CM_ACTIVATE, 0, 0);
    Activate();
    return;
  }
  FActive = false;
  Perform(CM_DEACTIVATE, 0, 0);
  Deactivate();
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

void TForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) {
    // Choosing the same control again still brings the focus back if it has strayed.
    if (Control && FActive && !Control->Focused()) SetWindowFocus();
    return;
  }
  if (Control && (!Control->CanFocus() || !ContainsControl(Control)))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  FActiveControl = Control;
  // For an inactive or loading form the choice is only recorded; WMActivate focuses it later.
  if (FActive && !ComponentState().Contains(csLoading)) SetWindowFocus();
}

void TForm::FocusControl(TWinControl* Control) {
  // An active form gets its focus move from SetActiveControl. An inactive one on screen needs the
  // direct SetFocus below, and a hidden one keeps just the record.
  bool wasActive = FActive;
  SetActiveControl(Control);
  if (!wasActive && Showing()) lumora::SetFocus(Control ? Control->Handle() : FHandle);
}

void TForm::WMSetFocus(TWMSetFocus& Message) {
  if (!SetFocusedControl(this)) return;
  DefaultHandler(Message);
}

// Sends CM_EXIT from the focused control up to the common parent with
// Control. A handler that raises keeps the focus on the control being left.
bool TForm::ExitChain(TWinControl* Control, HWND focus) {
  TWinControl* old = FFocusedControl;
  try {
    // From an edit in a panel to a button directly on the form, CM_EXIT goes to the edit, then the
    // panel, and stops at the form, which contains the button.
    while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
      FFocusedControl->Perform(CM_EXIT, 0, 0);
      // The handler moved the focus itself, so this move is given up.
      if (GetFocus() != focus) return false;
      FFocusedControl = FFocusedControl->Parent();
    }
  } catch (const std::exception& e) {
    // Put back before SetFocus, so the WM_SETFOCUS it causes finds the control already focused and
    // sends no messages.
    FFocusedControl = old;
    FActiveControl = old == this ? nullptr : old;
    if (old && old->HandleAllocated()) lumora::SetFocus(old->Handle());
    Application()->HandleException(e);
    return false;
  }
  return true;
}

bool TForm::SetFocusedControl(TWinControl* Control) {
  // A handler may bring the focus back to Control while its move is under way; csFocusing stops a
  // second round of messages.
  if (Control->ControlState().Contains(csFocusing)) return true;
  if (!FFocusedControl) FFocusedControl = this;
  if (FFocusedControl == Control) {
    // Focus on the form's own window does not erase the control that was active in it.
    FActiveControl = Control == this ? FActiveControl : Control;
    return true;
  }
  HWND focus = GetFocus();
  Control->SetControlState(Control->ControlState() + csFocusing);
  // Clears csFocusing on each way out, early returns and exceptions included.
  struct TFocusingGuard {
    TWinControl* C;
    ~TFocusingGuard() { C->SetControlState(C->ControlState() - csFocusing); }
  } guard{Control};
  if (!ExitChain(Control, focus)) return false;
  // Enter from below the common parent down to Control.
  std::vector<TWinControl*> chain;
  for (TWinControl* c = Control; c && c != FFocusedControl; c = c->Parent())
    chain.push_back(c);
  // Both are set before CM_ENTER is sent, so a handler sees the new control and a nested move
  // starts from it.
  FFocusedControl = Control;
  if (Control != this) FActiveControl = Control;
  // The chain was gathered from Control upwards, so it is walked in reverse: the panel is entered
  // before the edit inside it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->Perform(CM_ENTER, 0, 0);
    if (GetFocus() != focus) return false;
  }
  return true;
}

void TForm::DefocusControl(TWinControl* Control, bool Removing) {
  // The mark moves to the parent without CM_EXIT, so the next focus move does not start from a
  // control that has left.
  if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
    FFocusedControl = Control->Parent();
  if (!FActiveControl || !Control->ContainsControl(FActiveControl)) return;
  FActiveControl = nullptr;
  // The window focus moves only if it lies in Control or below it; focus held elsewhere is left
  // alone.
  if (FHandle && Control->HandleAllocated() &&
      (GetFocus() == Control->Handle() || IsChild(Control->Handle(), GetFocus())))
    lumora::SetFocus(FHandle);
}

void TForm::ControlRemoving(TControl* Control) {
  auto* w = dynamic_cast<TWinControl*>(Control);
  if (!w) return;
  // Unlike DefocusControl this only forgets pointers and moves no window focus. SetFocusedControl
  // starts again from the form when FFocusedControl is null.
  if (FActiveControl && w->ContainsControl(FActiveControl)) FActiveControl = nullptr;
  if (FFocusedControl && w->ContainsControl(FFocusedControl)) FFocusedControl = nullptr;
}

// ---- Keyboard ------------------------------------------------------------------

void TForm::CMDialogKey(TCMDialogKey& Message) {
  // The bit 0x8000 means the key is down. Ctrl+Tab is not taken here and goes on to the controls.
  if (Message.CharCode() == VK_TAB && !(GetKeyState(VK_CONTROL) & 0x8000)) {
    bool backward = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // With no active control, Tab starts at the first control of the tab order and Shift+Tab at
    // the last.
    SelectNext(FActiveControl, !backward, true);
    Message.Result = 1;
    return;
  }
  TWinControl::CMDialogKey(Message);
}

void TForm::WMNextDlgCtl(TWMNextDlgCtl& Message) {
  if (Message.Handle()) {
    TWinControl* c = FindControl(Message.CtlFocus());
    // A handle that belongs to no control, or to one that cannot take the focus, leaves the focus
    // where it is.
    if (c && c->CanFocus()) c->SetFocus();
    return;
  }
  SelectNext(FActiveControl, !Message.Previous(), true);
}

void TForm::WMClose(TMessage&) {
  Close();
}

void TForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_ACTIVATE:
    WMActivate(static_cast<TWMActivate&>(Message));
    return;
  case WM_CLOSE:
    WMClose(Message);
    return;
  case WM_NEXTDLGCTL:
    WMNextDlgCtl(static_cast<TWMNextDlgCtl&>(Message));
    return;
  case CM_ACCESSIBLEACTION:
    RunQueuedAccessibleActions();
    return;
  default:
    TWinControl::Dispatch(Message);
    return;
  }
}

// ---- Pixels --------------------------------------------------------------------

void CaptureForm(TForm* Form, TBitmap& Bitmap) {
  TSurface* s = WindowSurface(Form->Handle());
  // Sized to the window's surface first, so the copy is one to one and covers all of it.
  Bitmap.SetSize(s->Width(), s->Height());
  CopySurfaceRect(Bitmap.Surface(), 0, 0, *s, 0, 0, s->Width(), s->Height(),
                  Bitmap.Surface().BoundsRect());
}

void SaveFormToPNG(TForm* Form, const std::string& Path) {
  TBitmap bitmap;
  CaptureForm(Form, bitmap);
  bitmap.SaveToPNG(Path);
}

} // namespace lumora
