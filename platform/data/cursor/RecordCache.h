// TRecordCache: the values of recently shown records, by row id, with the
// least recently used ones dropped beyond the capacity. A grid's page and a
// little more is all a table keeps in memory, whatever its size.
#pragma once

#include "platform/data/Variant.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumora {

class TRecordCache {
public:
  using TValues = std::vector<TVariant>;

  void SetCapacity(size_t Capacity) {
    FCapacity = Capacity < 1 ? 1 : Capacity;
    Trim();
  }
  size_t Capacity() const { return FCapacity; }
  size_t Size() const { return FIndex.size(); }

  // The cached values, or null; a hit becomes the most recent entry.
  const TValues* Find(int64_t RowId) {
    auto it = FIndex.find(RowId);
    if (it == FIndex.end()) return nullptr;
    FEntries.splice(FEntries.begin(), FEntries, it->second);
    return &it->second->second;
  }
  // Stores values and returns them; they stay valid until Capacity more
  // records have been stored or this one is erased.
  const TValues& Store(int64_t RowId, TValues Values) {
    Erase(RowId);
    FEntries.emplace_front(RowId, std::move(Values));
    FIndex[RowId] = FEntries.begin();
    Trim();
    return FEntries.front().second;
  }
  void Erase(int64_t RowId) {
    auto it = FIndex.find(RowId);
    if (it == FIndex.end()) return;
    FEntries.erase(it->second);
    FIndex.erase(it);
  }
  void Clear() {
    FEntries.clear();
    FIndex.clear();
  }

private:
  void Trim() {
    while (FIndex.size() > FCapacity) {
      FIndex.erase(FEntries.back().first);
      FEntries.pop_back();
    }
  }
  using TEntry = std::pair<int64_t, TValues>;
  std::list<TEntry> FEntries; // most recent first
  std::unordered_map<int64_t, std::list<TEntry>::iterator> FIndex;
  size_t FCapacity = 64;
};

} // namespace lumora
