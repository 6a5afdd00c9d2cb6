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

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TCustomPanel : public TCustomControl {
public:
  explicit TCustomPanel(TComponent* AOwner);

  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel v);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel v);
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t v);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t v);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  /// The client area less the bevels and the border width.
  TRect InnerRect() const;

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

class TPanel : public TCustomPanel {
public:
  using TCustomPanel::TCustomPanel;
};

} // namespace lumora
