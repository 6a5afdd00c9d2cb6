// Index definitions from real SQLite indexes, re-ordering through
// IndexFieldNames and IndexName, FindNearest and FindKey, Locate, bookmarks.
#include "DataTestSupport.h"

#include "platform/base/Exception.h"

#include <map>
#include <mutex>

namespace lumora::test {

namespace {

// ACity is case-blind where the engine has such an order (SQLite), binary elsewhere.
const char* kPeople = R"sql(
CREATE TABLE P ("Id" {serial}, "Cust" INTEGER, "City" TEXT, "Name" VARCHAR(30));
INSERT INTO P VALUES (10, 3, 'oslo', 'Smith'), (20, 1, 'Bergen', 'carter'), (30, 2, 'Oslo', 'Ärger'),
  (40, 1, 'alta', 'Baker'), (50, 3, 'Bodø', 'smythe'), (60, 2, 'Alta', 'Adams');
CREATE INDEX "ZCust" ON P ("Cust", "Id");
CREATE INDEX "ACity" ON P ("City" {nocase} DESC);
CREATE INDEX "MLowerName" ON P (lower("Name"));
CREATE UNIQUE INDEX "BName" ON P ("Name");
)sql";
using TTexts = std::vector<std::string>;

std::vector<std::string> Column(TDataSet& table, const std::string& field) {
  std::vector<std::string> values;
  TBookmark mark = table.GetBookmark();
  for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field)->AsString());
  table.GotoBookmark(mark);
  return values;
}

TABLE_ONLY_TEST(Index, DefinitionsInTheDatabasesOrder) {
  TTestDatabase db(kPeople);
  TTable table(nullptr);
  table.SetDatabaseName(db.Alias());
  table.SetTableName("P");
  table.IndexDefs()->Update(); // works on a closed table too
  struct TDef {
    const char* Name;
    const char* Fields;
    TIndexOptions Options;
  };
  const TDef expected[] = {
      {"", "Id", {ixPrimary, ixUnique}},
      {"ZCust", "Cust;Id", {}},
      {"ACity", "City", ForEngine<TIndexOptions>({ixDescending, ixCaseInsensitive}, {ixDescending})},
      {"MLowerName", "", {ixExpression}},
      {"BName", "Name", {ixUnique}},
  };
  TIndexDefs& defs = *table.IndexDefs();
  ASSERT_EQ(defs.Count(), 5);
  for (int i = 0; i < defs.Count(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(defs.Items(i).Name, expected[i].Name);
    EXPECT_EQ(defs.Items(i).Fields, expected[i].Fields);
    EXPECT_EQ(defs.Items(i).Options, expected[i].Options);
  }
  EXPECT_EQ(defs.Items(3).Expression,
            ForEngine<std::string>(R"(lower("Name"))", R"(lower("Name"::text))"));
}

// How often each statement reading the catalogue was prepared while it lives.
class TCatalogueReads {
public:
  TCatalogueReads() {
    SetStatementObserver([this](const std::string& Sql) {
      for (const char* catalogue : {"sqlite_master", "pragma_", "pg_catalog"})
        if (Sql.find(catalogue) != std::string::npos) {
          std::lock_guard<std::mutex> hold(FLock);
          ++FCounts[Sql];
          return;
        }
    });
  }
  ~TCatalogueReads() { SetStatementObserver(nullptr); }
  std::map<std::string, int> Counts() const {
    std::lock_guard<std::mutex> hold(FLock);
    return FCounts;
  }

private:
  mutable std::mutex FLock;
  std::map<std::string, int> FCounts;
};

TABLE_ONLY_TEST(Index, OpeningAndBindingReadTheCatalogueOnce) {
  TTestDatabase db(kPeople);
  TCatalogueReads reads;
  auto table = db.OpenTable("P");
  const std::map<std::string, int> opened = reads.Counts();
  EXPECT_FALSE(opened.empty());
  for (const auto& [sql, count] : opened)
    EXPECT_EQ(count, 1) << sql;
  // Every column of a grid asks for the index list as it binds its field.
  for (int column = 1; column <= 7; ++column)
    table->IndexDefs()->Update();
  EXPECT_EQ(table->IndexDefs()->Count(), 5);
  EXPECT_EQ(reads.Counts(), opened) << "binding read the catalogue again";
}

// What another connection adds is there after Refresh, on every engine.
TABLE_ONLY_TEST(Index, RefreshReadsTheIndexesAgain) {
  TTestDatabase db(kPeople);
  auto table = db.OpenTable("P");
  db.Exec(R"(CREATE INDEX "NameCust" ON P ("Name", "Cust"))");
  table->Refresh();
  const TIndexDef* made = table->IndexDefs()->Find("NameCust");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Fields, "Name;Cust");
  table->SetIndexName("NameCust");
  EXPECT_EQ(Column(*table, "Id"), (TTexts{"60", "40", "10", "20", "50", "30"}));
}

