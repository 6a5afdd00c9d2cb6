// The push button (see Button.h).
#include "platform/widgets/Button.h"

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

// Calls `f` for every button among the control's descendants.
template <class F>
void ForEachButton(TWinControl* parent, F f) {
  // The callback must not add or remove controls, as the walk goes by index.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c)) f(b);
    // This is no else branch: a button that is itself a TWinControl has its own children searched
    // too.
    if (auto* w = dynamic_cast<TWinControl*>(c)) ForEachButton(w, f);
  }
}

// Null when nothing has the focus or when the focused control is not a button.
TButton* FocusedButton() {
  HWND focus = GetFocus();
  return focus ? dynamic_cast<TButton*>(FindControl(focus)) : nullptr;
}

} // namespace

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csSetCaption, csClickEvents, csCaptureMouse};
  FWidth = 75;
  FHeight = 25;
  FParentColor = false;
  SetColor(clBtnFace);
  SetTabStop(true);
}

void TButton::SetDefault(bool v) {
  if (FDefault == v) return;
  FDefault = v;
  Invalidate();
}

void TButton::Click() {
  // The form's result is set before the inherited click runs, so code called from there can still
  // change it. mrNone leaves the form's result alone.
  if (FModalResult != mrNone)
    if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

bool TButton::IsActiveDefault() const {
  TButton* focused = FocusedButton();
  // A focused button takes the role from the Default one. With OK as Default and the focus on
  // Cancel, Enter clicks Cancel; with the focus in an edit field it clicks OK. A focused button on
  // another form does not count.
  if (focused && GetParentForm(focused) == GetParentForm(this)) return focused == this;
  return FDefault;
}

bool TButton::Pressed() const {
  // Dragging the pointer off the button lifts it, but a held Space keeps it down wherever the
  // pointer is.
  return (FMouseDown && FMouseInside) || FSpaceDown;
}

TButtonLook TButton::ButtonLook() const {
  TButtonLook look;
  look.Enabled = Enabled();
  look.Pressed = Pressed();
  look.Default = IsActiveDefault() && look.Enabled;
  return look;
}

// ---- Painting --------------------------------------------------------------------

void TButton::Paint() {
  TButtonLook look = ButtonLook();
  TCanvas* c = Canvas();
  c->SetFont(*Font());
  TRect content = ClassicPainter::PaintButton(c->Handle(), ClientRect(), look);
  TRect focusAround = PaintContent(content, look);
  if (Focused() && look.Enabled) {
    // PaintContent may return a rectangle larger than the face, for instance round a long caption,
    // so the focus frame is cut to the content.
    IntersectRect(focusAround, focusAround, content);
    ClassicPainter::PaintFocusRect(c->Handle(), focusAround);
  }
}

TRect TButton::PaintContent(const TRect& Content, const TButtonLook& Look) {
  HDC dc = Canvas()->Handle();
  TRect text = Content;
  const uint32_t format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  if (!Look.Enabled) {
    ClassicPainter::PaintDisabledText(dc, Caption(), text, format);
  } else {
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, Caption().c_str(), int(Caption().size()), &text, format);
  }
  // The focus frame runs two pixels inside the edge.
  TRect focus = Content;
  InflateRect(focus, -2, -2);
  return focus;
}

// ---- Mouse and keys --------------------------------------------------------------

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  FMouseDown = FMouseInside = true;
  Invalidate();
}

void TButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FMouseDown) return;
  bool inside = ClientRect().Contains({X, Y});
  // Only crossing the edge changes the look, so moves on one side cause no repaint.
  if (inside == FMouseInside) return;
  FMouseInside = inside;
  Invalidate();
}

void TButton::WMLButtonUp(TWMMouse& Message) {
  bool wasDown = FMouseDown;
  // The press ends before the inherited handler runs, so whatever that sets off already finds the
  // button up.
  FMouseDown = FMouseInside = false;
  if (wasDown) Invalidate();
  TCustomControl::WMLButtonUp(Message);
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Holding the key repeats KeyDown, and the repeats are ignored. Key is a reference, so the
  // inherited call can change it and thereby prevent the press.
  if (Key != VK_SPACE || FSpaceDown) return;
  FSpaceDown = true;
  Invalidate();
}

void TButton::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Space clicks on release, and only if it was pressed here: a key that went down in another
  // control does nothing.
  if (Key != VK_SPACE || !FSpaceDown) return;
  FSpaceDown = false;
  Invalidate();
  Click();
}

// The answer follows the focus, so the same button can report itself as default at one time and
// not at another.
void TButton::WMGetDlgCode(TWMGetDlgCode& Message) {
  Message.Result = DLGC_BUTTON | (IsActiveDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::CMDialogKey(TCMDialogKey& Message) {
  bool enter = Message.CharCode() == VK_RETURN && IsActiveDefault();
  bool escape = Message.CharCode() == VK_ESCAPE && FCancel;
  // A hidden or disabled button does not use up the key; it goes on to the inherited handler.
  // Result 1 marks it as handled.
  if ((enter || escape) && Showing() && Enabled()) {
    Click();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TCMDialogChar& Message) {
  // For the caption "&Yes" the accelerator is Y. CanFocus keeps a button that cannot take the
  // focus from being clicked this way.
  if (IsAccel(Message.CharCode(), Caption()) && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

// ---- Focus and notices -----------------------------------------------------------

void TButton::FocusMoved() {
  // Which button is the active default depends on the focus of the whole form, so a move can
  // change buttons that neither lost nor gained it.
  if (TForm* form = GetParentForm(this)) ForEachButton(form, [](TButton* b) { b->Invalidate(); });
}

void TButton::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  FocusMoved();
}

void TButton::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  // A press does not survive the loss of focus. If the focus moves while Space is held, the later
  // KeyUp finds the flag down and does not click.
  FSpaceDown = false;
  FMouseDown = FMouseInside = false;
  FocusMoved(); // the default button takes its frame back when no button has the focus
}

void TButton::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

// The caption is part of what Paint draws, so a new text needs a repaint; the same holds for the
// font below.
void TButton::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

void TButton::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  Invalidate();
}

} // namespace lumora
