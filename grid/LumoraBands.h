// The grid's band settings objects: the header band (TLumoraHeader), the
// selection field band below the table (TLumoraSelField, which also builds
// the chosen record's text), the gaps between bands and table
// (TLumoraDistance), the colours of the separation lines
// (TLumoraSeparation), and the settings of the search pop-up
// (TLumoraSearchBox). Each keeps a back reference to its grid and forwards
// every change to it: a new layout when a size changes, an invalidation of
// the affected area when only looks change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "grid/LumoraTypes.h"
#include "platform/base/Component.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace lumora {

class TCustomLumora;
class TLumoraSearchForm;

/// Settings of the header band above the table.
class TLumoraHeader : public TPersistent {
public:
  /// Made by the grid, which owns it and gets every change.
  explicit TLumoraHeader(TCustomLumora* AGrid);
  ~TLumoraHeader() override;

  /// The grid that owns the settings.
  TCustomLumora* Grid() const { return FGrid; }
  /// Background colour of the band; setting it turns ParentColor off. A form file
  /// records it only when ParentColor is off and it is not clBtnFace.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsColorStored() const { return !FParentColor && FColor != clBtnFace; }
  ///@}
  /// Font of the title whose column's index is the current one; assigning copies.
  ///@{
  TFont* CurrIndexFont() const { return FCurrIndexFont.get(); }
  void SetCurrIndexFont(const TFont& Value) { FCurrIndexFont->Assign(Value); }
  ///@}
  /// Font of the other titles; assigning copies.
  ///@{
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& Value) { FFont->Assign(Value); }
  ///@}
  /// Height of the band in pixels while shown; a height that leaves no room for the table
  /// is ignored.
  ///@{
  uint16_t Height() const { return FHeight; }
  void SetHeight(uint16_t Value);
  ///@}
  /// Whether CurrIndexFont carries the underline style.
  ///@{
  bool IndexUnderline() const { return FIndexUnderline; }
  void SetIndexUnderline(bool Value);
  ///@}
  /// Whether Color follows the colour of the control that holds the grid.
  ///@{
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  ///@}
  /// Whether the band is shown.
  ///@{
  bool Show() const { return FShow; }
  void SetShow(bool Value);
  ///@}
  /// Whether a left click on a title switches the table to that column's index.
  ///@{
  bool SortOnLClick() const { return FSortOnLClick; }
  void SetSortOnLClick(bool Value) { FSortOnLClick = Value; }
  ///@}
  /// Whether a right click on a title switches the table to that column's index.
  ///@{
  bool SortOnRClick() const { return FSortOnRClick; }
  void SetSortOnRClick(bool Value) { FSortOnRClick = Value; }
  ///@}

  /// Height while shown, else 0: the band's share of the grid's height.
  int32_t ShownHeight() const { return FShow ? FHeight : 0; }
  /// Repaints the band after one of its fonts changed (their change handler).
  virtual void FontChanged();

private:
  friend class TCustomLumora; ///< takes parent colours without clearing ParentColor
  void Relayout();

  TCustomLumora* FGrid;
  TColor FColor = clBtnFace;
  std::unique_ptr<TFont> FCurrIndexFont;
  std::unique_ptr<TFont> FFont;
  uint16_t FHeight = 23;
  bool FIndexUnderline = true;
  bool FParentColor = true;
  bool FShow = true;
  bool FSortOnLClick = false;
  bool FSortOnRClick = true;
};

/// Settings of the selection field band below the table, and the text of the
/// chosen record that it shows.
class TLumoraSelField : public TPersistent {
public:
  /// The InfoText of a new grid ("selec-", a line feed, "ted is:").
  static inline const std::string DefaultInfoText = "selec-\nted is:";

  /// Made by the grid, which owns it and gets every change.
  explicit TLumoraSelField(TCustomLumora* AGrid);
  ~TLumoraSelField() override;

