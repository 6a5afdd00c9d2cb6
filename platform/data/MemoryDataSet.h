// TMemoryDataSet: a data set whose records live in memory: fields defined
// in code, records appended in code or loaded from a CSV file. Everything
// else (order, searches, editing, bookmarks, notices) is TStoreDataSet's,
// over a store of its own that holds the records in vectors.
//
//   TMemoryDataSet people(form);
//   people.AddFieldDef("Name", ftString, 30, true);
//   people.AddFieldDef("Born", ftDate);
//   people.Open();
//   people.AppendRecord({"Ada", "1815-12-10"});
//   people.SetIndexFieldNames("Name");
//
// CSV (Csv.h): the first record names the fields. With no fields defined
// each named one becomes a string field; with fields defined, the header
// names some or all of them in any order (case-insensitively), the others
// stay NULL. An empty value is NULL. Each value is converted to its field's
// type as a typed text would be. A broken file (an unclosed quote, a record
// of another number of values than the header, a value that does not
// convert, a required field left empty, a header naming no field) throws
// EDatabaseError naming the file and the line, and nothing is loaded.
#pragma once

#include "platform/data/Csv.h"
#include "platform/data/RecordStore.h"
#include "platform/data/StoreDataSet.h"

#include <string>
#include <vector>

namespace lumora {

/// A data set whose records live in memory, defined in code or read from CSV.
class TMemoryDataSet : public TStoreDataSet {
public:
  /// An empty data set without fields, owned by AOwner.
  explicit TMemoryDataSet(TComponent* AOwner);

  // Fields, defined while closed; changing them removes the records.
  /// Adds a field of this type (Size: characters of a string; 0 any length).
  void AddFieldDef(const std::string& Name, TFieldType DataType, int Size = 0,
                   bool Required = false);
  /// Removes every field definition and record.
  void ClearFieldDefs();
  /// The fields defined so far, in order.
  const std::vector<TFieldDef>& FieldDefs() const { return FMemory.Defs; }

  // Records.
  /// Appends a record (one value per field, in field order; fewer leave the
  /// rest NULL) and posts it, as Append, assignments and Post would; opens
  /// the data set first when it is closed.
  void AppendRecord(const std::vector<TVariant>& Values);
  /// Replaces the records by those of a CSV file or text; the data set is
  /// open afterwards. On an error nothing changes.
  void LoadFromCsvFile(const std::string& FileName);
  /// The same from a text; SourceName names it in messages.
  void LoadFromCsv(const std::string& Text, const std::string& SourceName);
  /// Removes every record.
  void EmptyDataSet();

private:
  struct TMemoryStore : TRecordStore {
    std::vector<TFieldDef> Defs;
    std::vector<std::vector<TVariant>> Records;
    std::vector<TFieldDef> FieldDefs() const override { return Defs; }
    int RecordCount() const override { return static_cast<int>(Records.size()); }
    TVariant Value(int Record, int Field) const override { return Records[Record][Field]; }
    bool CanModify() const override { return true; }
    void WriteRecord(int Record, const std::vector<TVariant>& Values) override;
    void DeleteRecord(int Record) override { Records.erase(Records.begin() + Record); }
  };

  std::vector<int> CsvColumns(const TCsvRecord& Header, const std::string& SourceName) const;
  std::vector<std::vector<TVariant>> ConvertCsv(const std::vector<TCsvRecord>& Records,
                                                const std::vector<int>& Columns,
                                                const std::string& SourceName) const;

  TMemoryStore FMemory;
};

} // namespace lumora
