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
  explicit TLumoraHeader(TCustomLumora* AGrid);
  ~TLumoraHeader() override;

  TCustomLumora* Grid() const { return FGrid; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsColorStored() const { return !FParentColor && FColor != clBtnFace; }
  TFont* CurrIndexFont() const { return FCurrIndexFont.get(); }
  void SetCurrIndexFont(const TFont& Value) { FCurrIndexFont->Assign(Value); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& Value) { FFont->Assign(Value); }
  uint16_t Height() const { return FHeight; }
  void SetHeight(uint16_t Value);
  bool IndexUnderline() const { return FIndexUnderline; }
  void SetIndexUnderline(bool Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  bool Show() const { return FShow; }
  void SetShow(bool Value);
  bool SortOnLClick() const { return FSortOnLClick; }
  void SetSortOnLClick(bool Value) { FSortOnLClick = Value; }
  bool SortOnRClick() const { return FSortOnRClick; }
  void SetSortOnRClick(bool Value) { FSortOnRClick = Value; }

  /// Height while shown, else 0: the band's share of the grid's height.
  int32_t ShownHeight() const { return FShow ? FHeight : 0; }
  /// Change handler of both fonts.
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
  static inline const std::string DefaultInfoText = "selec-\nted is:";

  explicit TLumoraSelField(TCustomLumora* AGrid);
  ~TLumoraSelField() override;

  TCustomLumora* Grid() const { return FGrid; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsColorStored() const { return !FParentColor && FColor != clBtnFace; }
  const std::string& Delimiter() const { return FDelimiter; }
  void SetDelimiter(const std::string& Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& Value) { FFont->Assign(Value); }
  uint16_t Height() const { return FHeight; }
  void SetHeight(uint16_t Value);
  TFont* InfoFont() const { return FInfoFont.get(); }
  void SetInfoFont(const TFont& Value) { FInfoFont->Assign(Value); }
  const std::string& InfoText() const { return FInfoText; }
  void SetInfoText(const std::string& Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  bool Show() const { return FShow; }
  void SetShow(bool Value);
  const std::string& RecordText() const { return FRecordText; }

  int32_t ShownHeight() const { return FShow ? FHeight : 0; }

  /// Virtual operations, in slot order.
  virtual void FontChanged();
  /// Rebuilds RecordText; unless Force, only while the band is shown.
  virtual void RefreshText(bool Force);

private:
  friend class TCustomLumora; ///< takes parent colours without clearing ParentColor
  void Relayout();
  std::string BuildRecordText();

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
  explicit TLumoraDistance(TCustomLumora* AGrid) : FGrid(AGrid) {}

  TCustomLumora* Grid() const { return FGrid; }
  int32_t HeaderTable() const { return FHeaderTable; }
  void SetHeaderTable(int32_t Value);
  int32_t TableSelField() const { return FTableSelField; }
  void SetTableSelField(int32_t Value);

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
  explicit TLumoraSeparation(TCustomLumora* AGrid) : FGrid(AGrid) {}

  TCustomLumora* Grid() const { return FGrid; }
  TColor ColorLine1() const { return FColorLine1; }
  void SetColorLine1(TColor Value);
  TColor ColorLine2() const { return FColorLine2; }
  void SetColorLine2(TColor Value);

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
  static inline const std::string DefaultCaption = "Looking for:";

  explicit TLumoraSearchBox(TCustomLumora* AGrid) : FGrid(AGrid) {}
  ~TLumoraSearchBox() override;

  TCustomLumora* Grid() const { return FGrid; }
  TLumoraSearchForm* SearchForm() const { return FSearchForm; }
  /// Shows the pop-up with StartText, searched at once; nothing while the
  /// grid's data link is inactive.
  virtual void Open(const std::string& StartText);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool FontLikeTable() const { return FFontLikeTable; }
  void SetFontLikeTable(bool Value) { FFontLikeTable = Value; }
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value);
  bool OpenOnChar() const { return FOpenOnChar; }
  void SetOpenOnChar(bool Value) { FOpenOnChar = Value; }
  bool OpenOnCtrl_S() const { return FOpenOnCtrl_S; }
  void SetOpenOnCtrl_S(bool Value) { FOpenOnCtrl_S = Value; }
  bool OpenOnCtrl_Z() const { return FOpenOnCtrl_Z; }
  void SetOpenOnCtrl_Z(bool Value) { FOpenOnCtrl_Z = Value; }
  TLumoraSearchOn SearchOn() const { return FSearchOn; }
  void SetSearchOn(TLumoraSearchOn Value) { FSearchOn = Value; }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value);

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
