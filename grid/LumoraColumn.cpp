// The column settings object: defaults, setters and the forwarding of every
// change to the grid, which lays out and repaints.
#include "grid/LumoraColumn.h"

#include <cmath>

#include "grid/Lumora.h"
#include "platform/base/TextUtils.h"
#include "platform/data/DataSet.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"

namespace lumora {

// The column starts in the grid's own colour. Members are built in the order the class declares
// them, not in the order of this list, so whatever DefaultWidth() reads of this object must be
// declared before FWidthValue.
TLumoraColumn::TLumoraColumn(TCustomLumora* AGrid, uint16_t AColumnNumber)
    : FColor(AGrid->Color()), FGrid(AGrid), FColumnNumber(AColumnNumber),
      FWidthValue(DefaultWidth()) {}

TLumoraColumn::~TLumoraColumn() = default;

void TLumoraColumn::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  FGrid->InvalidateColumn(FColumnNumber, false);
}

void TLumoraColumn::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // Choosing the colour the grid has at that moment turns ParentColor on; any other colour turns
  // it off.
  FParentColor = Value == FGrid->Color();
  FGrid->InvalidateColumn(FColumnNumber, true);
}

void TLumoraColumn::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  // Turning the flag off keeps the colour last taken from the grid.
  if (Value) FColor = FGrid->Color();
  FGrid->InvalidateColumn(FColumnNumber, true);
}

const std::string& TLumoraColumn::GetDataField(int FieldNo) const {
  // Field numbers start at 1. A number out of range throws from at(), and 0 does too, because it
  // wraps to a huge index.
  return FDataFields.at(size_t(FieldNo - 1));
}

void TLumoraColumn::SetDataField(int FieldNo, const std::string& Name) {
  std::string& stored = FDataFields.at(size_t(FieldNo - 1));
  if (Name == stored) return;
  stored = Name;
  // The title follows the first field's name; a title read later from a
  // form file wins.
  if (FieldNo == 1 && FHeader != Name) SetHeader(Name);
  // For field 1 this also clears the sort index found for the old field.
  BindField(FieldNo, nullptr, nullptr);
  // A name the data set does not have fails here, with the old binding gone.
  TLumoraDataLink* link = FGrid->DataLink();
  // With an inactive link or an empty name the field stays unbound, and only the name is kept.
  if (link->Active() && !Name.empty())
    BindField(FieldNo, link->DataSet()->FieldByName(Name), nullptr);
}

void TLumoraColumn::BindField(int FieldNo, TField* Field, TIndexDefs* IndexDefs) {
  TField*& bound = FBoundFields.at(size_t(FieldNo - 1));
  // An unchanged field returns before the index search, so the sort index found earlier stays as
  // it is.
  if (Field == bound) return;
  bound = Field;
  // The column repaints also when reading the index list failed.
  try {
    if (FieldNo == 1) FindSortIndex(IndexDefs);
  } catch (...) {
    FGrid->InvalidateColumn(FColumnNumber, false);
    throw;
  }
  FGrid->InvalidateColumn(FColumnNumber, false);
}

void TLumoraColumn::FindSortIndex(TIndexDefs* IndexDefs) {
  // Reset first, so that each early return and a search without a match leave the column
  // unsortable.
  FSortable = false;
  FSortIndexFields.clear();
  TLumoraDataLink* link = FGrid->DataLink();
  auto* table = dynamic_cast<TTable*>(link->DataSet());
  if (FBoundFields[0] == nullptr || table == nullptr) return;
  // A caller that passes a list is trusted to have it up to date; otherwise the table's own list
  // is read again here.
  if (IndexDefs == nullptr) {
    IndexDefs = table->IndexDefs();
    IndexDefs->Update();
  }
  const std::string name = Trim(DataField1());
  // The first index in the table's order that starts with the field wins.
  for (int i = 0; i < IndexDefs->Count(); ++i) {
    const TIndexDef& def = IndexDefs->Items(i);
    const std::string fields = def.Options.Contains(ixExpression) ? std::string() : def.Fields;
    // "City;Name" gives "City". Without a semicolon find returns npos and substr keeps the whole
    // text. The comparison below ignores case.
    const std::string first = Trim(fields.substr(0, fields.find(';')));
    if (AnsiCompareText(name, first) != 0) continue;
    FSortable = true;
    // The whole field list is kept, not just the first field, so it identifies the index that was
    // found.
    FSortIndexFields = fields;
    return;
  }
}

