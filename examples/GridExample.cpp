// The smallest program that shows any table in a grid: a form, a table over
// an SQLite database file, a data source, and a grid whose columns take the
// table's first fields. The README points to this file.
//
//   lumora-example-grid DATABASE.db TABLE [--screenshot FILE.png]
//
// Without --screenshot it opens a window (or runs headless when there is no
// display) and runs until the window is closed.
#include <cstdio>
#include <exception>
#include <string>

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

using namespace lumora;

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--screenshot")) {
    std::fprintf(stderr, "usage: %s DATABASE.db TABLE [--screenshot FILE.png]\n", argv[0]);
    return 2;
  }
  try {
    TForm* form = Application()->CreateForm<TForm>();
    form->SetCaption(argv[2]);
    form->SetClientWidth(640);
    form->SetClientHeight(400);

    // The database file itself; an alias of the session (or an alias file)
    // works too: Session().AddAlias("SHOP", argv[1]), then "SHOP".
    auto* table = new TTable(form);
    table->SetDatabaseName(argv[1]);
    table->SetTableName(argv[2]);
    auto* source = new TDataSource(form);
    source->SetDataSet(table);

    auto* grid = new TLumora(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetRowAutoHeight(2); // rows two text lines high
    grid->SetDataSource(source);
    // The table's first fields go into the shown columns (the first five)
    // when it opens; a program that knows its table names them instead:
    // grid->Column01()->SetDataField1("OrderNo").
    grid->FillColumnFields(false);
    table->Open();
    // A table of fewer fields leaves no empty columns.
    for (int n = table->FieldCount() + 1; n <= 5; ++n)
      grid->Column(n)->SetWidthPercent("0");

    form->SetActiveControl(grid);
    form->Show();
    if (argc == 5) {
      Application()->ProcessMessages();
      SaveFormToPNG(form, argv[4]);
      return 0;
    }
    Application()->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-example-grid: %s\n", e.what());
    return 1;
  }
}
