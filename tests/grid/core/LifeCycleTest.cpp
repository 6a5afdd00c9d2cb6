// The grid's life cycle around its window and its host: window style,
// removal of the data source, and the designer told of width changes.
#include "GridFixture.h"

#include "platform/data/DataSource.h"
#include "tests/platform/data/DataTestSupport.h"

namespace lumora::test {

namespace {

using GridLifeCycle = GridFixture;

TEST_F(GridLifeCycle, WindowHasTheTabStopStyleAndNoScrollBarByDefault) {
  ShowGrid();
  ASSERT_TRUE(Grid->HandleAllocated());
  EXPECT_TRUE(Grid->CanPaint());
  const uint32_t style = GetWindowStyle(Grid->Handle());
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_FALSE(style & WS_VSCROLL);
}

TEST_F(GridLifeCycle, LoadingKeepsTheGridFromPainting) {
  ShowGrid();
  Grid->BeginLoading();
  EXPECT_FALSE(Grid->CanPaint());
  // Both values are only stored for now. The 4 rows date from the layout ShowGrid made; applying
  // 300 at once would already give 6.
  Grid->SetHeight(300);
  Grid->SetRowHeight(80);
  EXPECT_EQ(Grid->PageRowCount(), 4) << "no layout while loading";
  Grid->Loaded();
  EXPECT_TRUE(Grid->CanPaint());
  // 300 requested: 225 pixels give 2 rows of 86.
  EXPECT_EQ(Grid->PageRowCount(), 2);
  EXPECT_EQ(Grid->RowPitch(), 86);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridLifeCycle, RemovingTheDataSourceClearsTheReference) {
  auto* source = new TDataSource(Form.get());
  Grid->SetDataSource(source);
  EXPECT_EQ(Grid->DataSource(), source);
  // The form owns the source, but the source goes first here; the grid has to drop its pointer at
  // that moment or be left with a dangling one.
  delete source;
  EXPECT_EQ(Grid->DataSource(), nullptr);
}

TEST_F(GridLifeCycle, RecordWindowFollowsTheRowsOnThePage) {
  TTestDatabase db(NumberedTable(50));
  std::unique_ptr<TTable> table = db.OpenTable("T");
  TDataSource source(nullptr);
  source.SetDataSet(table.get());
  Grid->SetDataSource(&source);
  ASSERT_TRUE(Grid->DataLink()->Active());
  ShowGrid();
  Grid->SetHeight(300);
  EXPECT_EQ(Grid->PageRowCount(), 6);
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 6);
  table->MoveBy(3);
  ASSERT_EQ(Grid->DataLink()->ActiveRecord(), 3);
  // The record buffer grows with the page, and the current cell stays tied to the active record.
  // Records in the buffer count from 0 and cell rows from 1, hence the + 1 below.
  Grid->SetHeight(408); // 333 pixels for rows: 9 of them
  EXPECT_EQ(Grid->PageRowCount(), 9);
  EXPECT_EQ(Grid->DataLink()->BufferCount(), 9);
  EXPECT_EQ(Grid->CurrentCell().Y, Grid->DataLink()->ActiveRecord() + 1);
  // Source and table die at the end of this test, before the fixture destroys the grid, so the
  // grid has to let go of them first.
  Grid->SetDataSource(nullptr);
}

class CountingDesigner : public TDesigner {
public:
  void Modified() override { ++Count; }
  int Count = 0;
};

TEST_F(GridLifeCycle, DesignerHearsOfWidthAndRowHeightChanges) {
  CountingDesigner designer;
  Form->SetDesigner(&designer);
  ShowGrid();
  Grid->Column(1)->SetWidthValue(30);
  EXPECT_EQ(designer.Count, 0) << "only in design mode";
  Grid->SetDesigning(true);
  // One call gives one report, although it also changes the widths of the columns after it.
  Grid->Column(1)->SetWidthValue(40);
  EXPECT_EQ(designer.Count, 1);
  Grid->SetRowHeight(20);
  EXPECT_EQ(designer.Count, 2);
  // The form outlives this local designer and must not keep a pointer to it.
  Form->SetDesigner(nullptr);
}

} // namespace

} // namespace lumora::test
