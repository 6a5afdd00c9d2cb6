// TWinControl: a control with a window (a "handle"), children, a background
// brush, tab order and keyboard focus.
//
// The window is made on demand (HandleNeeded, Handle()) or when the control
// is shown on a parent that has one: CreateHandle -> CreateWnd, which runs
// CreateParams and makes the window, then WM_SIZE, then the windows of the
// visible children. DestroyHandle removes the children's windows first.
// RecreateWnd destroys and makes the window again, keeping the control's
// settings, so a change of window style (WS_VSCROLL) takes effect.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include <vector>

#include "platform/graphics/PenBrush.h"
#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

namespace lumora {

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // ---- The window ----
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  void RecreateWnd();
  /// Called by the window system when it destroys the window itself.
  void WindowDestroyed(HWND Wnd);

  // ---- Children ----
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(Index); }
  void InsertControl(TControl* AControl);
  /// Moves a child to the top (or bottom) of the paint and hit-test order.
  void SetZOrder(TControl* AControl, bool TopMost);
  void RemoveControl(TControl* AControl);
  /// Whether AControl is this control or one of its descendants.
  bool ContainsControl(const TControl* AControl) const;
  /// The child (windowed or not) whose bounds hold the client point.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  /// Sends the message to every child control; stops at the first nonzero result.
  void Broadcast(TMessage& Message);
  /// Sends the message to every child control whose matching parent flag is set.
  void NotifyControls(uint32_t Msg);

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  bool Showing() const override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void ChangeScale(int32_t M, int32_t D) override;
  void Invalidate() override;
  void Update() override;

  TBrush* Brush() { return &FBrush; }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool v);

  // ---- Focus and tab order ----
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  int TabOrder() const;
  void SetTabOrder(int v);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  /// The controls of this one in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  /// The next (or previous) focusable control after CurControl among this
  /// control's descendants, wrapping around; nullptr when there is none.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  /// The control's own part of ChangeScale, after its children: its bounds
  /// and font; a form scales its client size instead.
  virtual void ScaleSelf(int32_t M, int32_t D);
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  void CreateHandle();
  void DestroyHandle();
  bool IsWindowed() const override { return true; }
  void BoundsChanged(bool SizeChanged) override;
  /// Places the children by their Align inside Rect (the client area).
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  /// Paints the window's own contents on `DC` (TCustomControl: Paint).
  virtual void PaintWindow(HDC DC);
  /// Paints the visible graphic (windowless) children on `DC`.
  void PaintControls(HDC DC);
  /// WM_PAINT: BeginPaint, PaintWindow, PaintControls, EndPaint.
  void PaintHandler(TWMPaint& Message);
  /// Routes a mouse message to the graphic child under the pointer (or the
  /// one that has captured the mouse); true when one took it.
  bool IsControlMouseMsg(TWMMouse& Message);

  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();
  /// Each returns true when the key was used up (the handler cleared it).
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyPress(TWMChar& Message);
  bool DoKeyUp(TWMKey& Message);

  virtual void WMPaint(TWMPaint& Message);
  virtual void WMEraseBkgnd(TWMEraseBkgnd& Message);
  virtual void WMSize(TWMSize& Message);
  virtual void WMSetFocus(TWMSetFocus& Message);
  virtual void WMKillFocus(TWMKillFocus& Message);
  virtual void WMKeyDown(TWMKey& Message);
  virtual void WMSysKeyDown(TWMKey& Message);
  virtual void WMKeyUp(TWMKey& Message);
  virtual void WMSysKeyUp(TWMKey& Message);
  virtual void WMChar(TWMChar& Message);
  virtual void WMSetCursor(TWMSetCursor& Message);
  virtual void WMNCHitTest(TWMNCHitTest& Message);
  virtual void WMGetDlgCode(TWMGetDlgCode& Message);
  virtual void WMVScroll(TWMScroll& Message);
  virtual void WMHScroll(TWMScroll& Message);
  virtual void WMSetRedraw(TWMSetRedraw& Message);
  virtual void CMEnter(TCMEnter& Message);
  virtual void CMExit(TCMExit& Message);
  virtual void CMDialogChar(TCMDialogChar& Message);
  virtual void CMDialogKey(TCMDialogKey& Message);
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  virtual void CMCtl3DChanged(TMessage& Message);
  virtual void CMShowHintChanged(TMessage& Message);
  virtual void CMParentCtl3DChanged(TMessage& Message);

  HWND FHandle = nullptr;
  std::vector<TControl*> FControls;   ///< all children, bottom to top
  std::vector<TWinControl*> FTabList; ///< windowed children in tab order
  TBrush FBrush;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FTabStop = false;
  int FAlignLevel = 0;
  bool FInAlign = false;
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
