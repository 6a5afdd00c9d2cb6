// The check box: its states, the click and Space rules, and its look.
#include "platform/widgets/CheckBox.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora {

namespace {
// Turns mouse and key input into state changes and draws the result. MouseDown and KeyDown only
// record that something is held; the matching release calls Toggle, which picks the next state and
// passes it to SetState, where the repaint and OnClick come from. The accelerator letter goes
// straight to Toggle. Paint reads the held flags, focus and enabled state through Look, so a
// handler that changes one of them has to call Invalidate for it to show.
constexpr int32_t kBoxSize = ClassicPainter::GlyphSize;
constexpr int32_t kGap = 4; // between the box and the caption
} // namespace

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
  // Toggle raises OnClick through SetState; the release itself raises nothing.
  FControlStyle.Exclude(csClickEvents);
  FControlStyle.Exclude(csDoubleClicks);
}

void TCustomCheckBox::SetState(TCheckBoxState v) {
  if (v == FState) return;
  FState = v;
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::StateChanged);
  if (!ComponentState().Contains(csLoading)) Click(); // a form file sets, nobody clicks
}

void TCustomCheckBox::SetAlignment(TAlignment v) {
  if (v == FAlignment) return;
  FAlignment = v;
  Invalidate();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
  case cbUnchecked:
    SetState(cbChecked);
    return;
  case cbChecked:
    // Grayed is entered from here only when allowed, but SetState accepts it regardless of
    // FAllowGrayed. The cbGrayed case therefore leads out to unchecked whatever the setting.
    SetState(FAllowGrayed ? cbGrayed : cbUnchecked);
    return;
  case cbGrayed:
    SetState(cbUnchecked);
    return;
  }
}

TCheckBoxLook TCustomCheckBox::Look() const {
  TCheckBoxLook look;
  look.State = FState;
  // Dragging the held button off the control shows the box released, and dragging back shows it
  // pressed again. Space has no position, so it counts on its own.
  look.Pressed = (FMouseHeld && FMouseInside) || FSpaceHeld;
  look.Focused = Focused();
  look.Enabled = Enabled();
  return look;
}

TRect TCustomCheckBox::BoxRect() const {
  TRect c = ClientRect();
  int32_t top = (c.Height() - kBoxSize) / 2;
  int32_t left = FAlignment == taLeftJustify ? c.Right - kBoxSize : 0;
  return {left, top, left + kBoxSize, top + kBoxSize};
}

TRect TCustomCheckBox::CaptionRect() {
  TRect c = ClientRect();
  TRect box = BoxRect();
  TSize text = TTextMeasure(Font()).Extent(Caption(), DT_SINGLELINE);
  // The spare pixel leaves room for the focus rectangle, which Paint draws one pixel wider on both
  // sides. With the caption on the right, text.Right is at most Width - 1, so the rectangle ends
  // at the client edge; on the left, text.Left is at least 1.
  int32_t width = std::min(text.cx, c.Width() - kBoxSize - kGap - 1);
  int32_t top = (c.Height() - text.cy) / 2;
  int32_t left = FAlignment == taLeftJustify ? box.Left - kGap - width : box.Right + kGap;
  return {left, top, left + width, top + text.cy};
}

void TCustomCheckBox::Paint() {
  TCanvas* c = Canvas();
  TCheckBoxLook look = Look();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  TRect text = CaptionRect();
  c->Font()->Assign(*Font());
  // A clear brush keeps the text from painting its own background over the fill.
  c->Brush()->SetStyle(bsClear);
  HDC dc = c->Handle();
  TRect box = BoxRect();
  ClassicPainter::PaintCheckBox(dc, {box.Left, box.Top}, look.State, look.Enabled, look.Pressed);
  const uint32_t format = DT_SINGLELINE | DT_VCENTER;
  if (look.Enabled)
    DrawText(dc, Caption().c_str(), -1, &text, format);
  else
    ClassicPainter::PaintDisabledText(dc, Caption(), text, format);
  if (look.Focused && !Caption().empty())
    ClassicPainter::PaintFocusRect(dc, {text.Left - 1, text.Top, text.Right + 1, text.Bottom});
}

void TCustomCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  FMouseHeld = true;
  FMouseInside = true;
  Invalidate();
}

void TCustomCheckBox::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FMouseHeld) return;
  bool inside = PtInRect(ClientRect(), {X, Y});
  if (inside == FMouseInside) return;
  FMouseInside = inside;
  Invalidate();
}

void TCustomCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // A release counts only if the press began here, so a button pressed elsewhere and let go over
  // the box does nothing.
  if (Button != mbLeft || !FMouseHeld) return;
  // The flag is cleared before Toggle because OnClick runs inside it; a handler that repaints or
  // opens a window finds the box already released.
  FMouseHeld = false;
  Invalidate();
  if (PtInRect(ClientRect(), {X, Y})) Toggle();
}

void TCustomCheckBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key != VK_SPACE) return;
  FSpaceHeld = true;
  Invalidate();
}

void TCustomCheckBox::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Space pressed in another control and released here has not set FSpaceHeld and is ignored.
  if (Key != VK_SPACE || !FSpaceHeld) return;
  FSpaceHeld = false;
  Invalidate();
  Toggle();
}

void TCustomCheckBox::WMGetDlgCode(TWMGetDlgCode& Message) {
  Message.Result = DLGC_BUTTON;
}

void TCustomCheckBox::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TCustomCheckBox::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  // Losing the focus cancels a held Space, so its release no longer toggles and the box does not
  // stay drawn pressed.
  FSpaceHeld = false;
  Invalidate();
}

void TCustomCheckBox::CMDialogChar(TCMDialogChar& Message) {
  if (!IsAccel(Message.CharCode(), Caption()) || !CanFocus()) return;
  SetFocus();
  // SetFocus can fail to bring the focus here, in which case the state stays as it was. The letter
  // still counts as handled.
  if (Focused()) Toggle();
  Message.Result = 1;
}

void TCustomCheckBox::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

} // namespace lumora
