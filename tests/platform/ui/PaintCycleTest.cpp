// The paint cycle: when WM_PAINT comes, erasing, update regions, clipping,
// WM_SETREDRAW, and the order of posted messages.
#include "UiTestSupport.h"

#include "platform/graphics/GdiHandle.h"

namespace lumora::test {

namespace {

class PaintCycleTest : public UiTest {};

TEST_F(PaintCycleTest, PostedMessagesRunInOrderBeforeAnyPaint) {
  TProbe* p = AddProbe(10, 10, 100, 50);
  ShowAndPaint();
  p->Log.clear();
  std::vector<std::string> order;
  bool thirdRanInsideFirst = false;
  p->BeforeMessage = [&](TMessage& m) {
    // Notes the test's own messages by their offset from WM_USER, so WM_USER + 2 is recorded as
    // "2".
    if (m.Msg >= WM_USER && m.Msg < WM_USER + 10) order.push_back(std::to_string(m.Msg - WM_USER));
    if (m.Msg == WM_PAINT) order.push_back("paint");
    if (m.Msg == WM_USER + 1) {
      // Posted while message 1 is being handled and 2 is already waiting, so it has to queue
      // behind 2. The check after it shows that posting returns without running the message at
      // once.
      PostMessage(p->Handle(), WM_USER + 3, 0, 0);
      thirdRanInsideFirst = std::find(order.begin(), order.end(), "3") != order.end();
    }
  };
  // Invalidated before anything is posted, yet the paint is expected last: WM_PAINT is produced
  // once the queue holds no posted messages.
  InvalidateRect(p->Handle(), nullptr, false);
  PostMessage(p->Handle(), WM_USER + 1, 0, 0);
  PostMessage(p->Handle(), WM_USER + 2, 0, 0);
  Application()->ProcessMessages();
  EXPECT_FALSE(thirdRanInsideFirst);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "paint"}));
}

TEST_F(PaintCycleTest, EraseComesInsideBeginPaintOnlyWhenAsked) {
  struct TCase {
    bool Erase;
    std::vector<std::string> Expected;
  };
  // The log shows WM_PAINT before "erase", so the background is cleared while the paint message is
  // handled, not at the time of invalidating. Without the erase flag that step drops out.
  const TCase cases[] = {{true, {"WM_PAINT", "erase", "paint"}}, {false, {"WM_PAINT", "paint"}}};
  TProbe* p = AddProbe(10, 10, 100, 50);
  ShowAndPaint();
  for (const TCase& c : cases) {
    p->Log.clear();
    InvalidateRect(p->Handle(), nullptr, c.Erase);
    Application()->ProcessMessages();
    EXPECT_EQ(p->Log, c.Expected) << "erase " << c.Erase;
  }
}

TEST_F(PaintCycleTest, GetUpdateRgnBeforeBeginPaintSeesTheRegion) {
  TProbe* p = AddProbe(10, 10, 100, 50);
  ShowAndPaint();
  TRegion seen;
  bool stillInvalidInPaint = true;
  // This hook sees WM_PAINT before the probe handles it. That matters because BeginPaint validates
  // the window, after which the update region would be empty.
  p->BeforeMessage = [&](TMessage& m) {
    if (m.Msg != WM_PAINT) return;
    // GetUpdateRgn fills a region that already exists, so an empty one is made for it; the handle
    // object frees it.
    TRegionHandle rgn(CreateRectRgn(0, 0, 0, 0));
    // Two separate rectangles make the region complex.
    EXPECT_EQ(GetUpdateRgn(p->Handle(), rgn, false), COMPLEXREGION);
    seen = RegionOf(rgn);
  };
  TRect a{0, 0, 20, 10}, b{50, 30, 70, 40};
  InvalidateRect(p->Handle(), &a, false);
  InvalidateRect(p->Handle(), &b, false);
  TRect box;
  EXPECT_TRUE(GetUpdateRect(p->Handle(), &box, false));
  // The update rectangle is only the bounding box: it includes columns 20 to 50, which neither
  // rectangle touches. The exact shape is compared through the region below.
  EXPECT_EQ(box, (TRect{0, 0, 70, 40}));
  Application()->ProcessMessages();
  TRegion expected(a);
  expected.Union(b);
  EXPECT_EQ(seen, expected);
  // Read after the messages ran, so it tells that the paint left nothing invalid.
  stillInvalidInPaint = GetUpdateRect(p->Handle(), nullptr, false);
  EXPECT_FALSE(stillInvalidInPaint);
}

