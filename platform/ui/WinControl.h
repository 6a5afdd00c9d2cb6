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

/// A control with a window of its own: it holds child controls, takes the keyboard focus,
/// has a tab order and receives the window system's messages.
class TWinControl : public TControl {
public:
  /// Makes the control without a window (it is made when first needed); AOwner frees it.
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // ---- The window ----
  /// The control's window, made now (with its parents') when it has none yet.
  HWND Handle();
  /// Whether the window exists.
  bool HandleAllocated() const { return FHandle != nullptr; }
  /// Makes the window (and its parents') when it does not exist yet.
  void HandleNeeded();
  /// Destroys and makes the window again (after a change of its style); keeps the focus.
  void RecreateWnd();
  /// Called by the window system when it destroys the window itself.
  void WindowDestroyed(HWND Wnd);

  // ---- Children ----
  /// The number of child controls.
  int ControlCount() const { return int(FControls.size()); }
  /// The child control at Index, bottom to top (std::out_of_range past the end).
  TControl* Controls(int Index) const { return FControls.at(Index); }
  /// Adopts a child (SetParent calls it): adds it to the children and the tab order, makes its
  /// window when this one has one, and passes colour, font and hint settings on.
  void InsertControl(TControl* AControl);
  /// Moves a child to the top (or bottom) of the paint and hit-test order.
  void SetZOrder(TControl* AControl, bool TopMost);
  /// Lets go of a child (SetParent calls it); its window, if any, is destroyed.
  void RemoveControl(TControl* AControl);
  /// Whether AControl is this control or one of its descendants.
  bool ContainsControl(const TControl* AControl) const;
  /// The child (windowed or not) whose bounds hold the client point.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  /// Places the aligned children again (not while DisableAlign is in force).
  void Realign();
  /// Holds Realign back until the matching EnableAlign.
  void DisableAlign() { ++FAlignLevel; }
  /// Ends one DisableAlign; the last one realigns.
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

  /// The brush that erases the background, in the control's Color.
  TBrush* Brush() { return &FBrush; }
  /// Whether the control is drawn with a 3-D look; setting it turns ParentCtl3D off.
  ///@{
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v);
  ///@}
  /// Whether Ctl3D follows the parent's.
  ///@{
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool v);
  ///@}

  // ---- Focus and tab order ----
  /// Whether Tab stops at the control.
  ///@{
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  ///@}
  /// The control's place among its parent's windowed children in Tab order (-1 without a
  /// parent); a new place is clamped to the list.
  ///@{
  int TabOrder() const;
  // While a form file is read the place is only stored; Loaded applies it.
  void SetTabOrder(int v);
  ///@}
  /// Whether the control can take the focus: it and its parents up to the form are visible
  /// and enabled.
  virtual bool CanFocus() const;
  /// Whether the control's window has the focus.
  bool Focused() const;
  /// Gives the control the focus (through its form, which makes it the active control).
  virtual void SetFocus();
  /// The controls of this one in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  /// The next (or previous) focusable control after CurControl among this
  /// control's descendants, wrapping around; nullptr when there is none.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;
  /// Moves the focus to the next (or previous) control after CurControl, if there is one.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  void Loaded() override;
  TAccessibleRole AccessibleRole() const override;
  TAccessibleStates AccessibleStates() const override;

  /// Raised when a key goes down while the control has the focus (after the form's KeyPreview).
  TKeyEvent OnKeyDown;
  /// Raised when a character is typed while the control has the focus.
  TKeyPressEvent OnKeyPress;
  /// Raised when a key goes up while the control has the focus.
  TKeyEvent OnKeyUp;
  /// Raised when the control becomes the form's active control.
  TNotifyEvent OnEnter;
  /// Raised when the control stops being the form's active control.
  TNotifyEvent OnExit;

