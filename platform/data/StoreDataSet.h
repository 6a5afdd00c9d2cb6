// TStoreDataSet: a data set over a TRecordStore (RecordStore.h), with
// everything a table gives its controls: moves, RecNo and RecordCount,
// Edit/Insert/Append/Post/Cancel/Delete with the same notices, bookmarks,
// Locate, an order by IndexFieldNames with FindNearest and FindKey,
// required fields and DisableControls. The store only holds the values.
//
// The order: IndexFieldNames lists fields ("Cust;Id"); the records are
// sorted ascending by them, stably (equal keys keep the store's order),
// each field by its type: numbers by value, texts and dates by their bytes,
// NULL first. Empty: the store's own order. A posted record moves to its
// place in the order.
//
// Identity: each record gets an id when the data set first sees it; ids
// grow with the store's order, so a bookmark finds its record after edits,
// deletes of others and changes of order.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/RecordStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumora {

/// A data set over a program's own storage (a TRecordStore).
class TStoreDataSet : public TDataSet {
public:
  /// A closed data set without a store, owned by AOwner.
  explicit TStoreDataSet(TComponent* AOwner);
  ~TStoreDataSet() override;

  /// The storage, not owned; set while closed. Open throws without one.
  ///@{
  TRecordStore* Store() const { return FStore; }
  void SetStore(TRecordStore* Value);
  ///@}
  /// Refuses every change, even where the store could take it.
  ///@{
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  ///@}
  bool CanModify() const override;

  /// The fields the records are ordered by ("Cust;Id"); "" for the store's order.
  ///@{
  const std::string& IndexFieldNames() const { return FIndexFieldNames; }
  void SetIndexFieldNames(const std::string& Value);
  ///@}
  /// How many fields the order has.
  int IndexFieldCount() const { return static_cast<int>(FOrderFields.size()); }
  /// The order's field at Index, from 0.
  TField* IndexFields(int Index) const;

  /// Moves to the first record whose key (the first KeyValues.size() fields
  /// of IndexFieldNames) equals or follows KeyValues; to the last record
  /// when every key is smaller. Each value is converted to its key field's
  /// type first (EDatabaseError when it cannot). An empty text stops the key.
  void FindNearest(const std::vector<TVariant>& KeyValues);
  /// Moves to the record with exactly these key values; false (no move) if none.
  bool FindKey(const std::vector<TVariant>& KeyValues);

protected:
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override { return static_cast<int>(FOrder.size()); }
  const TRecordValues& InternalValues(int Position) override;
  int64_t InternalRecordId(int Position) override { return FIds[FOrder[Position]]; }
  int InternalPositionOf(int64_t RecordId, int Hint) override;
  int InternalPost(const TRecordValues& Values, const std::vector<bool>& Changed,
                   const TRecordValues& Original, bool Inserting, int64_t RecordId) override;
  void InternalDelete(int Position) override;
  void InternalRefresh() override;
  /// The store was replaced as a whole (a subclass loading new records):
  /// every record gets a new id, the order is rebuilt, the links hear of a
  /// change.
  void StoreReset();
  /// Throws when the data set is open: Property can be set only while closed.
  void CheckInactive(const char* Property) const;

private:
  void CheckRequired(const TRecordValues& Values) const;
  int CompareRecords(int A, int B) const;
  int CompareKey(int Record, const std::vector<TVariant>& Key) const;
  int KeyPosition(const std::vector<TVariant>& Key) const;
  void Sort();
  void PlaceRecord(int Record, int From);
  void RebuildPlaces();
  void SyncIds();
  TVariant StoredValue(int Record, int Field) const;

  TRecordStore* FStore = nullptr;
  bool FReadOnly = false;
  std::string FIndexFieldNames;

  /// While open:
  std::vector<TField*> FOrderFields;
  std::vector<int> FOrder;   ///< position -> record of the store
  std::vector<int> FPlaces;  ///< record of the store -> position
  std::vector<int64_t> FIds; ///< record of the store -> id, ascending
  int64_t FLastId = 0;
  int FBufferedRecord = -1; ///< the record FBuffer holds, -1 none
  TRecordValues FBuffer;
};

} // namespace lumora
