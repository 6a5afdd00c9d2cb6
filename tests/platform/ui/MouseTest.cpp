// Mouse messages: Click, double clicks, capture, cursors and hit testing.
#include "UiTestSupport.h"
#include "platform/ui/Timer.h"

namespace lumora::test {

namespace {

// The probe's handlers turn presses, releases and clicks into strings in one shared list, so a
// single comparison checks which events came, in what order and at which client coordinates. Moves
// are not recorded here.
class MouseTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    P = AddProbe(20, 20, 100, 60);
    // A press reads "down", then " right" and " double" where they apply, then the position, as in
    // "down right 5,5". A release is recorded without its button, so a right release also reads
    // "up 5,5".
    P->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
      Events.push_back(std::string("down") + (b == mbRight ? " right" : "") +
                       (s.Contains(ssDouble) ? " double" : "") + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    P->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t x, int32_t y) {
      Events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    P->OnClick = [this](TObject*) { Events.push_back("click"); };
    P->OnDblClick = [this](TObject*) { Events.push_back("dblclick"); };
    ShowAndPaint();
  }
  TProbe* P = nullptr;
  std::vector<std::string> Events;
};

TEST_F(MouseTest, ClickNeedsPressAndReleaseInside) {
  struct TCase {
    TPoint Release;
    std::vector<std::string> Expected;
  };
  // Release points are client coordinates of the 100 by 60 probe: 150 lies past its right edge,
  // and -3,70 past the left and bottom edges, which also shows that negative positions arrive with
  // their sign. Inside, the click comes before the release event.
  const TCase cases[] = {
      {{8, 9}, {"down 5,5", "click", "up 8,9"}},
      {{150, 9}, {"down 5,5", "up 150,9"}}, // released outside: captured, no click
      {{-3, 70}, {"down 5,5", "up -3,70"}},
  };
  for (const TCase& c : cases) {
    // The handlers append to the same list in each round, so it has to start empty.
    Events.clear();
    InjectMouseDown(P, {5, 5});
    InjectMouseUp(P, c.Release);
    Application()->ProcessMessages();
    EXPECT_EQ(Events, c.Expected);
    // The pressed state must end even when the release falls outside and gives no click.
    EXPECT_FALSE(P->ControlState().Contains(csLButtonDown));
  }
}

TEST_F(MouseTest, RightButtonGivesNoClick) {
  InjectClick(P, {5, 5}, mbRight);
  Application()->ProcessMessages();
  EXPECT_EQ(Events, (std::vector<std::string>{"down right 5,5", "up 5,5"}));
}

TEST_F(MouseTest, SecondPressOfADoubleClickCarriesSsDouble) {
  struct TCase {
    uint32_t Gap;
    TPoint Second;
    bool Double;
  };
  // Gap counts from the first press to the second, not from the release. 500 still pairs and 501
  // does not; a shift of one pixel each way is accepted, a shift of three is not.
  const TCase cases[] = {
      {200, {5, 5}, true},
      {500, {6, 4}, true},
      {501, {5, 5}, false}, // too slow
      {200, {8, 5}, false}, // too far
  };
  uint32_t t = 100000;
  for (const TCase& c : cases) {
    Events.clear();
    // Keeps the cases apart: the first case's second press is at 110200 and the next case starts
    // at 120000, far over the 500 limit, so it cannot pair with the earlier press.
    t += 10000;
    InjectMouseDown(P, {5, 5}, mbLeft, t);
    InjectMouseUp(P, {5, 5}, mbLeft, t + 50);
    InjectMouseDown(P, c.Second, mbLeft, t + c.Gap);
    InjectMouseUp(P, c.Second, mbLeft, t + c.Gap + 50);
    Application()->ProcessMessages();
    // A double click's second press raises DblClick, and its release no Click.
    std::vector<std::string> expected = {"down 5,5", "click", "up 5,5"};
    std::string pos = std::to_string(c.Second.X) + "," + std::to_string(c.Second.Y);
    // DblClick is raised ahead of the press event, while a plain Click comes between press and
    // release.
    if (c.Double)
      expected.insert(expected.end(), {"dblclick", "down double " + pos, "up " + pos});
    else
      expected.insert(expected.end(), {"down " + pos, "click", "up " + pos});
    EXPECT_EQ(Events, expected) << c.Gap;
  }
}

TEST_F(MouseTest, ThirdPressStartsANewClick) {
  InjectMouseDown(P, {5, 5}, mbLeft, 1000);
  InjectMouseUp(P, {5, 5}, mbLeft, 1010);
  InjectMouseDown(P, {5, 5}, mbLeft, 1100);
  InjectMouseUp(P, {5, 5}, mbLeft, 1110);
  // This press follows the second by 100 at the same spot, close enough to pair. The second press
  // already completed a double click, though, so this one must be plain: the expected text has no
  // "double".
  InjectMouseDown(P, {5, 5}, mbLeft, 1200);
  Application()->ProcessMessages();
  EXPECT_EQ(Events.back(), "down 5,5");
}

TEST_F(MouseTest, CaptureDeliversMovesOutsideTheWindow) {
  std::vector<TPoint> moves;
  P->OnMouseMove = [&](TObject*, TShiftState s, int32_t x, int32_t y) {
    // Records moves with the left button held, so the move after the release stays out of the list
    // wherever it is delivered.
    if (s.Contains(ssLeft)) moves.push_back({x, y});
  };
  // In the form, the probe's point 190,10 is 210,30, which falls on this second control at its own
  // 10,10.
  TProbe* other = AddProbe(200, 20, 50, 50);
  Application()->ProcessMessages();
  InjectMouseDown(P, {5, 5});
  InjectMouseMove(P, {190, 10});  // over the other control
  InjectMouseMove(P, {-50, -40}); // outside the form
  InjectMouseUp(P, {-50, -40});
  InjectMouseMove(P, {190, 10}); // released: no longer captured
  Application()->ProcessMessages();
  EXPECT_EQ(moves, (std::vector<TPoint>{{190, 10}, {-50, -40}}));
  // The pointer passes over this control twice. The first move goes to the capturing probe, and
  // the one after the release arrives here.
  EXPECT_EQ(other->Count(WM_MOUSEMOVE), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseTest, CursorComesFromTheControlUnderThePointer) {
  P->SetCursor(crIBeam);
  InjectMouseMove(P, {10, 10});
  Application()->ProcessMessages();
  EXPECT_EQ(Screen()->CurrentCursor(), crIBeam);
  const TMessage* m = P->Last(WM_SETCURSOR);
  ASSERT_NE(m, nullptr);
  // The low word carries the hit-test code, read as signed because some of these codes are
  // negative; the high word names the mouse message that caused the query.
  EXPECT_EQ(int16_t(LoWord(uintptr_t(m->LParam))), HTCLIENT);
  EXPECT_EQ(HiWord(uintptr_t(m->LParam)), WM_MOUSEMOVE);
  // A point of the form outside the probe, which spans 20 to 120 across and 20 to 80 down, so the
  // probe's cursor must give way to the arrow.
  InjectMouseMove(Form, {300, 250});
  Application()->ProcessMessages();
  EXPECT_EQ(Screen()->CurrentCursor(), crArrow);
}

TEST_F(MouseTest, HitTestTellsClientBorderAndScrollBar) {
  P->ExtraStyle = WS_VSCROLL | WS_BORDER;
  // The window already exists, so it is created again to take up the new style bits.
  P->RecreateWnd();
  TPoint origin = P->ClientToScreen({0, 0}); // client (0, 0) is inside the 1-pixel border
  struct TCase {
    TPoint ClientPt;
    int32_t Expected;
  };
  // The borders take 2 pixels and the scroll bar 16 of the 100, which leaves client columns 0 to
  // 81. The bar covers 82 to 97, column -1 is the left border, and 200 is off the window.
  const TCase cases[] = {
      {{0, 0}, HTCLIENT},    {{81, 30}, HTCLIENT}, {{82, 30}, HTVSCROLL},
      {{97, 30}, HTVSCROLL}, {{-1, 5}, HTBORDER},  {{200, 5}, HTNOWHERE},
  };
  for (const TCase& c : cases) {
    // WM_NCHITTEST takes screen coordinates, so the client point is shifted by the origin.
    TPoint s{origin.X + c.ClientPt.X, origin.Y + c.ClientPt.Y};
    EXPECT_EQ(P->Perform(WM_NCHITTEST, 0, PointToLParam(s)), c.Expected) << c.ClientPt.X;
  }
  EXPECT_EQ(P->ClientWidth(), 100 - 2 - 16);
}

TEST_F(MouseTest, PointsMapBetweenClientAreasAndTheScreen) {
  TProbe* inner = new TProbe(Form);
  inner->SetBounds(7, 9, 30, 30);
  inner->SetParent(P);
  TPoint p{1, 2};
  ClientToScreen(inner->Handle(), &p);
  // The form's client area starts at 100,50 on the screen; adding the offsets of the probe, the
  // inner control and the point gives 128,81.
  EXPECT_EQ(p, (TPoint{100 + 20 + 7 + 1, 50 + 20 + 9 + 2}));
  ScreenToClient(P->Handle(), &p);
  EXPECT_EQ(p, (TPoint{8, 11}));
  TPoint pts[2] = {{0, 0}, {5, 5}};
  // The inner control's origin lies at 20 + 7, 20 + 9 in the form, and both points move by that
  // 27,29.
  MapWindowPoints(inner->Handle(), Form->Handle(), pts, 2);
  EXPECT_EQ(pts[0], (TPoint{27, 29}));
  EXPECT_EQ(pts[1], (TPoint{32, 34}));
  // A null target means the screen. The count of 1 converts the first point and leaves the second
  // as it was.
  MapWindowPoints(Form->Handle(), nullptr, pts, 1);
  EXPECT_EQ(pts[0], (TPoint{127, 79}));
  EXPECT_EQ(WindowFromPoint({128, 80}), inner->Handle());
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

TEST_F(MouseTest, AutomaticDragModeStartsADragOnPress) {
  P->SetDragMode(dmAutomatic);
  InjectMouseDown(P, {5, 5});
  Application()->ProcessMessages();
  EXPECT_TRUE(P->Dragging());
  EXPECT_TRUE(Events.empty()) << "the press went to the drag, not to the control";
  // No release was injected, so it is Escape alone that ends the drag.
  InjectKeyStroke(VK_ESCAPE);
  Application()->ProcessMessages();
  EXPECT_FALSE(P->Dragging());
}

} // namespace

namespace {

class HintTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    P = AddProbe(20, 20, 100, 60);
    Q = AddProbe(20, 100, 100, 60);
    // The bar splits the hint into a short text, which the hint window shows, and a longer one.
    P->SetHint("First record|Moves to the first record");
    P->SetShowHint(true);
    Q->SetHint("Other");
    ShowAndPaint();
  }
  TProbe* P = nullptr;
  TProbe* Q = nullptr;
};

TEST_F(HintTest, AHintShowsItsShortTextBelowThePointerWithoutTakingTheFocus) {
  P->SetFocus();
  TPoint at = P->ClientToScreen({10, 10});
  // Asks for the hint directly, so this test needs no resting time and no clock.
  Application()->ActivateHint(at);
  Application()->ProcessMessages();
  THintWindow* hint = Application()->HintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Text(), "First record");
  EXPECT_EQ(hint->Left(), at.X);
  EXPECT_EQ(hint->Top(), at.Y + 20);
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
  EXPECT_TRUE(P->Focused());
  EXPECT_EQ(WindowSurface(hint->Handle())->PixelColor(4, hint->Height() - 2), ColorToRGB(clInfoBk));
  // This point is about 12,32 in the probe, under the hint window, so finding the probe proves
  // that the hint lets the pointer through.
  EXPECT_EQ(WindowFromPoint({hint->Left() + 2, hint->Top() + 2}), P->Handle())
      << "the pointer passes through a hint";
  InjectMouseDown(P, {10, 10});
  Application()->ProcessMessages();
  EXPECT_EQ(Application()->HintWindow(), nullptr) << "a press hides the hint";
}

