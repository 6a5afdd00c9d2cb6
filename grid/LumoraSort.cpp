// Sorting by index: a sortable column (one whose first field leads an index
// of the table, found by TLumoraColumn::FindSortIndex) makes its index the
// table's current one. The table re-reads its records in that order and the
// data link repaints the rows and, once the index pair changed, the titles.
// Data sets that are not tables have no index to switch to.
#include "grid/Lumora.h"

#include "platform/data/Table.h"

namespace lumora {

bool TCustomLumora::SwitchIndex(int32_t Place) {
  if (Place < 1 || Place > FColumnOrder[0]) return false;
  const TLumoraColumn* column = Column(FColumnOrder[size_t(Place)]);
  if (!column->Sortable()) return false;
  auto* table = dynamic_cast<TTable*>(FDataLink->DataSet());
  if (!table) return false;
  // A field list the table refuses raises here, before the event.
  table->SetIndexFieldNames(column->SortIndexFields());
  if (OnSwitchedIndex) OnSwitchedIndex(this, table, Place);
  return true;
}

} // namespace lumora
