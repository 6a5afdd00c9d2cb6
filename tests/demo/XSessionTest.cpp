// A scripted session against the real program: lumora-demo runs in a real
// SDL2 window on an X display (Xvfb under ctest) and is driven with real X
// input through xdotool; after each step a screenshot of the screen
// (ImageMagick's import) is compared with what the step must change, and
// with the same step done to a replica: the same window started headless in
// this process, at the same resolution over the same database, which also
// tells where things are on the window.
//
// Runs only with LUMORA_SDL_TEST=1 (examples/run_under_xvfb.sh sets it).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "DemoFixture.h"
#include "XDisplay.h"
#include "grid/LumoraSearchForm.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Png.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/MenuLoop.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SpeedButton.h"

#ifndef LUMORA_DEMO_PROGRAM
#define LUMORA_DEMO_PROGRAM "lumora-demo"
#endif

using namespace lumora::demo;

namespace lumora::test {

namespace {

// The output of a shell command; fails the test when it does not succeed.
std::string Shell(const std::string& Command) {
  std::string out;
  FILE* pipe = ::popen(Command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << Command << "\n" << out;
  return out;
}

TPoint Centre(const TRect& R) {
  return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

void Pause(int Ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

// The demo program as a child process, killed if the test leaves it running.
class TDemoProcess {
public:
  void Start() {
    FPid = ::fork();
    if (FPid == 0) {
      ::execl(LUMORA_DEMO_PROGRAM, LUMORA_DEMO_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // The exit status, or -1 when it did not end within the time.
  int WaitForExit(int TimeoutMs) {
    for (int waited = 0; waited < TimeoutMs; waited += 20) {
      int status = 0;
      if (::waitpid(FPid, &status, WNOHANG) == FPid) {
        FPid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      Pause(20);
    }
    return -1;
  }
  ~TDemoProcess() {
    if (FPid <= 0) return;
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
  }

private:
  pid_t FPid = -1;
};

class DemoXSession : public DemoTest {
protected:
  void SetUp() override {
    DemoTest::SetUp();
    const char* enabled = std::getenv("LUMORA_SDL_TEST");
    if (!enabled || std::string(enabled) != "1") GTEST_SKIP() << "needs LUMORA_SDL_TEST=1";
    ASSERT_TRUE(FDisplay.Open()) << "no X display";
    // The session runs no window manager: the replica's windows have no
    // frames either, so its pop-up stands where the program's does.
    static_cast<THeadlessBackend*>(CurrentBackend())->SetFramed(false);
  }

  // Waits for the demo's window; its client area's place on the screen.
  void FindWindow() {
    const std::string id =
        Shell("xdotool search --sync --onlyvisible --name 'L u m o r a' | head -n 1");
    FWindow = std::stoul(id);
    FOrigin = FDisplay.Origin(FWindow);
  }

  // The screen once the program has answered the last input: changed from
  // Before (when given; a busy machine may keep the program from reading the
  // input for a while) and then still between two looks (it painted).
  TSurface Screenshot(const TSurface* Before = nullptr) {
    TSurface last;
    bool changed = Before == nullptr;
    for (int tries = 0; tries < 100; ++tries) {
      Pause(100);
      TSurface shot = Look();
      if (changed && tries > 0 && shot == last) {
        // Kept for a look: xsession-1.png and on, where ctest runs.
        SaveSurfaceToPNG(
            shot, (FormerFolder / ("xsession-" + std::to_string(++FShots) + ".png")).string());
        return shot;
      }
      changed = changed || !(shot == *Before);
      last = std::move(shot);
    }
    ADD_FAILURE() << (changed ? "the screen kept changing" : "the screen did not change");
    return last;
  }
  TSurface ScreenshotAfter(const TSurface& Before) { return Screenshot(&Before); }
  // Waits until the screen is no longer Before, while it may go on changing.
  void WaitForChange(const TSurface& Before) {
    for (int tries = 0; tries < 200; ++tries) {
      if (!(Look() == Before)) return;
      Pause(50);
    }
    ADD_FAILURE() << "the screen did not change";
  }
  TSurface Look() {
    const std::string path = (Folder / "screen.png").string();
    Shell("import -window root " + path);
    return LoadSurfaceFromPNG(path);
  }
  // A client point of the headless replica's control, on the real screen.
  TPoint ScreenPoint(TControl* Control, TPoint P) const {
    const TPoint client = Form->ScreenToClient(Control->ClientToScreen(P));
    return {FOrigin.X + client.X, FOrigin.Y + client.Y};
  }
  TRect ScreenRect(TControl* Control, const TRect& R) const {
    const TPoint topLeft = ScreenPoint(Control, R.TopLeft());
    return Bounds(topLeft.X, topLeft.Y, R.Width(), R.Height());
  }
  void ClickAt(TControl* Control, TPoint P) {
    const TPoint s = ScreenPoint(Control, P);
    Shell("xdotool mousemove " + std::to_string(s.X) + " " + std::to_string(s.Y) + " click 1");
  }
  // Pixels of a screen rectangle that differ between two screenshots.
  static int Changed(const TSurface& A, const TSurface& B, const TRect& R) {
    int n = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        n += A.PixelColor(x, y) != B.PixelColor(x, y);
    return n;
  }
  static int Count(const TSurface& S, const TRect& R, TColor Color) {
    int n = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        n += S.PixelColor(x, y) == ColorToRGB(Color);
    return n;
  }
  // Pixels of a control where the screen and the replica differ.
  int DifferFromReplica(const TSurface& Screen, TControl* Control) const {
    return DifferFromReplica(Screen, Control, Control->ClientRect());
  }
  // The same for a part of the control (client coordinates).
  int DifferFromReplica(const TSurface& Screen, TControl* Control, const TRect& area) const {
    TBitmap replica;
    CaptureForm(Form.get(), replica);
    int n = 0;
    for (int32_t y = area.Top; y < area.Bottom; ++y)
      for (int32_t x = area.Left; x < area.Right; ++x) {
        const TPoint client = Form->ScreenToClient(Control->ClientToScreen({x, y}));
        const TPoint screen = ScreenPoint(Control, {x, y});
        n += replica.Surface().PixelColor(client.X, client.Y) !=
             Screen.PixelColor(screen.X, screen.Y);
      }
    return n;
  }
  // Whether a cell of the real screen shows the selection colour over most of it.
  bool CellSelected(const TSurface& S, int32_t Place, int32_t Row) const {
    const TRect box = ScreenRect(Form->Lumora1, CellBox(Place, Row));
    return Count(S, box, clHighlight) > box.Width() * box.Height() / 2;
  }

  // Where the replica's open menu level is on the real screen.
  TRect MenuScreenRect(int Level) const {
    const TMenuWindow* menu = MenuLevel(Level);
    const TPoint client = Form->ScreenToClient(menu->BoundsRect().TopLeft());
    return Bounds(FOrigin.X + client.X, FOrigin.Y + client.Y, menu->Width(), menu->Height());
  }
  // Pixels of an open menu level where the screen and the replica differ.
  int MenuDiffersFromReplica(const TSurface& Screen, int Level) const {
    const TSurface* replica = WindowSurface(MenuLevel(Level)->Handle());
    const TRect area = MenuScreenRect(Level);
    int n = 0;
    for (int32_t y = 0; y < area.Height(); ++y)
      for (int32_t x = 0; x < area.Width(); ++x)
        n += replica->PixelColor(x, y) != Screen.PixelColor(area.Left + x, area.Top + y);
    return n;
  }
  void XdotoolAt(const TPoint& S, const std::string& Action) {
    Shell("xdotool mousemove " + std::to_string(S.X) + " " + std::to_string(S.Y) + " " + Action);
  }

  TXDisplay FDisplay;
  unsigned long FWindow = 0;
  int FShots = 0;
  TPoint FOrigin;
};

TEST_F(DemoXSession, ScriptedSessionWithRealXInput) {
  StartWithOrders(3000); // the replica, and the alias file the program reads too
  TLumora* grid = Form->Lumora1;
  TPageControl* pages = Form->PageControl1;
  const TSurface empty = Screenshot();
  TDemoProcess demo;
  demo.Start();
  FindWindow();
  const TRect gridArea = ScreenRect(grid, grid->ClientRect());
  const TRect pagesArea = ScreenRect(pages, pages->ClientRect());
  // Not resizable, with a system menu and a minimise button, no maximise.
  EXPECT_EQ(FDisplay.FrameHints(FWindow),
            std::make_pair(4ul | 8ul | 32ul, 2ul | 8ul | 16ul | 32ul));
  TSurface before = ScreenshotAfter(empty);
  EXPECT_TRUE(CellSelected(before, 1, 1)) << "the first cell is current at start";
  EXPECT_EQ(DifferFromReplica(before, grid), 0);

  // Page "2": the pages change; the grid only loses the focus to the tabs.
  const TRect tab = pages->Layout().Tabs.at(1);
  ClickAt(pages, Centre(tab));
  TSurface after = ScreenshotAfter(before);
  EXPECT_GT(Changed(before, after, pagesArea), 0);
  InjectClick(pages, Centre(tab));
  Application()->ProcessMessages();
  ASSERT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(DifferFromReplica(after, pages), 0);

  // "Row Lines" off: the lines between the rows go, the rows stay.
  before = std::move(after);
  TCheckBox* rowLines = Form->CheckBoxRowLines;
  const TPoint box = Centre(rowLines->BoxRect());
  const TRect cell = CellBox(2, 2);
  const TRect lineBelow = ScreenRect(grid, Bounds(cell.Left, cell.Bottom, cell.Width(), 1));
  ClickAt(rowLines, box);
  after = ScreenshotAfter(before);
  EXPECT_GT(Changed(before, after, lineBelow), cell.Width() / 2) << "the row line is gone";
  InjectClick(rowLines, box);
  Application()->ProcessMessages();
  ASSERT_FALSE(grid->Options().Contains(lmRowLines));
  EXPECT_EQ(DifferFromReplica(after, grid), 0);

  // A click on a cell makes it the current one.
  before = std::move(after);
  ClickAt(grid, Centre(CellBox(2, 3)));
  after = ScreenshotAfter(before);
  EXPECT_TRUE(CellSelected(after, 2, 3));
  EXPECT_FALSE(CellSelected(after, 1, 1));
  InjectClick(grid, Centre(CellBox(2, 3)));
  Application()->ProcessMessages();
  EXPECT_EQ(DifferFromReplica(after, grid), 0);

  // Down moves to the record below.
  before = std::move(after);
  Shell("xdotool key Down");
  after = ScreenshotAfter(before);
  EXPECT_TRUE(CellSelected(after, 2, 4));
  EXPECT_FALSE(CellSelected(after, 2, 3));
  InjectKeyStroke(VK_DOWN);
  Application()->ProcessMessages();
  EXPECT_EQ(DifferFromReplica(after, grid), 0);

  // A digit opens the search box below the grid with it, which finds the
  // first order number starting with it; Enter closes the box.
  before = std::move(after);
  Shell("xdotool type 1");
  after = ScreenshotAfter(before);
  InjectChar(U'1');
  Application()->ProcessMessages();
  TLumoraSearchForm* popUp = grid->SearchBox()->SearchForm();
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(popUp->Visible());
  const TPoint formOrigin = Form->ClientToScreen({0, 0});
  const TRect popUpArea =
      Bounds(popUp->Left() - formOrigin.X + FOrigin.X, popUp->Top() - formOrigin.Y + FOrigin.Y,
             popUp->Width(), popUp->Height());
  EXPECT_GT(Changed(before, after, popUpArea), popUpArea.Width() * popUpArea.Height() / 4)
      << "the search box is on the screen";
  EXPECT_TRUE(CellSelected(after, 2, 1));
  // The rows only: the pop-up's frame comes up to the grid's last line.
  EXPECT_EQ(DifferFromReplica(after, grid, grid->TableRect()), 0);

  before = std::move(after);
  Shell("xdotool key Return");
  after = ScreenshotAfter(before);
  InjectKeyStroke(VK_RETURN);
  Application()->ProcessMessages();
  EXPECT_FALSE(popUp->Visible());
  EXPECT_GT(Changed(before, after, popUpArea), 0) << "the search box is gone";
  EXPECT_EQ(DifferFromReplica(after, Form.get()), 0) << "the whole window as the replica's";

  // Page "1": Go runs through the records with the window repainting, and
  // Stop, pressed while it runs, ends it at once: the screen stays still.
  ClickAt(pages, Centre(pages->Layout().Tabs.at(0)));
  before = ScreenshotAfter(after);
  InjectClick(pages, Centre(pages->Layout().Tabs.at(0)));
  Application()->ProcessMessages();
  TControl* go = Form->SpeedButtonGo;
  TControl* stop = Form->SpeedButtonStop;
  const TPoint goCentre{go->Width() / 2, go->Height() / 2};
  const TPoint stopCentre{stop->Width() / 2, stop->Height() / 2};
  ClickAt(go, goCentre);
  WaitForChange(before);
  ClickAt(stop, stopCentre);
  after = ScreenshotAfter(before); // fails when the screen keeps changing
  EXPECT_GT(Changed(before, after, gridArea), 0) << "the records moved";
  EXPECT_GT(DifferFromReplica(after, grid, grid->TableRect()), 0) << "not at the first record";
  Form->Table1->Last();
  Application()->ProcessMessages();
  EXPECT_GT(DifferFromReplica(after, grid, grid->TableRect()), 0) << "not at the last record";

  // Closing the window while Go runs ends the program at once, with status 0.
  ClickAt(go, goCentre);
  WaitForChange(after);
  FDisplay.RequestClose(FWindow);
  EXPECT_EQ(demo.WaitForExit(5000), 0);
}

// The grid's context menu on the real window: a right click on a cell opens
// it there, resting on "Go to" opens the sub-menu, a click on "Last record"
// runs it and closes both; the context-menu key opens it again and Escape
// closes it. Each state is compared with the replica's menu.
TEST_F(DemoXSession, GridContextMenuWithRealXInput) {
  StartWithOrders(3000);
  TLumora* grid = Form->Lumora1;
  const TSurface empty = Screenshot();
  TDemoProcess demo;
  demo.Start();
  FindWindow();
  const TSurface start = ScreenshotAfter(empty);

  const TPoint cell = Centre(CellBox(2, 3));
  XdotoolAt(ScreenPoint(grid, cell), "click 3");
  TSurface shown = ScreenshotAfter(start);
  InjectClick(grid, cell, mbRight);
  Application()->ProcessMessages();
  ASSERT_EQ(MenuLevelCount(), 1);
  EXPECT_EQ(MenuScreenRect(0).TopLeft(), ScreenPoint(grid, cell)) << "at the pointer";
  EXPECT_EQ(MenuDiffersFromReplica(shown, 0), 0);

  const TPoint goTo = Centre(MenuLevel(0)->ItemRect(6));
  XdotoolAt({MenuScreenRect(0).Left + goTo.X, MenuScreenRect(0).Top + goTo.Y}, "");
  TSurface sub = ScreenshotAfter(shown);
  InjectMouseMove(MenuLevel(0), goTo);
  Application()->ProcessMessages();
  ASSERT_EQ(MenuLevelCount(), 2);
  EXPECT_EQ(MenuDiffersFromReplica(sub, 1), 0) << "the sub-menu, over the first level's edge";

  const TPoint last = Centre(MenuLevel(1)->ItemRect(1));
  const TRect subArea = MenuScreenRect(1);
  XdotoolAt({subArea.Left + last.X, subArea.Top + last.Y}, "click 1");
  TSurface closed = ScreenshotAfter(sub);
  InjectClick(MenuLevel(1), last);
  Application()->ProcessMessages();
  EXPECT_EQ(MenuLevelCount(), 0);
  EXPECT_EQ(DifferFromReplica(closed, Form.get()), 0) << "menus gone, at the last record";

  Shell("xdotool key Menu");
  TSurface byKey = ScreenshotAfter(closed);
  InjectKeyStroke(VK_APPS);
  Application()->ProcessMessages();
  ASSERT_EQ(MenuLevelCount(), 1);
  EXPECT_EQ(MenuScreenRect(0).TopLeft(), ScreenPoint(grid, {0, 0})) << "at the grid's corner";
  EXPECT_EQ(MenuDiffersFromReplica(byKey, 0), 0);
  Shell("xdotool key Escape");
  TSurface escaped = ScreenshotAfter(byKey);
  InjectKeyStroke(VK_ESCAPE);
  Application()->ProcessMessages();
  EXPECT_EQ(MenuLevelCount(), 0);
  EXPECT_EQ(DifferFromReplica(escaped, Form.get()), 0)
      << "Escape closed it, the grid kept the keys";
  EXPECT_GT(Changed(start, escaped, ScreenRect(grid, grid->ClientRect())), 0);
  FDisplay.RequestClose(FWindow);
  EXPECT_EQ(demo.WaitForExit(5000), 0);
}

} // namespace

} // namespace lumora::test