  /// The grid that owns the settings.
  TCustomLumora* Grid() const { return FGrid; }
  /// Background colour of the band; setting it turns ParentColor off. A form file
  /// records it only when ParentColor is off and it is not clBtnFace.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsColorStored() const { return !FParentColor && FColor != clBtnFace; }
  ///@}
  /// Put between the shown columns' texts in RecordText when whole rows are selected.
  ///@{
  const std::string& Delimiter() const { return FDelimiter; }
  void SetDelimiter(const std::string& Value);
  ///@}
  /// Font of RecordText; assigning copies.
  ///@{
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& Value) { FFont->Assign(Value); }
  ///@}
  /// Height of the band in pixels while shown; a height that leaves no room for the table
  /// is ignored.
  ///@{
  uint16_t Height() const { return FHeight; }
  void SetHeight(uint16_t Value);
  ///@}
  /// Font of InfoText; assigning copies.
  ///@{
  TFont* InfoFont() const { return FInfoFont.get(); }
  void SetInfoFont(const TFont& Value) { FInfoFont->Assign(Value); }
  ///@}
  /// Information text at the left of the band, right-aligned and word-wrapped.
  ///@{
  const std::string& InfoText() const { return FInfoText; }
  void SetInfoText(const std::string& Value);
  ///@}
  /// Whether Color follows the colour of the control that holds the grid.
  ///@{
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  ///@}
  /// Whether the band is shown.
  ///@{
  bool Show() const { return FShow; }
  void SetShow(bool Value);
  ///@}
  /// The current record's text as the band shows it (empty until RefreshText runs).
  const std::string& RecordText() const { return FRecordText; }

  /// Height while shown, else 0: the band's share of the grid's height.
  int32_t ShownHeight() const { return FShow ? FHeight : 0; }

  // Virtual operations, in slot order.
  /// Lays out the information box again and repaints the band after one of its fonts changed.
  virtual void FontChanged();
  /// Rebuilds RecordText; unless Force, only while the band is shown.
  virtual void RefreshText(bool Force);
  /// Rebuilds RecordText and repaints it only where it changed (a live table's re-read).
  void RefreshChangedText();

private:
  friend class TCustomLumora; ///< takes parent colours without clearing ParentColor
  void Relayout();
  std::string BuildRecordText();
  std::string ShownRecordText(); // BuildRecordText as the program's handler changes it
  void InvalidateText();

  TCustomLumora* FGrid;
  TColor FColor = clBtnFace;
  std::string FDelimiter = ", ";
  std::unique_ptr<TFont> FFont;
  uint16_t FHeight = 44;
  std::unique_ptr<TFont> FInfoFont;
  std::string FInfoText = DefaultInfoText;
  bool FParentColor = true;
  bool FShow = true;
  std::string FRecordText;
};

/// Heights of the gaps between the header band, the table and the selection
/// field band.
class TLumoraDistance : public TPersistent {
public:
  /// Made by the grid, which owns it and gets every change.
  explicit TLumoraDistance(TCustomLumora* AGrid) : FGrid(AGrid) {}

  /// The grid that owns the settings.
  TCustomLumora* Grid() const { return FGrid; }
  /// Height in pixels of the gap under the header band (counts only while the header shows);
  /// a gap that leaves no room for the table is ignored.
  ///@{
  int32_t HeaderTable() const { return FHeaderTable; }
  void SetHeaderTable(int32_t Value);
  ///@}
  /// Height in pixels of the gap above the selection field band (counts only while it
  /// shows); a gap that leaves no room for the table is ignored.
  ///@{
  int32_t TableSelField() const { return FTableSelField; }
  void SetTableSelField(int32_t Value);
  ///@}

private:
  friend class TCustomLumora;
  void AfterGapChange(bool BandShown);

  TCustomLumora* FGrid;
  int32_t FHeaderTable = 4;
  int32_t FTableSelField = 4;
};

/// The two colours of the double separation lines between rows and columns.
class TLumoraSeparation : public TPersistent {
public:
  /// Made by the grid, which owns it and gets every change.
  explicit TLumoraSeparation(TCustomLumora* AGrid) : FGrid(AGrid) {}

