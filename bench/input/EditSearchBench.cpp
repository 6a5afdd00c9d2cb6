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
//   edit_post_us          F2, Backspace, Down: the record is posted with
//                         one character less and the rows scroll
//   edit_post_floor_us    SQLite's own write of a changed value of each of
//                         those records, one transaction and commit each, on
//                         a connection of its own with the same journal and
//                         sync settings: it writes the values the edits took
//                         back, so the file ends as it began
//   ratio_edit_post_us    the one over the other
//
// Goals: search_key_us < 2000, sort_switch_ms < 150, edit_post_us < 5000
// and at most 3 x its floor, search_column_ms as near its floor as can be.
#include "bench/input/EditSearchBench.h"

#include <sqlite3.h>

#include <map>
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

// The records the edits changed: order number and the value before.
using TEditedValues = std::map<int64_t, std::string>;

// Writes each edited record's value back, each in a transaction of its
// own that is checked to find the value the edit left; the median write.
double EditPostFloorUs(const std::string& DatabaseFile, const TEditedValues& Edited) {
  Require(Edited.size() > 3, "edit enough records");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(DatabaseFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw Exception("cannot open " + DatabaseFile);
  }
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "UPDATE ORDERS SET ShipVIA = ?2 WHERE OrderNo = ?1 AND ShipVIA = ?3", -1,
                     &update, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  auto run = [](sqlite3_stmt* Stmt) {
    const int rc = sqlite3_step(Stmt);
    sqlite3_reset(Stmt);
    if (rc != SQLITE_DONE) throw Exception("the floor's write failed");
  };
  auto next = Edited.begin();
  const double us =
      MedianRunUs({[] {},
                   [&] {
                     const auto& [orderNo, value] = *next++;
                     const std::string edited = value.substr(0, value.size() - 1);
                     run(begin);
                     sqlite3_bind_int64(update, 1, orderNo);
                     sqlite3_bind_text(update, 2, value.data(), int(value.size()), SQLITE_STATIC);
                     sqlite3_bind_text(update, 3, edited.data(), int(edited.size()), SQLITE_STATIC);
                     run(update);
                     const bool found = sqlite3_changes(db) == 1;
                     run(commit);
                     Require(found, "post the value the editor held");
                   }},
                  int(Edited.size()) - 3);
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

// Each edit takes the last character off a record's ShipVIA, a change on
// every record, and notes the value before for the floor to put back.
TCase EditPost(TBenchGrid& Bench, std::shared_ptr<TEditedValues> Edited) {
  TLumora* grid = Bench.Grid();
  TTable* table = Bench.Table();
  TField* orderNo = table->FieldByName("OrderNo");
  TField* shipVia = table->FieldByName("ShipVIA");
  const int pageRows = grid->PageRowCount();
  auto before = std::make_shared<TBookmark>();
  auto value = std::make_shared<std::string>();
  return {[=] {
            if (table->RecNo() + 1 >= table->RecordCount() || table->RecNo() < pageRows) {
              table->First();
              table->MoveBy(pageRows - 1);
              Handle();
            }
            *before = table->GetBookmark();
            *value = shipVia->AsString();
            Require(!value->empty(), "find a value to edit");
            Edited->emplace(orderNo->AsInteger(), *value); // the first value, if edited again
          },
          [=] {
            InjectKeyStroke(VK_F2);
            InjectKeyStroke(VK_BACK);
            InjectKeyStroke(VK_DOWN);
            Handle();
          },
          [=] {
            Require(table->State() == dsBrowse, "post the record");
            Require(!grid->EditorShown() && IsRecordsAfter(table, *before, 1), "post and move on");
            table->MoveBy(-1);
            Require(shipVia->AsString() == value->substr(0, value->size() - 1), "post the edit");
            table->MoveBy(1);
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
  auto edited = std::make_shared<TEditedValues>();
  const double editUs = MedianBatchMeanUs(EditPost(Bench, edited));
  // The floor with the table closed: its background build reads nothing meanwhile.
  const std::string file = table->DatabaseFile();
  table->Close();
  const double editFloorUs = EditPostFloorUs(file, *edited);

  Print("search_key_us", searchKeyUs, "us");
  Print("search_column_ms", columnUs / 1000, "ms");
  Print("search_column_floor_ms", floorMs, "ms");
  Print("sort_switch_ms", sortUs / 1000, "ms");
  Print("edit_post_us", editUs, "us");
  Print("edit_post_floor_us", editFloorUs, "us");
  Print("ratio_edit_post_us", editUs / editFloorUs, "x");
}

} // namespace lumora::bench
