// The keyset cursor against a plain full read: on every order a table offers
// (row id, one- and two-field indexes, descending, NULLs and duplicates in
// the keys or keys that never hold NULL, mixed-case text under NOCASE where
// the engine has it) each move, jump, RecNo, FindNearest, FindKey, Locate
// and bookmark lands where the full read in that order says. The cursor's page, sample spacing and background chunk are shrunk so
// a few hundred rows cross every boundary; each order is checked while the
// background build is held (estimated count and positions) and after it.
// A search runs one statement, whatever the engine, and once positions are
// exact it brings the rows the view shows along.
#include "DataTestSupport.h"

#include "platform/data/cursor/TableCursor.h"

namespace lumora::test {

namespace {

const char* const kTable = R"sql(
CREATE TABLE K ("Id" {serial}, "A" INTEGER, "B" TEXT {nocase}, "C" DOUBLE PRECISION,
  "D" INTEGER NOT NULL DEFAULT 0, "E" TEXT {nocase} NOT NULL DEFAULT '');
CREATE INDEX "ByA" ON K ("A");
CREATE INDEX "ByAB" ON K ("A", "B");
CREATE INDEX "ByCDesc" ON K ("C" DESC);
CREATE INDEX "ByBDescA" ON K ("B" DESC, "A");
CREATE INDEX "ByAIdDesc" ON K ("A", "Id" DESC);
CREATE INDEX "ByCDescId" ON K ("C" DESC, "Id");
CREATE INDEX "ByDE" ON K ("D", "E");
CREATE INDEX "ByDDescE" ON K ("D" DESC, "E");
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 330)
INSERT INTO K SELECT i,
  CASE WHEN i % 9 = 0 THEN NULL ELSE (i * 37) % 23 END,
  CASE WHEN i % 13 = 0 THEN NULL ELSE
    substr('appleAppleAPPLEbananaBananaCherrycherry', 1 + (i % 7) * 5, 5 + (i % 3)) END,
  CASE WHEN i % 11 = 0 THEN NULL ELSE ((i * 13) % 17) * 0.5 END,
  (i * 7) % 19, substr('appleAppleAPPLEbanana', 1 + (i % 4) * 5, 5)
FROM n;
DELETE FROM K WHERE "Id" % 10 = 3;
)sql";

struct TOrderCase {
  const char* IndexName; // or, holding ";", the IndexFieldNames
  const char* OrderBy;   // the same order as plain SQL
  const char* KeyField;  // first key field, for FindNearest
  bool Descending;
};

const TOrderCase kOrders[] = {
    {"", R"("Id")", "Id", false},
    {"ByA", R"("A", "Id")", "A", false},
    {"ByAB", R"("A", "B" {nocase}, "Id")", "A", false},
    {"ByCDesc", R"("C" DESC, "Id")", "C", true},
    {"ByBDescA", R"("B" {nocase} DESC, "A", "Id")", "B", true},
    {"B;A", R"("B" {nocase} DESC, "A", "Id")", "B", true}, // takes ByBDescA's directions
    // The row id itself as the last key column, either way.
    {"ByAIdDesc", R"("A", "Id" DESC)", "A", false},
    {"ByCDescId", R"("C" DESC, "Id")", "C", true},
    // Keys that never hold NULL: ascending, a server seeks past a key with
    // one row comparison.
    {"ByDE", R"("D", "E" {nocase}, "Id")", "D", false},
    {"ByDDescE", R"("D" DESC, "E" {nocase}, "Id")", "D", true},
};

// Two keys in the order of an index: NULL first or last as the engine sorts it.
int CompareKeys(const TVariant& A, const TVariant& B, const std::string& Collation) {
  if (A.IsNull() != B.IsNull()) return A.IsNull() == TTestEngine::kNullsFirst ? -1 : 1;
  return CompareSqlValues(A, B, Collation);
}

class KeysetCursor : public ::testing::TestWithParam<TOrderCase> {
protected:
  void SetUp() override {
    TKeysetCursor::SetTuning({0, 5, 7, 11});
    TKeysetCursor::HoldBackground(true);
  }
  void TearDown() override {
    TKeysetCursor::HoldBackground(false);
    TKeysetCursor::SetTuning({});
  }