TEST_F(HintTest, ControlsWithoutShowHintShowNone) {
  Application()->ActivateHint(Q->ClientToScreen({10, 10}));
  EXPECT_EQ(Application()->HintWindow(), nullptr);
  Form->SetShowHint(true); // Q follows its parent
  EXPECT_TRUE(Q->ShowHint());
  Application()->ActivateHint(Q->ClientToScreen({10, 10}));
  ASSERT_NE(Application()->HintWindow(), nullptr);
  EXPECT_EQ(Application()->HintWindow()->Text(), "Other");
  Application()->CancelHint();
}

} // namespace

namespace {

class HintDelayTest : public UiTest {};

TEST_F(HintDelayTest, AHintAppearsAfterThePointerRestsAndGoesWhenItMovesOn) {
  auto owned = std::make_unique<TClockBackend>();
  // The backend's ownership moves away in the next line; this plain pointer stays behind to
  // advance the clock.
  TClockBackend* clock = owned.get();
  SetBackend(std::move(owned));
  TProbe* p = AddProbe(20, 20, 100, 60);
  TProbe* q = AddProbe(20, 100, 100, 60);
  p->SetHint("Resting");
  p->SetShowHint(true);
  ShowAndPaint();
  InjectMouseMove(p, {10, 10});
  Application()->ProcessMessages();
  // Together with the single step below this brackets the delay: no hint at 499, a hint at 500.
  clock->Now += 499;
  Application()->ProcessMessages();
  EXPECT_EQ(Application()->HintWindow(), nullptr);
  clock->Now += 1;
  Application()->ProcessMessages();
  ASSERT_NE(Application()->HintWindow(), nullptr);
  EXPECT_EQ(Application()->HintWindow()->Text(), "Resting");
  InjectMouseMove(q, {10, 10});
  Application()->ProcessMessages();
  EXPECT_EQ(Application()->HintWindow(), nullptr);
}

// A modal window that opens while a hint is up (here from a timer, with the
// pointer resting) closes the hint, whether it runs its own loop or a hook
// answers it; resting on afterwards brings no hint back.
TEST_F(HintDelayTest, AModalDialogOpeningClosesTheHint) {
  auto owned = std::make_unique<TClockBackend>();
  TClockBackend* clock = owned.get();
  SetBackend(std::move(owned));
  TProbe* p = AddProbe(20, 20, 100, 60);
  TProbe* away = AddProbe(20, 100, 100, 60);
  p->SetHint("Resting");
  p->SetShowHint(true);
  ShowAndPaint();
  bool hintAtOpen = true;
  const std::function<void()> opens[] = {
      [&] {
        TForm dialog(nullptr);
        dialog.AfterConstruction();
        // Runs while the dialog opens and notes whether the hint was still up at that moment.
        dialog.OnShow = [&](TObject*) { hintAtOpen = Application()->HintWindow() != nullptr; };
        dialog.ShowModal(); // headless, it ends once nothing is left to do
      },
      [&] {
        SetDialogHook([&](const TDialogInfo& Info) {
          hintAtOpen = Application()->HintWindow() != nullptr;
          // Answers the message with its default button, so no dialog has to be operated.
          return Info.DefaultResult;
        });
        ShowMessage("Time is up");
        // The hook refers to a local variable of this test, so it must not stay installed.
        SetDialogHook(nullptr);
      },
  };
  for (const auto& open : opens) {
    // In the second round the pointer already rests on the probe, so it has to leave and return
    // for a new rest to begin.
    InjectMouseMove(away, {1, 1}); // from elsewhere to rest on the probe
    Application()->ProcessMessages();
    InjectMouseMove(p, {10, 10});
    Application()->ProcessMessages();
    clock->Now += Application()->HintPause;
    Application()->ProcessMessages();
    ASSERT_NE(Application()->HintWindow(), nullptr);
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) {
      // Switched off before opening, or the timer could fire again while the dialog's own loop
      // runs.
      timer.SetEnabled(false);
      open();
    };
    // Starts as true, so the check below passes only if the opener ran and found no hint.
    hintAtOpen = true;
    AdvanceTime(10);
    EXPECT_FALSE(hintAtOpen);
    // Twice the pause with no move in between: enough time for a hint to return if resting on
    // still counted.
    clock->Now += 2 * Application()->HintPause;
    Application()->ProcessMessages();
    EXPECT_EQ(Application()->HintWindow(), nullptr);
  }
}

} // namespace

} // namespace lumora::test