int TLumoraColumn::DataFieldCount() const {
  int count = 0;
  // Counts names, whether bound or not, and gaps between them do not matter.
  for (const std::string& name : FDataFields)
    if (!name.empty()) ++count;
  return count;
}

void TLumoraColumn::SetDataFieldDelimiter(const std::string& Value) {
  if (Value == FDataFieldDelimiter) return;
  FDataFieldDelimiter = Value;
  FGrid->InvalidateColumn(FColumnNumber, false);
}

void TLumoraColumn::SetDefaultDrawing(bool Value) {
  if (Value == FDefaultDrawing) return;
  FDefaultDrawing = Value;
  FGrid->InvalidateColumn(FColumnNumber, true);
}

void TLumoraColumn::SetDisplayLength(int32_t Value) {
  if (Value == FDisplayLength) return;
  FDisplayLength = Value;
  if (FGrid->CanPaint() && FGrid->Visible()) FGrid->InvalidateColumn(FColumnNumber, false);
}

void TLumoraColumn::InvalidateHeader() {
  if (!FGrid->CanPaint() || !FGrid->Visible() || !FGrid->HeaderShown()) return;
  const TRect header = FGrid->HeaderRect();
  // The left and right edges are those last stored by SetEdges, so they are only as current as the
  // latest layout.
  const TRect r{FCellLeft, header.Top, FCellRight, header.Bottom};
  FGrid->InvalidateClientRect(&r, false);
}

void TLumoraColumn::SetHeader(const std::string& Value) {
  if (Value == FHeader) return;
  FHeader = Value;
  InvalidateHeader();
  // Sent even when the header is hidden or the grid cannot paint, as the checks in
  // InvalidateHeader cover only the repaint.
  AccessibleTableNotify(*FGrid, TAccessibleTableEvent::ColumnsChanged);
}

void TLumoraColumn::SetHeaderAlignment(TAlignment Value) {
  if (Value == FHeaderAlignment) return;
  FHeaderAlignment = Value;
  InvalidateHeader();
}

void TLumoraColumn::SetOwnerDraw(bool Value) {
  if (Value == FOwnerDraw) return;
  FOwnerDraw = Value;
  FGrid->InvalidateColumn(FColumnNumber, true);
}

void TLumoraColumn::SetWidthPercent(const std::string& Text) {
  long double value = 0;
  if (!TryParseWidthPercent(Text, value)) {
    // Text that cannot be parsed leaves the old width in place.
    MessageDlg(InvalidWidthMessage(Text), mtError, {mbOK}, 0);
    return;
  }
  SetWidthValue(value);
}

void TLumoraColumn::SetWidthValue(long double Value) {
  // NaN needs its own test because it compares false with both limits and would pass through. The
  // limits apply before the equality check, so 130 on a column already at 100 changes nothing.
  if (std::isnan(Value) || Value < 0) Value = 0;
  if (Value > 100) Value = 100;
  if (Value == FWidthValue) return;
  FWidthValue = Value;
  // While loading only the value is stored; the end of loading normalises.
  if (!FGrid->CanPaint()) return;
  // Widths are normalised before the layout, so that the layout works from the adjusted values.
  FGrid->NormalizeWidths(FColumnNumber);
  FGrid->CalcLayout();
  if (FGrid->Visible()) {
    if (FGrid->HeaderShown()) FGrid->InvalidateClientRect(&FGrid->HeaderRect(), false);
    FGrid->InvalidateClientRect(&FGrid->TableRect(), false);
  }
  FGrid->DesignerModified();
}

void TLumoraColumn::SetEdges(int32_t CellLeft, int32_t CellRight, int32_t TextLeft,
                             int32_t TextRight) {
  // Only stores the edges; repainting is left to the caller.
  FCellLeft = CellLeft;
  FCellRight = CellRight;
  FTextLeft = TextLeft;
  FTextRight = TextRight;
}

} // namespace lumora