  // Id and first key of every row in the order, read in one plain query.
  void ReadReference() {
    Ids.clear();
    Keys.clear();
    const std::string sql = std::string(R"(SELECT "Id", ")") + GetParam().KeyField +
                            "\" FROM K ORDER BY " + GetParam().OrderBy;
    for (const std::vector<TVariant>& row : Db.Rows(sql)) {
      Ids.push_back(row[0].AsInteger());
      Keys.push_back(row[1]);
    }
  }
  int64_t Id() const { return Table->FieldByName("Id")->AsInteger(); }
  int IndexOf(int64_t id) const {
    return static_cast<int>(std::find(Ids.begin(), Ids.end(), id) - Ids.begin());
  }

  // Every check against the reference; positions and the count only when exact.
  void CheckAll(bool Exact) {
    ReadReference();
    int n = static_cast<int>(Ids.size());
    if (Exact) {
      EXPECT_EQ(Table->RecordCount(), n);
    } else
      EXPECT_GE(Table->RecordCount(), n); // estimated from the row-id range
    Table->First();
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(Id(), Ids[i]) << "forward " << i;
      if (Exact) {
        ASSERT_EQ(Table->RecNo(), i + 1);
      }
      ASSERT_EQ(Table->CheckInvariants(), "");
      Table->Next();
    }
    EXPECT_TRUE(Table->Eof());
    Table->Last();
    for (int i = n - 1; i >= 0; --i) {
      ASSERT_EQ(Id(), Ids[i]) << "backward " << i;
      Table->Prior();
    }
    EXPECT_TRUE(Table->Bof());
    for (int p : {0, 1, 4, 5, 6, 7, 8, 13, 14, 15, 60, n / 2, n - 8, n - 2, n - 1}) {
      Table->SetRecNo(p + 1);
      int at = IndexOf(Id());
      if (Exact) {
        EXPECT_EQ(at, p) << "jump " << p;
      }
      if (Exact) {
        EXPECT_EQ(Table->RecNo(), p + 1);
      }
      // Wherever an estimate lands, the neighbours are the right ones.
      Table->Next();
      if (at + 1 < n) {
        EXPECT_EQ(Id(), Ids[at + 1]) << "after jump " << p;
      }
      Table->MoveBy(at + 1 < n ? -2 : -1); // Next stays on the last record
      if (at >= 1) {
        EXPECT_EQ(Id(), Ids[at - 1]) << "before jump " << p;
      }
    }
    CheckSearches(Exact);
  }

  void CheckSearches(bool Exact) {
    const TOrderCase& order = GetParam();
    std::vector<TVariant> probes;
    if (std::string(order.KeyField) == "B")
      probes = {TVariant("APPLE"), TVariant("b"), TVariant("cherryz"), TVariant()};
    else
      probes = {TVariant(-1), TVariant(0), TVariant(7), TVariant(22), TVariant(500), TVariant()};
    if (std::string(order.KeyField) == "C") probes.push_back(TVariant(4.25));
    // Keys near the start: a search ahead from the first row finds fewer
    // rows before them than a view shows.
    probes.push_back(Keys[1]);
    probes.push_back(Keys[2]);
    std::string collation =
        std::string(order.KeyField) == "B" ? ForEngine("NOCASE", "BINARY") : "BINARY";
    for (const TVariant& probe : probes) {
      if (order.IndexName[0] == 0 && probe.IsNull()) continue; // a row id is never null
      int expected = static_cast<int>(Ids.size()) - 1;
      for (size_t i = 0; i < Ids.size(); ++i) {
        int c = CompareKeys(Keys[i], probe, collation);
        if ((order.Descending ? -c : c) >= 0) {
          expected = static_cast<int>(i);
          break;
        }
      }
      FindNearestAndCheck({probe}, Ids[expected], "FindNearest " + probe.AsString(), Exact);
      if (Exact) {
        EXPECT_EQ(Table->RecNo(), expected + 1);
      }
      Table->First();
      FindNearestAndCheck({probe}, Ids[expected],
                          "FindNearest from the first row " + probe.AsString(), Exact);
      Table->Last();
      bool equal = CompareKeys(Keys[expected], probe, collation) == 0;
      EXPECT_EQ(Table->FindKey({probe}), equal) << "FindKey " << probe.AsString();
      EXPECT_EQ(Id(), equal ? Ids[expected] : Ids.back());
    }
    // A whole key that ends in the row id finds exactly its row.
    if (Table->IndexFieldCount() == 2 && Table->IndexFields(1)->FieldName() == "Id")
      for (size_t i = 0; i < Ids.size(); i += 7) {
        FindNearestAndCheck({Keys[i], TVariant(Ids[i])}, Ids[i],
                            "FindNearest on the whole key of row " + std::to_string(Ids[i]), Exact);
      }
    ASSERT_TRUE(Table->Locate("B", TVariant("apple"), {loCaseInsensitive}));
    int first = 0;
    while (first < static_cast<int>(Ids.size()) && !SameTextOf(first))
      ++first;
    EXPECT_EQ(Id(), Ids[first]) << "Locate";
    if (Exact) {
      EXPECT_EQ(Table->RecNo(), first + 1);
    }
    Table->SetRecNo(static_cast<int>(Ids.size()) / 3);
    TBookmark mark = Table->GetBookmark();
    int64_t marked = Id();
    Table->Last();
    Table->GotoBookmark(mark);
    EXPECT_EQ(Id(), marked);
  }
  // A search is one statement: a lock taken once on a file, one round trip
  // to a server. Once positions are exact it brings the rows the view
  // shows along, and painting the view reads nothing more.
  void FindNearestAndCheck(const std::vector<TVariant>& Key, int64_t Expected,
                           const std::string& What, bool Exact) {
    int64_t statements = TDatabase::StatementsStarted();
    Table->FindNearest(Key);
    EXPECT_EQ(TDatabase::StatementsStarted() - statements, 1) << What;
    statements = TDatabase::StatementsStarted();
    EXPECT_EQ(Id(), Expected) << What;
    CheckView(What);
    if (Exact) {
      EXPECT_EQ(TDatabase::StatementsStarted() - statements, 0)
          << What << ": the view's rows were read apart from the search";
    }
  }
  // The view's rows, which a search reads with the key, are the rows
  // around the current one in the reference order, with their fields.
  void CheckView(const std::string& After) {
    int at = IndexOf(Id());
    int active = View->ActiveRecord();
    for (int row = 0; row < View->RecordCount(); ++row) {
      View->SetActiveRecord(row);
      size_t i = static_cast<size_t>(at - active + row);
      ASSERT_LT(i, Ids.size()) << After;
      EXPECT_EQ(Id(), Ids[i]) << After << ", view row " << row;
      EXPECT_EQ(
          CompareSqlValues(Table->FieldByName(GetParam().KeyField)->Value(), Keys[i], "BINARY"), 0)
          << After << ", view row " << row;
    }
    View->SetActiveRecord(active);
  }
  // Whether reference row i holds "apple" in any case (the first such row is the Locate answer).
  bool SameTextOf(int i) {
    return Db.Query(
               R"(SELECT CASE WHEN lower("B") = 'apple' THEN 1 ELSE 0 END FROM K WHERE "Id" = )" +
               std::to_string(Ids[i])) == "1";
  }

  // Appends, deletes and changes a key; Added rows share one key, so they
  // crowd into one gap between samples.
  void Edit(int Added = 1) {
    for (int i = 0; i < Added; ++i) {
      Table->Append();
      Table->FieldByName("A")->SetAsInteger(7);
      Table->FieldByName("B")->SetAsString("Banana");
      Table->FieldByName("C")->SetAsFloat(3.5);
      Table->Post();
    }
    int64_t added = Id();
    Table->SetRecNo(20);
    Table->Delete();
    Table->SetRecNo(40);
    Table->Edit();
    Table->FieldByName("A")->SetAsInteger(1);
    Table->FieldByName("B")->SetAsString("aPPLE");
    Table->Post();
    ReadReference();
    EXPECT_NE(IndexOf(added), static_cast<int>(Ids.size()));
  }

  TTestDatabase Db{kTable};
  std::unique_ptr<TTable> Table;
  TDataLink* View = nullptr; // a grid's window of four rows
  std::vector<int64_t> Ids;
  std::vector<TVariant> Keys;
};

