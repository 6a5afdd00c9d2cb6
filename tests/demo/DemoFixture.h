// The demo's main window started as the program starts it, on the headless
// screen, in a fresh folder of its own: the test writes the orders database
// (a real SQLite file) and the alias file that the session reads (through
// LUMORA_ALIASES, read again for every test), and every dialog is answered
// by a hook that records it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "demo/Form1.h"
#include "platform/data/Session.h"
#include "platform/graphics/Surface.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"

namespace lumora::test {

// Runs SQL on a database file the test made.
inline void ExecSql(const std::string& Path, const std::string& Sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &message);
  const std::string text = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text;
}

// The fields the demo's columns name, and a few orders, some below 500.
inline void WriteOrdersDatabase(const std::string& Path, int Orders) {
  const std::string sql =
      "CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER NOT NULL,"
      " ShipDate DATETIME, ShipVIA VARCHAR(7), Terms VARCHAR(6), PaymentMethod VARCHAR(7),"
      " AmountPaid CURRENCY);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(Orders) +
      ")"
      " INSERT INTO ORDERS SELECT 1000 + i, 1221 + 10 * (i % 7),"
      " printf('1990-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28),"
      " CASE i % 3 WHEN 0 THEN 'UPS' WHEN 1 THEN 'DHL' ELSE 'US Mail' END,"
      " CASE i % 2 WHEN 0 THEN 'Net 30' ELSE 'COD' END,"
      " CASE i % 2 WHEN 0 THEN 'Visa' ELSE 'Cash' END, 137.5 * i FROM n;";
  ExecSql(Path, sql);
}

class DemoTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int counter = 0;
    Folder = std::filesystem::temp_directory_path() /
             ("lumora-demo-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A run killed earlier may have left a folder of the same process id: start empty.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    FormerFolder = std::filesystem::current_path();
    std::filesystem::current_path(Folder); // where a table without alias is looked for

    SetBackend(CreateHeadlessBackend());
    ResetInputState();
    Application()->ResetTerminated();
    Application()->SetTitle("Lumora");
    ClearRecordedDialogs();
    SetDialogHook([this](const TDialogInfo& Info) {
      TDialogInfo copy = Info;
      copy.Form = nullptr; // freed once answered
      Dialogs.push_back(copy);
      return Answer ? Answer(Info) : Info.DefaultResult;
    });
  }
  void TearDown() override {
    Form.reset();
    Application()->ProcessMessages();
    SetDialogHook(nullptr);
    ::unsetenv("LUMORA_ALIASES");
    Session().Reset();
    std::filesystem::current_path(FormerFolder);
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
  }

  // Makes the session know exactly the aliases of this alias file's text.
  void UseAliases(const std::string& AliasesSection) {
    const std::string path = (Folder / "aliases.ini").string();
    std::ofstream(path) << "[Aliases]\n" << AliasesSection;
    ::setenv("LUMORA_ALIASES", path.c_str(), 1);
    Session().Reset();
  }
  std::string WriteOrders(const std::string& FileName, int Orders = 40) {
    const std::string path = (Folder / FileName).string();
    WriteOrdersDatabase(path, Orders);
    return path;
  }

  // The demo over Orders orders in the alias DBDEMOS; the path of its file.
  std::string StartWithOrders(int Orders = 40) {
    const std::string path = WriteOrders("orders.db", Orders);
    UseAliases("DBDEMOS=orders.db\n");
    StartDemo();
    return path;
  }

  // Starts the window as the program does: read from its form file, scaled
  // from 120 pixels per inch to the screen's, FormCreate, then shown.
  void StartDemo(int32_t ScreenPixelsPerInch = 96) {
    Screen()->SetPixelsPerInch(ScreenPixelsPerInch);
    Form = std::make_unique<demo::TForm1>(nullptr);
    Form->AfterConstruction();
    Form->Show();
    Application()->ProcessMessages();
    ASSERT_NE(Form->Lumora1, nullptr);
  }

  TColor PixelAt(TControl* Control, int32_t X, int32_t Y) const {
    const TPoint p = Form->ScreenToClient(Control->ClientToScreen({X, Y}));
    return WindowSurface(Form->Handle())->PixelColor(p.X, p.Y);
  }
  // The painted pixels of a part of the grid, row by row.
  std::vector<TColor> GridPixels(const TRect& Area) const {
    std::vector<TColor> pixels;
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
      for (int32_t x = Area.Left; x < Area.Right; ++x)
        pixels.push_back(PixelAt(Form->Lumora1, x, y));
    return pixels;
  }
  // How many pixels of a part of the grid have that colour.
  int CountPixels(const TRect& Area, TColor Color) const {
    int n = 0;
    for (TColor c : GridPixels(Area))
      n += c == ColorToRGB(Color);
    return n;
  }
  // The cell box of a cell of the page.
  TRect CellBox(int32_t Place, int32_t Row) const {
    TRect cell, text;
    Form->Lumora1->GetCellRects({Place, Row}, cell, text);
    return cell;
  }

  // Whether some record text is painted in the table: the grid's text
  // colour appears nowhere else there (lines and background are greys).
  bool TableShowsText() const {
    const TColor text = ColorToRGB(Form->Lumora1->Font()->Color());
    for (TColor c : GridPixels(Form->Lumora1->TableRect()))
      if (c == text) return true;
    return false;
  }

  std::filesystem::path Folder;
  std::filesystem::path FormerFolder;
  std::unique_ptr<demo::TForm1> Form;
  std::vector<TDialogInfo> Dialogs; // in the order shown
  TDialogHook Answer;               // answers the dialogs when set, else their default
};

} // namespace lumora::test
