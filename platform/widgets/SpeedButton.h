// TSpeedButton: a windowless tool button that never takes the focus.
//
// It shows a glyph and/or a caption (ButtonGlyph.h). With a GroupIndex it
// latches: a click puts it Down and releases the other buttons of the same
// group on the same parent; a click on a Down button releases it only when
// AllowAllUp. A Flat button shows its edge only while the pointer is over
// it or it is pressed or down.
#pragma once

#include "platform/ui/ClassicPainter.h"
#include "platform/ui/CustomControl.h"
#include "platform/widgets/ButtonGlyph.h"

namespace lumora {

/// A windowless tool button that never takes the focus: a glyph and/or caption; with a
/// GroupIndex it latches down like a radio button of its group.
class TSpeedButton : public TGraphicControl, public TAccessibleAction {
public:
  /// Makes an enabled, raised button; AOwner frees it.
  explicit TSpeedButton(TComponent* AOwner);

  /// The picture; setting it copies the surface.
  ///@{
  TBitmap* Glyph() { return FGlyph.Glyph(); }
  void SetGlyph(const TSurface& Surface);
  ///@}
  /// How many images the glyph holds side by side (up, disabled, clicked, down), 1 to 4.
  ///@{
  int32_t NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int32_t v);
  ///@}
  /// Whether the edge shows only while the pointer is over the button or it is pressed or down.
  ///@{
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  ///@}
  /// The group it latches in (0: none); buttons of one group share a parent.
  ///@{
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t v);
  ///@}
  /// Whether the button is latched down; setting it releases the others of the group.
  ///@{
  bool Down() const { return FDown; }
  void SetDown(bool v);
  ///@}
  /// Whether a click on a Down button of the group releases it, leaving all up.
  ///@{
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v);
  ///@}
  /// Pixels between the edge and the glyph (-1 centres glyph and caption together).
  ///@{
  int32_t Margin() const { return FGlyph.Margin(); }
  void SetMargin(int32_t v);
  ///@}
  /// Pixels between the glyph and the caption (-1 spreads the free room evenly).
  ///@{
  int32_t Spacing() const { return FGlyph.Spacing(); }
  void SetSpacing(int32_t v);
  ///@}
  /// Where the glyph stands beside the caption.
  ///@{
  TButtonLayout Layout() const { return FGlyph.Layout(); }
  void SetLayout(TButtonLayout v);
  ///@}

  /// What the face shows now (pressed, down, hot, enabled).
  TButtonLook ButtonLook() const;
  void Click() override;
  void Dispatch(TMessage& Message) override;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TAccessibleStates AccessibleStates() const override;
  TAccessibleAction* AccessibleAction() override { return this; }
  int ActionCount() override { return 1; }
  std::string ActionName(int Index) override;
  bool DoAction(int Index) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void WMLButtonUp(TWMMouse& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;
  /// Releases the other Down buttons of the group (CM_BUTTONPRESSED).
  void ReleaseGroup();

private:
  TButtonGlyph FGlyph;
  bool FFlat = false;
  int32_t FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FMouseDown = false;   ///< pressed with the left button ...
  bool FMouseInside = false; ///< ... and the pointer is still on it
  bool FHot = false;         ///< the pointer is over it
};

} // namespace lumora
