// TControl: the base of every visual control, windowed or not.
//
// A control has a parent (a TWinControl), bounds in the parent's client
// coordinates, alignment, visibility, colour and font (each optionally taken
// from the parent), cursor, hint and drag settings, and receives messages
// through WndProc -> Dispatch (one switch to typed handlers) ->
// DefaultHandler. The input operations (MouseDown, KeyDown ...) are virtual
// and raise the host's events (OnMouseDown ...) first; a derived control
// overrides them and calls the base version before acting, so the host sees
// every input before the control does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Component.h"
#include "platform/base/Geometry.h"
#include "platform/base/Set.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/ui/accessibility/Accessible.h"

namespace lumora {

class TWinControl;
class TForm;
class TPopupMenu;

/// Where a control sits in its parent: free, or docked to an edge or the whole client area.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

/// One trait of a control's kind, fixed by its class (see ControlStyle).
enum TControlStyleFlag {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
};
/// The traits of a control's kind.
using TControlStyle = TSet<TControlStyleFlag>;

/// One transient condition of a control (see ControlState).
enum TControlStateFlag {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
};
/// The transient conditions of a control.
using TControlState = TSet<TControlStateFlag>;

/// Whether a left press starts a drag by itself (dmAutomatic) or only BeginDrag does.
enum TDragMode { dmManual, dmAutomatic };
/// The phase of a drag over a control: entering it, leaving it, or moving over it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

/// A mouse button at client point (X, Y), with the keys and buttons held.
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
/// The mouse moved to client point (X, Y), with the keys and buttons held.
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
/// The wheel turned by WheelDelta (WHEEL_DELTA a notch, positive away from
/// the user); MousePos in screen coordinates. Set Handled to take it over.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
/// One notch of the wheel toward or away from the user; set Handled to take it over.
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
/// A key went down or up: Key is a virtual-key code the handler may change (0 drops it).
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
/// A character was typed: Key is its code point; the handler may change it (0 drops it).
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
/// A drag moves over the control at client point (X, Y); set Accept to take a drop.
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y,
                                          TDragState State, bool& Accept)>;
/// Source was dropped on the control at client point (X, Y).
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y)>;
/// A drag ended on Target (nullptr: no drop) at Target's client point (X, Y).
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int32_t X, int32_t Y)>;

/// The base of everything shown on a form: position, size, colours, font, text, the mouse
/// and dragging. A control without a window of its own paints on its parent's.
class TControl : public TComponent {
  friend class TWinControl; ///< keeps FParent in step with its child list

public:
  /// Makes a control without a parent; AOwner frees it.
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  /// The windowed control it is shown in, or nullptr; setting it moves it from the old parent's
  /// children to the new one's (a control cannot be its own parent: EInvalidOperation).
  ///@{
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  ///@}

