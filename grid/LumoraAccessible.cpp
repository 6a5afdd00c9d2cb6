// The grid to a screen reader: its accessible table (LumoraAccessible.h),
// the text of any record's cell read apart, and the reports of the current
// cell's moves, scrolls and changed cells. The reports cost one test while no
// bridge listens; the grid calls them from its reactions to the data set
// (LumoraDataLink.cpp, LumoraLive.cpp) and to column moves.
#include "grid/LumoraAccessible.h"

#include "grid/Lumora.h"
#include "platform/base/TextUtils.h"
#include "platform/data/DataSet.h"

#include <algorithm>

namespace lumora {

namespace {

// Puts back the record the data set's fields showed, on every path out of a
// read apart (a host's OnCellSetText may throw).
class TActivePositionRestore {
public:
  explicit TActivePositionRestore(TDataSet& DataSet)
      : FDataSet(DataSet), FSaved(DataSet.ActivePosition()) {}
  ~TActivePositionRestore() { FDataSet.SetActivePosition(FSaved); }
  TActivePositionRestore(const TActivePositionRestore&) = delete;
  TActivePositionRestore& operator=(const TActivePositionRestore&) = delete;

private:
  TDataSet& FDataSet;
  int FSaved;
};

} // namespace

// ---- The table --------------------------------------------------------------------

// A large table finishes counting and numbering its records in the
// background and takes the result over before its next move; a screen
// reader reads while the user does not move, so its reads take it over too
// (the grid hears a change of the records when the numbering changes).
void TLumoraAccessibleTable::Settle() {
  if (FGrid.DataLink()->Active()) FGrid.DataLink()->DataSet()->UpdateRecordCount();
}

int TLumoraAccessibleTable::RowCount() {
  Settle();
  const TLumoraDataLink* link = FGrid.DataLink();
  return link->Active() ? link->DataSet()->RowCount() : 0;
}

int TLumoraAccessibleTable::ColumnCount() {
  return FGrid.ColumnOrder()[0];
}

bool TLumoraAccessibleTable::InTable(int Row, int Column) {
  return Row >= 0 && Row < RowCount() && Column >= 0 && Column < ColumnCount();
}

std::string TLumoraAccessibleTable::ColumnHeader(int Column) {
  if (Column < 0 || Column >= ColumnCount()) return {};
  std::string title =
      WithoutAccelerators(FGrid.Column(FGrid.ColumnOrder()[size_t(Column + 1)])->Header());
  std::replace(title.begin(), title.end(), '\n', ' ');
  return title;
}

std::string TLumoraAccessibleTable::CellText(int Row, int Column) {
  if (!InTable(Row, Column)) return {}; // InTable settles
  return FGrid.RecordCellText(Row, uint16_t(Column + 1));
}

bool TLumoraAccessibleTable::CurrentCell(int& Row, int& Column) {
  const int position = FGrid.CurrentRecordPosition();
  if (position < 0 || ColumnCount() == 0) return false;
  Row = position;
  Column = FGrid.CurrentCell().X - 1;
  return true;
}

bool TLumoraAccessibleTable::CellBounds(int Row, int Column, TRect& Bounds) {
  if (!InTable(Row, Column)) return false;
  const int pageRow = Row - FGrid.DataLink()->WindowTop() + 1;
  if (pageRow < 1 || pageRow > FGrid.DataLink()->RecordCount()) return false;
  TRect text;
  FGrid.GetCellRects({Column + 1, pageRow}, Bounds, text);
  return Bounds.Width() > 0 && Bounds.Height() > 0;
}

bool TLumoraAccessibleTable::SetCurrentCell(int Row, int Column) {
  if (!InTable(Row, Column)) return false;
  FGrid.DataLink()->DataSet()->MoveBy(Row - FGrid.CurrentRecordPosition());
  FGrid.MoveToColumn(Column + 1);
  return true;
}

// ---- The grid's side --------------------------------------------------------------

TAccessibleRole TCustomLumora::AccessibleRole() const {
  return TAccessibleRole::Table;
}

TAccessibleTable* TCustomLumora::AccessibleTable() {
  if (!FAccessibleTable) FAccessibleTable = std::make_unique<TLumoraAccessibleTable>(*this);
  return FAccessibleTable.get();
}

std::string TCustomLumora::RecordCellText(int Position, uint16_t Place) {
  TDataSet* dataSet = FDataLink->DataSet();
  if (!FDataLink->Active() || Position < 0 || Position >= dataSet->RowCount()) return {};
  TActivePositionRestore restore(*dataSet);
  dataSet->ShowRecordApart(Position);
  return ShownCellText(Place);
}

int TCustomLumora::CurrentRecordPosition() const {
  if (!FDataLink->Active() || FDataLink->NoRecords()) return -1;
  return FDataLink->WindowTop() + FCurrentCell.Y - 1;
}

void TCustomLumora::NotifyCurrentCellMoved() {
  if (!AccessibilityActive()) return;
  const int position = CurrentRecordPosition();
  if (position >= 0)
    AccessibleTableNotify(*this, TAccessibleTableEvent::CurrentCellChanged, position,
                          FCurrentCell.X - 1);
}

void TCustomLumora::NotifyCellChanged(int32_t PageRow, int32_t Place) {
  if (!AccessibilityActive() || !FDataLink->Active()) return;
  AccessibleTableNotify(*this, TAccessibleTableEvent::CellChanged,
                        FDataLink->WindowTop() + PageRow - 1, Place - 1);
}

} // namespace lumora
