// TRecordStore: the storage under a data set of one's own. A program that
// keeps its records somewhere else than a database (a vector, a file format
// of its own, a document model) writes a subclass and hands it to a
// TStoreDataSet (StoreDataSet.h); the grid, the navigator and the data-aware
// controls then work over it as over a table.
//
// Three functions are required; the rest have defaults:
//   FieldDefs()              the fields: name, type, size, required
//   RecordCount()            how many records the store holds
//   Value(Record, Field)     one value; Record 0 .. RecordCount()-1 in the
//                            store's own order, Field in FieldDefs' order
// A store that can be written adds:
//   CanModify()              true (the default, false, makes it read-only)
//   WriteRecord(Record, V)   replaces a record's values, or adds one at the
//                            end when Record == RecordCount()
//   DeleteRecord(Record)     removes one; the records after it move up
// To refuse a change, throw EDatabaseError with a message for the user and
// leave the store as it was: the data set keeps the edit and its state.
//
// Values go both ways in the class their field stores (a write gets them
// so from TField::ConvertValue; Value returns them so): integers, reals,
// Booleans, texts (dates as ISO text, "2024-02-29" or "2024-02-29
// 13:45:00"), blobs, or null.
//
// A store that changes by itself tells the data set with Refresh(); records
// added at the end are seen as new, records gone from the end as deleted.
#pragma once

#include "platform/data/Field.h"
#include "platform/data/Variant.h"

#include <string>
#include <vector>

namespace lumora {

/// One field of a store: its name, type, size and whether it is required.
struct TFieldDef {
  std::string Name;               ///< the field's name, unique in the store
  TFieldType DataType = ftString; ///< the field class it gets
  int Size = 0;          ///< characters of a string field; 0: any length
  bool Required = false; ///< a post that leaves it null is refused
};

/// The storage under a TStoreDataSet: a program's own records (see above).
class TRecordStore {
public:
  virtual ~TRecordStore() = default;

  /// The fields: name, type, size, required.
  virtual std::vector<TFieldDef> FieldDefs() const = 0;
  /// How many records the store holds.
  virtual int RecordCount() const = 0;
  /// One value: Record in the store's own order, Field in FieldDefs' order.
  virtual TVariant Value(int Record, int Field) const = 0;

  /// Whether the store can be written; false, the default, makes it read-only.
  virtual bool CanModify() const { return false; }
  /// Replaces a record's values, or adds one when Record == RecordCount().
  virtual void WriteRecord(int Record, const std::vector<TVariant>& Values);
  /// Removes a record; the records after it move up.
  virtual void DeleteRecord(int Record);
};

} // namespace lumora
