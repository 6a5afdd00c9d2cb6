// TForm1: the demo's main window. Its controls and their settings come from
// the form file Form1.lfm, read when the window is constructed: the grid
// Lumora1 on the left (the right side is kept free for the option pages),
// and the orders table Table1 with the data source DataSource1 it shows
// through. FormCreate, raised once the window is scaled, chooses the
// database alias and opens the table.
#pragma once

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Form.h"

class TForm1 : public TForm {
public:
  // Reads the form file; throws EReadError when it is broken.
  explicit TForm1(TComponent* AOwner);

  // Set by the form file reader.
  TLumora* Lumora1 = nullptr;
  TTable* Table1 = nullptr;
  TDataSource* DataSource1 = nullptr;

  bool ScrollingForward = false;  // the automatic forward scrolling runs
  bool ScrollingBackward = false; // the automatic backward scrolling runs
  bool FirstSearch = true;        // the search button has not been pressed yet

  // OnCreate. A table that cannot be opened raises here; the form's creation
  // shows the error in the standard error box and the window opens with the
  // table closed.
  void FormCreate(TObject* Sender);
};

// The warning shown when the session knows neither database alias.
inline constexpr const char* NoAliasWarning =
    "Neither alias DBDEMOS nor alias BCDEMOS has been found. Check your BDE configuration!";

// Registers the grid's classes and TForm1 with the form file reader; runs once.
void RegisterDemoClasses();