TEST_P(KeysetCursor, AgreesWithAFullReadBeforeAndAfterTheBackgroundBuild) {
  Table = Db.OpenTable("K");
  std::string order = GetParam().IndexName;
  if (order.find(';') != std::string::npos)
    Table->SetIndexFieldNames(order);
  else
    Table->SetIndexName(order);
  TLinked linked(Table.get(), {4});
  View = &linked[0];
  {
    SCOPED_TRACE("estimated");
    CheckAll(false);
    Edit(); // own changes while the build waits
    CheckAll(false);
  }
  FinishKeysetBuild(*Table);
  {
    SCOPED_TRACE("exact");
    CheckAll(true);
    Edit(40); // the samples follow own changes
    CheckAll(true);
  }
  Db.Exec(
      R"(INSERT INTO K ("A", "B", "C") VALUES (3, 'apple', 1.0); DELETE FROM K WHERE "Id" < 30;)");
  TKeysetCursor::HoldBackground(true);
  Table->Refresh(); // another program's changes: a refresh builds the samples again
  FinishKeysetBuild(*Table);
  SCOPED_TRACE("after refresh");
  CheckAll(true);
}

// On a server every statement is a round trip: the rows after a key, which
// lie in several ranges of an order of three columns and NULLs, come in one,
// whether a walk reads the next page or the background build its next chunk.
TEST(KeysetServer, ThePageAfterAKeyIsOneRoundTrip) {
  if (!TTestEngine::kIsServer) GTEST_SKIP() << "a file has no round trips";
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldBackground(true);
  TTestDatabase db(kTable);
  auto table = db.OpenTable("K");
  table->SetIndexName("ByAB");
  table->First();
  TLinked linked(table.get(), {1}); // records are read one at a time
  const auto rows = db.Rows(R"(SELECT "Id" FROM K ORDER BY "A", "B", "Id")");
  for (size_t i = 0; i < rows.size(); ++i) {
    int64_t statements = TDatabase::StatementsStarted();
    if (i > 0) table->Next();
    int64_t id = table->FieldByName("Id")->AsInteger();
    // At most the next page's keys and a batch of its records' values.
    ASSERT_LE(TDatabase::StatementsStarted() - statements, 2) << "step to " << i;
    ASSERT_EQ(id, rows[i][0].AsInteger()) << "at " << i;
  }
  TKeysetCursor::HoldBackground(false);
  TKeysetCursor::SetTuning({});
}

