// TPanel: a container with a caption and up to two bevels.
//
// From outside in: the border (BorderStyle bsSingle: the window's sunken
// client edge with Ctl3D, else a one-pixel line), the outer bevel, BorderWidth
// pixels of face, the inner bevel. Each bevel is BevelWidth rings, raised
// (light top-left) or lowered (dark top-left), or none. Children aligned to
// the panel fill the area inside all of them. The caption is drawn centred
// vertically and placed by Alignment.
#pragma once

#include "platform/data/Alignment.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h" // TFormBorderStyle

namespace lumora {

/// A panel's bevel: none, lowered (dark top-left) or raised (light top-left).
enum TPanelBevel { bvNone, bvLowered, bvRaised };

/// A container with a caption, an optional border and up to two bevels; aligned children
/// fill the area inside them. TPanel publishes it.
class TCustomPanel : public TCustomControl {
public:
  /// Makes a raised panel with a centred caption; AOwner frees it.
  explicit TCustomPanel(TComponent* AOwner);

  /// The bevel inside the face border.
  ///@{
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel v);
  ///@}
  /// The bevel outside the face border.
  ///@{
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel v);
  ///@}
  /// How many rings each bevel has.
  ///@{
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t v);
  ///@}
  /// Pixels of face between the outer and the inner bevel.
  ///@{
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t v);
  ///@}
  /// The border: bsSingle (a sunken edge with Ctl3D, else a line) or bsNone.
  ///@{
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  ///@}
  /// Where the caption goes across the panel.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  ///@}
  /// The client area less the bevels and the border width.
  TRect InnerRect() const;

  // What a screen reader is told (WidgetAccessible.cpp).
  std::string AccessibleName() const override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void CMTextChanged(TMessage& Message) override;

private:
  void BordersChanged();

  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  int32_t FBevelWidth = 1;
  int32_t FBorderWidth = 0;
  TFormBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

/// A panel for forms and form files.
class TPanel : public TCustomPanel {
public:
  /// Makes a raised panel; AOwner frees it.
  using TCustomPanel::TCustomPanel;
};

} // namespace lumora
