// TSpinEdit: an edit box for a whole number with up and down arrow buttons
// at its right end.
//
// Value is the number in the box; when MinValue and MaxValue are not both 0
// it is kept between them (a text that is no number counts as MinValue, and
// leaving the box writes the kept value back). The arrow buttons and the Up
// and Down keys add or take Increment. A held arrow button repeats: first
// after RepeatDelay, then every RepeatInterval milliseconds while the
// pointer stays on it, on a TTimer (headless, tests move the timer clock).
// With EditorEnabled false nobody can type, and only the arrows and the keys
// change the value. OnChange is raised only when Value changes, typed or
// set in code. Typing takes digits and a leading minus sign only. A step
// selects the new value when AutoSelect is on, and leaves it unselected
// (the caret before it) when it is off.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Timer.h"
#include "platform/widgets/Edit.h"

namespace lumora {

/// The part of a spin edit's arrow buttons: none, the up one, the down one.
enum TSpinButtonPart { spNone, spUp, spDown };

/// An edit box for a whole number with up and down arrow buttons at its right end;
/// OnChange is raised only when Value changes.
class TSpinEdit : public TCustomEdit, public TAccessibleValue {
public:
  /// Makes a spin edit at 0, stepping by 1, without limits; AOwner frees it.
  explicit TSpinEdit(TComponent* AOwner);
  ~TSpinEdit() override;

  /// The number in the box, kept between MinValue and MaxValue unless both are 0 (a text
  /// that is no number counts as MinValue).
  ///@{
  int32_t Value() const;
  void SetValue(int32_t v);
  ///@}
  /// The lowest value (with MaxValue 0 and 0: no limits); a change keeps Value inside.
  ///@{
  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t v);
  ///@}
  /// The highest value; a change keeps Value inside.
  ///@{
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t v);
  ///@}
  /// What the arrow buttons and the Up and Down keys add or take.
  ///@{
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t v) { FIncrement = v; }
  ///@}
  /// Whether the user may type (else only the arrows and keys change the value).
  ///@{
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v) { FEditorEnabled = v; }
  ///@}

  ///@{
  /// The buttons, in client coordinates.
  TRect UpButtonRect() const;
  TRect DownButtonRect() const;
  ///@}
  /// The button held down with the pointer on it, or spNone.
  TSpinButtonPart PressedButton() const;

  /// Milliseconds a held arrow button waits before it repeats.
  static constexpr uint32_t RepeatDelay = 400;
  /// Milliseconds between the repeats of a held arrow button.
  static constexpr uint32_t RepeatInterval = 100;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  TAccessibleValue* AccessibleValue() override { return this; }
  double CurrentValue() override { return Value(); }
  double MinimumValue() override;
  double MaximumValue() override;
  double ValueStep() override { return Increment(); }
  bool SetCurrentValue(double Value) override;

protected:
  void Change() override;
  void ValidateKey(char32_t& Key) override;
  bool CanModifyText() override;
  TRect TextRect() const override;
  void Paint() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void CMExit(TCMExit& Message) override;
  void Loaded() override;

private:
  int32_t Clamped(int32_t v) const;
  TSpinButtonPart ButtonAt(TPoint Pos) const;
  void Step(TSpinButtonPart Part);
  void RepeatTimer();

  int32_t FMinValue = 0;
  int32_t FMaxValue = 0;
  int32_t FIncrement = 1;
  bool FEditorEnabled = true;
  int32_t FLastValue = 0;          ///< the value OnChange last reported
  TSpinButtonPart FHeld = spNone;  ///< the button the left press went down on
  bool FPointerOnHeld = false;     ///< and the pointer is still on it
  std::unique_ptr<TTimer> FRepeat; ///< runs while a button is held
};

} // namespace lumora
