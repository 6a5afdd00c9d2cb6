// TDataLink: attaching to a data source and keeping this link's own record
// window in step with the data set's cursor.
#include "platform/data/DataLink.h"

#include "platform/data/DataSource.h"

#include <algorithm>

namespace lumora {

// Only detaches. UpdateState is not called, since its notices are virtual and the subclass part of
// the object is already gone.
TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveLink(this);
  FDataSource = nullptr;
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) FDataSource->RemoveLink(this);
  FDataSource = Value;
  if (FDataSource) FDataSource->AddLink(this);
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  UpdateEditing();
}

// ---------------------------------------------------------------- window

int TDataLink::ActiveRecord() const {
  // FActive is set only while there is an open data set, so this test also guards the DataSet()
  // call below.
  if (!FActive) return 0;
  return DataSet()->ActivePosition() - FTop;
}

void TDataLink::SetActiveRecord(int Value) {
  if (!FActive) return;
  DataSet()->SetActivePosition(FTop + Value);
}

int TDataLink::RecordCount() const {
  if (!FActive) return 0;
  // The window may reach past the last record: with 12 rows, top 10 and a buffer of 5, the count
  // is 2.
  return std::clamp(DataSet()->RowCount() - FTop, 0, FBufferCount);
}

void TDataLink::SetBufferCount(int Value) {
  Value = std::max(Value, 0);
  if (Value == FBufferCount) return;
  FBufferCount = Value;
  if (FActive) {
    // Filling the window comes first and may move its top; fitting then makes sure the current
    // record is inside, and the row is remembered last, from the final top.
    ClampWindow();
    FitWindow();
    RememberRow();
  }
  if (TDataSet* dataSet = DataSet()) dataSet->UpdateBufferCount();
}

// Moves the window just far enough that it holds the current record;
// returns how far it moved.
int TDataLink::FitWindow() {
  // With top 0, a window of 5 and the current record at 7, the top becomes 3, the record lands on
  // the last row and 3 is returned.
  int current = DataSet()->CurrentPosition();
  int top = FTop;
  if (current < top) top = current;
  else if (current >= top + WindowSize()) top = current - WindowSize() + 1;
  int distance = top - FTop;
  FTop = top;
  return distance;
}

// Keeps the window filled: no empty rows at its end while records before
// its top could fill them.
void TDataLink::ClampWindow() { FTop = std::clamp(FTop, 0, std::max(DataSet()->RowCount() - WindowSize(), 0)); }

// Starts from the row the current record had at the last notice. If that was row 2 and the record
// is now at position 20 of 21 with a window of 5, the top would be 18; clamping makes it 16 and
// the remembered row becomes 4.
void TDataLink::ResyncWindow() {
  FTop = DataSet()->CurrentPosition() - FCurrentRow;
  ClampWindow();
  FitWindow();
  RememberRow();
}

void TDataLink::RememberRow() { FCurrentRow = DataSet()->CurrentPosition() - FTop; }

// ---------------------------------------------------------------- notices

void TDataLink::UpdateState() {
  TDataSet* dataSet = DataSet();
  bool active = FDataSource && FDataSource->Enabled() && dataSet && dataSet->Active();
  if (active != FActive) {
    // The flag and the window are set before ActiveChanged, so a handler can already read
    // ActiveRecord and RecordCount.
    FActive = active;
    FTop = FCurrentRow = 0;
    if (active) ResyncWindow();
    ActiveChanged();
  }
  UpdateEditing();
}

void TDataLink::UpdateEditing() {
  TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
  bool editing = FActive && !FReadOnly && (state == dsEdit || state == dsInsert);
  // EditingChanged is sent only on a real change, so this may be called after any event that could
  // affect editing.
  if (editing == FEditing) return;
  FEditing = editing;
  EditingChanged();
}

void TDataLink::DataEvent(TDataEvent Event, intptr_t Info) {
  if (!FActive) return;
  switch (Event) {
  case deFieldChange:
  case deRecordChange: RecordChanged(reinterpret_cast<TField*>(Info)); return;
  case deDataSetScroll: {
    // A scroll only fits the window and does not resync it, so it moves no further than needed.
    // Here as in the cases below, the window is brought up to date before the control is told.
    int distance = FitWindow();
    RememberRow();
    DataSetScrolled(distance);
    return;
  }
  case deDataSetChange:
    ResyncWindow();
    DataSetChanged();
    return;
  case deLayoutChange:
    ResyncWindow();
    LayoutChanged();
    return;
  case deRecordsChanging: RecordsChanging(); return;
  case deRecordsRefreshed:
    ResyncWindow();
    RecordsRefreshed();
    return;
  case deUpdateRecord: UpdateData(); return;
  case deCheckBrowseMode: CheckBrowseMode(); return;
  case deFocusControl: FocusControl(reinterpret_cast<TField**>(Info)); return;
  case deUpdateState: UpdateState(); return;
  }
}

bool TDataLink::Edit() {
  // FEditing is not set here but by UpdateEditing, once the state of the source is seen to have
  // changed. The result is therefore false when the source did not enter edit mode.
  if (FActive && !FReadOnly && !FEditing && FDataSource) FDataSource->Edit();
  return FEditing;
}

void TDataLink::UpdateRecord() {
  if (TDataSet* dataSet = DataSet(); FActive && dataSet) dataSet->UpdateRecord();
}

} // namespace lumora
