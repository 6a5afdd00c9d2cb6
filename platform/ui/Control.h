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

namespace lumora {

class TWinControl;
class TForm;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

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
using TControlStyle = TSet<TControlStyleFlag>;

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
using TControlState = TSet<TControlStateFlag>;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
/// The wheel turned by WheelDelta (WHEEL_DELTA a notch, positive away from
/// the user); MousePos in screen coordinates. Set Handled to take it over.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int32_t X, int32_t Y)>;

class TControl : public TComponent {
  friend class TWinControl; ///< keeps FParent in step with its child list

public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  // ---- Bounds ----
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  /// (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect() const;
  int32_t ClientWidth() const { return ClientRect().Width(); }
  int32_t ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int32_t v) { SetWidth(v + FWidth - ClientWidth()); }
  void SetClientHeight(int32_t v) { SetHeight(v + FHeight - ClientHeight()); }
  /// Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v);

  // ---- Appearance and state ----
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  /// Visible, and every parent up to a shown window is visible.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);

  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  TFont* Font() { return &FFont; }
  const TFont* Font() const { return &FFont; }
  void SetFont(const TFont& f) { FFont.Assign(f); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);

  const std::string& Text() const { return FText; }
  void SetText(const std::string& v);
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& v) { SetText(v); }

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor v);
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode v) { FDragMode = v; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor v) { FDragCursor = v; }
  /// The context menu a right click or the context-menu key opens; a control
  /// without one offers the click to its parent's.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle v) { FControlStyle = v; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState v) { FControlState = v; }

  void Notification(TComponent* AComponent, TOperation Operation) override;

  // ---- Messages ----
  // Sends a message to the control at once and returns its result.
  LRESULT Perform(uint32_t Msg, WPARAM WParam, LPARAM LParam);
  /// The entry of every message (windows call it); calls WndProc.
  void WindowProc(TMessage& Message) { WndProc(Message); }
  virtual void WndProc(TMessage& Message);
  /// Hands each message to its typed handler; unknown ones to DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // ---- Painting ----
  virtual void Invalidate();
  /// Paints pending invalid parts now.
  virtual void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // ---- Scaling ----
  // Scales position, size and (unless taken from the parent) font height by M/D.
  virtual void ChangeScale(int32_t M, int32_t D);

  // ---- Mouse capture and dragging ----
  bool MouseCapture() const;
  void SetMouseCapture(bool v);
  /// Starts a drag now, or once the pointer moved by Threshold pixels (-1: the
  /// screen's drag threshold).
  void BeginDrag(bool Immediate, int32_t Threshold = -1);
  void EndDrag(bool Drop);
  bool Dragging() const;

  // ---- Input operations (raise the host's events) ----
  virtual void Click();
  virtual void DblClick();
  virtual void DragDrop(TObject* Source, int32_t X, int32_t Y);
  virtual void DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept);
  virtual void DoEndDrag(TObject* Target, int32_t X, int32_t Y);
  /// The drag ended without a drop (on nothing, refused, or with Escape).
  virtual void DragCanceled();

  // ---- Events ----
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

protected:
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  /// The wheel: OnMouseWheel first; unless it took the turn, one
  /// DoMouseWheelDown or DoMouseWheelUp (OnMouseWheelDown/Up) per whole notch
  /// turned so far. Each returns whether the turn was used; an unused one goes
  /// on to the parent.
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void Resize();
  /// Called after the bounds changed, before the parent realigns.
  virtual void BoundsChanged(bool SizeChanged);
  /// Asks the parent to align its children again when this one is aligned.
  void RequestAlign();
  virtual bool IsWindowed() const { return false; }

  /// Typed handlers. Derived controls override them and call the base.
  virtual void WMLButtonDown(TWMMouse& Message);
  virtual void WMLButtonDblClk(TWMMouse& Message);
  virtual void WMLButtonUp(TWMMouse& Message);
  virtual void WMRButtonDown(TWMMouse& Message);
  virtual void WMRButtonDblClk(TWMMouse& Message);
  virtual void WMRButtonUp(TWMMouse& Message);
  virtual void WMMouseMove(TWMMouse& Message);
  virtual void WMMouseWheel(TWMMouseWheel& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  /// A right button's release or the context-menu key: unless DoContextPopup
  /// takes it, PopupMenu opens at the pointer (at the client's top-left for
  /// the key); without a menu the parent is asked.
  virtual void WMContextMenu(TMessage& Message);
  /// MousePos: client point of the click, or (-1, -1) for the key. A control
  /// sets Handled to keep its menu shut (the grid after a sorting title click).
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);

  void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TWMMouse& Message, TMouseButton Button);
  void FontChanged();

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
  int32_t FWheelAccumulator = 0; ///< wheel turned short of a whole notch
};

/// The form that holds the control (the control itself when it is a form), or nullptr.
TForm* GetParentForm(const TControl* Control);
/// The control that receives the mouse while a button is held.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

} // namespace lumora
