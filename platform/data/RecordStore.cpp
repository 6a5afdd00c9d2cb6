// The defaults of a read-only store: a data set over one never calls these
// (CanModify is false), but a subclass that forgot one says so.
#include "platform/data/RecordStore.h"

#include "platform/base/Exception.h"

namespace lumora {

void TRecordStore::WriteRecord(int, const std::vector<TVariant>&) {
  throw EDatabaseError("Cannot modify a read-only data set");
}

void TRecordStore::DeleteRecord(int) {
  throw EDatabaseError("Cannot modify a read-only data set");
}

} // namespace lumora
