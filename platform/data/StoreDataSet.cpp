// TStoreDataSet: fields made from the store's definitions, the order of
// IndexFieldNames over the store's records, key searches on it, and posts
// and deletes passed to the store with the order, ids and places kept in step.
#include "platform/data/StoreDataSet.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/cursor/TableCursor.h"

#include <algorithm>
#include <numeric>

namespace lumora {

namespace {

// Presents a store's records in a chosen order, known by their record number in the store. Three
// lists tie the parts together: FOrder turns a position into a record, FPlaces is its inverse, and
// FIds holds the records' ids, ascending. Opening makes the fields, numbers the records with
// SyncIds, then sorts; value reads and key searches go through FOrder. Posts and deletes write to
// the store first and mend the lists afterwards, so an exception from the store leaves the lists
// as they were.
std::unique_ptr<TField> CreateField(TDataSet* DataSet, const TFieldDef& Def) {
  switch (Def.DataType) {
  case ftSmallint:
    return std::make_unique<TSmallintField>(DataSet, Def.Name);
  case ftInteger:
  case ftWord:
  case ftAutoInc:
    return std::make_unique<TIntegerField>(DataSet, Def.Name, Def.DataType);
  case ftLargeint:
    return std::make_unique<TLargeintField>(DataSet, Def.Name);
  case ftFloat:
  case ftBCD:
    return std::make_unique<TFloatField>(DataSet, Def.Name, Def.DataType);
  case ftCurrency:
    return std::make_unique<TCurrencyField>(DataSet, Def.Name);
  case ftBoolean:
    return std::make_unique<TBooleanField>(DataSet, Def.Name);
  case ftDate:
    return std::make_unique<TDateField>(DataSet, Def.Name);
  case ftTime:
  case ftDateTime:
    return std::make_unique<TDateTimeField>(DataSet, Def.Name, Def.DataType);
  case ftMemo:
  case ftFmtMemo:
    return std::make_unique<TMemoField>(DataSet, Def.Name);
  case ftBlob:
  case ftBytes:
  case ftVarBytes:
  case ftGraphic:
    return std::make_unique<TBlobField>(DataSet, Def.Name, Def.DataType);
  default:
    // Types not named above are shown as text; of all the classes made here, this one alone takes
    // the defined size.
    return std::make_unique<TStringField>(DataSet, Def.Name, Def.Size);
  }
}

} // namespace

TStoreDataSet::TStoreDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

// Closing happens here because virtual calls still reach this class's overrides while this body
// runs; in the base destructor they no longer would.
TStoreDataSet::~TStoreDataSet() { CloseWithoutPosting(); }

void TStoreDataSet::CheckInactive(const char* Property) const {
  if (Active()) Error(std::string("Cannot change ") + Property + " of an open data set");
}

void TStoreDataSet::SetStore(TRecordStore* Value) {
  CheckInactive("Store");
  FStore = Value;
}

// Allowed only while closed because InternalOpen copies the flag into every field.
void TStoreDataSet::SetReadOnly(bool Value) {
  CheckInactive("ReadOnly");
  FReadOnly = Value;
}

bool TStoreDataSet::CanModify() const {
  // Active() is tested first: InternalOpen refuses a null store, so FStore is not followed on a
  // closed data set that never had one.
  return Active() && !FReadOnly && FStore->CanModify();
}

TField* TStoreDataSet::IndexFields(int Index) const {
  // The list is filled only while open, so on a closed data set every index throws.
  if (Index < 0 || Index >= IndexFieldCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FOrderFields[Index];
}

// ---------------------------------------------------------------- open, close

void TStoreDataSet::InternalOpen() {
  if (!FStore) Error("No record store given");
  std::vector<TFieldDef> defs = FStore->FieldDefs();
  if (defs.empty()) Error("The record store has no fields");
  for (const TFieldDef& def : defs) {
    if (FindField(def.Name)) Error("Field '" + def.Name + "' is defined twice");
    // Fields are added in the order of the store's definitions, because a field's index is later
    // passed to the store as its field number.
    TField* field = AddField(CreateField(this, def));
    field->SetRequired(def.Required);
    field->SetReadOnly(FReadOnly);
  }
  FOrderFields = FIndexFieldNames.empty() ? std::vector<TField*>{} : GetFieldList(FIndexFieldNames);
  FIds.clear();
  FLastId = 0;
  // The ids come before the sort, since Sort takes the number of records from FIds.
  SyncIds();
  Sort();
}

void TStoreDataSet::InternalClose() {
  FOrderFields.clear();
  FOrder.clear();
  FPlaces.clear();
  FIds.clear();
  FBufferedRecord = -1;
  FBuffer.clear();
}

// Ids for records the store gained at its end; ids of records it lost at its end go.
void TStoreDataSet::SyncIds() {
  // A negative count is taken as none; cast to size_t it would become a huge number.
  size_t count = static_cast<size_t>(std::max(FStore->RecordCount(), 0));
  // FLastId does not go back when ids are cut: with ids 1, 2, 3, a store that shrinks to two
  // records and later grows to three gets 1, 2, 4.
  if (FIds.size() > count) FIds.resize(count);
  while (FIds.size() < count)
    FIds.push_back(++FLastId);
}

void TStoreDataSet::StoreReset() {
  CheckActive();
  FIds.clear(); // new ids, never the old ones: a bookmark of a record gone stays invalid
  SyncIds();
  Sort();
  // Ids start at 1, so 0 names no record: none of the old ones is to be found again.
  Reorder(0);
}

void TStoreDataSet::InternalRefresh() {
  SyncIds();
  Sort();
}

// ---------------------------------------------------------------- values

TVariant TStoreDataSet::StoredValue(int Record, int Field) const {
  return FStore->Value(Record, Field);
}

// The reference is to the one shared buffer, so reading another record overwrites it. A change to
// the store must reset FBufferedRecord, or old values would be returned.
const TDataSet::TRecordValues& TStoreDataSet::InternalValues(int Position) {
  int record = FOrder[Position];
  if (record == FBufferedRecord) return FBuffer;
  FBuffer.resize(FieldCount());
  for (int i = 0; i < FieldCount(); ++i)
    FBuffer[i] = StoredValue(record, i);
  FBufferedRecord = record;
  return FBuffer;
}

int TStoreDataSet::InternalPositionOf(int64_t RecordId, int Hint) {
  // The hint saves the search when the record has not moved; it may be stale or -1, so it is
  // checked against the id.
  if (Hint >= 0 && Hint < InternalRecordCount() && FIds[FOrder[Hint]] == RecordId) return Hint;
  // The binary search works because FIds ascends by record number, whatever the display order is.
  auto at = std::lower_bound(FIds.begin(), FIds.end(), RecordId);
  if (at == FIds.end() || *at != RecordId) return -1;
  return FPlaces[at - FIds.begin()];
}

// ---------------------------------------------------------------- the order

// Equal values compare 0; NULL before everything, as SQLite sorts it.
static int CompareValues(const TVariant& A, const TVariant& B) {
  return CompareSqlValues(A, B, "BINARY");
}

int TStoreDataSet::CompareRecords(int A, int B) const {
  for (TField* field : FOrderFields) {
    int c = CompareValues(StoredValue(A, field->Index()), StoredValue(B, field->Index()));
    if (c != 0) return c;
  }
  return 0;
}

void TStoreDataSet::Sort() {
  FBufferedRecord = -1;
  FOrder.resize(FIds.size());
  // Starting from 0, 1, 2... lets the stable sort leave equal keys in the store's order; without
  // order fields this is already the result.
  std::iota(FOrder.begin(), FOrder.end(), 0);
  if (!FOrderFields.empty()) {
    // Each key read once, not once per comparison.
    std::vector<std::vector<TVariant>> keys(FOrder.size());
    for (size_t r = 0; r < keys.size(); ++r)
      for (TField* field : FOrderFields)
        keys[r].push_back(StoredValue(static_cast<int>(r), field->Index()));
    std::stable_sort(FOrder.begin(), FOrder.end(), [&keys](int a, int b) {
      for (size_t k = 0; k < keys[a].size(); ++k)
        if (int c = CompareValues(keys[a][k], keys[b][k]); c != 0) return c < 0;
      return false;
    });
  }
  RebuildPlaces();
}

// Inverts FOrder: keys C, A, B in records 0, 1, 2 sort to FOrder {1, 2, 0}, which gives FPlaces
// {2, 0, 1}.
void TStoreDataSet::RebuildPlaces() {
  FPlaces.assign(FOrder.size(), 0);
  for (size_t p = 0; p < FOrder.size(); ++p)
    FPlaces[FOrder[p]] = static_cast<int>(p);
}

// Takes a record that changed out of the order (From: its position; -1 for
// a new one) and puts it where it now belongs: after the records with
// smaller or equal keys that come before it in the store, before those that
// come after it. Only the places between the two positions change, so an
// append at the end costs a binary search.
void TStoreDataSet::PlaceRecord(int Record, int From) {
  // The record leaves first: its key may have changed, and the binary searches below need the rest
  // to be sorted.
  if (From >= 0) FOrder.erase(FOrder.begin() + From);
  auto at = std::lower_bound(FOrder.begin(), FOrder.end(), Record); // the store's order
  if (!FOrderFields.empty())
    at = std::partition_point(FOrder.begin(), FOrder.end(), [&](int other) {
      int c = CompareRecords(other, Record);
      // The tie goes by record number, giving the same place a full stable Sort would.
      return c < 0 || (c == 0 && other < Record);
    });
  const int to = static_cast<int>(at - FOrder.begin());
  FOrder.insert(at, Record);
  FPlaces.resize(FOrder.size());
  // A new record shifts everything from its place to the end. A move from 1 to 3 turns {0, 1, 2,
  // 3, 4} into {0, 2, 3, 1, 4}, so only places 1 to 3 are rewritten.
  const int last = From < 0 ? static_cast<int>(FOrder.size()) - 1 : std::max(From, to);
  for (int p = From < 0 ? to : std::min(From, to); p <= last; ++p)
    FPlaces[FOrder[p]] = p;
}

void TStoreDataSet::SetIndexFieldNames(const std::string& Value) {
  if (Value == FIndexFieldNames) return;
  if (!Active()) {
    FIndexFieldNames = Value;
    return;
  }
  CheckBrowseMode();
  std::vector<TField*> fields =
      Value.empty() ? std::vector<TField*>{} : GetFieldList(Value); // throws first
  // Taken before the sort, as the same position may hold another record afterwards; the id stays
  // with the record.
  int64_t current = RowCount() > 0 ? InternalRecordId(CurrentPosition()) : 0;
  FIndexFieldNames = Value;
  FOrderFields = std::move(fields);
  Sort();
  Reorder(current);
}

// ---------------------------------------------------------------- key searches

int TStoreDataSet::CompareKey(int Record, const std::vector<TVariant>& Key) const {
  for (size_t i = 0; i < Key.size(); ++i)
    if (int c = CompareValues(StoredValue(Record, FOrderFields[i]->Index()), Key[i]); c != 0)
      return c;
  return 0;
}

// The first position whose key is not before Key.
int TStoreDataSet::KeyPosition(const std::vector<TVariant>& Key) const {
  // With the order "Cust;Id", records (4,9), (5,1), (5,2) and the key {5}, only the first is
  // before the key, so the result is 1. If all are before it, the result is the record count.
  auto at = std::partition_point(FOrder.begin(), FOrder.end(),
                                 [&](int record) { return CompareKey(record, Key) < 0; });
  return static_cast<int>(at - FOrder.begin());
}

void TStoreDataSet::FindNearest(const std::vector<TVariant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TVariant> key = ConvertKey(FOrderFields, KeyValues);
  CutKeyAtEmptyText(key, KeyValues);
  // When all keys are smaller, KeyPosition returns the count, and the minimum brings it back to
  // the last record: 3 becomes 2 for three records.
  MoveToPosition(std::min(key.empty() ? 0 : KeyPosition(key), RowCount() - 1));
}

bool TStoreDataSet::FindKey(const std::vector<TVariant>& KeyValues) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TVariant> key = ConvertKey(FOrderFields, KeyValues);
  int position = KeyPosition(key);
  // KeyPosition also stops at a greater key, so equality is tested here; of several equal records
  // the first is taken.
  if (position >= RowCount() || CompareKey(FOrder[position], key) != 0) return false;
  MoveToPosition(position);
  return true;
}

// ---------------------------------------------------------------- changes

void TStoreDataSet::CheckRequired(const TRecordValues& Values) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (Fields(i)->Required() && Values[i].IsNull())
      Error("Field '" + Fields(i)->FieldName() + "' must have a value");
}