TEST_F(PaintCycleTest, ValidateRectDropsAPendingPaint) {
  struct TCase {
    TRect Invalid, Valid;
    bool Paints;
  };
  // Validating the same or a larger area removes the whole update region and no paint comes. In
  // the last case rows 25 to 49 stay invalid, which is enough for one.
  const TCase cases[] = {
      {{0, 0, 50, 50}, {0, 0, 50, 50}, false},
      {{0, 0, 50, 50}, {0, 0, 100, 100}, false},
      {{0, 0, 50, 50}, {0, 0, 50, 25}, true},
  };
  TProbe* p = AddProbe(10, 10, 100, 80);
  ShowAndPaint();
  for (const TCase& c : cases) {
    // The probe's count runs on through the cases, so each one compares with its own starting
    // value.
    int before = p->Count(WM_PAINT);
    InvalidateRect(p->Handle(), &c.Invalid, true);
    ValidateRect(p->Handle(), &c.Valid);
    Application()->ProcessMessages();
    EXPECT_EQ(p->Count(WM_PAINT) - before, c.Paints ? 1 : 0);
  }
}

TEST_F(PaintCycleTest, PaintingIsClippedToTheUpdateRegion) {
  TProbe* p = AddProbe(10, 10, 100, 80);
  ShowAndPaint();
  EXPECT_EQ(PixelAt(p, 50, 40), clRed);
  EXPECT_EQ(PixelAt(Form, 5, 5), ColorToRGB(clBtnFace));
  // Changing the field repaints nothing by itself; blue can appear only where the next paint is
  // allowed to draw.
  p->PaintColor = clBlue;
  TRect r{20, 20, 40, 30};
  InvalidateRect(p->Handle(), &r, false);
  Application()->ProcessMessages();
  EXPECT_EQ(PixelAt(p, 20, 20), clBlue);
  // Right and bottom edges are exclusive: 39,29 is the last pixel inside the rectangle, and column
  // 40 keeps the old red.
  EXPECT_EQ(PixelAt(p, 39, 29), clBlue);
  EXPECT_EQ(PixelAt(p, 40, 29), clRed);
  EXPECT_EQ(PixelAt(p, 19, 20), clRed);
}

TEST_F(PaintCycleTest, RedrawOffIgnoresInvalidationAndOnDoesNotInvalidate) {
  TProbe* p = AddProbe(10, 10, 100, 80);
  ShowAndPaint();
  int paints = p->Count(WM_PAINT);
  p->Perform(WM_SETREDRAW, 0, 0);
  p->Invalidate();
  // With redraw off the invalidation is dropped, not saved up, so switching redraw on again brings
  // no paint.
  EXPECT_FALSE(GetUpdateRect(p->Handle(), nullptr, false));
  p->Perform(WM_SETREDRAW, 1, 0);
  Application()->ProcessMessages();
  EXPECT_EQ(p->Count(WM_PAINT), paints);
  // Shows that invalidating works again, so the unchanged count above was not due to a window
  // still blocked.
  p->Invalidate();
  Application()->ProcessMessages();
  EXPECT_EQ(p->Count(WM_PAINT), paints + 1);
}

TEST_F(PaintCycleTest, ChildrenArePaintedAfterTheirParentsAndOnTop) {
  TProbe* outer = AddProbe(10, 10, 200, 150);
  auto* inner = new TProbe(Form);
  inner->SetBounds(20, 20, 50, 40);
  inner->SetParent(outer);
  inner->PaintColor = clLime;
  std::vector<std::string> order;
  // Both hooks are set before the form is shown, so they catch the first paint.
  outer->BeforeMessage = [&](TMessage& m) {
    if (m.Msg == WM_PAINT) order.push_back("outer");
  };
  inner->BeforeMessage = [&](TMessage& m) {
    if (m.Msg == WM_PAINT) order.push_back("inner");
  };
  ShowAndPaint();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
  // The inner control covers 20 to 70 across and 20 to 60 down in the outer one, so 30,30 shows
  // the child and 10,10 the parent.
  EXPECT_EQ(PixelAt(outer, 30, 30), clLime);
  EXPECT_EQ(PixelAt(outer, 10, 10), clRed);
  // The parent's repaint does not draw over the child.
  outer->Invalidate();
  Application()->ProcessMessages();
  EXPECT_EQ(PixelAt(outer, 30, 30), clLime);
}

