// The grid as a screen reader's table, read headless (no bus is needed to
// ask the table): the counts and headers, the text of any record's cell as a
// paint shows it when the grid is scrolled there (joined fields, a display
// format, the host's OnCellSetText), read without moving the current record
// or touching the page, the current cell after moves, and the reports a
// bridge hears (a recording one stands in for the bus).
#include "tests/grid/datalink/DataLinkFixture.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/data/cursor/KeysetCursor.h"
#include "platform/ui/Input.h"
#include "platform/ui/accessibility/AccessibleBridge.h"

namespace lumora::test {

namespace {

// Records N 1-100 and 1000-1300: the row-id range promises 1300, so until
// the background build is in, a jump into the middle lands on a guessed row.
const char* const kOrdersSql = R"sql(
CREATE TABLE O ("N" {serial}, "Name" VARCHAR(20), "City" VARCHAR(20), "Price" DOUBLE PRECISION);
WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1300)
INSERT INTO O SELECT n, 'R' || n, CASE WHEN n % 5 = 0 THEN NULL ELSE 'City' || (n % 13) END,
  n * 1250.5 FROM c;
DELETE FROM O WHERE "N" > 100 AND "N" < 1000;
)sql";
constexpr int kRecords = 401;

class AccessibleTable : public DataLinkFixture {
protected:
  void SetUp() override {
    DataLinkFixture::SetUp();
    TKeysetCursor::SetTuning({0, 5, 7, 11});
    TKeysetCursor::HoldBackground(true);
    Db = std::make_unique<TTestDatabase>(kOrdersSql);
    MakeClosedTable("O");
    LoadWidths({{1, "20"}, {2, "50"}, {3, "30"}});
    Grid->Column01()->SetDataField1("N");
    Grid->Column01()->SetHeader("&Order\nNo");
    Grid->Column02()->SetDataField1("Name");
    Grid->Column02()->SetDataField2("City");
    Grid->Column02()->SetDataFieldDelimiter(" / ");
    Grid->Column02()->SetHeader("Name && City");
    Grid->Column03()->SetDataField1("Price");
    // The host marks every seventh record in the second column.
    Grid->OnCellSetText = [this](TObject*, uint16_t Place, std::string& Txt) {
      if (Place == 2 && Table->FieldByName("N")->AsInteger() % 7 == 0) Txt = "* " + Txt;
    };
    Grid->SetDataSource(&Source);
    Table->Open();
    Table->FieldByName("Price")->SetDisplayFormat("#,##0.00");
    ShowGrid();
    SetPageRows(8);
    Form->SetActiveControl(Grid);
    Flush();
    if (!Estimated()) FinishKeysetBuild(*Table);
    Cells = Grid->AccessibleTable();
  }
  // Whether the background build stays held: positions and the count are estimates.
  virtual bool Estimated() const { return false; }
  void TearDown() override {
    Grid->OnCellSetText = nullptr;
    Grid->OnDrawDataCell = nullptr;
    DataLinkFixture::TearDown();
    TKeysetCursor::HoldBackground(false);
    TKeysetCursor::SetTuning({});
  }

  // The texts the next paint draws, by page row and place: every column is
  // drawn by the host, which sees exactly the text a cell would show.
  std::vector<std::vector<std::string>> PaintedPage() {
    std::vector<std::vector<std::string>> page(size_t(Grid->PageRowCount()),
                                               std::vector<std::string>(3));
    for (int n = 1; n <= 3; ++n)
      Grid->Column(n)->SetOwnerDraw(true);
    Grid->OnDrawDataCell = [&](TLumoraColumn*, TCustomLumora*, const TRect&, const std::string& Txt,
                               uint16_t Row, uint16_t Place, bool,
                               bool) { page[Row - 1][Place - 1] = Txt; };
    Grid->Invalidate();
    Flush();
    Grid->OnDrawDataCell = nullptr;
    for (int n = 1; n <= 3; ++n)
      Grid->Column(n)->SetOwnerDraw(false);
    Flush();
    return page;
  }
  // Walks from the first record to the one at Position a step at a time, as
  // Down does: every row on the way is read, so positions are exact.
  void WalkTo(int Position) {
    Table->First();
    for (int i = 0; i < Position; ++i)
      InjectKeyStroke(VK_DOWN, {});
    Flush();
  }
  int64_t CurrentN() const { return Table->FieldByName("N")->AsInteger(); }

  TAccessibleTable* Cells = nullptr;
};

class AccessibleTableEstimated : public AccessibleTable {
protected:
  bool Estimated() const override { return true; }
};