// On a server the build walks the order in one cursor of its own, and each
// fetch, one round trip, brings the samples of ServerChunk rows: a build
// over 1000 rows takes 15 fetches, not one read per Chunk rows, and its
// positions are exact.
TEST(KeysetServer, TheBuildFetchesTheSamplesOfManyRowsInOneRoundTrip) {
  if (!TTestEngine::kIsServer) GTEST_SKIP() << "a file has no round trips";
  TKeysetCursor::SetTuning({0, 5, 7, 11, 70}); // ten samples a fetch
  TTestDatabase db(NumberedTable(1000) + R"(CREATE INDEX "ByName" ON T ("Name");)");
  std::unique_ptr<TTable> table;
  for (const char* index : {"", "ByName"}) {
    SCOPED_TRACE(index[0] ? index : "row id");
    const int chunks = TKeysetCursor::ChunksRead();
    if (!table)
      table = db.OpenTable("T");
    else
      table->SetIndexName(index);
    FinishKeysetBuild(*table);
    EXPECT_EQ(TKeysetCursor::ChunksRead() - chunks, 15) << "143 samples, ten a fetch";
    const std::string orderBy = index[0] ? R"("Name", "N")" : R"("N")";
    const auto rows = db.Rows(R"(SELECT "N" FROM T ORDER BY )" + orderBy);
    ASSERT_EQ(table->RecordCount(), 1000);
    for (size_t i = 0; i < rows.size(); i += 37) {
      table->SetRecNo(static_cast<int>(i) + 1);
      ASSERT_EQ(table->FieldByName("N")->AsInteger(), rows[i][0].AsInteger()) << "at " << i + 1;
    }
  }
  TKeysetCursor::SetTuning({});
}

