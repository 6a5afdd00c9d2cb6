// A small program on the installed library: it reads the version header and
// the standard button pictures the build embedded into the widgets library,
// and paints a headless form with such a button. Given an SQLite file with
// an ORDERS table, it opens the table by the file's path (no alias) and
// shows its first order in a display format; it also orders and searches
// records it holds in memory. Exits 1 when a picture is missing or a record
// does not show as it should.
//
//   lumora-consumer [DATABASE.db]
#include <cstdio>
#include <exception>
#include <string>

#include "platform/base/Version.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/widgets/BitBtn.h"

using namespace lumora;

namespace {

// The first order of the file's ORDERS table as a grid would show it.
bool ShowFirstOrder(const char* File) {
  TTable table(nullptr);
  table.SetDatabaseName(File); // the database file itself
  table.SetTableName("ORDERS");
  table.Open();
  TField* number = table.FieldByName("OrderNo");
  number->SetDisplayFormat("'No. '#,##0");
  table.Close(); // the format outlives closing and opening
  table.Open();
  const std::string shown = table.FieldByName("OrderNo")->DisplayText();
  std::printf("%s: %d orders, the first is %s\n", File, table.RecordCount(), shown.c_str());
  return shown == "No. 1,001";
}

// Records read from a CSV text into memory, ordered by name and searched.
bool SearchMemoryRecords() {
  TMemoryDataSet people(nullptr);
  people.AddFieldDef("Name", ftString, 30, true);
  people.AddFieldDef("Born", ftInteger);
  people.LoadFromCsv("Name,Born\nGrace,1906\nAda,1815\nAlan,1912\n", "people");
  people.SetIndexFieldNames("Name");
  people.FindNearest({TVariant(std::string("Al"))});
  const std::string found = people.FieldByName("Name")->AsString();
  std::printf("in memory: %d people, the first from \"Al\" is %s\n", people.RecordCount(),
              found.c_str());
  return people.RecordCount() == 3 && found == "Alan";
}

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2 && !ShowFirstOrder(argv[1])) return 1;
    if (!SearchMemoryRecords()) return 1;
    for (TBitBtnKind kind : {bkOK, bkCancel, bkHelp}) {
      if (BitBtnGlyph(kind).IsEmpty()) {
        std::fprintf(stderr, "the picture of \"%s\" is missing\n", BitBtnCaption(kind).c_str());
        return 1;
      }
    }
    TForm* form = Application()->CreateForm<TForm>();
    auto* button = new TBitBtn(form);
    button->SetParent(form);
    button->SetKind(bkOK);
    form->Show();
    Application()->ProcessMessages();
    std::printf("Lumora %s: a form with an \"%s\" button\n", LUMORA_VERSION,
                BitBtnCaption(bkOK).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-consumer: %s\n", e.what());
    return 1;
  }
}