protected:
  /// The control's own part of ChangeScale, after its children: its bounds
  /// and font; a form scales its client size instead.
  virtual void ScaleSelf(int32_t M, int32_t D);
  /// Orders the windowed children by the places a form file gave them.
  void ApplyStoredTabOrders();
  /// Fills in the style, position and caption of the window to make; derived controls add to it.
  virtual void CreateParams(TCreateParams& Params);
  /// Makes the window from CreateParams (EInvalidOperation for a child without a parent window).
  virtual void CreateWnd();
  /// Destroys the window itself (the children's first go through DestroyHandle).
  virtual void DestroyWnd();
  /// Makes the window unless it exists (CreateWnd), marking the control csCreating meanwhile.
  void CreateHandle();
  /// Destroys the children's windows and then this one.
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

  /// Raises OnKeyDown.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  /// Raises OnKeyPress.
  virtual void KeyPress(char32_t& Key);
  /// Raises OnKeyUp.
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  /// Raises OnEnter.
  virtual void DoEnter();
  /// Raises OnExit.
  virtual void DoExit();
  /// Offer a key message to the form's KeyPreview, then to KeyDown, KeyPress or KeyUp; each
  /// returns true when the key was used up (the handler cleared it).
  ///@{
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyPress(TWMChar& Message);
  bool DoKeyUp(TWMKey& Message);
  ///@}

  /// Paints the window (PaintHandler).
  virtual void WMPaint(TWMPaint& Message);
  /// Fills the client area with Brush.
  virtual void WMEraseBkgnd(TWMEraseBkgnd& Message);
  /// The window's size changed: realigns the children and calls Resize (not while loading).
  virtual void WMSize(TWMSize& Message);
  /// The window got the focus: tells its form, which may refuse it.
  virtual void WMSetFocus(TWMSetFocus& Message);
  /// The window lost the focus.
  virtual void WMKillFocus(TWMKillFocus& Message);
  /// A key went down: DoKeyDown, else the default handling.
  virtual void WMKeyDown(TWMKey& Message);
  /// A key went down with Alt or F10: DoKeyDown, else the default handling.
  virtual void WMSysKeyDown(TWMKey& Message);
  /// A key went up: DoKeyUp, else the default handling.
  virtual void WMKeyUp(TWMKey& Message);
  /// A key went up after WMSysKeyDown: DoKeyUp, else the default handling.
  virtual void WMSysKeyUp(TWMKey& Message);
  /// A character was typed: DoKeyPress, else the default handling.
  virtual void WMChar(TWMChar& Message);
  /// Sets the pointer's shape: the screen's, else the shape of the child under the pointer or
  /// the control's own.
  virtual void WMSetCursor(TWMSetCursor& Message);
  /// Tells the window system which part of the window a screen point is in.
  virtual void WMNCHitTest(TWMNCHitTest& Message);
  /// Tells the form which keys the control wants for itself (none here: DLGC_ flags).
  virtual void WMGetDlgCode(TWMGetDlgCode& Message);
  /// The vertical scroll bar was used.
  virtual void WMVScroll(TWMScroll& Message);
  /// The horizontal scroll bar was used.
  virtual void WMHScroll(TWMScroll& Message);
  /// Turns the window's redrawing off or on.
  virtual void WMSetRedraw(TWMSetRedraw& Message);
  /// The control became the form's active control: DoEnter.
  virtual void CMEnter(TCMEnter& Message);
  /// The control stopped being the form's active control: DoExit.
  virtual void CMExit(TCMExit& Message);
  /// An accelerator character (Alt+letter): offered to every child.
  virtual void CMDialogChar(TCMDialogChar& Message);
  /// A dialog key (Tab, Enter, Escape, arrows): offered to every child.
  virtual void CMDialogKey(TCMDialogKey& Message);
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  /// Ctl3D changed: passed on to the children.
  virtual void CMCtl3DChanged(TMessage& Message);
  /// ShowHint changed: passed on to the children.
  virtual void CMShowHintChanged(TMessage& Message);
  /// The parent's Ctl3D changed: taken while ParentCtl3D is on.
  virtual void CMParentCtl3DChanged(TMessage& Message);

  /// The window, or nullptr while it has none.
  HWND FHandle = nullptr;
  std::vector<TControl*> FControls;   ///< all children, bottom to top
  std::vector<TWinControl*> FTabList; ///< windowed children in tab order
  /// The state behind the properties of the same names, for derived controls.
  ///@{
  TBrush FBrush;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  bool FTabStop = false;
  int FStoredTabOrder = -1; // place read from a form file, -1 none; Loaded applies it
  int FAlignLevel = 0;
  bool FInAlign = false;
  ///@}
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
