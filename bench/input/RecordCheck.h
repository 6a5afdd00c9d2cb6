// Where a benchmark's input left the table, checked on the records
// themselves. A large table's record numbers are estimates until its
// background build of positions is taken over, and they jump by a few when
// that happens in the middle of a case, so no check counts on them.
#pragma once

#include "platform/data/DataSet.h"

namespace lumora::bench {

// Whether the current record lies Records after Before. It walks back to
// compare and forward again; for less than a page the rows stay where they
// are.
inline bool IsRecordsAfter(TDataSet* DataSet, const TBookmark& Before, int Records) {
  DataSet->MoveBy(-Records);
  const bool same = DataSet->CompareBookmarks(DataSet->GetBookmark(), Before) == 0;
  DataSet->MoveBy(Records);
  return same;
}

} // namespace lumora::bench
