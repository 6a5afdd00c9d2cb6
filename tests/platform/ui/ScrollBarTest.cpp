// The vertical scroll bar: values, the disabled look, and WM_VSCROLL from
// presses and thumb drags.
#include "UiTestSupport.h"

#include "platform/base/TextUtils.h"

namespace lumora::test {

namespace {

// Drives the vertical scroll bar of a probe window with injected mouse input and checks the
// values, pixels and messages that come out. The fixture shows the probe first and then hooks its
// messages, so that Codes gathers the scroll codes of a test. A test sets the range, takes the
// resulting layout, turns its parts into screen points, injects input and runs ProcessMessages
// before it looks. The repeat test at the end stands apart, since it needs a clock it can move by
// hand.
class ScrollBarTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    P = AddProbe(20, 20, 120, 200);
    P->ExtraStyle = WS_VSCROLL;
    ShowAndPaint();
    P->BeforeMessage = [this](TMessage& m) {
      if (m.Msg != WM_VSCROLL) return;
      SCROLLINFO si;
      // The message carries just 16 bits of position, so the 32-bit track position is asked for
      // here, while the message is being handled; after a drag it would read as the plain position
      // again.
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(P->Handle(), SB_VERT, &si);
      Codes.push_back({LoWord(m.WParam), int16_t(HiWord(m.WParam)), si.nTrackPos});
    };
  }
  // The argument extra adds mask bits such as SIF_DISABLENOSCROLL. Messages are run before
  // returning, so layout and pixels read next belong to the new values.
  void SetBar(int32_t min, int32_t max, uint32_t page, int32_t pos, uint32_t extra = 0) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | extra;
    si.nMin = min;
    si.nMax = max;
    si.nPage = page;
    si.nPos = pos;
    SetScrollInfo(P->Handle(), SB_VERT, &si, true);
    Application()->ProcessMessages();
  }
  // A screen point of the bar, y in window coordinates of the probe.
  TPoint BarPoint(int32_t y) {
    TRect w;
    GetWindowRect(P->Handle(), &w);
    return {w.Right - 8, w.Top + y};
  }
  struct TCode {
    uint16_t Code;
    int16_t Pos;
    int32_t TrackPos;
    bool operator==(const TCode&) const = default;
  };
  TProbe* P = nullptr;
  std::vector<TCode> Codes;
};

TEST_F(ScrollBarTest, SetAndGetScrollInfoRoundTripWithClamping) {
  struct TCase {
    int32_t Min, Max;
    uint32_t Page;
    int32_t Pos, ExpectedPos;
  };
  // The highest position is Max - Page + 1: for 1 to 109 with a page of 10 that is 100, so 200
  // comes back as 100, and -5 is raised to 1. A page of 0 takes nothing off, so 4 stays reachable
  // in 0 to 4.
  const TCase cases[] = {
      {1, 109, 10, 50, 50}, {1, 109, 10, 200, 100}, {1, 109, 10, -5, 1},
      {0, 4, 0, 4, 4},      {0, 0, 0, 3, 0},
  };
  static_assert(sizeof(SCROLLINFO) == 28);
  for (const TCase& c : cases) {
    SetBar(c.Min, c.Max, c.Page, c.Pos);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(P->Handle(), SB_VERT, &si));
    EXPECT_EQ(si.nMin, c.Min);
    EXPECT_EQ(si.nMax, c.Max);
    EXPECT_EQ(si.nPage, c.Page);
    EXPECT_EQ(si.nPos, c.ExpectedPos);
    EXPECT_EQ(si.nTrackPos, c.ExpectedPos);
  }
}

TEST_F(ScrollBarTest, NothingToScrollLooksDisabledAndIgnoresPresses) {
  // The centre of the up arrow's glyph: black when enabled, shadow grey when not.
  TPoint glyph = P->ScreenToClient(BarPoint(8));
  // The enabled look is checked first at the same pixel, which shows that the point really lies on
  // the glyph. SIF_DISABLENOSCROLL keeps a bar with nothing to scroll in view, greyed, where it
  // would otherwise be hidden.
  SetBar(1, 109, 10, 1, SIF_DISABLENOSCROLL);
  EXPECT_TRUE(GetScrollBarLayout(P->Handle()).Enabled);
  EXPECT_EQ(PixelAt(P, glyph.X, glyph.Y), ColorToRGB(clBtnText));
  SetBar(0, 0, 0, 0, SIF_DISABLENOSCROLL);
  EXPECT_FALSE(GetScrollBarLayout(P->Handle()).Enabled);
  EXPECT_EQ(PixelAt(P, glyph.X, glyph.Y), ColorToRGB(clBtnShadow));
  InjectScreenMouse(TInputEvent::ikMouseDown, BarPoint(100));
  InjectScreenMouse(TInputEvent::ikMouseUp, BarPoint(100));
  Application()->ProcessMessages();
  EXPECT_TRUE(Codes.empty());
}

