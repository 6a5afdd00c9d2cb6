// A grid over a live table while another connection writes: an update of a
// visible row, an insert before the current record, a delete of the current
// record and a thousand changes in one commit each show without a refresh,
// with the painted cells, the current record, RecNo and RecordCount those of
// a fresh read, and only the cells whose text changed repainted. An edit in
// progress, in the data set or in the in-place editor, keeps what was typed.
// The same source runs on SQLite and on a PostgreSQL server.
#include <chrono>
#include <thread>

#include "grid/LumoraSearchForm.h"
#include "platform/ui/Timer.h"
#include "platform/ui/accessibility/AccessibleBridge.h"
#include "platform/widgets/Edit.h"
#include "tests/grid/OrdersGridFixture.h"

namespace lumora::test {

namespace {

using TTexts = std::vector<std::string>;

// Enough ticks for a server's watch to see a commit, for the checks that nothing is re-read.
constexpr int kFewTicks = 20;

// Forty orders 10, 20 … 400 of "Company 1" … "Company 40".
const char* const kLiveOrders = R"sql(
CREATE TABLE ORDERS ("OrderNo" INTEGER PRIMARY KEY, "CustNo" INTEGER, "Company" VARCHAR(20));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO ORDERS SELECT i * 10, i % 5 + 1, 'Company ' || i FROM n;
)sql";

// While it lives, the forty orders are a large table for the cursors; it
// lets go of a held build however the test ends.
struct TSmallKeysetTuning {
  TSmallKeysetTuning() { TKeysetCursor::SetTuning({0, 5, 7, 11}); }
  ~TSmallKeysetTuning() {
    TKeysetCursor::HoldAfterCount(false);
    TKeysetCursor::SetTuning({});
  }
};

// Orders 5, 15 … 9595 between the others, and every company renamed, in one
// commit: a thousand orders afterwards.
const char* const kThousandChanges =
    "BEGIN; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 959) "
    "INSERT INTO ORDERS SELECT i * 10 + 5, 1, 'Added ' || i FROM n; "
    "UPDATE ORDERS SET \"Company\" = 'Renamed ' || \"OrderNo\" WHERE \"OrderNo\" % 10 = 0; "
    "COMMIT";

class LiveUpdatesTest : public OrdersGridFixture {
protected:
  // The orders in the grid, live, with order 100 current on the page's third row.
  void ShowLiveOrders() {
    Db = std::make_unique<TTestDatabase>(kLiveOrders);
    Table = Db->OpenTable("ORDERS");
    ShowDataSet(Table.get());
    Table->SetLiveInterval(50);
    Table->SetLiveUpdates(true);
    Notices.SetDataSource(&Source);
    ASSERT_TRUE(WaitForLiveRead()) << "turned on, the table catches up once";
    Table->SetRecNo(10);
    Flush();
    ASSERT_EQ(Grid->CurrentCell().Y, 6);
    Table->MoveBy(-3);
    Flush();
    ASSERT_EQ(Current(), "70");
  }
  void TearDown() override {
    Notices.SetDataSource(nullptr);
    OrdersGridFixture::TearDown();
  }
  // Runs the timer until the table re-read in place (a server's watch sees a
  // commit on a thread of its own); false when it did not within Rounds ticks.
  bool WaitForLiveRead(int Rounds = 400) {
    Notices.Events.clear();
    for (int i = 0; i < Rounds && Notices.Events.empty(); ++i) {
      AdvanceTime(uint32_t(Table->LiveInterval()));
      if (Notices.Events.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !Notices.Events.empty();
  }
  // Runs the timer until the table took over what it counted and built in
  // the background.
  bool WaitForBackground(int Rounds = 2000) {
    auto done = [&] { return !Table->BackgroundPending(); };
    for (int i = 0; i < Rounds && !done(); ++i) {
      AdvanceTime(uint32_t(Table->LiveInterval()));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // The current record, RecNo, RecordCount and the painted page are those a
  // table opened now reads, in a list of every row id whatever its size.
  void ExpectAsFreshRead() {
    const TKeysetCursor::TTuning tuning = TKeysetCursor::Tuning();
    TKeysetCursor::SetTuning({});
    std::unique_ptr<TTable> fresh = Db->OpenTable("ORDERS");
    TKeysetCursor::SetTuning(tuning);
    EXPECT_EQ(Table->RecordCount(), fresh->RecordCount());
    ASSERT_TRUE(fresh->Locate("OrderNo", TVariant(int64_t(std::stoll(Current()))), {}));
    EXPECT_EQ(Table->RecNo(), fresh->RecNo());
    TTexts orders, companies;
    fresh->SetRecNo(Grid->DataLink()->WindowTop() + 1);
    for (int row = 0; row < Grid->PageRowCount() && !fresh->Eof(); ++row, fresh->Next()) {
      orders.push_back(fresh->FieldByName("OrderNo")->DisplayText());
      companies.push_back(fresh->FieldByName("Company")->DisplayText());
    }
    EXPECT_EQ(PaintedColumn(1), orders);
    EXPECT_EQ(PaintedColumn(3), companies);
    EXPECT_EQ(Grid->CurrentCell().Y, Table->CurrentPosition() - Grid->DataLink()->WindowTop() + 1);
    EXPECT_EQ(Grid->CheckInvariants(), "");
  }
  static std::vector<std::string> Boxes(const TRegion& Region) {
    std::vector<std::string> boxes;
    for (const TRect& r : Region.Rects())
      boxes.push_back(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                      std::to_string(r.Right) + "," + std::to_string(r.Bottom));
    return boxes;
  }
  TRegion CellBox(int32_t Place, int32_t Row) const {
    TRect box, text;
    Grid->GetCellRects({Place, Row}, box, text);
    return RegionOfRects({box});
  }

  TRecordingLink Notices;
};

TEST_F(LiveUpdatesTest, OtherConnectionsChangesShowWithoutARefresh) {
  struct TCase {
    const char* Name;
    std::string Sql;
    const char* Current; // OrderNo afterwards
    int RecNo;           // afterwards
    int RecordCount;     // afterwards
  };
  const TCase cases[] = {
      {"update of a visible row",
       "UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 80", "70", 7, 40},
      {"insert before the current record", "INSERT INTO ORDERS VALUES (65, 1, 'Inserted')", "70", 8,
       41},
      {"delete of the current record", "DELETE FROM ORDERS WHERE \"OrderNo\" = 70", "80", 7, 39},
      {"a thousand changes in one commit", kThousandChanges, "70", 14, 1000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowLiveOrders();
    Db->Exec(c.Sql);
    ASSERT_TRUE(WaitForLiveRead());
    EXPECT_EQ(Current(), c.Current);
    EXPECT_EQ(Table->RecNo(), c.RecNo);
    EXPECT_EQ(Table->RecordCount(), c.RecordCount);
    ExpectAsFreshRead();
  }
}

// Tuned small, the forty orders are a large table: a cursor by key with
// samples every seven rows, built in the background. A commit elsewhere
// counts the rows again; only a count that moved builds the samples again.
// Before the new samples are in, the current record's RecNo is exact; once
// they are, RecNo and RecordCount are those of a fresh read.
TEST_F(LiveUpdatesTest, OnALargeTableOnlyAMovedCountBuildsTheSamplesAgain) {
  struct TCase {
    const char* Name;
    const char* Sql;
    const char* Current; // OrderNo afterwards
    int RecNo;           // afterwards
    int RecordCount;     // afterwards
    int Builds;          // sample builds started
    int64_t From = 70;   // the OrderNo current before
    bool OffPage = false; // a server's poll sees nothing: both counts and the page stay
  };
  const TCase cases[] = {
      {"update of a visible row",
       "UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 80", "70", 7, 40, 0},
      {"update off the page", "UPDATE ORDERS SET \"Company\" = 'Far' WHERE \"OrderNo\" = 390", "70",
       7, 40, 0, 70, true},
      {"insert before the first sample", "INSERT INTO ORDERS VALUES (5, 1, 'First')", "70", 8, 41,
       1},
      {"insert after the page", "INSERT INTO ORDERS VALUES (355, 1, 'Later')", "70", 7, 41, 1},
      {"delete of the current record", "DELETE FROM ORDERS WHERE \"OrderNo\" = 70", "80", 7, 39, 1},
      // The count stays; the rows before the samples near the current record move.
      {"delete far before the current record, insert after it",
       "BEGIN; DELETE FROM ORDERS WHERE \"OrderNo\" = 10; "
       "INSERT INTO ORDERS VALUES (395, 1, 'Last'); COMMIT",
       "300", 29, 40, 1, 300},
      {"a thousand changes in one commit", kThousandChanges, "70", 14, 1000, 1},
      {"delete and insert after the page",
       "BEGIN; DELETE FROM ORDERS WHERE \"OrderNo\" = 300; "
       "INSERT INTO ORDERS VALUES (395, 1, 'Last'); COMMIT",
       "70", 7, 40, 0, 70, true},
  };
  const TSmallKeysetTuning small;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowLiveOrders();
    ASSERT_TRUE(Table->Locate("OrderNo", TVariant(c.From), {}));
    Flush();
    ASSERT_TRUE(WaitForBackground());
    const int started = TKeysetCursor::BuildsStarted();
    // The new samples wait after their count: the recount is in, and
    // positions near the current record are exact already.
    TKeysetCursor::HoldAfterCount(true);
    Db->Exec(c.Sql);
    if (c.OffPage)
      WaitForLiveRead(kFewTicks);
    else
      ASSERT_TRUE(WaitForLiveRead());
    auto recounted = [&] {
      return Table->RecordCountExact() && (c.Builds > 0 ? TKeysetCursor::BuildsStarted() > started
                                                        : !Table->BackgroundPending());
    };
    for (int i = 0; i < 2000 && !recounted(); ++i)
      WaitForLiveRead(1);
    EXPECT_EQ(Table->RecNo(), c.RecNo) << "before the new samples are in";
    TKeysetCursor::HoldAfterCount(false);
    ASSERT_TRUE(WaitForBackground());
    EXPECT_TRUE(Table->RecordCountExact());
    EXPECT_EQ(TKeysetCursor::BuildsStarted() - started, c.Builds);
    EXPECT_EQ(Current(), c.Current);
    EXPECT_EQ(Table->RecNo(), c.RecNo);
    EXPECT_EQ(Table->RecordCount(), c.RecordCount);
    ExpectAsFreshRead();
  }
}

// A screen reader keeps the texts of the cells it read, off the page too:
// a re-read in place tells it the rows changed, though the page kept its
// rows, so that it reads them again.
TEST_F(LiveUpdatesTest, AReadInPlaceTellsAScreenReaderTheRowsChanged) {
  struct TRecorder : TAccessibleBridge {
    int RowsChanged = 0;
    void Notify(TControl&, TAccessibleEvent) override {}
    void TableNotify(TControl&, TAccessibleTableEvent Event, int, int) override {
      RowsChanged += Event == TAccessibleTableEvent::RowsChanged;
    }
    void ControlGone(TControl&) override {}
  } reader;
  ShowLiveOrders();
  SetAccessibleBridge(&reader);
  Db->Exec("INSERT INTO ORDERS VALUES (355, 1, 'Later')"); // after the page
  const bool read = WaitForLiveRead();
  SetAccessibleBridge(nullptr);
  ASSERT_TRUE(read);
  EXPECT_GT(reader.RowsChanged, 0);
}

TEST_F(LiveUpdatesTest, OnlyTheCellsWhoseTextChangedAreRepainted) {
  ShowLiveOrders();
  // Order 80 is on the page's fourth row, below the current record.
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 80");
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(Boxes(UpdateRegion()), Boxes(CellBox(3, 4)));
  Flush();
  // A change off the page repaints nothing (a server's poll of the page does not even re-read).
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Far away' WHERE \"OrderNo\" = 400");
  WaitForLiveRead(kFewTicks);
  EXPECT_TRUE(UpdateRegion().Rects().empty());
  ExpectAsFreshRead();
}

TEST_F(LiveUpdatesTest, ARecordInEditKeepsItsTypedValuesAndThePostDecides) {
  ShowLiveOrders();
  Table->Edit();
  Table->FieldByName("Company")->SetAsString("Typed");
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 80");
  EXPECT_FALSE(WaitForLiveRead(kFewTicks)) << "no re-read while the record is edited";
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Current("Company"), "Typed");
  EXPECT_EQ(PaintedColumn(3)[3], "Company 8");
  // The other connection changed another row: the post goes through, and
  // then what it changed shows.
  Table->Post();
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(PaintedColumn(3)[2], "Typed");
  EXPECT_EQ(PaintedColumn(3)[3], "Changed");
  ExpectAsFreshRead();

  // A change of the same value meanwhile: the post is refused, the edit stays.
  Table->Edit();
  Table->FieldByName("Company")->SetAsString("Mine");
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Theirs' WHERE \"OrderNo\" = 70");
  EXPECT_FALSE(WaitForLiveRead(kFewTicks));
  EXPECT_NE(ErrorOf([&] { Table->Post(); }).find("changed by another user"), std::string::npos);
  EXPECT_EQ(Current("Company"), "Mine");
  Table->Cancel();
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(Current("Company"), "Theirs");
}

TEST_F(LiveUpdatesTest, TheEditorAndTheSearchPopUpHoldTheReReadBackUntilTheyClose) {
  struct TCase {
    const char* Name;
    std::function<void()> Open;
    std::function<bool()> Shown;
  };
  const TCase cases[] = {
      {"in-place editor",
       [&] {
         Grid->MoveToColumn(3);
         Key(VK_F2);
       },
       [&] { return Grid->EditorShown(); }},
      {"search pop-up", [&] { Grid->OpenSearch(""); },
       [&] {
         const TLumoraSearchForm* form = Grid->SearchBox()->SearchForm();
         return form && form->Visible();
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowLiveOrders();
    c.Open();
    ASSERT_TRUE(c.Shown());
    Db->Exec("INSERT INTO ORDERS VALUES (65, 1, 'Inserted')");
    EXPECT_FALSE(WaitForLiveRead(kFewTicks));
    EXPECT_TRUE(c.Shown());
    if (Grid->EditorShown()) {
      EXPECT_EQ(Grid->InplaceEditor()->Text(), "Company 7");
    }
    Key(VK_ESCAPE);
    ASSERT_FALSE(c.Shown());
    ASSERT_TRUE(WaitForLiveRead());
    EXPECT_EQ(Current(), "70");
    ExpectAsFreshRead();
  }
}

TEST_F(LiveUpdatesTest, AChangeCommittedJustBeforeANewIntervalStillShows) {
  ShowLiveOrders();
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 80");
  Table->SetLiveInterval(80); // a new watch, which did not see the commit
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(PaintedColumn(3)[3], "Changed");
}

TEST_F(LiveUpdatesTest, OffByDefaultAndWhenOnReadsNothingWhileNothingChanges) {
  Db = std::make_unique<TTestDatabase>(kLiveOrders);
  Table = Db->OpenTable("ORDERS");
  EXPECT_FALSE(Table->LiveUpdates());
  ShowDataSet(Table.get());
  Notices.SetDataSource(&Source);
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 10");
  EXPECT_FALSE(WaitForLiveRead(kFewTicks));
  EXPECT_EQ(PaintedColumn(3)[0], "Company 1");

  // With the notifier (a server's trigger; SQLite needs none) the table
  // hears of each commit and of nothing else.
  Table->InstallChangeNotifier();
  Table->SetLiveInterval(50);
  Table->SetLiveUpdates(true);
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(PaintedColumn(3)[0], "Changed");
  while (WaitForLiveRead(kFewTicks)) {
    // a server's watch also reports once when it starts listening
  }
  EXPECT_FALSE(Table->CheckLiveChanges());
  EXPECT_FALSE(WaitForLiveRead(kFewTicks));
  Db->Exec("UPDATE ORDERS SET \"Company\" = 'Again' WHERE \"OrderNo\" = 20");
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(PaintedColumn(3)[1], "Again");
}

#ifdef LUMORA_TEST_POSTGRES
// Without the notifier a server table's watch polls the rows the grid shows
// and the count: a write to another table, or to a row off the page that
// leaves the count, re-reads nothing; a change of a shown row or of the
// count does.
TEST_F(LiveUpdatesTest, AServerTablesPollReReadsOnlyForTheShownRowsAndTheCount) {
  struct TCase {
    const char* Sql;
    bool Reread;
  };
  const TCase cases[] = {
      {"INSERT INTO OTHER VALUES (1)", false},
      {"UPDATE ORDERS SET \"Company\" = 'Far away' WHERE \"OrderNo\" = 400", false},
      {"UPDATE ORDERS SET \"Company\" = 'Changed' WHERE \"OrderNo\" = 80", true},
      {"INSERT INTO ORDERS VALUES (1000, 1, 'Later')", true},
      {"DELETE FROM ORDERS WHERE \"OrderNo\" = 1000", true},
      {"UPDATE OTHER SET N = 2", false},
      // The rows before the page move, the count stays.
      {"BEGIN; DELETE FROM ORDERS WHERE \"OrderNo\" = 10; "
       "INSERT INTO ORDERS VALUES (1000, 1, 'Later'); COMMIT",
       true},
  };
  ShowLiveOrders();
  Db->Exec("CREATE TABLE OTHER (N INTEGER)");
  while (WaitForLiveRead(kFewTicks)) {
    // the watch reports once when it starts polling
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Sql);
    Db->Exec(c.Sql);
    EXPECT_EQ(WaitForLiveRead(c.Reread ? 400 : kFewTicks), c.Reread);
    ExpectAsFreshRead();
  }
}

// A write that began first and ends after a later one leaves the end of
// the server's snapshot where the later one put it: the poll still sees it.
TEST_F(LiveUpdatesTest, AServerTablesPollSeesAWriteThatEndsAfterALaterOne) {
  ShowLiveOrders();
  Db->Exec("CREATE TABLE OTHER (N INTEGER)");
  while (WaitForLiveRead(kFewTicks)) {
    // the watch reports once when it starts polling
  }
  std::unique_ptr<TDatabase> slow = OpenDatabase(Db->Engine().Target());
  slow->Exec("BEGIN; UPDATE ORDERS SET \"Company\" = 'Slow' WHERE \"OrderNo\" = 80");
  Db->Exec("INSERT INTO OTHER VALUES (1)");
  EXPECT_FALSE(WaitForLiveRead(kFewTicks));
  slow->Exec("COMMIT");
  ASSERT_TRUE(WaitForLiveRead());
  EXPECT_EQ(PaintedColumn(3)[3], "Slow");
}
#endif

} // namespace

} // namespace lumora::test
