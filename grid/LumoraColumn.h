// TLumoraColumn: one of the grid's fifteen column settings objects.
//
// A column names up to four fields whose texts are joined into one cell
// text, holds its title, alignments, colours and drawing switches, and keeps
// its width as a percentage of the grid's client width (WidthValue, an
// 80-bit real; WidthPercent is its two-decimal text). The layout engine
// writes the column's pixel edges. Every change is forwarded to the grid,
// which repaints what the change affects.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include <array>
#include <cstdint>
#include <string>

#include "grid/LumoraTypes.h"
#include "grid/LumoraWidths.h"
#include "platform/base/Component.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

namespace lumora {

class TCustomLumora;
class TField;
class TIndexDefs;

class TLumoraColumn : public TPersistent {
public:
  /// The separator a new column puts between its field texts: comma, line feed.
  static inline const std::string DefaultDelimiter = ",\n";

  TLumoraColumn(TCustomLumora* AGrid, uint16_t AColumnNumber);
  ~TLumoraColumn() override;

  TCustomLumora* Grid() const { return FGrid; }
  uint16_t ColumnNumber() const { return FColumnNumber; }

  // ---- Published settings, in form-file order ----------------------------------
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool CanEnter() const { return FCanEnter; }
  void SetCanEnter(bool Value) { FCanEnter = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsColorStored() const { return !FParentColor; }
  const std::string& GetDataField(int FieldNo) const; ///< 1 to 4
  void SetDataField(int FieldNo, const std::string& Name);
  const std::string& DataField1() const { return GetDataField(1); }
  const std::string& DataField2() const { return GetDataField(2); }
  const std::string& DataField3() const { return GetDataField(3); }
  const std::string& DataField4() const { return GetDataField(4); }
  void SetDataField1(const std::string& Name) { SetDataField(1, Name); }
  void SetDataField2(const std::string& Name) { SetDataField(2, Name); }
  void SetDataField3(const std::string& Name) { SetDataField(3, Name); }
  void SetDataField4(const std::string& Name) { SetDataField(4, Name); }
  const std::string& DataFieldDelimiter() const { return FDataFieldDelimiter; }
  void SetDataFieldDelimiter(const std::string& Value);
  bool IsDataFieldDelimiterStored() const { return FDataFieldDelimiter != DefaultDelimiter; }
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value);
  int32_t DisplayLength() const { return FDisplayLength; }
  void SetDisplayLength(int32_t Value);
  const std::string& Header() const { return FHeader; }
  void SetHeader(const std::string& Value);
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void SetHeaderAlignment(TAlignment Value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  /// The width as text. Setting a text that is not a number shows an error
  /// message and keeps the width.
  std::string WidthPercent() const { return FormatWidthPercent(FWidthValue); }
  void SetWidthPercent(const std::string& Text);
  bool IsWidthPercentStored() const { return FWidthValue != DefaultWidth(); }

  // ---- Width --------------------------------------------------------------------
  long double WidthValue() const { return FWidthValue; }
  /// Clamps to 0..100 (not a number gives 0); the grid then normalises the
  /// widths and lays out, once it can paint.
  void SetWidthValue(long double Value);
  long double DefaultWidth() const { return FColumnNumber <= 5 ? 20.0L : 0.0L; }

  // ---- Fields ---------------------------------------------------------------------
  // Binds field FieldNo (1 to 4) to a field object of the data set, or none.
  void BindField(int FieldNo, TField* Field, TIndexDefs* IndexDefs);
  TField* BoundField(int FieldNo) const { return FBoundFields.at(size_t(FieldNo - 1)); }
  int DataFieldCount() const;
  const std::string& SortIndexFields() const { return FSortIndexFields; }
  bool Sortable() const { return FSortable; }
  /// Looks for the table index whose first field is DataField1 (none: the
  /// table's own definitions, read again first); sets Sortable and
  /// SortIndexFields.
  void FindSortIndex(TIndexDefs* IndexDefs);

  // ---- Pixel edges, written by the layout ---------------------------------------------
  int32_t TextLeft() const { return FTextLeft; }
  int32_t TextRight() const { return FTextRight; }
  int32_t CellLeft() const { return FCellLeft; }
  int32_t CellRight() const { return FCellRight; }

private:
  friend class TCustomLumora;
  void StoreWidthValue(long double Value) { FWidthValue = Value; } // layout's normalisation
  void SetEdges(int32_t CellLeft, int32_t CellRight, int32_t TextLeft, int32_t TextRight);
  void InvalidateHeader();

  /// Published fields.
  TAlignment FAlignment = taLeftJustify;
  bool FCanEnter = true;
  TColor FColor;
  std::string FDataFieldDelimiter = DefaultDelimiter;
  bool FDefaultDrawing = true;
  int32_t FDisplayLength = 1000;
  std::string FHeader;
  TAlignment FHeaderAlignment = taCenter;
  bool FOwnerDraw = false;
  bool FParentColor = true;
  bool FReadOnly = false;

  /// Run-time state.
  TCustomLumora* FGrid;
  uint16_t FColumnNumber; ///< 1 to 15
  std::array<std::string, 4> FDataFields;
  std::array<TField*, 4> FBoundFields{}; ///< the data set's; not owned
  long double FWidthValue;               ///< per cent, 0 to 100
  std::string FSortIndexFields;
  bool FSortable = false;
  int32_t FTextLeft = 0, FTextRight = 0, FCellLeft = 0, FCellRight = 0;
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
