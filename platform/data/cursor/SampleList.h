// TSampleList: the keyset cursor's samples, every Spacing-th row of an
// order with its exact position, kept small enough for 10^8 rows.
//
// A list of TKeyRow would hold one heap block of TVariants per sample, each
// value some 56 bytes whatever it holds. Here every sample is one entry of
// a flat array (row id, position, where its key starts) and the keys lie
// packed one after the other in one byte buffer: a tag byte per value, then
// 8 bytes for a number or a length and the bytes for a text or blob. A key
// is decoded only when a seek or a comparison needs it. After the build the
// list is trimmed to its size; later inserts (own writes splitting a gap)
// grow it by a small step, not by doubling.
#pragma once

#include "platform/data/cursor/KeysetReader.h"

#include <cstdint>
#include <vector>

namespace lumora {

class TSampleList {
public:
  // One sample, decoded.
  struct TSample {
    TKeyRow Row;
    int64_t Position = 0; // rows strictly before Row
  };

  size_t Size() const { return FEntries.size(); }
  bool Empty() const { return FEntries.empty(); }
  int64_t RowId(size_t Index) const { return FEntries[Index].RowId; }
  int64_t Position(size_t Index) const { return FEntries[Index].Position; }
  TSample At(size_t Index) const;
  // Decodes the sample's row into Row, reusing its storage.
  void RowAt(size_t Index, TKeyRow& Row) const;

  // During the build: Reserve for the samples a count promises, Append in
  // the order, Trim once every row was read.
  void Reserve(size_t Samples) { FEntries.reserve(Samples); }
  void Append(const TKeyRow& Row, int64_t Position);
  void Trim();
  // A sample placed before the one at Index (Size(): at the end).
  void Insert(size_t Index, const TKeyRow& Row, int64_t Position);
  // The positions of the samples from Index on move by Shift.
  void ShiftFrom(size_t Index, int64_t Shift);
  // The samples before Index move down where needed, so that each lies at
  // least one row before the next.
  void KeepBelow(size_t Index);

  // The first sample from which Before(row) no longer holds; Before holds
  // for the samples before it and for none after.
  template <typename TBefore>
  size_t PartitionPoint(TBefore Before) const {
    TKeyRow row;
    size_t low = 0, high = FEntries.size();
    while (low < high) {
      size_t middle = low + (high - low) / 2;
      RowAt(middle, row);
      if (Before(row))
        low = middle + 1;
      else
        high = middle;
    }
    return low;
  }
  // The last sample at or before Position (the first when none is).
  size_t AtOrBefore(int64_t Position) const;

  // The heap the list holds: its two blocks, with the allocator's headers.
  size_t HeldBytes() const;

private:
  struct TEntry {
    int64_t RowId = 0;
    int64_t Position = 0; // rows strictly before the sample's row
    uint64_t KeyAt = 0;   // where its key starts in FKeys
  };
  void PackKey(const std::vector<TVariant>& Key);

  std::vector<TEntry> FEntries; // in the order
  std::vector<char> FKeys;      // the keys, packed; in the order they came
  uint32_t FColumns = 0;        // values in every key
};

} // namespace lumora