// What a bridge hears of the grid's table, as "event row,column".
class TTableReports : public TAccessibleBridge {
public:
  explicit TTableReports(TControl& Grid) : FGrid(Grid) { SetAccessibleBridge(this); }
  ~TTableReports() override { SetAccessibleBridge(nullptr); }
  void Notify(TControl&, TAccessibleEvent) override {}
  void TableNotify(TControl& Control, TAccessibleTableEvent Event, int Row, int Column) override {
    if (&Control != &FGrid) return;
    static const char* const names[] = {"current", "cell", "rows", "columns", "scrolled"};
    Heard.push_back(std::string(names[int(Event)]) +
                    (Row < 0 ? "" : " " + std::to_string(Row) + "," + std::to_string(Column)));
  }
  void ControlGone(TControl&) override {}
  std::vector<std::string> Take() { return std::exchange(Heard, {}); }

private:
  TControl& FGrid;
  std::vector<std::string> Heard;
};

} // namespace

TEST_F(AccessibleTable, CountsRecordsAndShownColumnsWithTheirTitlesAsTheyRead) {
  EXPECT_EQ(Grid->AccessibleRole(), TAccessibleRole::Table);
  EXPECT_EQ(Cells->RowCount(), kRecords);
  EXPECT_EQ(Cells->ColumnCount(), 3);
  EXPECT_EQ(Cells->ColumnHeader(0), "Order No");
  EXPECT_EQ(Cells->ColumnHeader(1), "Name & City");
  EXPECT_EQ(Cells->ColumnHeader(2), "Price"); // an empty title shows the field's name
  EXPECT_EQ(Cells->ColumnHeader(3), "");
  Grid->Column02()->SetWidthPercent("0"); // hidden: the columns follow ColumnOrder
  Flush();
  EXPECT_EQ(Cells->ColumnCount(), 2);
  EXPECT_EQ(Cells->ColumnHeader(1), "Price");
  EXPECT_EQ(Cells->CellText(0, 1), "1,250.50");
}

