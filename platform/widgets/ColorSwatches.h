// TColorSwatches: a grid of colour cells, of which the user picks one, as the
// colour dialog shows its basic and custom colours.
//
// Cells are CellWidth x CellHeight, Columns across, filled row by row; each
// is drawn sunken with its colour inside, the selected one ringed in the
// window text colour (and dotted while focused). A click or the arrow keys
// select a cell and raise OnSelect; a double click raises OnDblClick as well.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/CustomControl.h"

namespace lumora {

/// A grid of colour cells of which the user picks one, by click or arrow keys.
class TColorSwatches : public TCustomControl, public TAccessibleList {
public:
  /// Makes an empty grid of 8 columns; AOwner frees it.
  explicit TColorSwatches(TComponent* AOwner);

  /// The cells' colours, filled row by row.
  ///@{
  const std::vector<TColor>& Colors() const { return FColors; }
  void SetColors(std::vector<TColor> v);
  ///@}
  /// Changes the colour of one cell (nothing out of range).
  void SetCellColor(int Index, TColor Color);
  /// How many cells a row holds.
  ///@{
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t v);
  ///@}
  /// The selected cell, or -1.
  int Selected() const { return FSelected; }
  /// In code: raises nothing; out of range is none.
  void SetSelected(int v);
  /// Selects the first cell of that colour (none when no cell has it).
  void SelectColor(TColor Color);

  /// A cell's rectangle, in client coordinates.
  TRect CellRect(int Index) const;
  /// The cell under a client point, or -1.
  int CellAt(TPoint Pos) const;
  /// The size the cells need.
  TSize GridSize() const;

  /// A cell's width in pixels.
  static constexpr int32_t CellWidth = 24;
  /// A cell's height in pixels.
  static constexpr int32_t CellHeight = 20;

  /// Raised when the user selects a cell (by click or arrow key), with its index.
  std::function<void(TColorSwatches* Sender, int Index)> OnSelect;

  // What a screen reader is told: a colour chooser whose items are the cells.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ColorChooser; }
  TAccessibleList* AccessibleList() override { return this; }
  int ItemCount() override { return int(FColors.size()); }
  std::string ItemText(int Index) override;
  bool ItemSelected(int Index) override { return Index >= 0 && Index == FSelected; }
  bool ItemBounds(int Index, TRect& Bounds) override;
  bool SelectItem(int Index) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;

private:
  void SelectByUser(int Index);

  std::vector<TColor> FColors;
  int32_t FColumns = 8;
  int FSelected = -1;
};

} // namespace lumora
