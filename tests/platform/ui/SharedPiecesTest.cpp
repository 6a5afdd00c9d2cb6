// The classic painter's looks, timers on the headless clock, and the
// in-process clipboard.
#include "UiTestSupport.h"

#include <stdexcept>

#include "../graphics/GraphicsTestUtil.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Timer.h"

namespace lumora::test {

namespace {

using namespace ClassicPainter;

// Checks drawing, timers, the clipboard and a horizontal scroll bar through their visible results.
// The painter tests draw on small surfaces and read back pixels, compared with the system colours
// resolved once here; where a surface starts red, red that is left shows what the painter did not
// touch. The timer tests move the headless clock with AdvanceTime, so no real time has to pass.
// The scroll bar test goes from injected mouse input to the messages its probe received.
const TColor Face = ColorToRGB(clBtnFace), Shadow = ColorToRGB(clBtnShadow),
             Hi = ColorToRGB(clBtnHighlight), Dark = ColorToRGB(cl3DDkShadow),
             Frame = ColorToRGB(clWindowFrame);

TEST(ClassicPainterTest, ButtonFacesByState) {
  // The pixels on the diagonal from the top-left corner and the bottom-right one.
  struct TCase {
    TButtonLook Look;
    TColor Outer, Second, BottomRight, BottomRightInner;
    TPoint ContentTopLeft;
  };
  TButtonLook pressed, deflt, down, disabled;
  pressed.Pressed = true;
  deflt.Default = true;
  down.Down = true;
  disabled.Enabled = false;
  disabled.Pressed = true; // a disabled button never looks pressed
  // A default button is the normal one moved in by one pixel of frame: the light edge seen at (0,
  // 0) of the normal button is at (1, 1) here, the dark one moves from (19, 11) to (18, 10), and
  // the content starts at 3 instead of 2.
  const TCase cases[] = {
      {{}, ColorToRGB(cl3DLight), Hi, Dark, Shadow, {2, 2}},
      {pressed, Shadow, Face, Shadow, Face, {2, 2}},
      {deflt, Frame, ColorToRGB(cl3DLight), Frame, Dark, {3, 3}},
      {down, Shadow, Dark, Hi, ColorToRGB(cl3DLight), {3, 3}},
      {disabled, ColorToRGB(cl3DLight), Hi, Dark, Shadow, {2, 2}},
  };
  for (const TCase& c : cases) {
    TPaintTarget t(20, 12, clRed);
    TRect content = PaintButton(t.DC.Get(), {0, 0, 20, 12}, c.Look);
    EXPECT_EQ(t.At(0, 0), c.Outer);
    EXPECT_EQ(t.At(1, 1), c.Second);
    EXPECT_EQ(t.At(19, 11), c.BottomRight);
    EXPECT_EQ(t.At(18, 10), c.BottomRightInner);
    EXPECT_EQ(content.TopLeft(), c.ContentTopLeft);
  }
}

TEST(ClassicPainterTest, FlatButtonShowsAnEdgeOnlyWhenHotOrPressed) {
  TButtonLook flat;
  flat.Flat = true;
  TPaintTarget t(10, 10, clRed);
  PaintButton(t.DC.Get(), {0, 0, 10, 10}, flat);
  EXPECT_EQ(t.At(0, 0), Face);
  // The same surface is used throughout, so each look must paint over the edge before it. Hot
  // stays set below when Pressed is added: pressed wins, and light and shadow change sides.
  flat.Hot = true;
  PaintButton(t.DC.Get(), {0, 0, 10, 10}, flat);
  EXPECT_EQ(t.At(0, 0), Hi);
  EXPECT_EQ(t.At(9, 9), Shadow);
  flat.Pressed = true;
  PaintButton(t.DC.Get(), {0, 0, 10, 10}, flat);
  EXPECT_EQ(t.At(0, 0), Shadow);
  EXPECT_EQ(t.At(9, 9), Hi);
}

TEST(ClassicPainterTest, FramesByShapeAndShadow) {
  struct TCase {
    TFrameShape Shape;
    // Hides the colour constant Shadow inside this struct only; in the rows below, Shadow is the
    // colour.
    TFrameShadow Shadow;
    TColor TopLeft0, TopLeft1, BottomRight0;
    int32_t Inset;
  };
  // A single frame is one pixel wide and leaves the inside alone, so (1, 1) stays red; the double
  // and etched frames take two, which leaves {2, 2, 8, 8} of the 10 by 10 area.
  const TCase cases[] = {
      {fsSingle, fshRaised, Hi, clRed, Shadow, 1},
      {fsSingle, fshSunken, Shadow, clRed, Hi, 1},
      {fsDouble, fshSunken, Shadow, Dark, Hi, 2},
      {fsDouble, fshRaised, ColorToRGB(cl3DLight), Hi, Dark, 2},
      {fsEtched, fshSunken, Shadow, Hi, Hi, 2},
  };
  for (const TCase& c : cases) {
    TPaintTarget t(10, 10, clRed);
    TRect inner = PaintFrame(t.DC.Get(), {0, 0, 10, 10}, c.Shape, c.Shadow);
    EXPECT_EQ(t.At(0, 0), c.TopLeft0);
    EXPECT_EQ(t.At(1, 1), c.TopLeft1);
    EXPECT_EQ(t.At(9, 9), c.BottomRight0);
    EXPECT_EQ(inner, (TRect{c.Inset, c.Inset, 10 - c.Inset, 10 - c.Inset}));
  }
}

TEST(ClassicPainterTest, CheckBoxAndRadioGlyphs) {
  TPaintTarget t(13, 13, clRed);
  // The tick's lowest column is the fourth; its middle pixel is at (6, 8).
  PaintCheckBox(t.DC.Get(), {0, 0}, cbUnchecked, true, false);
  EXPECT_EQ(t.At(6, 8), ColorToRGB(clWindow));
  PaintCheckBox(t.DC.Get(), {0, 0}, cbChecked, true, false);
  EXPECT_EQ(t.At(6, 8), ColorToRGB(clWindowText));
  PaintCheckBox(t.DC.Get(), {0, 0}, cbChecked, false, false);
  EXPECT_EQ(t.At(6, 8), Shadow);
  EXPECT_EQ(t.At(3, 3), Face);
  PaintCheckBox(t.DC.Get(), {0, 0}, cbGrayed, true, false);
  // The grayed state has a shadow-coloured tick even though the box is enabled.
  EXPECT_EQ(t.At(6, 8), Shadow);

  TPaintTarget r(13, 13, clRed);
  PaintRadioButton(r.DC.Get(), {0, 0}, false, true, false);
  EXPECT_EQ(r.At(0, 0), clRed); // round: the corners stay
  EXPECT_EQ(r.At(5, 5), ColorToRGB(clWindow));
  PaintRadioButton(r.DC.Get(), {0, 0}, true, true, false);
  EXPECT_EQ(r.At(5, 5), ColorToRGB(clWindowText));
}

TEST(ClassicPainterTest, TabButtonIsOpenAtTheBottom) {
  TPaintTarget t(30, 16, clRed);
  TRect caption = PaintTabButton(t.DC.Get(), {0, 0, 30, 16}, true);
  EXPECT_EQ(t.At(0, 0), clRed); // the cut corner
  EXPECT_EQ(t.At(1, 1), Hi);
  EXPECT_EQ(t.At(0, 10), Hi);
  EXPECT_EQ(t.At(10, 0), Hi);
  EXPECT_EQ(t.At(29, 10), Dark);
  EXPECT_EQ(t.At(28, 10), Shadow);
  EXPECT_EQ(t.At(10, 15), Face); // no bottom edge
  TRect inactive = PaintTabButton(t.DC.Get(), {0, 0, 30, 16}, false);
  EXPECT_EQ(inactive.Top, caption.Top + 1);
}

TEST(ClassicPainterTest, ArrowsPointTheirWay) {
  // The point of each triangle lies two pixels from the centre towards its direction.
  struct TCase {
    TArrowDirection Dir;
    TPoint Tip, BaseEnd;
  };
  const TCase cases[] = {{adUp, {8, 6}, {5, 9}},
                         {adDown, {8, 9}, {5, 6}},
                         {adLeft, {6, 8}, {9, 5}},
                         {adRight, {9, 8}, {6, 5}}};
  // The tip alone would not tell up from down: (8, 9), the down arrow's tip, also lies in the base
  // row of the up arrow. The base end at (5, 6) settles it.
  for (const TCase& c : cases) {
    TPaintTarget t(16, 16);
    PaintArrowButton(t.DC.Get(), {0, 0, 16, 16}, c.Dir, true, false);
    EXPECT_EQ(t.At(c.Tip.X, c.Tip.Y), ColorToRGB(clBtnText)) << c.Dir;
    EXPECT_EQ(t.At(c.BaseEnd.X, c.BaseEnd.Y), ColorToRGB(clBtnText)) << c.Dir;
  }
}

TEST(ClassicPainterTest, DisabledTextIsEmbossedAndFocusRectInverts) {
  TPaintTarget t(60, 20, clSilver);
  PaintDisabledText(t.DC.Get(), "Hg", {2, 2, 60, 20}, DT_SINGLELINE);
  TRect ink = InkBounds(t.Surface, clSilver);
  ASSERT_FALSE(ink.IsEmpty());
  bool shadow = false, highlight = false;
  for (int32_t y = ink.Top; y < ink.Bottom; ++y)
    for (int32_t x = ink.Left; x < ink.Right; ++x) {
      shadow |= t.At(x, y) == Shadow;
      highlight |= t.At(x, y) == Hi;
    }
  EXPECT_TRUE(shadow && highlight);

  TPaintTarget f(10, 10, clWhite);
  // The focus rectangle inverts pixels, so painting it a second time at the same place takes it
  // away; the whole surface is compared to prove it.
  TSurface before = f.Surface;
  PaintFocusRect(f.DC.Get(), {0, 0, 10, 10});
  EXPECT_NE(f.Surface, before);
  PaintFocusRect(f.DC.Get(), {0, 0, 10, 10});
  EXPECT_EQ(f.Surface, before);
}

class TimerTest : public UiTest {};

TEST_F(TimerTest, AdvanceTimeFiresEveryDueEventInOrder) {
  TTimer fast(nullptr), slow(nullptr);
  fast.SetInterval(100);
  slow.SetInterval(250);
  std::vector<std::string> log;
  fast.OnTimer = [&](TObject*) { log.push_back("f"); };
  slow.OnTimer = [&](TObject*) { log.push_back("s"); };
  uint32_t start = TimerClock();
  AdvanceTime(99);
  EXPECT_TRUE(log.empty());
  // One call passes several due times. Each event has to fire at its own moment: slow at 250 comes
  // between fast at 200 and at 300, which puts it third, at index 2.
  AdvanceTime(201);
  EXPECT_EQ(log.size(), 4u); // fast at 100, 200, slow at 250, fast at 300
  EXPECT_EQ(log[2], "s");
  EXPECT_EQ(TimerClock(), start + 300);

  log.clear();
  // Stopping fast leaves slow's rhythm alone while the clock runs from 300 to 800.
  fast.SetEnabled(false);
  AdvanceTime(500);
  EXPECT_EQ(log, (std::vector<std::string>{"s", "s"})); // at 500 and 750
}

TEST_F(TimerTest, AFailingHandlerIsShownAndTheTimerGoesOn) {
  TTimer timer(nullptr);
  timer.SetInterval(10);
  int calls = 0;
  timer.OnTimer = [&](TObject*) {
    ++calls;
    throw std::runtime_error("tick failed.");
  };
  // The exception must neither end AdvanceTime nor stop the timer: ticks at 10, 20 and 30 give
  // three calls, and the message ends up in a recorded dialog.
  AdvanceTime(30);
  EXPECT_EQ(calls, 3);
  ASSERT_FALSE(RecordedDialogs().empty());
  EXPECT_EQ(RecordedDialogs().back().Text, "tick failed.");
}

TEST_F(TimerTest, ATimerFreedByAnotherHandlerDoesNotFire) {
  auto* victim = new TTimer(nullptr);
  TTimer killer(nullptr);
  killer.SetInterval(10);
  victim->SetInterval(20);
  bool victimFired = false;
  victim->OnTimer = [&](TObject*) { victimFired = true; };
  killer.OnTimer = [&](TObject*) {
    // The victim is due at 20 and is deleted at 10, inside the same AdvanceTime call, so its
    // coming event has to be dropped. Disabling killer keeps it from deleting victim a second time
    // at its next tick.
    delete victim;
    killer.SetEnabled(false);
  };
  AdvanceTime(50);
  EXPECT_FALSE(victimFired);
}

TEST(ClipboardTest, HeadlessClipboardRoundTripsUtf8Text) {
  SetBackend(CreateHeadlessBackend());
  EXPECT_FALSE(Clipboard()->HasText());
  Clipboard()->SetAsText("Grüße €");
  EXPECT_EQ(Clipboard()->AsText(), "Grüße €");
  Clipboard()->Clear();
  EXPECT_EQ(Clipboard()->AsText(), "");
}

} // namespace

namespace {

class HorizontalBarTest : public UiTest {};

TEST_F(HorizontalBarTest, BarBelowTheClientSendsHScroll) {
  TProbe* p = AddProbe(20, 20, 200, 100);
  p->ExtraStyle = WS_HSCROLL | WS_VSCROLL;
  ShowAndPaint();
  EXPECT_EQ(p->ClientHeight(), 100 - 16);
  EXPECT_EQ(p->ClientWidth(), 200 - 16);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 0;
  SetScrollInfo(p->Handle(), SB_HORZ, &si, true);
  Application()->ProcessMessages();
  TScrollBarLayout l = GetScrollBarLayout(p->Handle(), SB_HORZ);
  // In window coordinates: 100 - 16 = 84 is the top, and the bar ends at 184 to leave the corner
  // free under the vertical bar.
  EXPECT_EQ(l.Bar, (TRect{0, 84, 184, 100}));
  ASSERT_TRUE(l.Enabled);
  // The right arrow's glyph points right: its tip is right of the centre.
  TRect w;
  GetWindowRect(p->Handle(), &w);
  TPoint arrow{w.Left + l.DownArrow.Left + 8, w.Top + l.DownArrow.Top + 8};
  // For a horizontal bar, DownArrow is the right arrow. The click leaves the position at 0, so the
  // thumb point taken from the same layout below is still right.
  InjectScreenMouse(TInputEvent::ikMouseDown, arrow);
  InjectScreenMouse(TInputEvent::ikMouseUp, arrow);
  // Dragging the thumb to the far end.
  TPoint thumb{w.Left + l.Thumb.Left + 2, w.Top + l.Thumb.Top + 4};
  InjectScreenMouse(TInputEvent::ikMouseDown, thumb);
  // A move of 300 pixels is more than the bar is long, so the position is held at 99 - 10 + 1 =
  // 90.
  InjectScreenMouse(TInputEvent::ikMouseMove, {thumb.X + 300, thumb.Y});
  InjectScreenMouse(TInputEvent::ikMouseUp, {thumb.X + 300, thumb.Y});
  Application()->ProcessMessages();
  std::vector<std::pair<uint16_t, int16_t>> codes;
  for (const TMessage& m : p->Messages)
    if (m.Msg == WM_HSCROLL) codes.push_back({LoWord(m.WParam), int16_t(HiWord(m.WParam))});
  EXPECT_EQ(p->Count(WM_VSCROLL), 0);
  // SB_LINEDOWN and SB_LINERIGHT have the same value in Windows, so the vertical name serves here
  // too.
  std::vector<std::pair<uint16_t, int16_t>> expected{{SB_LINEDOWN, 0},
                                                     {SB_ENDSCROLL, 0},
                                                     {SB_THUMBTRACK, 90},
                                                     {SB_THUMBPOSITION, 90},
                                                     {SB_ENDSCROLL, 0}};
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(PixelAt(p, 190, 90), ColorToRGB(clBtnFace)); // the corner between the bars
}

} // namespace

} // namespace lumora::test