// A table that switches its index at once after opening stops its build
// before the build counted: the stopped build reads nothing more, so the
// switch waits for nothing but its connecting.
TEST(KeysetBackground, ABuildStoppedBeforeItsCountReadsNothing) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldBackground(true); // each build waits before it connects
  TTestDatabase db(NumberedTable(300) + R"(CREATE INDEX "ByName" ON T ("Name");)");
  auto table = db.OpenTable("T");
  const int chunks = TKeysetCursor::ChunksRead();
  table->SetIndexName("ByName");
  EXPECT_EQ(TKeysetCursor::ChunksRead(), chunks) << "the stopped build read on";
  FinishKeysetBuild(*table);
  EXPECT_EQ(table->RecordCount(), 300);
  TKeysetCursor::SetTuning({});
}

// Row ids 1-100 and 1000-1100: the row-id range promises 1100 rows, so a jump
// into the middle lands on a guessed place; walking from there still meets
// every record in order, and reaching the first one numbers the positions
// from it.
TEST(KeysetEstimate, AFarOffGuessIsMendedAtTheStart) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldBackground(true);
  TTestDatabase db(NumberedTable(1100) + R"(DELETE FROM T WHERE "N" > 100 AND "N" < 1000;)");
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {4});
  table->SetRecNo(550);
  int64_t landed = table->FieldByName("N")->AsInteger();
  EXPECT_EQ(landed, 1000); // the first row at or after the guessed row id
  std::vector<int64_t> seen;
  while (!table->Bof()) {
    seen.push_back(table->FieldByName("N")->AsInteger());
    ASSERT_EQ(table->CheckInvariants(), "");
    table->Prior();
  }
  ASSERT_EQ(seen.size(), 101u);
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], i == 0 ? 1000 : 101 - static_cast<int64_t>(i));
  EXPECT_EQ(table->RecNo(), 1);
  table->Next();
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 2);
  EXPECT_EQ(table->RecNo(), 2);
  TKeysetCursor::HoldBackground(false);
  TKeysetCursor::SetTuning({});
}

// Own deletes and edits while the background count runs, behind what it
// has read and ahead of it, also moving rows across it: the count goes on
// without starting over, and once it is in, the count and the positions are
// exact.
TEST(KeysetEstimate, OwnWritesDuringTheBuildKeepTheCountExact) {
  TKeysetCursor::SetTuning({0, 5, 7, 11, 7}); // a server's build fetches one sample at a time
  // 200 rows over row ids 1-300: the row-id range guesses 300.
  TTestDatabase db(NumberedTable(300) + R"(DELETE FROM T WHERE "N" % 3 = 0;)"
                                        R"(CREATE INDEX "ByName" ON T ("Name");)");
  struct TCase {
    const char* Index;
    const char* OrderBy;
    std::vector<int> Deleted;                         // by N, one behind the build, one ahead
    std::vector<std::pair<int, const char*>> Renamed; // N and its new name
  };
  const TCase cases[] = {
      {"", R"("N")", {2, 250}, {{4, "R4 again"}, {260, "R260 again"}}},
      // After 33 rows by name the build is among "R1…": "R200" moves from
      // ahead to behind it, "R101" from behind to ahead.
      {"ByName", R"("Name", "N")", {11, 98}, {{200, "R0"}, {101, "Rz"}}},
  };
  std::unique_ptr<TTable> table;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.OrderBy);
    TKeysetCursor::HoldBackground(true, 3); // three chunks, 33 rows, then the build waits
    const int chunks = TKeysetCursor::ChunksRead();
    if (!table)
      table = db.OpenTable("T");
    else
      table->SetIndexName(c.Index);
    for (int i = 0; i < 30000 && TKeysetCursor::ChunksRead() < chunks + 3; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(TKeysetCursor::ChunksRead(), chunks + 3) << "the build did not reach its hold";
    const int started = TKeysetCursor::BuildsStarted();
    for (int n : c.Deleted) {
      ASSERT_TRUE(table->Locate("N", TVariant(int64_t(n)), {}));
      table->Delete();
    }
    for (const auto& [n, name] : c.Renamed) {
      ASSERT_TRUE(table->Locate("N", TVariant(int64_t(n)), {}));
      table->Edit();
      table->FieldByName("Name")->SetAsString(name);
      table->Post();
    }
    EXPECT_EQ(TKeysetCursor::BuildsStarted(), started) << "an own write started the count over";
    FinishKeysetBuild(*table);
    const auto rows = db.Rows(std::string(R"(SELECT "N" FROM T ORDER BY )") + c.OrderBy);
    ASSERT_EQ(table->RecordCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); i += 7) {
      table->SetRecNo(static_cast<int>(i) + 1);
      ASSERT_EQ(table->FieldByName("N")->AsInteger(), rows[i][0].AsInteger()) << "at " << i + 1;
    }
  }
  TKeysetCursor::HoldBackground(false);
}

