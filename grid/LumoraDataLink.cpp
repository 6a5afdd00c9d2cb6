// The grid's data link: each notice of the data set reaches the grid.
#include "grid/LumoraDataLink.h"

#include "grid/Lumora.h"
#include "platform/data/DataSet.h"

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
// The grid does not follow the editing state.
void TLumoraDataLink::EditingChanged() {}
void TLumoraDataLink::RecordChanged(TField*) {
  FGrid->CurrentRecordChanged();
}
