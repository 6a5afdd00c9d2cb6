// A grid, a record navigator and a data-aware edit box over records that
// live in memory, not in a database: typed fields defined in code, and the
// records read from a CSV file or appended in code. The guide
// docs/own-data-set.md points here.
//
//   lumora-example-memory [PEOPLE.csv] [--screenshot FILE.png]
//
// The CSV file's header names the fields Name, City, Born and Score (in
// any order); without a file the program makes a few records itself. The
// grid is ordered by Born; the navigator inserts, deletes and posts; the
// edit box edits the current record's name.
#include <cstdio>
#include <exception>
#include <string>

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"

using namespace lumora;

namespace {

TMemoryDataSet* MakePeople(TForm* Form, const char* CsvFile) {
  auto* people = new TMemoryDataSet(Form);
  people->SetName("People");
  people->AddFieldDef("Name", ftString, 24, /*Required=*/true);
  people->AddFieldDef("City", ftString, 16);
  people->AddFieldDef("Born", ftDate);
  people->AddFieldDef("Score", ftInteger);
  people->SetIndexFieldNames("Born");
  if (CsvFile) {
    people->LoadFromCsvFile(CsvFile); // all or nothing; the error names file and line
    return people;
  }
  people->AppendRecord({"Ada Lovelace", "London", "1815-12-10", 97});
  people->AppendRecord({"Alan Turing", "London", "1912-06-23", 95});
  people->AppendRecord({"Grace Hopper", "New York", "1906-12-09", 93});
  people->AppendRecord({"Barbara Liskov", "Los Angeles", "1939-11-07", 94});
  return people;
}

template <class T>
T* Place(TForm* Form, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  auto* control = new T(Form);
  control->SetBounds(Left, Top, Width, Height);
  control->SetParent(Form);
  return control;
}

} // namespace

int main(int argc, char** argv) {
  std::string shot;
  const char* csv = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--screenshot" && i + 1 < argc)
      shot = argv[++i];
    else if (!csv && argv[i][0] != '-')
      csv = argv[i];
    else {
      std::fprintf(stderr, "usage: %s [PEOPLE.csv] [--screenshot FILE.png]\n", argv[0]);
      return 2;
    }
  }
  try {
    TForm* form = Application()->CreateForm<TForm>();
    form->SetCaption("People (in memory)");
    form->SetClientWidth(640);
    form->SetClientHeight(400);

    TMemoryDataSet* people = MakePeople(form, csv);
    auto* source = new TDataSource(form);
    source->SetDataSet(people);

    auto* navigator = Place<TDBNavigator>(form, 8, 8, 240, 25);
    navigator->SetDataSource(source);
    auto* name = Place<TDBEdit>(form, 260, 10, 200, 21);
    name->SetDataSource(source);
    name->SetDataField("Name");

    auto* grid = Place<TLumora>(form, 0, 42, 640, 358);
    // Four columns, in per cent of the grid's width, set as a form file sets them.
    grid->BeginLoading();
    for (int n = 1; n <= 15; ++n)
      grid->Column(n)->SetWidthPercent(n <= 4 ? "25" : "0");
    grid->Loaded();
    grid->SetOptions(grid->Options() + lmAllowAppend);
    grid->Column01()->SetDataField1("Name");
    grid->Column02()->SetDataField1("City");
    grid->Column03()->SetDataField1("Born");
    grid->Column04()->SetDataField1("Score");
    grid->SetDataSource(source);

    form->SetActiveControl(grid);
    form->Show();
    if (!shot.empty()) {
      Application()->ProcessMessages();
      SaveFormToPNG(form, shot);
      return 0;
    }
    Application()->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-example-memory: %s\n", e.what());
    return 1;
  }
}