// The count of a large table is an estimate until the background count is
// taken over: the table says so, and says once when it turns exact, also
// to a host that only polls and never moves.
TEST(KeysetEstimate, TheTableSaysWhenItsCountTurnsExact) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldBackground(true);
  TTestDatabase db(NumberedTable(300) + R"(DELETE FROM T WHERE "N" > 100 AND "N" < 200;)");
  auto table = db.OpenTable("T");
  int notices = 0;
  table->OnRecordCountExact = [&](TObject* Sender) {
    EXPECT_EQ(Sender, table.get());
    EXPECT_TRUE(table->RecordCountExact());
    EXPECT_EQ(table->RecordCount(), 201) << "the count is exact when the notice comes";
    ++notices;
  };
  EXPECT_FALSE(table->RecordCountExact());
  EXPECT_EQ(table->RecordCount(), 300) << "estimated from the row-id range";
  table->UpdateRecordCount();
  EXPECT_FALSE(table->RecordCountExact()) << "the build is held";
  const int before = TKeysetCursor::BuildsTakenOver();
  TKeysetCursor::HoldBackground(false);
  for (int i = 0; i < 30000 && TKeysetCursor::BuildsTakenOver() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    table->UpdateRecordCount();
  }
  EXPECT_TRUE(table->RecordCountExact());
  EXPECT_EQ(notices, 1);
  table->Next();
  table->UpdateRecordCount();
  EXPECT_EQ(notices, 1) << "once";
  table->Close();
  EXPECT_TRUE(table->RecordCountExact()) << "a closed table counts 0, exactly";
  TKeysetCursor::SetTuning({});
}

// The background count comes before the samples: with the build held after
// it, the count is exact, the host is told, the end of the table is
// numbered from it and own writes keep it exact; the samples follow.
TEST(KeysetEstimate, TheCountIsExactBeforeTheSamplesAndTheHostIsTold) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldAfterCount(true);
  TTestDatabase db(NumberedTable(300) + R"(DELETE FROM T WHERE "N" > 100 AND "N" < 200;)");
  const int taken = TKeysetCursor::BuildsTakenOver();
  const int chunks = TKeysetCursor::ChunksRead();
  auto table = db.OpenTable("T");
  int notices = 0;
  table->OnRecordCountExact = [&](TObject*) {
    EXPECT_EQ(table->RecordCount(), 201);
    ++notices;
  };
  for (int i = 0; i < 30000 && !table->RecordCountExact(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    table->UpdateRecordCount();
  }
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(TKeysetCursor::ChunksRead(), chunks) << "the samples were read first";
  EXPECT_EQ(table->RecordCount(), 201);
  table->Last();
  EXPECT_EQ(table->RecNo(), 201);
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 300);
  table->First();
  table->Delete();
  EXPECT_EQ(table->RecordCount(), 200);
  EXPECT_TRUE(table->RecordCountExact());
  EXPECT_EQ(TKeysetCursor::BuildsTakenOver(), taken) << "the samples are still held";
  TKeysetCursor::HoldAfterCount(false);
  FinishKeysetBuild(*table);
  EXPECT_EQ(table->RecordCount(), 200);
  table->SetRecNo(120);
  EXPECT_EQ(table->FieldByName("N")->AsInteger(), 220);
  EXPECT_EQ(notices, 1);
  TKeysetCursor::SetTuning({});
}

INSTANTIATE_TEST_SUITE_P(Orders, KeysetCursor, ::testing::ValuesIn(kOrders), [](const auto& info) {
  std::string name = info.param.IndexName[0] ? info.param.IndexName : "RowId";
  return name.find(';') == std::string::npos ? name : "FieldsBA";
});

