// TGroupBox: an etched frame with a caption in its top edge, holding
// controls. The caption is drawn in the group box's font, on its colour, 8
// pixels from the left, and the frame's top line runs through the middle of
// the caption's height. Children aligned to it fill the frame's inside
// below the caption.
#pragma once

#include "platform/ui/CustomControl.h"

namespace lumora {

/// An etched frame with a caption in its top edge, holding controls; its accelerator focuses
/// the first control inside. TGroupBox publishes it.
class TCustomGroupBox : public TCustomControl {
public:
  /// Makes an empty group box; AOwner frees it.
  explicit TCustomGroupBox(TComponent* AOwner);
  /// The frame and the caption's text, in client coordinates.
  ///@{
  TRect FrameRect();
  TRect CaptionRect();
  ///@}

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;

protected:
  void Paint() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMDialogChar(TCMDialogChar& Message) override;
};

/// A group box for forms and form files.
class TGroupBox : public TCustomGroupBox {
public:
  /// Makes an empty group box; AOwner frees it.
  using TCustomGroupBox::TCustomGroupBox;
};

} // namespace lumora