TABLE_ONLY_TEST(Index, IndexFieldNamesReordersAndNotifies) {
  TTestDatabase db(kPeople);
  auto table = db.OpenTable("P");
  TLinked linked(table.get(), {3});
  EXPECT_EQ(table->IndexFieldCount(), 1); // the primary key
  EXPECT_EQ(table->IndexFields(0)->FieldName(), "Id");
  table->MoveBy(2); // Id 30
  linked[0].Events.clear();

  struct TCase {
    const char* IndexName;
    const char* FieldNames;
    std::vector<std::string> Ids;
  };
  const TCase cases[] = {
      {"", "Cust;Id", {"20", "40", "30", "60", "10", "50"}},
      // Descending, case-insensitive (ties by row) where the engine has that order.
      {"ACity", "",
       ForEngine<TTexts>({"10", "30", "50", "20", "40", "60"}, {"10", "40", "30", "50", "20", "60"})},
      // The fields of ACity: its direction and collation.
      {"", "City",
       ForEngine<TTexts>({"10", "30", "50", "20", "40", "60"}, {"10", "40", "30", "50", "20", "60"})},
      {"", "Cust", {"20", "40", "30", "60", "10", "50"}},  // no index of these fields: ascending
      {"", "Name", {"60", "40", "10", "20", "50", "30"}},  // the unique index on Name: binary
      {"", "", {"10", "20", "30", "40", "50", "60"}},      // back to the primary key
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.IndexName) + "/" + c.FieldNames);
    if (*c.IndexName) table->SetIndexName(c.IndexName);
    else table->SetIndexFieldNames(c.FieldNames);
    EXPECT_EQ(linked[0].Events, std::vector<std::string>{"changed"});
    linked[0].Events.clear();
    EXPECT_EQ(table->IndexName(), c.IndexName);
    EXPECT_EQ(table->IndexFieldNames(), c.FieldNames);
    EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 30); // the current record stays current
    EXPECT_EQ(Column(*table, "Id"), c.Ids);
    linked[0].Events.clear();
  }
  EXPECT_THROW(table->SetIndexName("MLowerName"), EDatabaseError); // expressions cannot order
  EXPECT_THROW(table->SetIndexName("Nope"), EDatabaseError);
  try {
    table->SetIndexFieldNames("Cust;Foo");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Table1: Field 'Foo' not found");
  }
  EXPECT_EQ(table->IndexFieldNames(), ""); // unchanged after the failures
  EXPECT_EQ(Column(*table, "Id"), (std::vector<std::string>{"10", "20", "30", "40", "50", "60"}));
}

TEST(Index, PostedRecordTakesItsPlaceInTheIndexOrder) {
  TTestDatabase db(kPeople);
  auto table = db.OpenTable("P", "Cust;Id");
  table->Append();
  table->FieldByName("Id")->SetAsInteger(35);
  table->FieldByName("Cust")->SetAsInteger(2);
  table->FieldByName("Name")->SetAsString("New");
  table->Post();
  EXPECT_EQ(table->RecNo(), 4);
  EXPECT_EQ(Column(*table, "Id"), (std::vector<std::string>{"20", "40", "30", "35", "60", "10", "50"}));
  table->Edit();
  table->FieldByName("Cust")->SetAsInteger(0); // a key change moves it
  table->Post();
  EXPECT_EQ(table->RecNo(), 1);
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 35);
}

TABLE_ONLY_TEST(Index, FindNearestOnIntegerAndTextKeys) {
  TTestDatabase db(kPeople);
  auto table = db.OpenTable("P");
  struct TCase {
    const char* FieldNames;
    TVariant Key;
    int64_t Id;
  };
  const TCase cases[] = {
      {"", "25", 30},            // the primary key, from text
      {"", TVariant(int64_t(40)), 40},
      {"", "99", 60},            // beyond the last: the last record
      {"Cust;Id", "2", 30},      // first of the equal keys in index order
      {"Name", "C", 10},         // binary order: upper case first, "Smith" follows "C"
      {"Name", "Sm", 10},
      {"Name", "", 60},          // an empty key is the very start
      {"City", "Bo", 20},        // ACity's descending order: "Bergen" is the first after "Bo"
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.FieldNames) + " " + c.Key.AsString());
    table->SetIndexFieldNames(c.FieldNames);
    table->First();
    table->FindNearest({c.Key});
    EXPECT_EQ(table->FieldByName("Id")->AsInteger(), c.Id);
  }
  table->SetIndexFieldNames("Cust;Id");
  table->FindNearest({"2", "31"});
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 60);
  table->SetIndexName("ACity"); // descending, case-insensitive where the engine has that order
  table->FindNearest({"OSLO"});
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), ForEngine(10, 50));
  table->FindNearest({"c"}); // the first city that follows "c" downwards
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), ForEngine(50, 40));

  table->SetIndexFieldNames("Cust");
  try {
    table->FindNearest({"two"});
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "'two' is not a valid integer value for field 'Cust'");
  }
  EXPECT_TRUE(table->FindKey({"3"}));
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 10);
  EXPECT_FALSE(table->FindKey({"7"}));
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 10);
}