// A record read apart (a screen reader asking for one far cell) leaves the
// cursor's window where it was. With estimated positions a jump back to the
// current position would land on a guessed row (1000 here, where the walk
// from the start put 1020), so the page would show other records; once
// positions are exact the far record is the one a full read has there.
TEST(KeysetEstimate, AFarRecordReadApartLeavesTheCurrentRecordAndItsWindow) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TKeysetCursor::HoldBackground(true);
  TTestDatabase db(NumberedTable(1100) + R"(DELETE FROM T WHERE "N" > 100 AND "N" < 1000;)");
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {4});
  TField* n = table->FieldByName("N");
  // A walk from the start, reading as a painter does, numbers the rows exactly.
  for (int i = 0; i < 120; ++i) {
    table->Next();
    ASSERT_EQ(n->AsInteger(), i < 99 ? i + 2 : 901 + i);
  }
  const std::vector<std::string> page = WindowTexts(linked[0], "N");
  table->ShowRecordApart(180);
  EXPECT_NE(n->AsInteger(), 1020);
  table->SetActivePosition(table->CurrentPosition());
  EXPECT_EQ(n->AsInteger(), 1020);
  EXPECT_EQ(WindowTexts(linked[0], "N"), page);
  table->Next();
  EXPECT_EQ(n->AsInteger(), 1021);
  EXPECT_EQ(table->CheckInvariants(), "");

  FinishKeysetBuild(*table);
  table->SetRecNo(3);
  table->ShowRecordApart(180);
  EXPECT_EQ(n->AsInteger(), 1080); // positions 0-99 hold 1-100, 100 on hold 1000 on
  EXPECT_EQ(table->FieldByName("Name")->AsString(), "R1080");
  table->SetActivePosition(table->CurrentPosition());
  EXPECT_EQ(n->AsInteger(), 3);
  TKeysetCursor::SetTuning({});
}

// A key before every sample is counted back from the first one, which own
// inserts before the first row moved down: searches, a Locate and a
// bookmark there land on the rows and positions a full read gives.
TEST(KeysetStart, RowsBeforeTheFirstSampleArePlacedFromIt) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TTestDatabase db(NumberedTable(200) + R"(CREATE INDEX "ByName" ON T ("Name");)");
  auto table = db.OpenTable("T");
  table->SetIndexName("ByName");
  TLinked linked(table.get(), {4});
  FinishKeysetBuild(*table);
  for (const char* name : {"!b", "!a", "!c"}) {
    table->Append();
    table->FieldByName("Name")->SetAsString(name);
    table->Post();
  }
  const auto rows = db.Rows(R"(SELECT "N", "Name" FROM T ORDER BY "Name", "N")");
  TField* n = table->FieldByName("N");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(rows[i][1].AsString());
    table->Last();
    table->FindNearest({rows[i][1]});
    EXPECT_EQ(n->AsInteger(), rows[i][0].AsInteger());
    EXPECT_EQ(table->RecNo(), i + 1);
    table->Last();
    ASSERT_TRUE(table->Locate("N", rows[i][0], {}));
    EXPECT_EQ(table->RecNo(), i + 1);
  }
  table->FindNearest({TVariant("!")});
  EXPECT_EQ(table->RecNo(), 1);
  table->SetRecNo(2);
  TBookmark mark = table->GetBookmark();
  table->Last();
  table->GotoBookmark(mark);
  EXPECT_EQ(table->RecNo(), 2);
  EXPECT_EQ(n->AsInteger(), rows[1][0].AsInteger());
  TKeysetCursor::SetTuning({});
}

// The record read apart is kept for its other fields, until a change: then
// it is read again, never shown stale.
TEST(KeysetEstimate, ARecordReadApartIsReadAgainAfterAPost) {
  TKeysetCursor::SetTuning({0, 5, 7, 11});
  TTestDatabase db(NumberedTable(300));
  auto table = db.OpenTable("T");
  TLinked linked(table.get(), {4});
  FinishKeysetBuild(*table);
  TField* name = table->FieldByName("Name");
  table->ShowRecordApart(250);
  EXPECT_EQ(name->AsString(), "R251");
  table->SetRecNo(251);
  table->Edit();
  name->SetAsString("changed");
  table->Post();
  table->First();
  table->ShowRecordApart(250);
  EXPECT_EQ(name->AsString(), "changed");
  TKeysetCursor::SetTuning({});
}

} // namespace

} // namespace lumora::test
