// TLabel: a windowless caption on its parent.
//
// "&" marks the accelerator character (underlined; "&&" shows one "&")
// unless ShowAccelChar is false, which shows "&" as it is. Alt+letter (or
// the letter alone while the focused control takes no characters) moves the
// focus to FocusControl. With AutoSize the label fits its text (the width
// stays when WordWrap is on; the right edge stays for right-justified text).
// A Transparent label leaves its parent's pixels under the text.
#pragma once

#include "platform/data/Alignment.h"
#include "platform/ui/CustomControl.h"

namespace lumora {

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
public:
  explicit TLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout v);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* v);

  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

protected:
  void Paint() override;
  /// DrawText flags of the caption.
  uint32_t TextFlags() const;
  void AdjustBounds();
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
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