TEST(Index, LocateCaseInsensitiveWithPartialKey) {
  TTestDatabase db(kPeople);
  auto table = db.OpenTable("P", "Cust;Id");
  struct TCase {
    const char* Field;
    TVariant Key;
    TLocateOptions Options;
    int64_t Id; // 0: not found, the position stays
  };
  const TCase cases[] = {
      {"Name", "sm", {loCaseInsensitive, loPartialKey}, 10}, // first in Cust order: Id 10 (Cust 3) vs 50 (Cust 3)
      {"Name", "sm", {loPartialKey}, 50},
      {"Name", "SMITH", {loCaseInsensitive}, 10},
      {"Name", "Smi", {}, 0},
      {"Name", "äR", {loCaseInsensitive, loPartialKey}, 30},
      {"City", "alta", {loCaseInsensitive}, 40},
      {"Cust", "2", {}, 30},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + c.Key.AsString());
    table->Last();
    bool found = table->Locate(c.Field, c.Key, c.Options);
    EXPECT_EQ(found, c.Id != 0);
    EXPECT_EQ(table->FieldByName("Id")->AsInteger(), c.Id != 0 ? c.Id : 50);
  }
  EXPECT_TRUE(table->Locate("Cust;City", {TVariant("1"), TVariant("ALTA")}, {loCaseInsensitive}));
  EXPECT_EQ(table->FieldByName("Id")->AsInteger(), 40);
  EXPECT_THROW(table->Locate("Cust", TVariant("x"), {}), EDatabaseError);
}

TEST(Index, LocateTakesWildcardsLiterally) {
  TTestDatabase db(R"(CREATE TABLE W ("Id" {serial}, "Code" TEXT);)"
                   "INSERT INTO W VALUES (1, '50 off'), (2, '50% off'), (3, 'a_b'), (4, 'axb'), (5, 42), (6, 'x\\y');");
  auto table = db.OpenTable("W");
  struct TCase {
    const char* Key;
    int64_t Id;
  };
  const TCase cases[] = {{"50%", 2}, {"A_", 3}, {"ax", 4}, {"42", 5}, {"X\\", 6}, {"%", 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Key);
    table->First();
    EXPECT_EQ(table->Locate("Code", TVariant(c.Key), {loCaseInsensitive, loPartialKey}), c.Id != 0);
    if (c.Id != 0) {
      EXPECT_EQ(table->FieldByName("Id")->AsInteger(), c.Id);
    }
  }
}

TEST(Index, BookmarksSurviveEditsAndReordering) {
  TTestDatabase db(kPeople);
  auto table = db.OpenTable("P", "Name");
  table->Locate("Id", TVariant(int64_t(20)), {});
  TBookmark carter = table->GetBookmark();
  table->First();
  TBookmark adams = table->GetBookmark();
  EXPECT_EQ(table->CompareBookmarks(adams, carter), -1);
  EXPECT_EQ(table->CompareBookmarks(carter, table->GetBookmark()), 1);
  EXPECT_EQ(table->CompareBookmarks(carter, carter), 0);
  // Edits move records in the order; the bookmark still finds its record.
  table->Edit();
  table->FieldByName("Name")->SetAsString("Zed");
  table->Post();
  table->SetIndexFieldNames("City");
  table->GotoBookmark(carter);
  EXPECT_EQ(table->FieldByName("Name")->AsString(), "carter");
  EXPECT_TRUE(table->BookmarkValid(adams));
  table->GotoBookmark(adams);
  EXPECT_EQ(table->FieldByName("Name")->AsString(), "Zed");
  table->Delete();
  EXPECT_FALSE(table->BookmarkValid(adams));
  EXPECT_THROW(table->GotoBookmark(adams), EDatabaseError);
  table->FreeBookmark(adams);
  EXPECT_EQ(adams, nullptr);
  EXPECT_FALSE(table->BookmarkValid(adams));
}

} // namespace

} // namespace lumora::test
