// Figures for the search pop-up, sorting and editing, each through the
// message path with the repaint that follows:
//
//   search_key_us         one character typed into the open pop-up: the
//                         table finds the nearest order number and the
//                         grid shows it
//   search_column_ms      one character in the pop-up searching the current
//                         column (PaymentMethod) for a prefix no record has
//   search_column_floor_ms  SQLite's own scan of that column for the same
//                         prefix, on a connection of its own
//   sort_switch_ms        a press on the CustNo title: the table switches to
//                         the customer order and the grid repaints
//   edit_post_us          F2, a character typed and taken back, Down: the
//                         record is posted and the rows scroll
//   edit_post_floor_us    SQLite's own write of the same value in a
//                         transaction of its own, checked against the value
//                         read, on a connection of its own
//
// Goals: search_key_us < 2000, sort_switch_ms < 150, edit_post_us < 5000,
// search_column_ms as near its floor as can be.
#include "bench/input/EditSearchBench.h"

#include <sqlite3.h>

#include <memory>
#include <string>

#include "bench/input/RecordCheck.h"
#include "bench/paint/BenchGrid.h"
#include "bench/paint/BenchTiming.h"
#include "platform/base/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "platform/widgets/Edit.h"

namespace lumora::bench {

namespace {

void Handle() {
  Application()->ProcessMessages();
}

void Require(bool Condition, const char* What) {
  if (!Condition) throw Exception(std::string("the benchmark's input did not ") + What);
}

int32_t PlaceOfField(TLumora* Grid, const std::string& Field) {
  for (int32_t place = 1; place <= Grid->ColumnOrder()[0]; ++place)
    if (Grid->Column(Grid->ColumnOrder()[size_t(place)])->DataField1() == Field) return place;
  throw Exception("the demo's grid shows no column on " + Field);
}

TEdit* OpenPopUp(TLumora* Grid) {
  Grid->OpenSearch("");
  Handle();
  TLumoraSearchForm* popUp = Grid->SearchBox()->SearchForm();
  Require(popUp && popUp->Showing(), "open the pop-up");
  return popUp->SearchEdit();
}

void ClosePopUp() {
  InjectKeyStroke(VK_ESCAPE);
  Handle();
}

// Order numbers spread over the table: all but the last digit are in the
// box already (untimed), the last one is typed.
TCase SearchKey(TBenchGrid& Bench, TEdit* Edit) {
  TTable* table = Bench.Table();
  TField* orderNo = table->FieldByName("OrderNo");
  const int64_t first = orderNo->AsInteger();
  auto step = std::make_shared<int64_t>(0);
  auto key = std::make_shared<std::string>();
  return {[=] {
            *step = (*step + 7919) % 1000003;
            *key = std::to_string(first + *step);
            Edit->SetText(key->substr(0, key->size() - 1));
            Edit->SetSelStart(int32_t(key->size()) - 1); // typing goes on at the end
            Handle();
          },
          [=] {
            InjectChar(char32_t(key->back()));
            Handle();
          },
          [=] {
            Require(Edit->Text() == *key, "type into the pop-up");
            Require(orderNo->AsInteger() >= std::stoll(*key), "find the nearest order number");
          }};
}

TCase SearchColumnMiss(TEdit* Edit, TTable* Table) {
  auto before = std::make_shared<int>(0);
  return {[=] {
            Edit->SetText("");
            Handle();
            *before = Table->RecNo();
          },
          [=] {
            InjectChar(U'Q'); // no payment method starts with Q
            Handle();
          },
          [=] { Require(Table->RecNo() == *before, "stay put"); }};
}

// SQLite scanning the column for the prefix, the least a search that finds
// nothing can cost.
double ColumnScanFloorMs(const std::string& DatabaseFile) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw Exception("cannot open " + DatabaseFile);
  }
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid FROM ORDERS WHERE PaymentMethod LIKE 'Q%' LIMIT 1", -1,
                     &stmt, nullptr);
  const double us = MedianRunUs({[] {},
                                 [stmt] {
                                   sqlite3_reset(stmt);
                                   if (sqlite3_step(stmt) == SQLITE_ROW)
                                     throw Exception("a payment method starts with Q");
                                 }});
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return us / 1000;
}

