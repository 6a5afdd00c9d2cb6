// TMenuWindow: the pop-up window that shows one level of a menu, the
// sub-items of one TMenuItem, painted in the classic look.
//
// Like the hint window it is a top-level window that is never activated, so
// the control that opened the menu keeps the focus; unlike a hint it takes
// the pointer. It only lays out, paints and finds items and tells a screen
// reader what it shows: what the keys and the mouse do is MenuLoop's.
//
// An item's row, left to right: the gutter with the tick of a checked item,
// the caption (its accelerator underlined), the short-cut text, and the
// arrow of a sub-menu.
#pragma once

#include <cstdint>

#include "platform/ui/CustomControl.h"
#include "platform/ui/accessibility/Accessible.h"

namespace lumora {

class TMenuItem;

class TMenuWindow : public TCustomControl, public TAccessibleList {
public:
  TMenuWindow(TComponent* AOwner, TMenuItem* AItem);

  TMenuItem* Item() const { return FItem; }
  // The sub-item under the pointer or chosen by the keys; -1 for none.
  int HotIndex() const { return FHotIndex; }
  void SetHotIndex(int Index);
  // The row of sub-item Index, in client coordinates.
  TRect ItemRect(int Index) const;
  // The sub-item at a client point, or -1 (also for a point on the frame).
  int ItemAt(TPoint P) const;
  // Shows the window with its top-left corner at the screen point, moved
  // left or up as far as needed to stay on the screen; AltLeft is the x to
  // use instead when the window does not fit to the right (a sub-menu then
  // opens on the left of its parent).
  void ShowAt(TPoint ScreenPos, int32_t AltLeft);

  // A screen reader sees a pop-up menu whose items are its sub-items, the
  // hot one selected.
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TAccessibleList* AccessibleList() override { return this; }
  int ItemCount() override;
  std::string ItemText(int Index) override;
  bool ItemSelected(int Index) override;
  bool ItemBounds(int Index, TRect& Bounds) override;
  bool SelectItem(int Index) override;
  TAccessibleRole ItemRole(int Index) override;
  bool ItemEnabled(int Index) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

private:
  void MeasureItems();
  void PaintItem(int Index);

  TMenuItem* FItem;
  int FHotIndex = -1;
  int32_t FTextHeight = 13;
  int32_t FCaptionWidth = 0;  // the widest caption
  int32_t FShortCutWidth = 0; // the widest short-cut text
};

} // namespace lumora
