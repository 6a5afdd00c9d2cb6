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

struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftString;
  int Size = 0;          // characters of a string field; 0: any length
  bool Required = false; // a post that leaves it null is refused
};

class TRecordStore {
public:
  virtual ~TRecordStore() = default;

  virtual std::vector<TFieldDef> FieldDefs() const = 0;
  virtual int RecordCount() const = 0;
  virtual TVariant Value(int Record, int Field) const = 0;

  virtual bool CanModify() const { return false; }
  virtual void WriteRecord(int Record, const std::vector<TVariant>& Values);
  virtual void DeleteRecord(int Record);
};

} // namespace lumora
