// The spin edit: its value and range, the arrow buttons with their repeat,
// the keys, and the OnChange rule.
#include "platform/widgets/SpinEdit.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/ui/ClassicPainter.h"

namespace lumora {

namespace {
constexpr int32_t kButtonWidth = 15;
} // namespace

TSpinEdit::TSpinEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FRepeat(std::make_unique<TTimer>(nullptr)) {
  SetWidth(121);
  FRepeat->SetEnabled(false);
  // The handler captures this; FRepeat owns the timer, so the timer does not outlive the spin
  // edit.
  FRepeat->OnTimer = [this](TObject*) { RepeatTimer(); };
  SetText("0");
}

TSpinEdit::~TSpinEdit() = default;

int32_t TSpinEdit::Clamped(int32_t v) const {
  if (FMinValue == 0 && FMaxValue == 0) return v;
  // The upper bound is raised to MinValue when it lies below it, as std::clamp needs ordered
  // bounds. With MinValue 10 and MaxValue 5, each value becomes 10.
  return std::clamp(v, FMinValue, std::max(FMinValue, FMaxValue));
}

int32_t TSpinEdit::Value() const {
  int64_t v = 0;
  if (!TryStrToInt(Trim(Text()), v)) return Clamped(FMinValue);
  // The text is parsed in 64 bits and cut to the 32-bit range before the limits apply: without
  // limits, 3000000000 gives 2147483647.
  return Clamped(int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
}

void TSpinEdit::SetValue(int32_t v) {
  SetText(IntToStr(Clamped(v)));
}

void TSpinEdit::SetMinValue(int32_t v) {
  if (v == FMinValue) return;
  FMinValue = v;
  // While loading, the range may be half read: a value of 50 with MinValue 10 set and MaxValue
  // still 0 would be forced to 10. The same happens outside loading, so there the order of the two
  // setters matters.
  if (!ComponentState().Contains(csLoading)) SetValue(Value());
}

void TSpinEdit::SetMaxValue(int32_t v) {
  if (v == FMaxValue) return;
  FMaxValue = v;
  if (!ComponentState().Contains(csLoading)) SetValue(Value());
}

void TSpinEdit::Loaded() {
  TCustomEdit::Loaded();
  FLastValue = Value();
}

// Every text change comes here; only a change of the number is reported.
void TSpinEdit::Change() {
  if (ComponentState().Contains(csLoading)) return; // Loaded takes the value read
  int32_t v = Value();
  if (v == FLastValue) return;
  // The number is stored before the inherited Change, so a handler that sets the text again is
  // compared with the new number. Going from 5 to 05 reports nothing.
  FLastValue = v;
  TCustomEdit::Change();
}

void TSpinEdit::ValidateKey(char32_t& Key) {
  bool digit = Key >= U'0' && Key <= U'9';
  // Control characters below 32, such as Backspace, pass through.
  if (Key >= 32 && !digit && Key != U'-') Key = 0;
}

bool TSpinEdit::CanModifyText() {
  return FEditorEnabled && TCustomEdit::CanModifyText();
}

TRect TSpinEdit::UpButtonRect() const {
  TRect c = ClientRect();
  // The two buttons meet at half the height. In a client area 121 by 21, both start at 106; the up
  // button has rows 0 to 9 and the down button the other 11.
  return {std::max(c.Right - kButtonWidth, 0), 0, c.Right, c.Height() / 2};
}

TRect TSpinEdit::DownButtonRect() const {
  TRect c = ClientRect();
  return {std::max(c.Right - kButtonWidth, 0), c.Height() / 2, c.Right, c.Bottom};
}

TRect TSpinEdit::TextRect() const {
  TRect r = TCustomEdit::TextRect();
  // One pixel stays free before the buttons, and in a very narrow box the width stops at zero.
  r.Right = std::max(UpButtonRect().Left - 1, r.Left);
  return r;
}

TSpinButtonPart TSpinEdit::PressedButton() const {
  return FPointerOnHeld ? FHeld : spNone;
}

TSpinButtonPart TSpinEdit::ButtonAt(TPoint Pos) const {
  if (PtInRect(UpButtonRect(), Pos)) return spUp;
  if (PtInRect(DownButtonRect(), Pos)) return spDown;
  return spNone;
}

void TSpinEdit::Step(TSpinButtonPart Part) {
  if (Part == spNone) return;
  // Stepping starts from the limited value, not the raw text, and SetValue limits the result: 9
  // plus 5 with a range of 1 to 10 gives 10.
  SetValue(Value() + (Part == spUp ? FIncrement : -FIncrement));
  // The new value is selected as on entry: only where entry selects.
  if (Focused() && AutoSelect()) SelectAll();
}

void TSpinEdit::Paint() {
  TCustomEdit::Paint();
  HDC dc = Canvas()->Handle();
  TSpinButtonPart pressed = PressedButton();
  ClassicPainter::PaintArrowButton(dc, UpButtonRect(), adUp, Enabled(), pressed == spUp);
  ClassicPainter::PaintArrowButton(dc, DownButtonRect(), adDown, Enabled(), pressed == spDown);
}

void TSpinEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_UP || Key == VK_DOWN) {
    // This passes over the edit's own key handling, so the arrows step the value only. A host that
    // sets Key to 0 prevents the step.
    TCustomControl::KeyDown(Key, Shift); // the host's OnKeyDown first
    if (Key == 0) return;
    Step(Key == VK_UP ? spUp : spDown);
    Key = 0;
    return;
  }
  TCustomEdit::KeyDown(Key, Shift);
}

void TSpinEdit::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TSpinButtonPart part = Button == mbLeft ? ButtonAt({X, Y}) : spNone;
  if (part == spNone) {
    TCustomEdit::MouseDown(Button, Shift, X, Y);
    return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // The press focuses the box (its OnEnter may send the focus on); the
  // buttons work either way.
  if (CanFocus() && !Focused()) SetFocus();
  FHeld = part;
  FPointerOnHeld = true;
  Step(part);
  // The press itself steps at once; if held, further steps follow at about 400, 500 and 600
  // milliseconds.
  FRepeat->SetInterval(RepeatDelay);
  FRepeat->SetEnabled(true);
  Invalidate();
}

void TSpinEdit::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (FHeld == spNone) {
    TCustomEdit::MouseMove(Shift, X, Y);
    return;
  }
  TCustomControl::MouseMove(Shift, X, Y);
  // Sliding onto the other arrow counts as off: FHeld stays with the button first pressed.
  bool on = ButtonAt({X, Y}) == FHeld;
  if (on == FPointerOnHeld) return;
  FPointerOnHeld = on;
  Invalidate();
}

void TSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (FHeld == spNone) {
    TCustomEdit::MouseUp(Button, Shift, X, Y);
    return;
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FHeld = spNone;
  FPointerOnHeld = false;
  FRepeat->SetEnabled(false);
  Invalidate();
}

void TSpinEdit::RepeatTimer() {
  if (FHeld == spNone) {
    FRepeat->SetEnabled(false);
    return;
  }
  FRepeat->SetInterval(RepeatInterval);
  // The timer runs on while the pointer is off the button, so stepping resumes when it returns.
  if (FPointerOnHeld) Step(FHeld);
}

void TSpinEdit::CMExit(TCMExit& Message) {
  TCustomEdit::CMExit(Message);
  // Leaving the box puts the text in its plain form: 007 becomes 7, and 250 with a range of 1 to
  // 100 becomes 100.
  if (Text() != IntToStr(Value())) SetValue(Value());
}

} // namespace lumora