// While positions are estimates, the current record (reached step by step)
// stays where it is and the page is neither moved nor repainted by a read
// of a far cell; a jump there and back would have landed on a guessed row.
TEST_F(AccessibleTableEstimated, AFarCellIsReadWithoutMovingTheCurrentRecordOrThePage) {
  WalkTo(120);
  ASSERT_EQ(CurrentN(), 1020);
  const auto page = PaintedPage();
  const int top = Grid->DataLink()->WindowTop();
  EXPECT_NE(Cells->CellText(350, 0), "");
  EXPECT_NE(Cells->CellText(350, 1), "");
  EXPECT_EQ(CurrentN(), 1020);
  EXPECT_EQ(Table->RecNo(), 121);
  EXPECT_EQ(Grid->DataLink()->WindowTop(), top);
  EXPECT_TRUE(UpdateRegion().IsEmpty());
  EXPECT_EQ(PaintedPage(), page);
  InjectKeyStroke(VK_DOWN, {});
  Flush();
  EXPECT_EQ(CurrentN(), 1021);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

// The background build finishes while the user does not move: the screen
// reader's next read takes it over, so a far cell reads at its exact place
// (position 350 holds 1250, not the record a guess lands on).
TEST_F(AccessibleTableEstimated, AFinishedBuildIsTakenOverByTheNextRead) {
  const int before = TKeysetCursor::BuildsTakenOver();
  TKeysetCursor::HoldBackground(false);
  for (int i = 0; i < 30000 && TKeysetCursor::BuildsTakenOver() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Cells->RowCount();
  }
  ASSERT_NE(TKeysetCursor::BuildsTakenOver(), before);
  EXPECT_EQ(Cells->RowCount(), kRecords);
  EXPECT_EQ(Cells->CellText(350, 0), "1250");
  EXPECT_EQ(CurrentN(), 1);
}

// Once positions are exact, each cell reads as the paint draws it when the
// grid shows its record: on the page, far below, the last record.
TEST_F(AccessibleTable, AnyCellReadsAsThePaintShowsItWhenScrolledThere) {
  WalkTo(2);
  const auto page = PaintedPage();
  const int positions[] = {0, 5, 122, 139, 250, kRecords - 1};
  std::vector<std::vector<std::string>> read;
  for (int position : positions)
    read.push_back(
        {Cells->CellText(position, 0), Cells->CellText(position, 1), Cells->CellText(position, 2)});
  EXPECT_EQ(Table->RecNo(), 3);
  EXPECT_TRUE(UpdateRegion().IsEmpty());
  EXPECT_EQ(PaintedPage(), page);
  EXPECT_EQ(read[2], (std::vector<std::string>{"1022", "* R1022 / City8", "1,278,011.00"}));
  EXPECT_EQ(read[3], (std::vector<std::string>{"1039", "R1039 / City12", "1,299,269.50"}));
  for (size_t i = 0; i < std::size(positions); ++i) {
    Table->SetRecNo(positions[i] + 1);
    Flush();
    const int row = positions[i] - Grid->DataLink()->WindowTop();
    EXPECT_EQ(PaintedPage()[size_t(row)], read[i]) << "position " << positions[i];
  }
}

TEST_F(AccessibleTable, CellsOutsideTheTableAreEmpty) {
  for (auto [row, column] : {std::pair{-1, 0}, {kRecords, 0}, {0, -1}, {0, 3}})
    EXPECT_EQ(Cells->CellText(row, column), "") << row << "," << column;
  TRect box;
  EXPECT_FALSE(Cells->CellBounds(300, 0, box)); // not on the page
  ASSERT_TRUE(Cells->CellBounds(1, 2, box));
  EXPECT_EQ(box, CellBox(3, 2));
  Table->Close();
  EXPECT_EQ(Cells->RowCount(), 0);
  int row = 0, column = 0;
  EXPECT_FALSE(Cells->CurrentCell(row, column));
  EXPECT_EQ(Cells->CellText(0, 0), "");
}

// A host's text hook that fails leaves the fields on the current record.
TEST_F(AccessibleTable, AFailingTextHookLeavesTheFieldsOnTheCurrentRecord) {
  Grid->OnCellSetText = [this](TObject*, uint16_t, std::string&) {
    if (Table->FieldByName("N")->AsInteger() == 1200) throw std::runtime_error("hook");
  };
  ASSERT_EQ(Table->RecNo(), 1);
  EXPECT_THROW(Cells->CellText(300, 0), std::runtime_error);
  EXPECT_EQ(CurrentN(), 1);
  EXPECT_EQ(Table->ActivePosition(), Table->CurrentPosition());
}

TEST_F(AccessibleTable, TheCurrentCellFollowsKeysAndJumps) {
  int row = -1, column = -1;
  ASSERT_TRUE(Cells->CurrentCell(row, column));
  EXPECT_EQ(std::pair(row, column), std::pair(0, 0));
  InjectKeyStroke(VK_DOWN, {});
  InjectKeyStroke(VK_DOWN, {});
  InjectKeyStroke(VK_RIGHT, {});
  Flush();
  ASSERT_TRUE(Cells->CurrentCell(row, column));
  EXPECT_EQ(std::pair(row, column), std::pair(2, 1));
  Table->Last();
  Flush();
  ASSERT_TRUE(Cells->CurrentCell(row, column));
  EXPECT_EQ(std::pair(row, column), std::pair(kRecords - 1, 1));
  EXPECT_EQ(Cells->CellText(row, 0), "1300");
  // A screen reader's "move there".
  ASSERT_TRUE(Cells->SetCurrentCell(250, 2));
  Flush();
  EXPECT_EQ(CurrentN(), 1150);
  ASSERT_TRUE(Cells->CurrentCell(row, column));
  EXPECT_EQ(std::pair(row, column), std::pair(250, 2));
  EXPECT_FALSE(Cells->SetCurrentCell(kRecords, 0));
}

// The page is 8 rows; the current record starts on the first one.
TEST_F(AccessibleTable, TheBridgeHearsMovesScrollsAndChanges) {
  TTableReports reports(*Grid);
  using TSteps = std::vector<std::string>;
  const std::pair<std::function<void()>, TSteps> cases[] = {
      {[] { InjectKeyStroke(VK_DOWN, {}); }, {"current 1,0"}},
      {[] { InjectKeyStroke(VK_RIGHT, {}); }, {"current 1,1"}},
      {[this] { Table->SetRecNo(8); }, {"current 7,1"}},
      {[] { InjectKeyStroke(VK_DOWN, {}); }, {"scrolled", "current 8,1"}},
      {[this] {
         Table->Edit();
         Table->FieldByName("Name")->SetAsString("Changed");
       },
       {"cell 8,0", "cell 8,1", "cell 8,2"}},
      {[this] { Table->Post(); }, {"rows", "current 8,1"}},
      {[this] { Grid->Column03()->SetHeader("Amount"); }, {"columns"}},
      {[this] { Grid->Column02()->SetWidthPercent("0"); }, {"columns"}},
      {[this] { Table->Refresh(); }, {"rows", "current 8,1"}},
  };
  for (const auto& [step, heard] : cases) {
    step();
    Flush();
    EXPECT_EQ(reports.Take(), heard) << ::testing::PrintToString(heard);
  }
}

} // namespace lumora::test
