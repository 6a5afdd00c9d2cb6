// TLabel: a windowless caption on its parent.
//
// "&" marks the accelerator character (underlined; "&&" shows one "&")
// unless ShowAccelChar is false, which shows "&" as it is. Alt+letter (or
// the letter alone while the focused control takes no characters) moves the
// focus to FocusControl. With AutoSize the label fits its text (the width
// stays when WordWrap is on; the right edge stays for right-justified text)
// whenever the text or its look changes, but not while a form file is read:
// the size a file gives is the size the label keeps.
// A Transparent label leaves its parent's pixels under the text.
#pragma once

#include "platform/data/Alignment.h"
#include "platform/ui/CustomControl.h"

namespace lumora {

/// Where a label's text sits between its top and bottom.
enum TTextLayout { tlTop, tlCenter, tlBottom };

/// A windowless caption on its parent; "&" marks the accelerator letter, which moves the
/// focus to FocusControl.
class TLabel : public TGraphicControl {
public:
  /// Makes a label that fits its text; AOwner frees it.
  explicit TLabel(TComponent* AOwner);

  /// How the text lines up between the label's left and right.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  ///@}
  /// Whether the label fits its text (the width stays with WordWrap; the right edge stays for
  /// right-justified text).
  ///@{
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  ///@}
  /// Whether the text breaks at spaces to the label's width.
  ///@{
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  ///@}
  /// Whether the parent's pixels show under the text.
  ///@{
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  ///@}
  /// Where the text sits between top and bottom.
  ///@{
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v);
  ///@}
  /// Whether "&" marks the accelerator letter (else it shows as it is).
  ///@{
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  ///@}
  /// The control the accelerator focuses, or nullptr; forgotten when it is destroyed.
  ///@{
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* v);
  ///@}

  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TControl* AccessibleLabelFor() const override;

protected:
  void Paint() override;
  /// DrawText flags of the caption.
  uint32_t TextFlags() const;
  /// Fits the size to the text when AutoSize is on.
  void AdjustBounds();
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  /// Alt+letter (or the letter alone where no control takes characters) focuses FocusControl.
  void CMDialogChar(TCMDialogChar& Message);

private:
  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  TTextLayout FLayout = tlTop;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

} // namespace lumora
