// The samples' flat storage: entries in one array, keys packed in one buffer.
#include "platform/data/cursor/SampleList.h"

#include <algorithm>
#include <cstring>

#include <malloc.h>

namespace lumora {

namespace {

// What a block of the heap takes: its usable size and the allocator's
// header before it.
size_t HeapBlock(const void* Block) {
  return Block ? malloc_usable_size(const_cast<void*>(Block)) + sizeof(size_t) : 0;
}

void PutWord(std::vector<char>& To, uint64_t Word) {
  char bytes[sizeof Word];
  std::memcpy(bytes, &Word, sizeof Word);
  To.insert(To.end(), bytes, bytes + sizeof Word);
}

// The bytes PackKey adds for Key.
size_t PackedSize(const std::vector<TVariant>& Key) {
  size_t bytes = 0;
  for (const TVariant& value : Key)
    bytes += 1 + (value.IsNull() ? 0 : sizeof(uint64_t)) + value.Bytes().size();
  return bytes;
}

uint64_t GetWord(const char*& From) {
  uint64_t word;
  std::memcpy(&word, From, sizeof word);
  From += sizeof word;
  return word;
}

// A value read back from its tag and payload; From moves past it.
TVariant Unpack(const char*& From) {
  TVarType type = static_cast<TVarType>(*From++);
  switch (type) {
  case varNull:
    return TVariant();
  case varInteger:
    return TVariant(static_cast<int64_t>(GetWord(From)));
  case varBoolean:
    return TVariant(GetWord(From) != 0);
  case varFloat: {
    uint64_t word = GetWord(From);
    double value;
    std::memcpy(&value, &word, sizeof value);
    return TVariant(value);
  }
  case varString:
  case varBlob:
    break;
  }
  size_t length = GetWord(From);
  std::string bytes(From, length);
  From += length;
  return type == varBlob ? TVariant::Blob(std::move(bytes)) : TVariant(std::move(bytes));
}

} // namespace

void TSampleList::PackKey(const std::vector<TVariant>& Key) {
  FColumns = static_cast<uint32_t>(Key.size());
  for (const TVariant& value : Key) {
    FKeys.push_back(static_cast<char>(value.Type()));
    switch (value.Type()) {
    case varNull:
      break;
    case varInteger:
    case varBoolean:
      PutWord(FKeys, static_cast<uint64_t>(value.AsInteger()));
      break;
    case varFloat: {
      double number = value.AsFloat();
      uint64_t word;
      std::memcpy(&word, &number, sizeof word);
      PutWord(FKeys, word);
      break;
    }
    case varString:
    case varBlob:
      PutWord(FKeys, value.Bytes().size());
      FKeys.insert(FKeys.end(), value.Bytes().begin(), value.Bytes().end());
      break;
    }
  }
}

void TSampleList::RowAt(size_t Index, TKeyRow& Row) const {
  const TEntry& entry = FEntries[Index];
  const char* from = FKeys.data() + entry.KeyAt;
  Row.Key.resize(FColumns);
  for (TVariant& value : Row.Key)
    value = Unpack(from);
  Row.RowId = entry.RowId;
}

TSampleList::TSample TSampleList::At(size_t Index) const {
  TSample sample;
  RowAt(Index, sample.Row);
  sample.Position = FEntries[Index].Position;
  return sample;
}

void TSampleList::Append(const TKeyRow& Row, int64_t Position) {
  FEntries.push_back({Row.RowId, Position, FKeys.size()});
  PackKey(Row.Key);
}

void TSampleList::Trim() {
  FEntries.shrink_to_fit();
  FKeys.shrink_to_fit();
}

// A full list grows by a sixty-fourth: own writes add a sample now and
// then, and doubling a trimmed list for one would undo the trim.
void TSampleList::Insert(size_t Index, const TKeyRow& Row, int64_t Position) {
  if (FEntries.size() == FEntries.capacity())
    FEntries.reserve(FEntries.size() + FEntries.size() / 64 + 1);
  size_t packed = PackedSize(Row.Key);
  if (FKeys.size() + packed > FKeys.capacity())
    FKeys.reserve(FKeys.size() + FKeys.size() / 64 + packed);
  FEntries.insert(FEntries.begin() + static_cast<std::ptrdiff_t>(Index),
                  {Row.RowId, Position, FKeys.size()});
  PackKey(Row.Key);
}

void TSampleList::ShiftFrom(size_t Index, int64_t Shift) {
  for (size_t i = Index; i < FEntries.size(); ++i)
    FEntries[i].Position += Shift;
}

void TSampleList::KeepBelow(size_t Index) {
  for (size_t later = Index; later > 0; --later)
    FEntries[later - 1].Position =
        std::min(FEntries[later - 1].Position, FEntries[later].Position - 1);
}

size_t TSampleList::AtOrBefore(int64_t Position) const {
  auto after = std::upper_bound(FEntries.begin(), FEntries.end(), Position,
                                [](int64_t p, const TEntry& e) { return p < e.Position; });
  return after == FEntries.begin() ? 0 : static_cast<size_t>(after - FEntries.begin()) - 1;
}

size_t TSampleList::HeldBytes() const {
  return HeapBlock(FEntries.data()) + HeapBlock(FKeys.data());
}

} // namespace lumora