  /// The grid that owns the settings.
  TCustomLumora* Grid() const { return FGrid; }
  /// Colour of the first of the two one-pixel lines of each separation line.
  ///@{
  TColor ColorLine1() const { return FColorLine1; }
  void SetColorLine1(TColor Value);
  ///@}
  /// Colour of the second of the two one-pixel lines of each separation line.
  ///@{
  TColor ColorLine2() const { return FColorLine2; }
  void SetColorLine2(TColor Value);
  ///@}

private:
  void LinesChanged();

  TCustomLumora* FGrid;
  TColor FColorLine1 = clBtnShadow;
  TColor FColorLine2 = clBtnHighlight;
};

/// Settings of the incremental search pop-up, and the pop-up itself
/// (TLumoraSearchForm, LumoraSearchForm.h), made at the first opening and
/// kept until the search box goes (LumoraSearch.cpp).
class TLumoraSearchBox : public TPersistent {
public:
  /// The Caption of a new grid.
  static inline const std::string DefaultCaption = "Looking for:";

  /// Made by the grid, which owns it.
  explicit TLumoraSearchBox(TCustomLumora* AGrid) : FGrid(AGrid) {}
  ~TLumoraSearchBox() override;

  /// The grid that owns the settings.
  TCustomLumora* Grid() const { return FGrid; }
  /// The pop-up, or nullptr until it is first opened.
  TLumoraSearchForm* SearchForm() const { return FSearchForm; }
  /// Shows the pop-up with StartText, searched at once; nothing while the
  /// grid's data link is inactive.
  virtual void Open(const std::string& StartText);

  /// Title of the pop-up window.
  ///@{
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  ///@}
  /// Whether the pop-up's edit box takes a copy of the grid's font (read when the pop-up is made).
  ///@{
  bool FontLikeTable() const { return FFontLikeTable; }
  void SetFontLikeTable(bool Value) { FFontLikeTable = Value; }
  ///@}
  /// Horizontal shift in pixels of the pop-up from its place centred below the grid.
  ///@{
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value);
  ///@}
  /// Whether a character typed on the grid opens the pop-up with that character.
  ///@{
  bool OpenOnChar() const { return FOpenOnChar; }
  void SetOpenOnChar(bool Value) { FOpenOnChar = Value; }
  ///@}
  /// Whether Ctrl+S on the grid opens the pop-up empty.
  ///@{
  bool OpenOnCtrl_S() const { return FOpenOnCtrl_S; }
  void SetOpenOnCtrl_S(bool Value) { FOpenOnCtrl_S = Value; }
  ///@}
  /// Whether Ctrl+Z on the grid opens the pop-up empty.
  ///@{
  bool OpenOnCtrl_Z() const { return FOpenOnCtrl_Z; }
  void SetOpenOnCtrl_Z(bool Value) { FOpenOnCtrl_Z = Value; }
  ///@}
  /// Where the grid's own search looks: the table's current index or the current column's field.
  ///@{
  TLumoraSearchOn SearchOn() const { return FSearchOn; }
  void SetSearchOn(TLumoraSearchOn Value) { FSearchOn = Value; }
  ///@}
  /// Vertical shift in pixels of the pop-up from the grid's bottom edge (-2 overlaps by 2 pixels).
  ///@{
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value);
  ///@}

private:
  TCustomLumora* FGrid;
  TLumoraSearchForm* FSearchForm = nullptr; ///< owned by the grid, released by this object
  std::string FCaption = DefaultCaption;
  bool FFontLikeTable = false;
  int32_t FLeft = 0;
  bool FOpenOnChar = true;
  bool FOpenOnCtrl_S = false;
  bool FOpenOnCtrl_Z = false;
  TLumoraSearchOn FSearchOn = lmrSearchOnIndex;
  int32_t FTop = -2;
};

} // namespace lumora