TEST_F(PaintCycleTest, GraphicControlPaintsOnItsParentAndGetsItsClicks) {
  class TSwatch : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    // Fills its own client rectangle, which starts at 0,0; the checks below find it at 30,40 of
    // the parent, where its bounds put it.
    void Paint() override {
      Canvas()->Brush()->SetColor(clYellow);
      Canvas()->FillRect(ClientRect());
    }
  };
  TProbe* p = AddProbe(10, 10, 200, 150);
  auto* g = new TSwatch(Form);
  g->SetBounds(30, 40, 20, 10);
  g->SetParent(p);
  int clicks = 0;
  g->OnClick = [&](TObject*) { ++clicks; };
  ShowAndPaint();
  EXPECT_EQ(PixelAt(p, 30, 40), clYellow);
  EXPECT_EQ(PixelAt(p, 49, 49), clYellow);
  EXPECT_EQ(PixelAt(p, 50, 40), clRed);
  // The press is sent to the parent's window, because a graphic control has none of its own; 35,45
  // falls inside the swatch.
  InjectClick(p, {35, 45});
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(p->Count(WM_LBUTTONDOWN), 1); // reached the parent's window first
}

TEST_F(PaintCycleTest, ScrollWindowExMovesOnlyInsideTheClipBox) {
  struct TCase {
    int Dy;
    TRect Clip;
    TRect Uncovered;
  };
  // A row is uncovered when its source would lie outside the window's 100 rows. Moving by 10, rows
  // 1 to 9 would need rows -9 to -1; moving by -30, rows 70 to 94 would need rows 100 to 124.
  const TCase cases[] = {
      {-10, {1, 1, 99, 80}, {0, 0, 0, 0}}, // pixels from row 89 (outside the box) land at 79
      {10, {1, 1, 99, 80}, {1, 1, 99, 10}},
      {-30, {1, 1, 99, 95}, {1, 70, 99, 95}},
  };
  TProbe* p = AddProbe(10, 10, 100, 100);
  ShowAndPaint();
  for (const TCase& c : cases) {
    // One colour per row, so every moved pixel tells where it came from.
    HDC dc = GetDC(p->Handle());
    for (int y = 0; y < 100; ++y) {
      // The red part holds the row number, which fits because it stays below 100.
      TBrushHandle b(CreateSolidBrush(RGB(uint8_t(y), 0, 200)));
      TRect row{0, y, 100, y + 1};
      FillRect(dc, &row, b);
    }
    ReleaseDC(p->Handle(), dc);
    int paints = p->Count(WM_PAINT);
    // Starts with impossible values, so an empty result proves that the call wrote it.
    TRect uncovered{-1, -1, -1, -1};
    // The flags are 0, so the uncovered area is reported but neither invalidated nor erased.
    int kind = ScrollWindowEx(p->Handle(), 0, c.Dy, nullptr, &c.Clip, nullptr, &uncovered, 0);
    EXPECT_EQ(uncovered, c.Uncovered) << c.Dy;
    EXPECT_EQ(kind, c.Uncovered.IsEmpty() ? NULLREGION : SIMPLEREGION);
    EXPECT_FALSE(GetUpdateRect(p->Handle(), nullptr, false)) << "nothing is invalidated";
    for (int y = 0; y < 100; ++y) {
      bool inBox = y >= c.Clip.Top && y < c.Clip.Bottom;
      bool inUncovered = y >= c.Uncovered.Top && y < c.Uncovered.Bottom;
      // Inside the box a row shows what stood Dy rows earlier: with -10, row 79 shows 89; with 10,
      // row 15 shows 5. Uncovered rows and rows outside the box keep their colour.
      int from = inBox && !inUncovered ? y - c.Dy : y;
      EXPECT_EQ(PixelAt(p, 50, y), RGB(uint8_t(from), 0, 200)) << "dy " << c.Dy << " row " << y;
      EXPECT_EQ(PixelAt(p, 0, y), RGB(uint8_t(y), 0, 200)) << "column 0 is outside the box";
    }
    Application()->ProcessMessages();
    EXPECT_EQ(p->Count(WM_PAINT), paints);
  }
}

