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

/// One of the grid's fifteen columns: up to four fields of the data set joined into one cell
/// text, its title, alignments, colours and width. It has no window; every change goes to the
/// grid, which repaints what it affects.
class TLumoraColumn : public TPersistent {
public:
  /// The separator a new column puts between its field texts: comma, line feed.
  static inline const std::string DefaultDelimiter = ",\n";

  /// Made by the grid as column AColumnNumber (1 to 15); the grid owns it.
  TLumoraColumn(TCustomLumora* AGrid, uint16_t AColumnNumber);
  ~TLumoraColumn() override;

  /// The grid that owns the column.
  TCustomLumora* Grid() const { return FGrid; }
  /// The column's number among Column01 to Column15 (1 to 15).
  uint16_t ColumnNumber() const { return FColumnNumber; }

  // ---- Published settings, in form-file order ----------------------------------
  /// Horizontal alignment of the cell texts.
  ///@{
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  ///@}
  /// Whether the current cell may move into this column.
  ///@{
  bool CanEnter() const { return FCanEnter; }
  void SetCanEnter(bool Value) { FCanEnter = Value; }
  ///@}
  /// Background colour of the column's cells; the grid's colour turns ParentColor on, any
  /// other off. A form file records it only while ParentColor is off.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool IsColorStored() const { return !FParentColor; }
  ///@}
  /// Names of the fields 1 to 4 whose texts make the cell text. Setting field 1 also sets
  /// Header; a name the open data set lacks raises its "field not found" error.
  ///@{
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
  ///@}
  /// The text put between the fields' texts in a cell (a comma and a line feed by default).
  ///@{
  const std::string& DataFieldDelimiter() const { return FDataFieldDelimiter; }
  void SetDataFieldDelimiter(const std::string& Value);
  bool IsDataFieldDelimiterStored() const { return FDataFieldDelimiter != DefaultDelimiter; }
  ///@}
  /// Whether the grid fills the text box with the cell's colour before it draws the text.
  ///@{
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool Value);
  ///@}
  /// The most characters a memo field gives the cell text.
  ///@{
  int32_t DisplayLength() const { return FDisplayLength; }
  void SetDisplayLength(int32_t Value);
  ///@}
  /// The title shown in the header band.
  ///@{
  const std::string& Header() const { return FHeader; }
  void SetHeader(const std::string& Value);
  ///@}
  /// Horizontal alignment of the title.
  ///@{
  TAlignment HeaderAlignment() const { return FHeaderAlignment; }
  void SetHeaderAlignment(TAlignment Value);
  ///@}
  /// Whether the host draws the cells through OnDrawDataCell (outside design mode).
  ///@{
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  ///@}
  /// Whether Color follows the grid's colour.
  ///@{
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  ///@}
  /// Whether the column's cells are kept out of in-place editing.
  ///@{
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  ///@}
  /// The width in per cent of the client width as a two-decimal text. Setting a text that
  /// is not a number shows an error message and keeps the width. Recorded when not the default.
  ///@{
  std::string WidthPercent() const { return FormatWidthPercent(FWidthValue); }
  void SetWidthPercent(const std::string& Text);
  bool IsWidthPercentStored() const { return FWidthValue != DefaultWidth(); }
  ///@}

  // ---- Width --------------------------------------------------------------------
  /// The width in per cent of the grid's client width, 0 to 100 (below 1: not shown).
  long double WidthValue() const { return FWidthValue; }
  /// Clamps to 0..100 (not a number gives 0); the grid then normalises the
  /// widths and lays out, once it can paint.
  void SetWidthValue(long double Value);
  /// The width of a new column: 20 for columns 1 to 5, 0 for the others.
  long double DefaultWidth() const { return FColumnNumber <= 5 ? 20.0L : 0.0L; }

  // ---- Fields ---------------------------------------------------------------------
  /// Binds field FieldNo (1 to 4) to a field object of the data set, or none.
  /// Drops the old binding of field FieldNo (1 to 4) and binds Field (nullptr: none); for field 1
  /// also looks up the column's sort index in IndexDefs (nullptr: the data set's own).
  void BindField(int FieldNo, TField* Field, TIndexDefs* IndexDefs);
  /// The field object bound as FieldNo (1 to 4), or nullptr; the data set owns it.
  TField* BoundField(int FieldNo) const { return FBoundFields.at(size_t(FieldNo - 1)); }
  /// How many of DataField1 to DataField4 are not empty.
  int DataFieldCount() const;
  /// The field list of the table index that starts with DataField1, or empty.
  const std::string& SortIndexFields() const { return FSortIndexFields; }
  /// Whether the table has an index that starts with DataField1.
  bool Sortable() const { return FSortable; }
  /// Looks for the table index whose first field is DataField1 (none: the
  /// table's own definitions, read again first); sets Sortable and
  /// SortIndexFields.
  void FindSortIndex(TIndexDefs* IndexDefs);

  // ---- Pixel edges, written by the layout ---------------------------------------------
  /// Left x of the text box, in client pixels (0 while the column is not shown).
  int32_t TextLeft() const { return FTextLeft; }
  /// Right x of the text box, in client pixels.
  int32_t TextRight() const { return FTextRight; }
  /// Left x of the cell box, in client pixels.
  int32_t CellLeft() const { return FCellLeft; }
  /// Right x of the cell box, in client pixels.
  int32_t CellRight() const { return FCellRight; }

private:
  friend class TCustomLumora;
  void StoreWidthValue(long double Value) { FWidthValue = Value; } // layout's normalisation
  void SetEdges(int32_t CellLeft, int32_t CellRight, int32_t TextLeft, int32_t TextRight);
  void InvalidateHeader();

  // Published fields.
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

  // Run-time state.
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