TEST_F(ScrollBarTest, TrackIsDitheredSoTheThumbStandsOut) {
  SetBar(1, 109, 10, 50);
  TScrollBarLayout l = GetScrollBarLayout(P->Handle());
  // Two neighbouring track pixels above the thumb: highlight and face.
  TPoint track = P->ScreenToClient(BarPoint(l.Thumb.Top - 4));
  TColor a = PixelAt(P, track.X, track.Y), b = PixelAt(P, track.X + 1, track.Y);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == ColorToRGB(clBtnHighlight) && b == ColorToRGB(clBtnFace)) ||
              (b == ColorToRGB(clBtnHighlight) && a == ColorToRGB(clBtnFace)));
  // The thumb's middle is plain button face.
  TPoint thumb = P->ScreenToClient(BarPoint((l.Thumb.Top + l.Thumb.Bottom) / 2));
  EXPECT_EQ(PixelAt(P, thumb.X, thumb.Y), ColorToRGB(clBtnFace));
  // A second pixel beside the first is needed, since one face-coloured pixel could also belong to
  // the dither.
  EXPECT_EQ(PixelAt(P, thumb.X + 1, thumb.Y), ColorToRGB(clBtnFace));
}

TEST_F(ScrollBarTest, PressesSendLineAndPageCodesThenEndScroll) {
  SetBar(1, 109, 10, 50);
  // One layout serves all the presses: the probe does not answer the codes with a new position, so
  // the thumb stays where it is.
  TScrollBarLayout l = GetScrollBarLayout(P->Handle());
  struct TCase {
    int32_t Y;
    uint16_t Code;
  };
  const TCase cases[] = {
      {l.UpArrow.Top + 3, SB_LINEUP},
      {l.DownArrow.Top + 3, SB_LINEDOWN},
      {l.Thumb.Top - 2, SB_PAGEUP},
      {l.Thumb.Bottom + 2, SB_PAGEDOWN},
  };
  for (const TCase& c : cases) {
    Codes.clear();
    InjectScreenMouse(TInputEvent::ikMouseDown, BarPoint(c.Y));
    InjectScreenMouse(TInputEvent::ikMouseUp, BarPoint(c.Y));
    Application()->ProcessMessages();
    ASSERT_EQ(Codes.size(), 2u) << c.Code;
    EXPECT_EQ(Codes[0].Code, c.Code);
    EXPECT_EQ(Codes[1].Code, SB_ENDSCROLL);
  }
}

TEST_F(ScrollBarTest, ThumbDragSendsTrackPositionsThenPositionAndEnd) {
  SetBar(1, 109, 10, 1);
  TScrollBarLayout l = GetScrollBarLayout(P->Handle());
  int32_t grab = l.Thumb.Top + 3;
  int32_t travel = l.Track.Height() - l.Thumb.Height();
  InjectScreenMouse(TInputEvent::ikMouseDown, BarPoint(grab));
  InjectScreenMouse(TInputEvent::ikMouseMove, BarPoint(grab + travel / 2));
  InjectScreenMouse(TInputEvent::ikMouseMove, BarPoint(grab + travel + 40)); // past the end
  InjectScreenMouse(TInputEvent::ikMouseUp, BarPoint(grab + travel + 40));
  Application()->ProcessMessages();
  // The travel stands for the 99 steps from 1 to 100. With a travel of 150, MulDiv(75, 99, 150)
  // rounds 49.5 to 50, which gives position 51.
  int16_t middle = int16_t(1 + MulDiv(travel / 2, 99, travel));
  // The move past the end is held at 100. SB_ENDSCROLL carries 0 as its position, and by then the
  // track position has fallen back to 1, the position the bar was given.
  std::vector<TCode> expected = {{SB_THUMBTRACK, middle, middle},
                                 {SB_THUMBTRACK, 100, 100},
                                 {SB_THUMBPOSITION, 100, 100},
                                 {SB_ENDSCROLL, 0, 1}};
  EXPECT_EQ(Codes, expected);
  SCROLLINFO si;
  si.fMask = SIF_POS;
  GetScrollInfo(P->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, 1) << "the bar only reports; the window sets the position";
}