double EditPostFloorUs(const std::string& DatabaseFile) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabaseFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw Exception("cannot open " + DatabaseFile);
  }
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db,
                     "UPDATE ORDERS SET ShipVIA = ShipVIA WHERE OrderNo = (SELECT OrderNo FROM "
                     "ORDERS ORDER BY OrderNo LIMIT 1 OFFSET ?1) AND ShipVIA IS ShipVIA",
                     -1, &update, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  auto run = [](sqlite3_stmt* Stmt) {
    const int rc = sqlite3_step(Stmt);
    sqlite3_reset(Stmt);
    if (rc != SQLITE_DONE) throw Exception("the floor's write failed");
  };
  int row = 100;
  const double us = MedianRunUs({[] {},
                                 [&] {
                                   run(begin);
                                   sqlite3_bind_int(update, 1, ++row);
                                   run(update);
                                   run(commit);
                                 }});
  sqlite3_finalize(begin);
  sqlite3_finalize(update);
  sqlite3_finalize(commit);
  sqlite3_close(db);
  return us;
}

TCase SortSwitch(TBenchGrid& Bench) {
  TLumora* grid = Bench.Grid();
  TTable* table = Bench.Table();
  const int32_t place = PlaceOfField(grid, "CustNo");
  const TLumoraColumn* column = grid->Column(grid->ColumnOrder()[size_t(place)]);
  const TPoint title{(column->CellLeft() + column->CellRight()) / 2,
                     (grid->HeaderRect().Top + grid->HeaderRect().Bottom) / 2};
  return {[=] {
            table->SetIndexFieldNames("");
            Handle();
          },
          [=] {
            InjectMouseDown(grid, title);
            Handle();
          },
          [=] {
            Require(table->IndexFieldNames() == column->SortIndexFields(), "switch the index");
            InjectMouseUp(grid, title);
            Handle();
          }};
}

TCase EditPost(TBenchGrid& Bench) {
  TLumora* grid = Bench.Grid();
  TTable* table = Bench.Table();
  const int pageRows = grid->PageRowCount();
  auto before = std::make_shared<TBookmark>();
  return {[=] {
            if (table->RecNo() + 1 >= table->RecordCount() || table->RecNo() < pageRows) {
              table->First();
              table->MoveBy(pageRows - 1);
              Handle();
            }
            *before = table->GetBookmark();
          },
          [=] {
            InjectKeyStroke(VK_F2);
            InjectChar(U'x');
            InjectKeyStroke(VK_BACK); // the record keeps its value
            InjectKeyStroke(VK_DOWN);
            Handle();
          },
          [=] {
            Require(table->State() == dsBrowse, "post the record");
            Require(!grid->EditorShown() && IsRecordsAfter(table, *before, 1), "post and move on");
            Handle();
          }};
}

} // namespace

void RunEditSearchFigures(TBenchGrid& Bench) {
  TLumora* grid = Bench.Grid();
  TTable* table = Bench.Table();
  table->SetIndexFieldNames("");
  table->First();
  Handle();

  TEdit* edit = OpenPopUp(grid);
  const double searchKeyUs = MedianBatchMeanUs(SearchKey(Bench, edit));
  ClosePopUp();

  grid->SearchBox()->SetSearchOn(lmrSearchOnColumn);
  grid->MoveToColumn(PlaceOfField(grid, "PaymentMethod"));
  edit = OpenPopUp(grid);
  const double columnUs = MedianRunUs(SearchColumnMiss(edit, table));
  ClosePopUp();
  grid->SearchBox()->SetSearchOn(lmrSearchOnIndex);
  const double floorMs = ColumnScanFloorMs(table->DatabaseFile());

  grid->Header()->SetSortOnLClick(true); // as the demo's sort switch does
  const double sortUs = MedianRunUs(SortSwitch(Bench));
  table->SetIndexFieldNames("");
  Handle();

  grid->MoveToColumn(PlaceOfField(grid, "ShipVIA"));
  const double editUs = MedianBatchMeanUs(EditPost(Bench));
  // The floor with the table closed: its background build reads nothing meanwhile.
  const std::string file = table->DatabaseFile();
  table->Close();
  const double editFloorUs = EditPostFloorUs(file);

  Print("search_key_us", searchKeyUs, "us");
  Print("search_column_ms", columnUs / 1000, "ms");
  Print("search_column_floor_ms", floorMs, "ms");
  Print("sort_switch_ms", sortUs / 1000, "ms");
  Print("edit_post_us", editUs, "us");
  Print("edit_post_floor_us", editFloorUs, "us");
}

} // namespace lumora::bench