  // ---- Bounds ----
  /// Position in the parent's client area and outer size, in pixels.
  ///@{
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }
  ///@}
  /// Moves and sizes the control at once (negative sizes become 0) and has the parent realign.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  /// Position and size as one rectangle in the parent's client coordinates.
  ///@{
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  ///@}
  /// (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect() const;
  /// The size of the client area; setting it sizes the control around it.
  ///@{
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int32_t v) { SetWidth(v + FWidth - ClientWidth()); }
  void SetClientHeight(int32_t v) { SetHeight(v + FHeight - ClientHeight()); }
  ///@}
  /// Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  /// A client point in screen coordinates.
  TPoint ClientToScreen(TPoint p) const;
  /// A screen point in client coordinates.
  TPoint ScreenToClient(TPoint p) const;

  /// Where the control docks in its parent; setting it realigns the parent.
  ///@{
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v);
  ///@}

  // ---- Appearance and state ----
  /// Whether the control is shown (if its parents are); a change realigns the parent.
  ///@{
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  ///@}
  /// Visible, and every parent up to a shown window is visible.
  virtual bool Showing() const;
  /// Whether the control takes input; a disabled one is drawn greyed.
  ///@{
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);
  ///@}

  /// Background colour; setting it turns ParentColor off.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  ///@}
  /// Whether Color follows the parent's colour.
  ///@{
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  ///@}
  /// The text font; assigning copies it and turns ParentFont off.
  ///@{
  TFont* Font() { return &FFont; }
  const TFont* Font() const { return &FFont; }
  void SetFont(const TFont& f) { FFont.Assign(f); }
  ///@}
  /// Whether Font follows the parent's font.
  ///@{
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  ///@}

  /// The control's text, shown as its caption; a change repaints it.
  ///@{
  const std::string& Text() const { return FText; }
  void SetText(const std::string& v);
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& v) { SetText(v); }
  ///@}

  /// The help text shown in a tooltip while the pointer rests on the control.
  ///@{
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  ///@}
  /// Whether Hint shows as a tooltip; setting it turns ParentShowHint off.
  ///@{
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v);
  ///@}
  /// Whether ShowHint follows the parent's.
  ///@{
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v);
  ///@}

  /// The pointer's shape over the control.
  ///@{
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor v);
  ///@}
  /// Whether a left press starts a drag by itself.
  ///@{
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode v) { FDragMode = v; }
  ///@}
  /// The pointer's shape over a control that accepts the dragged one.
  ///@{
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor v) { FDragCursor = v; }
  ///@}
  /// The context menu a right click or the context-menu key opens; a control
  /// without one offers the click to its parent's.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  /// Sets the context menu; the control forgets it when the menu is destroyed.
  void SetPopupMenu(TPopupMenu* menu);

  /// The traits of the control's kind (captures the mouse, takes clicks, opaque...).
  ///@{
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle v) { FControlStyle = v; }
  ///@}
  /// The control's transient conditions (button held, being created...).
  ///@{
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState v) { FControlState = v; }
  ///@}

  /// Forgets the context menu when it is destroyed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // ---- Messages ----
  /// Sends a message to the control at once and returns its result.
  /// Sends a message to the control at once and returns its result.
  LRESULT Perform(uint32_t Msg, WPARAM WParam, LPARAM LParam);
  /// The entry of every message (windows call it); calls WndProc.
  void WindowProc(TMessage& Message) { WndProc(Message); }
  /// Every message passes here before Dispatch: turns unwanted double clicks into presses
  /// and starts automatic drags.
  virtual void WndProc(TMessage& Message);
  /// Hands each message to its typed handler; unknown ones to DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  /// Receives the messages no typed handler takes; does nothing here.
  virtual void DefaultHandler(TMessage& Message);

  // ---- Painting ----
  /// Marks the control's area for repainting.
  virtual void Invalidate();
  /// Paints pending invalid parts now.
  virtual void Update();
  /// Repaints the control's area now.
  void Repaint();
  /// Repaints the control's area now (as Repaint).
  void Refresh() { Repaint(); }
  /// Puts the control above its siblings.
  void BringToFront();
  /// Puts the control below its siblings.
  void SendToBack();

  // ---- Scaling ----
  /// Scales position, size and (unless taken from the parent) font height by M/D.
  virtual void ChangeScale(int32_t M, int32_t D);

  // ---- Mouse capture and dragging ----
  /// Whether the control receives the mouse while a button is held.
  ///@{
  bool MouseCapture() const;
  void SetMouseCapture(bool v);
  ///@}
  /// Starts a drag now, or once the pointer moved by Threshold pixels (-1: the
  /// screen's drag threshold).
  void BeginDrag(bool Immediate, int32_t Threshold = -1);
  /// Ends the drag: drops on the control under the pointer (Drop), or cancels it.
  void EndDrag(bool Drop);
  /// Whether the control is being dragged.
  bool Dragging() const;

  // ---- Input operations (raise the host's events) ----
  /// Raises OnClick (a press and release of the left button over the control).
  virtual void Click();
  /// Raises OnDblClick.
  virtual void DblClick();
  /// Raises OnDragDrop.
  virtual void DragDrop(TObject* Source, int32_t X, int32_t Y);
  /// Raises OnDragOver; a control without a handler refuses (Accept false).
  virtual void DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept);
  /// Raises OnEndDrag.
  virtual void DoEndDrag(TObject* Target, int32_t X, int32_t Y);
  /// The drag ended without a drop (on nothing, refused, or with Escape).
  virtual void DragCanceled();

  // ---- Accessibility (what a screen reader is told; see Accessible.h) ----
  /// What the control is; by default from its kind (a windowed control is a panel).
  virtual TAccessibleRole AccessibleRole() const;
  /// What a screen reader calls it: the caption of a control that shows one,
  /// else the caption of the label that names it (AccessibleLabelFor).
  virtual std::string AccessibleName() const;
  /// A longer description: the hint.
  virtual std::string AccessibleDescription() const { return FHint; }
  /// The control's states: enabled, visible, showing, focused... by default
  /// from its properties.
  virtual TAccessibleStates AccessibleStates() const;
  /// The control a label names (its FocusControl), or nullptr.
  virtual TControl* AccessibleLabelFor() const { return nullptr; }
  /// The name of a control that shows neither a caption nor a label of its
  /// own (its caption is painted by its parent); it wins over a label.
  ///@{
  const std::string& AccessibleCaption() const { return FAccessibleCaption; }
  void SetAccessibleCaption(const std::string& v) { FAccessibleCaption = v; }
  ///@}
  /// The interfaces a control offers beyond role, name and states; nullptr when it has none.
  ///@{
  virtual TAccessibleTable* AccessibleTable() { return nullptr; }
  virtual TAccessibleText* AccessibleText() { return nullptr; }
  virtual TAccessibleValue* AccessibleValue() { return nullptr; }
  virtual TAccessibleAction* AccessibleAction() { return nullptr; }
  virtual TAccessibleList* AccessibleList() { return nullptr; }
  ///@}

  // ---- Events ----
  /// Raised by a left click on the control, or by its keyboard equivalent.
  TNotifyEvent OnClick;
  /// Raised by a left double click.
  TNotifyEvent OnDblClick;
  /// Raised after the control's size changed.
  TNotifyEvent OnResize;
  /// Raised when a mouse button goes down over the control.
  TMouseEvent OnMouseDown;
  /// Raised when the pointer moves over the control (or anywhere while it has the capture).
  TMouseMoveEvent OnMouseMove;
  /// Raised when a mouse button goes up after a press on the control.
  TMouseEvent OnMouseUp;
  /// Raised first for every turn of the wheel.
  TMouseWheelEvent OnMouseWheel;
  /// Raised for each whole notch turned toward the user.
  TMouseWheelUpDownEvent OnMouseWheelDown;
  /// Raised for each whole notch turned away from the user.
  TMouseWheelUpDownEvent OnMouseWheelUp;
  /// Raised while a drag moves over the control, to ask whether it takes a drop.
  TDragOverEvent OnDragOver;
  /// Raised when a drag is dropped on the control.
  TDragDropEvent OnDragDrop;
  /// Raised on the dragged control when its drag ends, dropped or not.
  TEndDragEvent OnEndDrag;