// Writes the whole record; the changed flags and original values are not used. Returns the
// position the record has after the post.
int TStoreDataSet::InternalPost(const TRecordValues& Values, const std::vector<bool>&,
                                const TRecordValues&, bool Inserting, int64_t RecordId) {
  CheckRequired(Values);
  // A new record is written one past the last, which keeps FIds ascending when its id is appended.
  int record = FStore->RecordCount();
  if (!Inserting) {
    auto at = std::lower_bound(FIds.begin(), FIds.end(), RecordId);
    if (at == FIds.end() || *at != RecordId) Error("Record not found");
    record = static_cast<int>(at - FIds.begin());
  }
  FBufferedRecord = -1;
  FStore->WriteRecord(record, Values); // throws: nothing here has changed yet
  if (Inserting) FIds.push_back(++FLastId);
  // For an edit, FPlaces still holds the position from before the write, which PlaceRecord needs
  // in order to take the record out.
  PlaceRecord(record, Inserting ? -1 : FPlaces[record]);
  return FPlaces[record];
}

void TStoreDataSet::InternalDelete(int Position) {
  int record = FOrder[Position];
  FBufferedRecord = -1;
  FStore->DeleteRecord(record);
  FIds.erase(FIds.begin() + record);
  FOrder.erase(FOrder.begin() + Position);
  for (int& other : FOrder)
    if (other > record) --other;
  RebuildPlaces();
}

} // namespace lumora
