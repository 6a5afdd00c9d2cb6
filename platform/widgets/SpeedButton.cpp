// The tool button (see SpeedButton.h).
#include "platform/widgets/SpeedButton.h"

#include "platform/ui/WinControl.h"

namespace lumora {

namespace {
// Sent to the siblings when a grouped button goes down: WParam is the group
// index, LParam the button.
constexpr uint32_t CM_BUTTONPRESSED = CM_BASE + 40;
} // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The press tracking relies on csCaptureMouse: with the mouse captured, MouseMove sees the
  // pointer leave the button and WMLButtonUp sees a release outside it.
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption};
  FWidth = 23;
  FHeight = 22;
  FParentColor = false;
  SetColor(clBtnFace);
}

void TSpeedButton::SetGlyph(const TSurface& Surface) {
  FGlyph.SetGlyph(Surface);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int32_t v) {
  FGlyph.SetNumGlyphs(v);
  Invalidate();
}

void TSpeedButton::SetFlat(bool v) {
  if (v == FFlat) return;
  FFlat = v;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int32_t v) {
  if (v == FGroupIndex) return;
  FGroupIndex = v;
  // A button that is already down keeps its latch in the new group, so the buttons that are down
  // there must come up.
  if (FDown) ReleaseGroup();
}

void TSpeedButton::SetDown(bool v) {
  if (FGroupIndex == 0) v = false;
  if (v == FDown) return;
  if (FDown && !FAllowAllUp) return; // a group keeps one button down
  // FDown is set before the group is told. The siblings clear their own FDown in Dispatch, not
  // through SetDown, which would refuse to release them without AllowAllUp.
  FDown = v;
  if (v) ReleaseGroup();
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool v) {
  FAllowAllUp = v;
}

void TSpeedButton::SetMargin(int32_t v) {
  FGlyph.SetMargin(v);
  Invalidate();
}

void TSpeedButton::SetSpacing(int32_t v) {
  FGlyph.SetSpacing(v);
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout v) {
  FGlyph.SetLayout(v);
  Invalidate();
}

void TSpeedButton::ReleaseGroup() {
  if (!FParent || FGroupIndex == 0) return;
  TMessage m{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(this), 0};
  FParent->Broadcast(m);
}

TButtonLook TSpeedButton::ButtonLook() const {
  TButtonLook look;
  look.Enabled = Enabled();
  // Dragging off the button while holding it shows it unpressed, and dragging back shows it
  // pressed again.
  look.Pressed = FMouseDown && FMouseInside;
  look.Down = FDown;
  look.Flat = FFlat;
  look.Hot = FHot;
  return look;
}

void TSpeedButton::Click() {
  // The latch changes before the inherited Click, so code run from there already sees the new
  // Down. With A down in group 1, clicking B puts B down and its broadcast releases A. Clicking B
  // again without AllowAllUp leaves it down, but the inherited Click still runs.
  if (FGroupIndex != 0) {
    if (!FDown)
      SetDown(true);
    else if (FAllowAllUp)
      SetDown(false);
  }
  TGraphicControl::Click();
}

void TSpeedButton::Paint() {
  TButtonLook look = ButtonLook();
  TCanvas* c = Canvas();
  c->SetFont(*Font());
  HDC dc = c->Handle();
  TRect content = ClassicPainter::PaintButton(dc, ClientRect(), look);
  // The order decides which state wins: a latched button that is being pressed draws as bsDown,
  // not bsExclusive, and a disabled one draws as bsDisabled whatever else holds.
  TButtonState state = !look.Enabled  ? bsDisabled
                       : look.Pressed ? bsDown
                       : look.Down    ? bsExclusive
                                      : bsUp;
  FGlyph.Draw(dc, content, Caption(), state);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  FMouseDown = FMouseInside = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FMouseDown) return;
  bool inside = ClientRect().Contains({X, Y});
  // Moves that do not cross the edge change nothing on the face, so they cause no repaint.
  if (inside == FMouseInside) return;
  FMouseInside = inside;
  Invalidate();
}

void TSpeedButton::WMLButtonUp(TWMMouse& Message) {
  bool wasDown = FMouseDown;
  // The press is cleared before the inherited handler runs, so code called from it finds the
  // button no longer pressed.
  FMouseDown = FMouseInside = false;
  if (wasDown) Invalidate();
  TGraphicControl::WMLButtonUp(Message);
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
  TGraphicControl::CMMouseEnter(Message);
  // The flag is kept for raised buttons too, so that it is right if Flat is turned on while the
  // pointer is over the button.
  FHot = true;
  if (FFlat) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
  TGraphicControl::CMMouseLeave(Message);
  FHot = false;
  if (FFlat) Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  Invalidate();
}

void TSpeedButton::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_BUTTONPRESSED) {
    auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    // The broadcast also reaches the sender, which must stay down, and buttons of other groups.
    // The sender's pointer is only compared, never followed.
    if (sender != this && int32_t(Message.WParam) == FGroupIndex && FDown) {
      FDown = false;
      Invalidate();
    }
    return;
  }
  TGraphicControl::Dispatch(Message);
}

} // namespace lumora
