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
  /// The state the box shows.
  TCheckBoxState State = cbUnchecked;
  bool Pressed = false; ///< the button or Space is held on it
  /// The check box has the focus (a dotted frame round the caption).
  bool Focused = false;
  /// Drawn enabled (else greyed).
  bool Enabled = true;
};

/// A box with a caption that the user checks and unchecks (and, with AllowGrayed, greys);
/// every change of state raises OnClick once. TCheckBox publishes it.
class TCustomCheckBox : public TCustomControl, public TAccessibleAction {
public:
  /// Makes an unchecked box with its caption on the right; AOwner frees it.
  explicit TCustomCheckBox(TComponent* AOwner);

  /// Whether the box is checked; setting it raises OnClick on a change.
  ///@{
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  ///@}
  /// Unchecked, checked or grayed; setting it raises OnClick on a change.
  ///@{
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState v);
  ///@}
  /// Whether a click moves on from checked to grayed.
  ///@{
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v) { FAllowGrayed = v; }
  ///@}
  /// The caption's side: taRightJustify right of the box, taLeftJustify left of it.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  ///@}

  /// What the box shows now.
  TCheckBoxLook Look() const;
  /// The box and the caption's text in client coordinates.
  TRect BoxRect() const;
  /// The caption's text rectangle, in client coordinates.
  TRect CaptionRect();

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  TAccessibleStates AccessibleStates() const override;
  TAccessibleAction* AccessibleAction() override { return this; }
  int ActionCount() override { return 1; }
  std::string ActionName(int Index) override;
  bool DoAction(int Index) override;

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

/// A check box for forms and form files.
class TCheckBox : public TCustomCheckBox {
public:
  /// Makes an unchecked box; AOwner frees it.
  using TCustomCheckBox::TCustomCheckBox;
};

} // namespace lumora
