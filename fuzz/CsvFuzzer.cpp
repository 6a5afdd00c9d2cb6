// CSV into an in-memory data set: any content is loaded, or refused with
// EDatabaseError naming the file and a line, and a refusal changes nothing.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/data/MemoryDataSet.h"

using namespace lumora;
using namespace lumora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryDataSet set(nullptr);
  set.AddFieldDef("Id", ftInteger, 0, true);
  set.AddFieldDef("Name", ftString, 10);
  set.AddFieldDef("Day", ftDate);
  set.AddFieldDef("Price", ftCurrency);
  set.LoadFromCsv("Id,Name\n1,kept\n", "seed.csv");
  try {
    set.LoadFromCsv(std::string(InputText(Data, Size)), "input.csv");
  } catch (const EDatabaseError& e) {
    if (std::string(e.what()).find("File 'input.csv', line ") == std::string::npos)
      FuzzFailure(std::string("a CSV error does not name the file and line: ") + e.what());
    if (set.RecordCount() != 1 || set.FieldByName("Name")->AsString() != "kept")
      FuzzFailure("a refused file changed the records");
    return 0;
  }
  if (!set.CheckInvariants().empty()) FuzzFailure(set.CheckInvariants());
  for (set.First(); !set.Eof(); set.Next())
    if (set.FieldByName("Id")->IsNull()) FuzzFailure("a required field was loaded empty");
  return 0;
}
