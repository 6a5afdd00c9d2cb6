// TButton: the push button.
//
// A button is clicked by the mouse (pressed inside, released inside), by
// Space while it has the focus, by Enter when it is the active default
// button (the focused button, or the Default one while no button has the
// focus), by Escape when it is a Cancel button, and by its Alt+letter
// accelerator. A click with a ModalResult sets the form's, which ends a
// modal showing. The look is decided in ButtonLook and drawn by the classic
// painter; derived buttons draw their own content (PaintContent).
#pragma once

#include "platform/ui/ClassicPainter.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"

namespace lumora {

/// The push button: clicked by the mouse, Space, its accelerator, Enter as the active
/// default button or Escape as a Cancel button. A ModalResult ends its form's modal showing.
class TButton : public TCustomControl, public TAccessibleAction {
public:
  /// Makes a button; AOwner frees it.
  explicit TButton(TComponent* AOwner);

  /// Whether Enter clicks the button while no other button has the focus.
  ///@{
  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  ///@}
  /// Whether Escape clicks the button.
  ///@{
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }
  ///@}
  /// What a click sets as the form's ModalResult (mrNone: nothing).
  ///@{
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  ///@}

  void Click() override;
  /// Whether Enter clicks this button now.
  bool IsActiveDefault() const;
  /// What the face shows now.
  TButtonLook ButtonLook() const;
  /// The button is held down (by the mouse inside it, or by Space).
  bool Pressed() const;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  TAccessibleStates AccessibleStates() const override;
  TAccessibleAction* AccessibleAction() override { return this; }
  int ActionCount() override { return 1; }
  std::string ActionName(int Index) override;
  bool DoAction(int Index) override;

protected:
  void Paint() override;
  /// Draws the caption (and what else the button shows) in the face's
  /// content rectangle; returns the rectangle the focus frame goes round.
  virtual TRect PaintContent(const TRect& Content, const TButtonLook& Look);
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void WMLButtonUp(TWMMouse& Message) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void CMDialogKey(TCMDialogKey& Message) override;
  void CMDialogChar(TCMDialogChar& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  /// The buttons of the form repaint their default look after a focus move.
  void FocusMoved();

  /// The state behind the properties of the same names, for derived buttons.
  ///@{
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  bool FMouseDown = false;   ///< the left button was pressed on the button
  bool FMouseInside = false; ///< ... and the pointer is over it
  bool FSpaceDown = false;
  ///@}
};

} // namespace lumora
