// TCheckBox: a box with a caption that the user checks and unchecks.
//
// State is unchecked, checked or (with AllowGrayed) grayed. A click, or
// Space pressed and released, moves to the next state (unchecked ->
// checked -> grayed when allowed -> unchecked). Every change of state, by
// the user or by setting Checked or State in code, raises OnClick once;
// setting the state it already has raises nothing, so a program may set its
// check boxes at start and let their handlers run. Alignment taRightJustify
// (the default) puts the caption to the right of the box, taLeftJustify to
// its left. Alt and the caption's accelerator letter toggle it too.
#pragma once

#include "platform/data/Alignment.h"
#include "platform/ui/ClassicPainter.h" // TCheckBoxState
#include "platform/ui/CustomControl.h"

namespace lumora {

/// What the check box looks like at a moment; Paint draws exactly this.
struct TCheckBoxLook {
  TCheckBoxState State = cbUnchecked;
  bool Pressed = false; ///< the button or Space is held on it
  bool Focused = false;
  bool Enabled = true;
};

class TCustomCheckBox : public TCustomControl {
public:
  explicit TCustomCheckBox(TComponent* AOwner);

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v) { FAllowGrayed = v; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);

  TCheckBoxLook Look() const;
  /// The box and the caption's text in client coordinates.
  TRect BoxRect() const;
  TRect CaptionRect();

protected:
  /// Moves to the next state, as a click does.
  virtual void Toggle();
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;
  void CMDialogChar(TCMDialogChar& Message) override;
  void CMEnabledChanged(TMessage& Message) override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
  bool FMouseInside = false; ///< the held button is over the control
  bool FMouseHeld = false;
  bool FSpaceHeld = false;
};

class TCheckBox : public TCustomCheckBox {
public:
  using TCustomCheckBox::TCustomCheckBox;
};

} // namespace lumora
