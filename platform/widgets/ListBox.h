// TListBox: a list of texts of which the user picks one.
//
// Items fill the client area top to bottom; with Columns > 0 they fill
// that many columns of equal width, each as many rows high as fit, and the
// window's horizontal scroll bar scrolls by whole columns when more are
// needed. One column scrolls with the window's vertical bar. Either bar is
// there only while the items do not fit. ItemIndex is the one
// selected item (-1 for none); the user changes it with the mouse, the
// arrows, Home/End, the page keys or by typing an item's first letter, and
// each such change raises OnClick. Setting ItemIndex in code raises nothing.
// Sorted keeps the items in case-insensitive order as they are added.
//
// Geometry (ItemRect, ItemAtPos) is computed in one place, TListBoxLayout,
// so hit tests and painting agree.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include <vector>

#include "platform/base/Strings.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"

namespace lumora {

class TCustomListBox;

/// The items of a list box: a string list that tells the list box of every
/// insertion and deletion, so its selection and scrolling follow, and keeps
/// its order when sorted.
class TListBoxStrings : public TStringList {
public:
  /// The items of AOwner, which owns them.
  explicit TListBoxStrings(TCustomListBox* AOwner) : FOwner(AOwner) {}
  /// Replaces the item at index and repaints it.
  void Put(int index, const std::string& s) override;
  /// Inserts an item at index (at its sorted place when Sorted) and tells the list box.
  void Insert(int index, const std::string& s) override;
  /// Deletes the item at index and tells the list box.
  void Delete(int index) override;
  /// Deletes all items and tells the list box.
  void Clear() override;
  /// Whether the items keep alphabetical order; turning it on sorts them now.
  ///@{
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  ///@}
  /// Whether a BeginUpdate is in force (the list box waits for EndUpdate to catch up).
  bool Updating() const { return UpdateCount() > 0; }

protected:
  /// The last EndUpdate brings the list box up to date with the items.
  void SetUpdateState(bool updating) override;

private:
  TCustomListBox* FOwner;
  bool FSorted = false;
};

/// Where everything of a list box lies, in client coordinates.
struct TListBoxLayout {
  /// The height of one item in pixels.
  int32_t ItemHeight = 16;
  int32_t Columns = 0;       ///< 0: one column scrolled vertically
  int32_t RowsPerColumn = 1; ///< rows of whole items (multi-column: per column)
  /// The width of a column in pixels (multi-column).
  int32_t ColumnWidth = 0;
  int ColumnsNeeded = 1; ///< multi-column: columns the items fill
  TRect ItemArea;        ///< the client area

  /// Lays out `count` items in a client area of the size.
  static TListBoxLayout Make(TSize client, int32_t itemHeight, int32_t columns, int count);
  /// Items one page shows: the whole rows, times the columns.
  int PageItems() const;
};

/// A list of text items to pick one from, by mouse, arrow keys or first letter, in one
/// scrolled column or several columns side by side. TListBox publishes it.
class TCustomListBox : public TCustomControl, public TAccessibleList {
  friend class TListBoxStrings;

public:
  /// Makes an empty list box with a border; AOwner frees it.
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  /// The items; assigning copies them. Owned by the list box.
  ///@{
  TStrings* Items() { return &FItems; }
  const TStrings* Items() const { return &FItems; }
  void SetItems(const TStrings& v) { FItems.Assign(v); }
  ///@}
  /// The selected item's index, or -1 for none.
  int ItemIndex() const { return FItemIndex; }
  /// Selects in code: scrolls the item into view, raises no event; out of
  /// range means none.
  void SetItemIndex(int v);
  /// The height of one item in pixels.
  ///@{
  int32_t ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int32_t v);
  ///@}
  /// The number of columns side by side; 0 shows one column scrolled vertically.
  ///@{
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t v);
  ///@}
  /// Whether the items keep alphabetical order.
  ///@{
  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool v) { FItems.SetSorted(v); }
  ///@}
  /// The border: bsSingle or bsNone.
  ///@{
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  ///@}
  /// The first item shown (multi-column: the first of the first column shown).
  int TopIndex() const { return FTopIndex; }
  /// Scrolls so that the item at v comes first (clamped to what can be shown).
  void SetTopIndex(int v);

  /// Where the items, rows and columns lie now.
  TListBoxLayout Layout() const;
  /// The item under the client point; with Existing false a point below the
  /// last item gives Count, otherwise -1 for no item.
  int ItemAtPos(TPoint Pos, bool Existing) const;
  /// The rectangle of the item at Index, in client coordinates (it may lie outside the
  /// client area).
  TRect ItemRect(int Index) const;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  TAccessibleList* AccessibleList() override { return this; }
  int ItemCount() override;
  std::string ItemText(int Index) override;
  bool ItemSelected(int Index) override;
  bool ItemBounds(int Index, TRect& Bounds) override;
  bool SelectItem(int Index) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  /// The items' height scales with the rest of the window.
  void ScaleSelf(int32_t M, int32_t D) override;
  void Paint() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void Resize() override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMHScroll(TWMScroll& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;

private:
  void ItemInserted(int Index);
  void ItemDeleted(int Index);
  void ItemsCleared();
  void ItemsChanged();
  /// A selection by the user: selects, scrolls into view, raises OnClick on a change.
  void SelectByUser(int Index);
  void MakeVisible(int Index);
  int ClampTop(int Top) const;
  int KeyTarget(uint16_t Key) const;
  int FindByFirstLetter(char32_t Key) const;
  /// The bar the items need now: 0, WS_VSCROLL or WS_HSCROLL.
  uint32_t NeededBar() const;
  void UpdateScrollBar();
  void PaintItem(int Index);

  TListBoxStrings FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int32_t FItemHeight = 16;
  int32_t FColumns = 0;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FSelecting = false; ///< the left button went down on an item
  uint32_t FBar = 0;       ///< the bar the window was made with (NeededBar)
};

/// A list box for forms and form files.
class TListBox : public TCustomListBox {
public:
  /// Makes an empty list box; AOwner frees it.
  using TCustomListBox::TCustomListBox;
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
