// The index definitions a table holds, and finding one by name or fields.
#include "platform/data/IndexDefs.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/Table.h"

namespace lumora {

// Keeps a list of a table's index definitions, filled by Update, and searches it from the front,
// so the first match wins. Results point into that list and stop being valid once Update or Assign
// replaces it.
void TIndexDefs::Update() { FItems = FTable->ReadIndexDefinitions(); }

const TIndexDef& TIndexDefs::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FItems[Index];
}

const TIndexDef* TIndexDefs::Find(const std::string& Name) const {
  for (const TIndexDef& def : FItems)
    if (SameText(def.Name, Name)) return &def;
  return nullptr;
}

const TIndexDef* TIndexDefs::FindByFields(const std::vector<std::string>& Fields) const {
  for (const TIndexDef& def : FItems) {
    // Column order counts: fields A and B match neither an index on B;A nor one on A;B;C. Equal
    // sizes also keep Columns[i] in range below.
    if (def.Options.Contains(ixExpression) || def.Columns.size() != Fields.size()) continue;
    bool same = true;
    for (size_t i = 0; i < Fields.size() && same; ++i) same = SameText(def.Columns[i].Name, Fields[i]);
    if (same) return &def;
  }
  return nullptr;
}

} // namespace lumora