TEST_F(ScrollBarTest, ARequestPostedWhileTrackingRunsBeforeTheReleaseAndSeesTheTrackPosition) {
  SetBar(1, 109, 10, 1);
  TScrollBarLayout l = GetScrollBarLayout(P->Handle());
  int32_t grab = l.Thumb.Top + 3;
  std::vector<int32_t> deferred;
  // Replaces the recorder from SetUp, so Codes stays empty here. The posted WM_USER has to be
  // handled before the release: afterwards the track position would be 1 again and deferred would
  // hold 1 instead of 100.
  P->BeforeMessage = [&](TMessage& m) {
    if (m.Msg == WM_VSCROLL && LoWord(m.WParam) == SB_THUMBTRACK)
      PostMessage(P->Handle(), WM_USER, 0, 0);
    if (m.Msg == WM_USER) {
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(P->Handle(), SB_VERT, &si);
      deferred.push_back(si.nTrackPos);
    }
  };
  int32_t travel = l.Track.Height() - l.Thumb.Height();
  InjectScreenMouse(TInputEvent::ikMouseDown, BarPoint(grab));
  InjectScreenMouse(TInputEvent::ikMouseMove, BarPoint(grab + travel));
  InjectScreenMouse(TInputEvent::ikMouseUp, BarPoint(grab + travel));
  Application()->ProcessMessages();
  EXPECT_EQ(deferred, (std::vector<int32_t>{100}));
}

TEST_F(ScrollBarTest, RecreateWndKeepsBoundsAndStateAndRunsCreateWndAgain) {
  P->SetText("probe");
  P->SetFocus();
  P->ExtraStyle = 0;
  uint64_t serial = P->Handle()->Serial;
  int created = P->CreateWndCount;
  P->RecreateWnd();
  EXPECT_NE(P->Handle()->Serial, serial);
  EXPECT_EQ(P->CreateWndCount, created + 1);
  EXPECT_EQ(P->BoundsRect(), Bounds(20, 20, 120, 200));
  EXPECT_EQ(P->ClientWidth(), 120);
  EXPECT_TRUE(P->Focused());
  EXPECT_TRUE(P->Visible());
  EXPECT_EQ(GetWindowText(P->Handle()), "probe");
  Application()->ProcessMessages();
  // The point at x = 110 lies in the strip from 104 on that the bar used to cover.
  EXPECT_EQ(PixelAt(P, 110, 100), clRed) << "painted again without the bar";
}

} // namespace

namespace {

TEST(ScrollBarRepeatTest, AHeldPressRepeatsWhileThePointerStaysOnItsPart) {
  auto owned = std::make_unique<TClockBackend>();
  // Ownership goes to SetBackend, so this pointer is good only until another backend is set.
  TClockBackend* clock = owned.get();
  SetBackend(std::move(owned));
  {
    // The form lives in an inner block so that it and its windows are gone before the backend is
    // exchanged.
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* p = new TProbe(&form);
    p->ExtraStyle = WS_VSCROLL;
    p->SetBounds(0, 0, 100, 150);
    p->SetParent(&form);
    form.Show();
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMax = 99;
    si.nPage = 10;
    SetScrollInfo(p->Handle(), SB_VERT, &si, true);
    Application()->ProcessMessages();
    TRect w;
    GetWindowRect(p->Handle(), &w);
    TPoint down{w.Right - 8, w.Bottom - 4};
    InjectScreenMouse(TInputEvent::ikMouseDown, down);
    Application()->ProcessMessages();
    EXPECT_EQ(p->Count(WM_VSCROLL), 1);
    clock->Now += 399;
    Application()->ProcessMessages();
    EXPECT_EQ(p->Count(WM_VSCROLL), 1) << "not before 400 ms";
    clock->Now += 1;
    Application()->ProcessMessages();
    clock->Now += 50;
    Application()->ProcessMessages();
    // One message from the press, one repeat at 400 ms and one at 450 ms.
    EXPECT_EQ(p->Count(WM_VSCROLL), 3);
    InjectScreenMouse(TInputEvent::ikMouseMove, {w.Right - 8, w.Top + 4}); // off the down arrow
    Application()->ProcessMessages();
    // Another 50 ms would bring the next repeat if the pointer were still on the arrow.
    clock->Now += 50;
    Application()->ProcessMessages();
    EXPECT_EQ(p->Count(WM_VSCROLL), 3);
    InjectScreenMouse(TInputEvent::ikMouseUp, {w.Right - 8, w.Top + 4});
    Application()->ProcessMessages();
    EXPECT_EQ(LoWord(p->Last(WM_VSCROLL)->WParam), SB_ENDSCROLL);
  }
  SetBackend(CreateHeadlessBackend());
}

} // namespace

} // namespace lumora::test