TEST_F(PaintCycleTest, ScrollWindowExCarriesPendingInvalidationWithThePixels) {
  TProbe* p = AddProbe(10, 10, 100, 100);
  ShowAndPaint();
  TRect row{0, 50, 100, 60};
  InvalidateRect(p->Handle(), &row, false);
  // The strip at 50 to 60 is still waiting for its paint when it moves up by 20. Its invalid mark
  // must move too, or the stale pixels now at 30 to 40 would not be repainted.
  ScrollWindowEx(p->Handle(), 0, -20, nullptr, nullptr, nullptr, nullptr, 0);
  TRect box;
  GetUpdateRect(p->Handle(), &box, false);
  EXPECT_EQ(box, (TRect{0, 30, 100, 40}));
}

} // namespace

namespace {

TEST_F(PaintCycleTest, BringToFrontChangesWhichSiblingCoversTheOverlap) {
  TProbe* lower = AddProbe(10, 10, 60, 60);
  TProbe* upper = AddProbe(40, 40, 60, 60);
  lower->PaintColor = clBlue;
  upper->PaintColor = clLime;
  ShowAndPaint();
  // The siblings overlap from 40 to 70 both ways, and the one added later starts on top.
  EXPECT_EQ(PixelAt(Form, 50, 50), clLime);
  lower->BringToFront();
  Application()->ProcessMessages();
  EXPECT_EQ(PixelAt(Form, 50, 50), clBlue);
  EXPECT_EQ(WindowFromPoint(Form->ClientToScreen({50, 50})), lower->Handle());
  // This point belongs to the second probe alone, so it keeps its colour whichever sibling is in
  // front.
  EXPECT_EQ(PixelAt(Form, 90, 90), clLime);
}

} // namespace

namespace {

TEST_F(PaintCycleTest, ACanvasUsedOutsidePaintingDrawsOnTheWindowAndLetsGoAfterTheMessage) {
  TProbe* p = AddProbe(10, 10, 60, 40);
  ShowAndPaint();
  p->BeforeMessage = [p](TMessage& m) {
    if (m.Msg != WM_USER) return;
    // Drawn in answer to a posted message, with no paint in progress, so the canvas has to get a
    // device context for the window itself.
    p->Canvas()->Brush()->SetColor(clFuchsia);
    p->Canvas()->FillRect({0, 0, 10, 10});
  };
  PostMessage(p->Handle(), WM_USER, 0, 0);
  Application()->ProcessMessages();
  EXPECT_EQ(PixelAt(p, 5, 5), clFuchsia);
  EXPECT_EQ(PixelAt(p, 15, 5), clRed);
  EXPECT_FALSE(p->Canvas()->HandleAllocated()) << "the DC was released after the message";
}

} // namespace

namespace {

// Records whether the window had heard its size when its own creation steps
// ran, the moment a control lays itself out for the first time.
class TSizeOnCreateProbe : public TProbe {
public:
  using TProbe::TProbe;
  // -1 tells a creation that never ran from one that ran without a size message.
  int SizesBeforeCreateSteps = -1;

protected:
  void CreateWnd() override {
    TProbe::CreateWnd();
    // Counted after the inherited call, which creates the window; steps that a control adds at
    // this point can rely on the size.
    SizesBeforeCreateSteps = Count(WM_SIZE);
  }
};

class WindowCreationTest : public UiTest {};

TEST_F(WindowCreationTest, ANewWindowHearsItsSizeBeforeItsCreationStepsRun) {
  auto* p = new TSizeOnCreateProbe(Form);
  p->SetBounds(10, 10, 120, 80);
  p->SetParent(Form);
  ShowAndPaint();
  EXPECT_EQ(p->SizesBeforeCreateSteps, 1);
  const TMessage* size = p->Last(WM_SIZE);
  ASSERT_NE(size, nullptr);
  // WM_SIZE packs the client width in the low word and the height in the high word.
  EXPECT_EQ(size->LParam, LPARAM(MakeLong(120, 80)));
  EXPECT_EQ(p->Count(WM_SIZE), 1) << "one size message per creation";
}

} // namespace

} // namespace lumora::test
