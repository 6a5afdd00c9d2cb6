// The grid's data link and the grid's reactions to it: binding the columns'
// fields when the data set opens or closes, keeping the record window at
// the rows on the page, moving CurrentCell's row with the data set, and
// repainting or scrolling only the rows that changed. Also the operations
// that bind a data source and fill or clear the columns' field names.
//
// Notices: ActiveChanged -> DataActiveChanged -> BindColumnFields
//          DataSetChanged -> DataChanged
//          DataSetScrolled -> RecordsScrolled -> ScrollTableRows
//          RecordChanged -> CurrentRecordChanged
#include "grid/LumoraDataLink.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "grid/Lumora.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"

namespace lumora {

bool TLumoraDataLink::NoRecords() const {
  return DataSet() == nullptr || DataSet()->IsEmpty();
}

void TLumoraDataLink::CancelRecordEdit() {
  if (DataSet()) DataSet()->Cancel();
}

void TLumoraDataLink::ActiveChanged() {
  FGrid->DataActiveChanged(Active());
}
void TLumoraDataLink::DataSetChanged() {
  FGrid->DataChanged();
}
void TLumoraDataLink::DataSetScrolled(int Distance) {
  FGrid->RecordsScrolled(Distance);
}
void TLumoraDataLink::RecordChanged(TField*) {
  FGrid->CurrentRecordChanged();
}

namespace {

// Keeps the window from redrawing while it lives; redrawing comes back on
// also when binding a field fails.
class TRedrawOff {
public:
  explicit TRedrawOff(TWinControl* Control)
      : FControl(Control->HandleAllocated() ? Control : nullptr) {
    if (FControl) FControl->Perform(WM_SETREDRAW, 0, 0);
  }
  ~TRedrawOff() {
    if (FControl && FControl->HandleAllocated()) FControl->Perform(WM_SETREDRAW, 1, 0);
  }
  TRedrawOff(const TRedrawOff&) = delete;
  TRedrawOff& operator=(const TRedrawOff&) = delete;

private:
  TWinControl* FControl;
};

bool AnyColumnNamesAField(const TCustomLumora& Grid) {
  for (int n = 1; n <= LumoraColumnCount; ++n)
    if (Grid.Column(n)->DataFieldCount() > 0) return true;
  return false;
}

// Inner box of page row r: the row's pixels between its lines.
TRect RowInnerBox(const TRect& Table, int32_t Pitch, int32_t Row) {
  const int32_t top = Table.Top + 1 + Pitch * (Row - 1);
  return {1, top, Table.Right - 1, top + Pitch - 2};
}

bool Overlaps(const TRect& A, const TRect& B) {
  TRect common;
  return IntersectRect(common, A, B);
}

} // namespace

// ---- Opening and closing ------------------------------------------------------------

void TCustomLumora::DataActiveChanged(bool Active) {
  if (Active && FFillFieldsOnOpen) FillColumnFields(*FFillFieldsOnOpen);
  if (Active && ComponentState().Contains(csDesigning) && !AnyColumnNamesAField(*this))
    FillColumnFields(false);
  // A column naming a field the data set lacks fails the binding; the grid
  // still follows the open data set (that column shows nothing) before the
  // error goes on to the caller.
  std::exception_ptr bindingError;
  {
    TRedrawOff redrawOff(this);
    try {
      BindColumnFields(Active);
    } catch (...) {
      bindingError = std::current_exception();
    }
    if (Active && FDataLink->BufferCount() != FPageRowCount && !FDataLink->NoRecords())
      FDataLink->SetBufferCount(FPageRowCount);
    if (Active) FCurrentCell.Y = FDataLink->ActiveRecord() + 1;
  }
  if (HandleAllocated()) InvalidateClientRect(nullptr, false);
  FSelField->RefreshText(false);
  UpdateScrollBar();
  AccessibleTableNotify(*this, TAccessibleTableEvent::RowsChanged);
  if (bindingError) std::rethrow_exception(bindingError);
}

// Unbinds every field of every column and, while active, binds each named
// one again. The table's index list is read once for all columns.
void TCustomLumora::BindColumnFields(bool Active) {
  TDataSet* dataSet = FDataLink->DataSet();
  TIndexDefs* indexDefs = nullptr;
  if (auto* table = dynamic_cast<TTable*>(dataSet); Active && table) {
    indexDefs = table->IndexDefs();
    indexDefs->Update();
  }
  for (auto& column : FColumns)
    for (int fieldNo = 1; fieldNo <= 4; ++fieldNo) {
      column->BindField(fieldNo, nullptr, nullptr);
      const std::string& name = column->GetDataField(fieldNo);
      if (Active && !name.empty())
        column->BindField(fieldNo, dataSet->FieldByName(name), indexDefs);
    }
}

// ---- Changes of the data set ----------------------------------------------------------

void TCustomLumora::DataChanged() {
  if (!HandleAllocated()) return;
  SetEditorMode(false);
  // A new sort order marks another title as the current index's.
  if (auto* table = dynamic_cast<TTable*>(FDataLink->DataSet())) {
    if (table->IndexName() != FLastIndexName || table->IndexFieldNames() != FLastIndexFieldNames) {
      if (HeaderShown()) InvalidateClientRect(&FHeaderRect, false);
      FLastIndexName = table->IndexName();
      FLastIndexFieldNames = table->IndexFieldNames();
    }
  }
  if (FDataLink->BufferCount() != FPageRowCount && !FDataLink->NoRecords())
    FDataLink->SetBufferCount(FPageRowCount);
  FCurrentCell.Y = FDataLink->ActiveRecord() + 1;
  if (FDataLink->NoRecords()) MoveToColumn(1);
  InvalidateClientRect(&FTableRect, false);
  UpdateScrollBar();
  FSelField->RefreshText(false);
  AccessibleTableNotify(*this, TAccessibleTableEvent::RowsChanged);
  NotifyCurrentCellMoved();
}

void TCustomLumora::CurrentRecordChanged() {
  if (!CanPaint()) return;
  TRect row;
  GetRowsRect(uint16_t(FCurrentCell.Y), uint16_t(FCurrentCell.Y), row);
  InvalidateClientRect(&row, false);
  FSelField->RefreshText(false);
  for (int32_t place = 1; place <= FColumnOrder[0]; ++place)
    NotifyCellChanged(FCurrentCell.Y, place);
}

void TCustomLumora::RecordsScrolled(int32_t Distance) {
  if (!CanPaint()) return;
  SetEditorMode(false);
  const TLumoraCell oldCell = FCurrentCell;
  FCurrentCell.Y = FDataLink->ActiveRecord() + 1;
  if (Distance == 0) {
    InvalidateCell(oldCell);
    InvalidateCell(FCurrentCell);
  } else if (std::abs(Distance) >= FPageRowCount) {
    InvalidateClientRect(&FTableRect, false);
  } else {
    ScrollTableRows(Distance, oldCell);
  }
  FSelField->RefreshText(false);
  UpdateScrollBar();
  if (Distance != 0) AccessibleTableNotify(*this, TAccessibleTableEvent::Scrolled);
  NotifyCurrentCellMoved();
}

// Moves the pixels of the rows that stay on the page and invalidates the
// rows whose records came into view. The end row toward which the records
// move lies outside the clip box; its pixels still move into the box.
void TCustomLumora::ScrollTableRows(int32_t Distance, TLumoraCell OldCell) {
  // The old current cell's mark moves with its record's pixels; a pending
  // invalidation travels with them, so it is repainted where it lands.
  InvalidateCell(OldCell);
  TRect clip{FTableRect.Left + 1, FTableRect.Top + 1, FTableRect.Right - 1, FTableRect.Bottom - 1};
  // Exactly one pitch: the box still holds every pixel of the neighbouring row.
  if (Distance > 0)
    clip.Bottom -= FRowPitch;
  else
    clip.Top += FRowPitch;
  TRect uncovered;
  ScrollWindowEx(Handle(), 0, -Distance * FRowPitch, nullptr, &clip, nullptr, &uncovered, 0);

  // The |Distance| end rows hold new records whatever pixels landed there
  // (those below or above the table are another band's); rows the scroll
  // uncovered are repainted too.
  TRect rows;
  if (Distance > 0) {
    int32_t first = FPageRowCount - Distance + 1;
    for (int32_t r = 1; r < first; ++r)
      if (Overlaps(RowInnerBox(FTableRect, FRowPitch, r), uncovered)) {
        first = r;
        break;
      }
    GetRowsRect(uint16_t(first), uint16_t(FPageRowCount), rows);
  } else {
    int32_t last = -Distance;
    for (int32_t r = FPageRowCount; r > last; --r)
      if (Overlaps(RowInnerBox(FTableRect, FRowPitch, r), uncovered)) {
        last = r;
        break;
      }
    GetRowsRect(1, uint16_t(last), rows);
  }
  InvalidateClientRect(&rows, false);
}

// ---- Field names of the columns --------------------------------------------------------

bool TCustomLumora::DataSetHasField(const std::string& Name) const {
  const TDataSet* dataSet = FDataLink->DataSet();
  if (dataSet == nullptr) return false;
  for (int i = 0; i < dataSet->FieldCount(); ++i)
    if (dataSet->Fields(i)->FieldName() == Name) return true;
  return false;
}

void TCustomLumora::ClearColumnFields(bool OnlyInvalid) {
  if (OnlyInvalid && FDataLink->DataSet() == nullptr) return;
  for (auto& column : FColumns)
    for (int fieldNo = 1; fieldNo <= 4; ++fieldNo) {
      if (OnlyInvalid && DataSetHasField(column->GetDataField(fieldNo))) continue;
      column->SetDataField(fieldNo, std::string());
      if (fieldNo == 1) column->SetHeader(std::string());
    }
}

void TCustomLumora::FillColumnFields(bool OnlyMissing) {
  TDataSet* dataSet = FDataLink->DataSet();
  FFillFieldsOnOpen.reset();
  if (ComponentState().Contains(csLoading) || dataSet == nullptr) return;
  if (!dataSet->Active()) {
    FFillFieldsOnOpen = OnlyMissing;
    return;
  }
  // The layout's ColumnOrder is not made before the grid has a window.
  const TLumoraColumnOrder shown = ShownColumns();
  const int count = std::min<int>(dataSet->FieldCount(), shown[0]);
  int next = 0; // the data set's next field to place
  for (int place = 1; place <= count; ++place) {
    TLumoraColumn* column = FColumns[shown[size_t(place)] - 1].get();
    if (OnlyMissing && DataSetHasField(column->DataField1())) continue;
    const TField* field = dataSet->Fields(next++);
    column->SetDataField(1, field->FieldName());
    column->SetAlignment(field->Alignment());
    column->SetReadOnly(field->ReadOnly());
  }
}

void TCustomLumora::ConnectDataSource(TDataSource* Source) {
  FFillFieldsOnOpen.reset();
  FDataLink->SetDataSource(nullptr);
  ClearColumnFields(false);
  FDataLink->SetDataSource(Source);
  FillColumnFields(false);
}

void TCustomLumora::DisconnectDataSource() {
  FFillFieldsOnOpen.reset();
  FDataLink->SetDataSource(nullptr);
  ClearColumnFields(false);
}

// ---- Checks ----------------------------------------------------------------------------

std::string TCustomLumora::CheckRecordWindow() const {
  if (!FDataLink->Active() || FDataLink->NoRecords()) return "";
  if (FDataLink->BufferCount() != FPageRowCount) return "the record window holds PageRowCount rows";
  if (FCurrentCell.Y != FDataLink->ActiveRecord() + 1)
    return "CurrentCell's row is the link's ActiveRecord + 1";
  return "";
}

} // namespace lumora
