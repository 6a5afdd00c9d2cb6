// TMemoryDataSet: field definitions, appending, and loading CSV into the
// vectors of its store. A load is checked whole before the records change.
#include "platform/data/MemoryDataSet.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lumora {

// Keeps records as vectors of values in FMemory, the store that the base data set works over.
// Field definitions change only while the data set is closed, whereas AppendRecord goes through
// the ordinary append, assign and post. A CSV load parses the text, maps the header to fields,
// converts the values and only then replaces FMemory.Records, so an error in one of the first
// three steps leaves the old records in place.
void TMemoryDataSet::TMemoryStore::WriteRecord(int Record, const std::vector<TVariant>& Values) {
  // Record must lie in 0 to RecordCount(): with 3 records, 3 adds one at the end and 0 to 2
  // replace.
  if (Record == RecordCount())
    Records.push_back(Values);
  else
    Records[Record] = Values;
}

TMemoryDataSet::TMemoryDataSet(TComponent* AOwner) : TStoreDataSet(AOwner) {
  // Done in the body because FMemory, a member, is constructed only after the base class.
  SetStore(&FMemory);
}

void TMemoryDataSet::AddFieldDef(const std::string& Name, TFieldType DataType, int Size,
                                 bool Required) {
  CheckInactive("the fields");
  if (Trim(Name).empty()) Error("A field needs a name");
  for (const TFieldDef& def : FMemory.Defs)
    if (SameText(def.Name, Name)) Error("Field '" + Name + "' is defined twice");
  FMemory.Defs.push_back({Name, DataType, Size, Required});
  FMemory.Records.clear(); // records of other fields would not fit
}

void TMemoryDataSet::ClearFieldDefs() {
  CheckInactive("the fields");
  FMemory.Defs.clear();
  FMemory.Records.clear();
}

void TMemoryDataSet::AppendRecord(const std::vector<TVariant>& Values) {
  if (!Active()) Open();
  if (static_cast<int>(Values.size()) > FieldCount())
    Error(IntToStr(static_cast<int64_t>(Values.size())) + " values for " + IntToStr(FieldCount()) +
          " fields");
  Append();
  // A value that does not convert or a refused post cancels the new record, so no half-filled edit
  // stays pending; the caller still gets the original exception.
  try {
    for (size_t i = 0; i < Values.size(); ++i)
      Fields(static_cast<int>(i))->SetValue(Values[i]);
    Post();
  } catch (...) {
    Cancel();
    throw;
  }
}

void TMemoryDataSet::EmptyDataSet() {
  if (Active()) CheckBrowseMode();
  FMemory.Records.clear();
  if (Active()) StoreReset();
}

// ---------------------------------------------------------------- CSV

void TMemoryDataSet::LoadFromCsvFile(const std::string& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  if (!file) Error("Cannot open file '" + FileName + "'");
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) Error("Cannot read file '" + FileName + "'");
  LoadFromCsv(text.str(), FileName);
}

void TMemoryDataSet::LoadFromCsv(const std::string& Text, const std::string& SourceName) {
  std::vector<TCsvRecord> records;
  try {
    records = ParseCsv(Text, SourceName);
  } catch (const EDatabaseError& e) {
    Error(e.what());
  }
  if (records.empty()) Error(CsvPlace(SourceName, 1) + "no header line naming the fields");
  if (Active()) CheckBrowseMode();
  const bool wasActive = Active();
  // Kept so that a failed load into a closed data set can take back the definitions made from the
  // header below.
  const std::vector<TFieldDef> definedBefore = FMemory.Defs;
  if (!wasActive && FMemory.Defs.empty())
    for (const std::string& name : records[0].Values)
      FMemory.Defs.push_back({Trim(name), ftString});
  std::vector<std::vector<TVariant>> loaded;
  try {
    // Needs only the definitions, so a wrong header is found before the data set is opened.
    std::vector<int> columns = CsvColumns(records[0], SourceName);
    if (!wasActive) Open(); // the fields convert the texts
    loaded = ConvertCsv(records, columns, SourceName);
  } catch (...) {
    // A data set that was already open stays open: its definitions and records have not been
    // touched yet.
    if (!wasActive) {
      Close();
      FMemory.Defs = definedBefore;
    }
    throw;
  }
  // Past the last check, the rows go in as a whole. A text with only a header line gives no rows
  // and so empties the data set.
  FMemory.Records = std::move(loaded);
  StoreReset();
}

// For each value of a record, the field it goes to.
std::vector<int> TMemoryDataSet::CsvColumns(const TCsvRecord& Header,
                                            const std::string& SourceName) const {
  // Holds field indexes in the order of the header: with the fields Name and Born, the header
  // "Born,Name" gives {1, 0}.
  std::vector<int> columns;
  for (const std::string& text : Header.Values) {
    std::string name = Trim(text);
    int field = -1;
    for (size_t i = 0; i < FMemory.Defs.size() && field < 0; ++i)
      if (SameText(FMemory.Defs[i].Name, name)) field = static_cast<int>(i);
    if (field < 0)
      Error(CsvPlace(SourceName, Header.Line) + "the header names no field '" + name + "'");
    // Two columns for one field would make the later value overwrite the earlier one in
    // ConvertCsv.
    if (std::find(columns.begin(), columns.end(), field) != columns.end())
      Error(CsvPlace(SourceName, Header.Line) + "the header names field '" + name + "' twice");
    columns.push_back(field);
  }
  return columns;
}

std::vector<std::vector<TVariant>>
TMemoryDataSet::ConvertCsv(const std::vector<TCsvRecord>& Records, const std::vector<int>& Columns,
                           const std::string& SourceName) const {
  std::vector<std::vector<TVariant>> rows;
  // Record 0 is the header, so the data starts at 1.
  for (size_t r = 1; r < Records.size(); ++r) {
    const TCsvRecord& record = Records[r];
    const std::string place = CsvPlace(SourceName, record.Line);
    if (record.Values.size() != Columns.size())
      Error(place + IntToStr(static_cast<int64_t>(record.Values.size())) +
            " values where the header names " + IntToStr(static_cast<int64_t>(Columns.size())) +
            " fields");
    // The row has a place for every field, not just the named ones; those the header leaves out
    // keep their initial null.
    std::vector<TVariant>& row = rows.emplace_back(FieldCount());
    for (size_t c = 0; c < Columns.size(); ++c) {
      try {
        row[Columns[c]] = Fields(Columns[c])->ConvertValue(TVariant(record.Values[c]));
      } catch (const EDatabaseError& e) {
        Error(place + e.what());
      }
    }
    // Runs over all fields rather than Columns, so a required field missing from the header is
    // refused as well.
    for (int i = 0; i < FieldCount(); ++i)
      if (Fields(i)->Required() && row[i].IsNull())
        Error(place + "Field '" + Fields(i)->FieldName() + "' must have a value");
  }
  return rows;
}

} // namespace lumora
