// The paint pipeline: which areas a paint draws, the two ways of painting,
// the background below and between the bands, and what is released when a
// host's handler fails in the middle of a paint.
#include "PaintFixture.h"

#include <stdexcept>

#include "platform/graphics/GdiHandle.h"

namespace lumora::test {

namespace {

// Paints through invalidated regions, direct calls of PaintGrid and window messages that carry a
// bitmap's device context, then checks what was drawn and what state was left. CountHooks makes
// the title and cell hooks into counters: two columns over three rows give 2 titles and 6 cells
// for a whole paint. A direct paint skips the areas its region misses, while one after
// InvalidateFull visits the areas without that test and clears the pending flag.
class PipelineTest : public PaintFixture {
protected:
  void ShowBoundGrid() {
    OpenTable();
    Bind(1, "Letters");
    Bind(2, "Qty");
    ShowThreeRows({{1, "50"}, {2, "50"}});
  }
  // Counts the title and cell texts a paint builds.
  void CountHooks() {
    // Both handlers capture the fixture and stay installed until its TearDown clears them. The
    // title hook also replaces the default title text, and the cell hook leaves the text as it is.
    Grid->OnDrawHeader = [this](TLumoraColumn*, TCustomLumora*, const TRect&, const TRect&,
                                TLumoraIndexStatus) { ++Titles; };
    Grid->OnCellSetText = [this](TObject*, uint16_t, std::string&) { ++Cells; };
  }
  int Titles = 0, Cells = 0;
};

TEST_F(PipelineTest, DirectPaintDrawsOnlyTheAreasTheRegionMeets) {
  ShowBoundGrid();
  CountHooks();
  struct TCase {
    TRect Invalid;
    int Titles, Cells;
  };
  // Right and bottom are exclusive, so {5, 30, 6, 31} is a single pixel in the first cell and
  // costs one cell text and no title. The last case covers the whole grid.
  const TCase cases[] = {
      {Grid->SelFieldTextRect(), 0, 0},
      {Grid->HeaderRect(), 2, 0},
      {{5, 30, 6, 31}, 0, 1},
      {{0, 0, 320, 183}, 2, 6},
  };
  for (const TCase& c : cases) {
    // The hooks go on counting from one case to the next, so each case starts from zero.
    Titles = Cells = 0;
    InvalidateRect(Grid->Handle(), &c.Invalid, false);
    Flush();
    EXPECT_EQ(Titles, c.Titles);
    EXPECT_EQ(Cells, c.Cells);
  }
}

TEST_F(PipelineTest, PaintThroughTheBitmapClearsTheFlagAndPaintsOnlyInvalidCells) {
  ShowBoundGrid();
  CountHooks();
  Grid->InvalidateFull();
  EXPECT_TRUE(Grid->FullRepaintPending());
  Flush();
  EXPECT_FALSE(Grid->FullRepaintPending());
  EXPECT_EQ(Titles, 2) << "every area without a test";
  EXPECT_EQ(Cells, 6);
  // A small region still takes the bitmap path while the flag is set, and
  // the rows painter still skips the cells outside it.
  Titles = Cells = 0;
  // The paint above cleared the flag, so it has to be set again for this second part.
  Grid->InvalidateFull();
  TRegionHandle one(CreateRectRgn(5, 30, 6, 31));
  TBitmap target(320, 183);
  // Called directly with a region and a bitmap of the test's own. The titles are built although
  // the region lies in the table, while five of the six cells are skipped.
  Grid->PaintGrid(target.Canvas()->Handle(), one);
  EXPECT_EQ(Titles, 2);
  EXPECT_EQ(Cells, 1);
  EXPECT_FALSE(Grid->FullRepaintPending());
  // Drops the update region InvalidateFull may have left, since painting into a separate bitmap
  // does not validate the window.
  ValidateRect(Grid->Handle(), nullptr);
}

TEST_F(PipelineTest, PaintMessageWithADeviceContextPaintsEverythingThereAndKeepsTheUpdateRegion) {
  ShowBoundGrid();
  // Kept small on purpose: the pixels read at (20, 62) and further down lie outside it, so they
  // show that the message painted more than the pending region.
  const TRect pending{0, 0, 10, 10};
  InvalidateRect(Grid->Handle(), &pending, false);
  TBitmap target(320, 183);
  Grid->Perform(WM_PAINT, WPARAM(target.Canvas()->Handle()), 0);
  // A paint into a given device context must not use up the window's own pending paint.
  EXPECT_EQ(UpdateRegion(), TRegion(pending));
  // The header frame, a row line and the selection field frame reached the bitmap.
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(target.Canvas()->Pixels(20, 62), ColorToRGB(clBtnShadow));
  EXPECT_EQ(target.Canvas()->Pixels(20, 63), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(target.Canvas()->Pixels(0, Grid->SelFieldRect().Top), ColorToRGB(clBtnShadow));
}

TEST_F(PipelineTest, GapsShowTheParentsBackground) {
  Form->SetColor(clTeal);
  ShowBoundGrid();
  Grid->InvalidateFull();
  Capture();
  EXPECT_TRUE(AllPixels(Grid->HeaderGapRect(), ColorToRGB(clTeal)));
  EXPECT_TRUE(AllPixels(Grid->SelFieldGapRect(), ColorToRGB(clTeal)));
}

TEST_F(PipelineTest, SpaceBelowTheLastBandTakesTheBandsColour) {
  struct TCase {
    bool SelFieldShown;
    TColor Expected;
  };
  const TCase cases[] = {{true, clYellow}, {false, clAqua}};
  // Filling the form makes the grid taller than its bands, which leaves space below the last one
  // to look at.
  Grid->SetAlign(alClient);
  Grid->SelField()->SetColor(clYellow);
  Grid->SetColor(clAqua);
  ShowGrid();
  for (const TCase& c : cases) {
    Grid->SelField()->SetShow(c.SelFieldShown);
    // Asks for an erase as well, so that the space below the bands is painted anew after the band
    // was switched.
    InvalidateRect(Grid->Handle(), nullptr, true);
    Capture();
    // With the selection field hidden, the table becomes the last band and its colour fills the
    // rest.
    const int32_t last = c.SelFieldShown ? Grid->SelFieldRect().Bottom : Grid->TableRect().Bottom;
    ASSERT_LT(last, Grid->ClientHeight()) << "the grid is taller than its bands";
    EXPECT_TRUE(
        AllPixels({0, last, Grid->ClientWidth(), Grid->ClientHeight()}, ColorToRGB(c.Expected)))
        << "selection field shown " << c.SelFieldShown;
  }
}

TEST_F(PipelineTest, WithoutColumnsTheTableShowsTheGridColour) {
  Grid->SetColor(clAqua);
  ShowThreeRows({});
  InvalidateRect(Grid->Handle(), nullptr, true);
  Capture();
  const TRect& t = Grid->TableRect();
  // The first row's space, inside the frame and above the first row line.
  EXPECT_TRUE(AllPixels({t.Left + 1, t.Top + 1, t.Right - 1, t.Top + Grid->RowPitch() - 1},
                        ColorToRGB(clAqua)));
}

TEST_F(PipelineTest, FullRepaintPreFillsTheBandsInTheErase) {
  Grid->SetFullRepaint(true);
  Grid->Header()->SetColor(clYellow);
  ShowThreeRows({{1, "100"}});
  TBitmap target(320, 183);
  // Only the erase message is sent, so yellow in the header and the face colour in the table come
  // from the erase and not from a painter.
  Grid->Perform(WM_ERASEBKGND, WPARAM(target.Canvas()->Handle()), 0);
  EXPECT_EQ(target.Canvas()->Pixels(5, 5), ColorToRGB(clYellow));
  EXPECT_EQ(target.Canvas()->Pixels(5, 40), ColorToRGB(clBtnFace));
  Grid->SetFullRepaint(false);
  TBitmap untouched(320, 183);
  // The result 1 tells Windows the background is dealt with, yet the bitmap keeps its initial
  // white.
  EXPECT_EQ(Grid->Perform(WM_ERASEBKGND, WPARAM(untouched.Canvas()->Handle()), 0), 1);
  EXPECT_EQ(untouched.Canvas()->Pixels(5, 5), clWhite) << "the header's painter covers it";
}

TEST_F(PipelineTest, FailingHookReleasesEverythingOnBothPaths) {
  ShowBoundGrid();
  // Makes the second record active, index 1 counted from zero. A paint that moved through the rows
  // and failed to restore the record could not pass by leaving it at 0.
  Table->MoveBy(1);
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string&) { throw std::runtime_error("hook"); };
  for (bool full : {false, true}) {
    TBitmap target(320, 183);
    if (full) Grid->InvalidateFull();
    // Called directly, so the exception reaches the test instead of travelling through a window
    // procedure.
    EXPECT_THROW(Grid->PaintGrid(target.Canvas()->Handle(), nullptr), std::runtime_error);
    EXPECT_FALSE(Grid->Canvas()->HandleAllocated()) << "canvas unbound, full " << full;
    EXPECT_EQ(Grid->Canvas()->LockCount(), 0);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 1) << "the active record is put back";
    EXPECT_FALSE(Grid->FullRepaintPending());
    EXPECT_EQ(Grid->CheckInvariants(), "");
  }
  // Removed before anything else can paint, or the handler would throw again outside EXPECT_THROW.
  Grid->OnCellSetText = nullptr;
  ValidateRect(Grid->Handle(), nullptr);
}

TEST_F(PipelineTest, InvalidateFullWithoutAWindowChangesNothing) {
  // The grid has not been shown, so it has no window to repaint, and a flag set now would have no
  // paint to clear it.
  Grid->InvalidateFull();
  EXPECT_FALSE(Grid->FullRepaintPending());
}

} // namespace

} // namespace lumora::test
