// The main window's start: reading its form file and FormCreate, which
// picks the first database alias the session knows and opens the orders
// table through it.
#include "demo/Form1.h"

#include "demo/Form1Text.h"
#include "platform/data/Session.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/Dialogs.h"

namespace {

// The aliases the orders table may be reached through, in the order tried.
const char* const DatabaseAliases[] = {"DBDEMOS", "BCDEMOS"};

} // namespace

void RegisterDemoClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterLumoraClasses();
  RegisterClass<TForm1, TForm>("TForm1")
      .Field("Lumora1", &TForm1::Lumora1)
      .Field("Table1", &TForm1::Table1)
      .Field("DataSource1", &TForm1::DataSource1)
      .Method("FormCreate", &TForm1::FormCreate);
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  RegisterDemoClasses();
  ReadComponent(Form1FormText(), *this);
}

void TForm1::FormCreate(TObject*) {
  ScrollingForward = false;
  ScrollingBackward = false;
  FirstSearch = true;

  // Without a known alias the table is looked for in the current folder.
  std::string database;
  for (const char* alias : DatabaseAliases) {
    if (!Session().IsAlias(alias)) continue;
    database = alias;
    break;
  }
  if (database.empty()) MessageDlg(NoAliasWarning, mtWarning, {mbOK}, 0);
  Table1->SetDatabaseName(database);

  Table1->Open();
}
