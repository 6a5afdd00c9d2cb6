// Your own table in a window: the program of docs/getting-started.md.
//   getting-started shop.db ORDERS
#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <cstdio>
#include <exception>

using namespace lumora;

int main(int argc, char** argv) {
  if (argc != 3) return std::fprintf(stderr, "usage: %s FILE.db TABLE\n", argv[0]), 2;
  try {
    TForm* form = Application()->CreateForm<TForm>(); // owns all that follows
    auto* table = new TTable(form);
    table->SetDatabaseName(argv[1]); // the file, or an alias of the session
    table->SetTableName(argv[2]);
    auto* source = new TDataSource(form);
    source->SetDataSet(table);
    auto* grid = new TLumora(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetDataSource(source);
    table->Open();
    form->Show();
    grid->FillColumnFields(false); // the table's first fields, one a column
    Application()->Run();
  } catch (const std::exception& e) {
    return std::fprintf(stderr, "%s\n", e.what()), 1;
  }
}
