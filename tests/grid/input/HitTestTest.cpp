// Hit testing: the area, place and row under a client point with its edge
// flags, the column and row resize zones, the split cursors the screen
// shows at run time and at design time, the designer's hit test, the
// dialog code and the cell under the pointer.
#include "InputFixture.h"

namespace lumora::test {

namespace {

// Nothing is added to InputFixture; the class gives the suite its name. Its tests share one
// layout, two shown columns on 404 pixels, so pixel numbers such as 101 for the column line hold
// in each test until a drag moves the border.
class HitTestTest : public InputFixture {};

TEST_F(HitTestTest, ZonePixelsAroundAColumnLineInTheHeaderAndTheRows) {
  ShowInputTable(20, 5);
  // The x values below are counted from these two edges. If the layout shifts, the test stops here
  // instead of failing case by case.
  ASSERT_EQ(Grid->Column01()->CellRight(), 100);
  ASSERT_EQ(Grid->Column02()->CellLeft(), 102);
  // The zone around the line is uneven: 98 to 100 are near the right edge of column 1, 101 to 104
  // near the left edge of column 2. Pixel 101, the line itself, already counts as place 2. The
  // left edge of the first column is not near at all.
  struct {
    int32_t X;
    int32_t Place;
    bool NearLeft, NearRight;
  } const cases[] = {
      {0, 1, false, false},  {3, 1, false, false},  {97, 1, false, false},  {98, 1, false, true},
      {99, 1, false, true},  {100, 1, false, true}, {101, 2, true, false},  {102, 2, true, false},
      {103, 2, true, false}, {104, 2, true, false}, {105, 2, false, false},
  };
  // The same x values run through two heights, since the edge flags depend on x alone. Only the
  // area and the row differ: the header answers row 0, the table the page row.
  const int32_t headerY = TitlePoint(1).Y, rowY = CellPoint(1, 3).Y;
  const struct {
    int32_t Y;
    TLumoraHitArea Area;
    int32_t Row;
  } bands[] = {{headerY, lmhHeader, 0}, {rowY, lmhTable, 3}};
  for (const auto& band : bands)
    for (const auto& c : cases) {
      const TLumoraHitInfo info = Grid->HitTest(c.X, band.Y);
      EXPECT_EQ(info.Area, band.Area) << c.X;
      EXPECT_EQ(info.Place, c.Place) << c.X;
      EXPECT_EQ(info.Row, band.Row);
      EXPECT_EQ(info.NearLeft, c.NearLeft) << c.X << "," << band.Y;
      EXPECT_EQ(info.NearRight, c.NearRight) << c.X << "," << band.Y;
    }
  // The right edge of the last column is near, but no border to drag.
  const TLumoraHitInfo lastEdge = Grid->HitTest(Grid->ClientWidth() - 1, headerY);
  EXPECT_EQ(lastEdge.Place, 2);
  EXPECT_TRUE(lastEdge.NearRight);
  // The flags alone do not make a resize zone. InColResizeZone also wants a border between two
  // columns and a y on the titles, so the outer edges fail and x = 101 passes in the header only.
  EXPECT_FALSE(Grid->InColResizeZone(lastEdge, headerY));
  EXPECT_FALSE(Grid->InColResizeZone(Grid->HitTest(0, headerY), headerY));
  EXPECT_TRUE(Grid->InColResizeZone(Grid->HitTest(101, headerY), headerY));
  EXPECT_FALSE(Grid->InColResizeZone(Grid->HitTest(101, rowY), rowY)) << "only on a title";
}

TEST_F(HitTestTest, RowEdgesAndTheRowResizeZone) {
  ShowInputTable(20, 5);
  // Row n ends where row n + 1 begins, at top + n * pitch. With a top of 30 and a pitch of 20 the
  // first border is at 50, and its zone runs from 47 to 53.
  const int32_t top = Grid->TableRect().Top, pitch = Grid->RowPitch();
  struct {
    int32_t X, Y, Row;
    bool NearTop, NearBottom, RowZone;
  } const cases[] = {
      {5, top, 1, false, false, false}, // the top of row 1 is no border
      {5, top + 3, 1, false, false, false},
      {5, top + pitch - 3, 1, false, true, true}, // bottom zone: 3 pixels
      {5, top + pitch - 4, 1, false, false, false},
      {5, top + pitch, 2, true, false, true}, // top zone: 4 pixels
      {5, top + pitch + 3, 2, true, false, true},
      {5, top + pitch + 4, 2, false, false, false},
      {15, top + pitch, 2, true, false, true},        // x = 15 still in the zone
      {16, top + pitch, 2, true, false, false},       // x = 16 not
      {5, top + 5 * pitch - 1, 5, false, true, true}, // the bottom of the last row
  };
  // The edge flags ignore x, while the zone needs x up to 15. The last row's bottom is a zone too,
  // unlike the last column's right edge.
  for (const auto& c : cases) {
    const TLumoraHitInfo info = Grid->HitTest(c.X, c.Y);
    EXPECT_EQ(info.Area, lmhTable) << c.X << "," << c.Y;
    EXPECT_EQ(info.Row, c.Row) << c.Y;
    EXPECT_EQ(info.NearTop, c.NearTop) << c.Y;
    EXPECT_EQ(info.NearBottom, c.NearBottom) << c.Y;
    EXPECT_EQ(Grid->InRowResizeZone(info, c.X), c.RowZone) << c.X << "," << c.Y;
  }
  // Column 2 has row borders too, but they are no resize zone.
  EXPECT_FALSE(Grid->InRowResizeZone(Grid->HitTest(110, top + pitch), 110));
}

TEST_F(HitTestTest, SelectionFieldBoxesGapsAndEmptyColumnOrder) {
  ShowInputTable(20, 5);
  const TRect info = Grid->SelFieldInfoRect(), text = Grid->SelFieldTextRect();
  // In the selection field Place tells which of the two boxes was hit, and Row is -1 because no
  // row is meant.
  TLumoraHitInfo hit = Grid->HitTest(info.Left + 2, info.Top + 2);
  EXPECT_EQ(hit.Area, lmhSelField);
  EXPECT_EQ(hit.Place, 1);
  EXPECT_EQ(hit.Row, -1);
  hit = Grid->HitTest(text.Left + 2, text.Top + 2);
  EXPECT_EQ(hit.Area, lmhSelField);
  EXPECT_EQ(hit.Place, 2);
  EXPECT_FALSE(hit.NearLeft || hit.NearTop || hit.NearRight || hit.NearBottom);
  // The assertion makes sure that there is a gap to hit: Right is the first pixel outside the left
  // box.
  ASSERT_LT(info.Right, text.Left);
  EXPECT_EQ(Grid->HitTest(info.Right, info.Top + 2).Area, lmhNone) << "between the two boxes";
  ASSERT_LT(Grid->HeaderRect().Bottom, Grid->TableRect().Top);
  const TLumoraHitInfo gap = Grid->HitTest(50, Grid->HeaderRect().Bottom);
  EXPECT_EQ(gap.Area, lmhNone) << "the gap between header and table";
  EXPECT_EQ(gap.Place, 0);

  // A width of 0 hides a column. ColumnOrder()[0] holds the number of shown columns and the places
  // start at index 1, so 0 means that no place is left to report.
  for (int n = 1; n <= 15; ++n)
    Grid->Column(n)->SetWidthValue(0);
  ASSERT_EQ(Grid->ColumnOrder()[0], 0);
  // The last two points lie on a row border and in the second box, which do answer while columns
  // are shown.
  for (TPoint p : {TPoint{50, 5}, TPoint{101, 5}, TPoint{5, RowBorderY(1)},
                   TPoint{text.Left + 2, text.Top + 2}}) {
    EXPECT_EQ(Grid->HitTest(p.X, p.Y).Area, lmhNone) << p.X << "," << p.Y;
    EXPECT_EQ(CursorAt(p), crArrow) << p.X << "," << p.Y;
  }
}

TEST_F(HitTestTest, ResizeCursorsAtRunTimeAndAtDesignTime) {
  ShowInputTable(20, 5);
  // The row border is taken at x = 5, inside the 15 pixels where rows can be resized, and the
  // column border on the line's own pixel.
  const TPoint colBorder{101, TitlePoint(1).Y}, rowBorder{5, RowBorderY(1)},
      plain = CellPoint(2, 2), firstLeft{0, TitlePoint(1).Y};
  struct {
    bool Designing;
    TLumoraOptions Options;
    TCursor Col, Row;
  } const cases[] = {
      {false, LumoraDefaultOptions, crHSplit, crVSplit},
      {false, LumoraDefaultOptions - lmColResize - lmRowResize, crArrow, crArrow},
      {true, LumoraDefaultOptions - lmColResize - lmRowResize, crHSplit, crVSplit},
  };
  // The third case has the options of the second and the cursors of the first: design time offers
  // resizing whatever the options say.
  for (const auto& c : cases) {
    Grid->SetDesigning(c.Designing);
    Grid->SetOptions(c.Options);
    EXPECT_EQ(CursorAt(colBorder), c.Col) << c.Designing;
    EXPECT_EQ(CursorAt(rowBorder), c.Row) << c.Designing;
    EXPECT_EQ(CursorAt(plain), crArrow);
    EXPECT_EQ(CursorAt(firstLeft), crArrow) << "the first column's left edge";
  }
}

TEST_F(HitTestTest, HiddenHeaderColumnZoneOnlyUpToClientY10InRow1) {
  Grid->Header()->SetShow(false);
  ShowInputTable(20, 5);
  // Both assertions place y = 10 and y = 11 in row 1, so the change of cursor between them comes
  // from the limit at 10 and not from a new row.
  ASSERT_LE(Grid->TableRect().Top, 10);
  ASSERT_GT(Grid->TableRect().Top + Grid->RowPitch(), 11);
  EXPECT_EQ(CursorAt({101, 10}), crHSplit);
  EXPECT_EQ(CursorAt({101, 11}), crArrow);
  EXPECT_EQ(CursorAt({101, CellPoint(2, 2).Y}), crArrow) << "row 2";
}

TEST_F(HitTestTest, SplitCursorsWhileDraggingDesignerHitTestAndDialogCode) {
  ShowInputTable(20, 5);
  // ResizeMode is 2 while a column is dragged, 1 for a row and 0 when idle. During a drag the
  // cursor follows the mode, not the point under it.
  Press({101, TitlePoint(1).Y});
  EXPECT_EQ(Grid->ResizeMode(), 2);
  EXPECT_EQ(CursorAt(CellPoint(2, 3)), crHSplit) << "off the border while dragging";
  Release(CellPoint(2, 3));
  Press({5, RowBorderY(2)});
  EXPECT_EQ(Grid->ResizeMode(), 1);
  EXPECT_EQ(CursorAt(CellPoint(2, 4)), crVSplit);
  Release(CellPoint(2, 4));
  EXPECT_EQ(Grid->ResizeMode(), 0);

  // An answer of 1 tells the designer that the grid wants the mouse message itself, 0 leaves it to
  // the designer.
  auto designerWants = [this](TPoint p) {
    return Grid->Perform(CM_DESIGNHITTEST, MK_LBUTTON, PointToLParam(p));
  };
  Grid->SetOptions(LumoraDefaultOptions - lmColResize - lmRowResize);
  Grid->SetDesigning(true);
  // The drags above moved the borders.
  EXPECT_EQ(designerWants({Grid->Column01()->CellRight() + 1, TitlePoint(1).Y}), 1);
  EXPECT_EQ(designerWants({5, RowBorderY(1)}), 1);
  EXPECT_EQ(designerWants(CellPoint(2, 2)), 0);
  EXPECT_EQ(Grid->Perform(WM_GETDLGCODE, 0, 0), 0x83);

  // At design time too the scroll bar answers the non-client hit test.
  Grid->SetOptions(Grid->Options() + lmScrollBarV);
  Flush();
  // WM_NCHITTEST carries screen coordinates, so the point is converted; 4 pixels past the client
  // width is on the scroll bar.
  const TPoint bar = Grid->ClientToScreen({Grid->ClientWidth() + 4, 40});
  EXPECT_EQ(Grid->Perform(WM_NCHITTEST, 0, PointToLParam(bar)), HTVSCROLL);
  EXPECT_EQ(Grid->Perform(WM_NCHITTEST, 0, PointToLParam(Grid->ClientToScreen({50, 40}))),
            HTCLIENT);
}

TEST_F(HitTestTest, GetCellAtMouseReadsThePointer) {
  ShowInputTable(20, 5);
  // The start value is neither of the expected answers, so a call that leaves the cell untouched
  // would fail.
  TPoint cell{7, 7};
  MoveTo(CellPoint(2, 4));
  Grid->GetCellAtMouse(cell);
  EXPECT_EQ(cell, (TPoint{2, 4}));
  // The gap below the header belongs to no cell, and the old answer {2, 4} must be overwritten
  // with zeros.
  MoveTo({50, Grid->HeaderRect().Bottom});
  Grid->GetCellAtMouse(cell);
  EXPECT_EQ(cell, (TPoint{0, 0}));
}

} // namespace

} // namespace lumora::test