protected:
  /// Raises OnMouseDown (X, Y: client point).
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  /// Raises OnMouseMove (X, Y: client point).
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  /// Raises OnMouseUp (X, Y: client point).
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  /// The wheel: OnMouseWheel first; unless it took the turn, one
  /// DoMouseWheelDown or DoMouseWheelUp (OnMouseWheelDown/Up) per whole notch
  /// turned so far. Each returns whether the turn was used; an unused one goes
  /// on to the parent.
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);
  /// Raises OnMouseWheelDown; returns whether the notch was used.
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  /// Raises OnMouseWheelUp; returns whether the notch was used.
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  /// Raises OnResize.
  virtual void Resize();
  /// Called after the bounds changed, before the parent realigns.
  virtual void BoundsChanged(bool SizeChanged);
  /// Asks the parent to align its children again when this one is aligned.
  void RequestAlign();
  /// The name AccessibleCaption or the label that names the control gives it ("" without one).
  std::string LabelledName() const;
  /// Whether the control has a window of its own (TWinControl).
  virtual bool IsWindowed() const { return false; }

  // Typed handlers. Derived controls override them and call the base.
  /// Left press: takes the mouse capture and starts a click (per ControlStyle), calls MouseDown.
  virtual void WMLButtonDown(TWMMouse& Message);
  /// Left double click: raises DblClick, calls MouseDown with ssDouble.
  virtual void WMLButtonDblClk(TWMMouse& Message);
  /// Left release: frees the capture; a release inside the control after a press calls Click.
  virtual void WMLButtonUp(TWMMouse& Message);
  /// Right press: calls MouseDown.
  virtual void WMRButtonDown(TWMMouse& Message);
  /// Right double click: calls MouseDown with ssDouble.
  virtual void WMRButtonDblClk(TWMMouse& Message);
  /// Right release: calls MouseUp, then sends WM_CONTEXTMENU.
  virtual void WMRButtonUp(TWMMouse& Message);
  /// The pointer moved: calls MouseMove.
  virtual void WMMouseMove(TWMMouse& Message);
  /// The wheel turned: DoMouseWheel, or the parent when the turn is not used.
  virtual void WMMouseWheel(TWMMouseWheel& Message);
  /// The colour changed: repaints.
  virtual void CMColorChanged(TMessage& Message);
  /// The font changed: repaints.
  virtual void CMFontChanged(TMessage& Message);
  /// The parent's colour changed: takes it while ParentColor is on (a colour in the message wins).
  virtual void CMParentColorChanged(TMessage& Message);
  /// The parent's font changed: copies it while ParentFont is on.
  virtual void CMParentFontChanged(TMessage& Message);
  /// The parent's ShowHint changed: takes it while ParentShowHint is on.
  virtual void CMParentShowHintChanged(TMessage& Message);
  /// The pointer entered the control.
  virtual void CMMouseEnter(TMessage& Message);
  /// The pointer left the control.
  virtual void CMMouseLeave(TMessage& Message);
  /// Visible changed.
  virtual void CMVisibleChanged(TMessage& Message);
  /// Enabled changed: repaints.
  virtual void CMEnabledChanged(TMessage& Message);
  /// The text changed: repaints.
  virtual void CMTextChanged(TMessage& Message);
  /// A right button's release or the context-menu key: unless DoContextPopup
  /// takes it, PopupMenu opens at the pointer (at the client's top-left for
  /// the key); without a menu the parent is asked.
  virtual void WMContextMenu(TMessage& Message);
  /// MousePos: client point of the click, or (-1, -1) for the key. A control
  /// sets Handled to keep its menu shut (the grid after a sorting title click).
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);

  /// Calls MouseDown for a press message, unless the control has csNoStdEvents.
  void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
  /// Calls MouseUp for a release message, unless the control has csNoStdEvents.
  void DoMouseUp(TWMMouse& Message, TMouseButton Button);
  /// The font's change handler: turns ParentFont off (unless copying the parent's) and
  /// sends CM_FONTCHANGED.
  void FontChanged();

  /// The state behind the properties of the same names, for derived controls.
  ///@{
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TWinControl* FParent = nullptr;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TFont FFont;
  bool FParentFont = true;
  bool FSettingParentFont = false; ///< the font is being copied from the parent
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  TPopupMenu* FPopupMenu = nullptr;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;
  ///@}
  int32_t FWheelAccumulator = 0;  ///< wheel turned short of a whole notch
  std::string FAccessibleCaption; ///< AccessibleCaption
};

/// The form that holds the control (the control itself when it is a form), or nullptr.
TForm* GetParentForm(const TControl* Control);
/// The control that receives the mouse while a button is held.
TControl* GetCaptureControl();
/// Gives the mouse to Control while a button is held (nullptr frees it).
void SetCaptureControl(TControl* Control);

} // namespace lumora
