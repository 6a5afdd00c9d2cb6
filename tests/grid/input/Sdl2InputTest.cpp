// The grid in a real SDL2 window: a click on a cell, Down keys and a wheel
// notch arrive as SDL events and move the record and the picture; the split
// cursor shows over a column border; when another program's window takes
// the keyboard focus, the focus frame goes, and it comes back with the
// focus. A table shown with filled columns, display formats and a NULL text
// is copied by a click and Ctrl+C typed on the X display (xdotool) onto the
// desktop's clipboard. Runs only when LUMORA_SDL_TEST=1 and a display is
// there; ctest runs it under Xvfb and leaves the screenshots
// grid-input-sdl2.png and grid-copy-xvfb.png beside it.
#include <cstdlib>

#include "InputFixture.h"
#include "platform/ui/Clipboard.h"
#include "tests/platform/ui/Sdl2TestSupport.h"

namespace lumora::test {

namespace {

class Sdl2InputTest : public TSdl2Test<InputFixture> {
protected:
  void Settle() { SettleSdl(8); }
  void Push(SDL_Event E) {
    E.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&E);
  }
  void PushMotion(TPoint P) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(Window);
    e.motion.x = P.X;
    e.motion.y = P.Y;
    Push(e);
  }
  void PushWheel(int Notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(Window);
    e.wheel.y = Notches;
    Push(e);
  }
  // What the screen shows: the window's framebuffer, read back from SDL.
  TSurface Shown() {
    TSurface shown;
    EXPECT_TRUE(CurrentBackend()->ReadPresentedPixels(Form->Handle(), shown));
    return shown;
  }
  // Waits for the window system to report the focus of the SDL window.
  bool WaitForFocus(SDL_Window* Window, bool Focused) {
    for (int i = 0; i < 50; ++i) {
      Settle();
      const bool has = (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
      if (has == Focused) return true;
    }
    return false;
  }

  SDL_Window* Window = nullptr;
};

TEST_F(Sdl2InputTest, ClickKeysAndWheelMoveTheRecordAndFocusFollowsTheDesktop) {
  Form->SetCaption("Lumora input");
  ShowInputTable(40, 8, LumoraDefaultOptions - lmAlwaysShowSelection);
  SDL_Window* window = WindowTitled("Lumora input");
  ASSERT_NE(window, nullptr);
  Window = window;
  SDL_SetWindowInputFocus(window);
  ASSERT_TRUE(WaitForFocus(window, true));
  Grid->SetFocus();
  Settle();
  const TSurface start = Shown();
  const TColor selected = Grid->ColorSel();
  auto shownAt = [this](const TSurface& S, TPoint P) { return S.PixelColor(P.X, P.Y); };
  const TPoint cellCorner{CellBox(2, 3).Right - 8, CellPoint(2, 3).Y};
  ASSERT_NE(shownAt(start, cellCorner), selected);

  // A click on a cell.
  PushMotion(CellPoint(2, 3));
  PushSdlClick(window, CellPoint(2, 3));
  Settle();
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{2, 3}));
  EXPECT_EQ(shownAt(Shown(), cellCorner), selected) << "the screen shows the new current cell";

  // Two Down keys, then a wheel notch down: three records more.
  PushSdlKeyPress(window, SDLK_DOWN);
  PushSdlKeyPress(window, SDLK_DOWN);
  Settle();
  EXPECT_EQ(RecNo(), 5);
  PushWheel(-1);
  Settle();
  EXPECT_EQ(RecNo(), 8);
  EXPECT_EQ(Grid->CurrentCell().Y, 8);
  const TSurface moved = Shown();
  const TPoint lastCorner{CellBox(2, 8).Right - 8, CellPoint(2, 8).Y};
  EXPECT_EQ(shownAt(moved, lastCorner), selected);
  EXPECT_NE(shownAt(moved, cellCorner), selected);
  TBitmap painted;
  CaptureForm(Form.get(), painted);
  EXPECT_TRUE(moved == painted.Surface()) << "the window shows exactly the painted pixels";

  // The split cursor over a column border.
  PushMotion({Grid->Column01()->CellRight() + 1, TitlePoint(1).Y});
  Settle();
  EXPECT_EQ(Screen()->CurrentCursor(), crHSplit);
  PushMotion(CellPoint(2, 5));
  Settle();
  EXPECT_EQ(Screen()->CurrentCursor(), crArrow);

  // Another program's window takes the keyboard focus from the desktop.
  SDL_Window* other = SDL_CreateWindow("Another program", 500, 300, 200, 150, 0);
  ASSERT_NE(other, nullptr);
  SDL_SetWindowInputFocus(other);
  ASSERT_TRUE(WaitForFocus(window, false));
  EXPECT_FALSE(Grid->Focused());
  const TSurface inactive = Shown();
  EXPECT_FALSE(inactive == moved) << "the focus frame and the selection are gone";
  EXPECT_NE(shownAt(inactive, lastCorner), selected);
  TBitmap screenshot;
  screenshot.SetSize(moved.Width(), moved.Height());
  CopySurfaceRect(screenshot.Surface(), 0, 0, moved, 0, 0, moved.Width(), moved.Height(),
                  screenshot.Surface().BoundsRect());
  screenshot.SaveToPNG("grid-input-sdl2.png");
  screenshot.Surface() = inactive;
  screenshot.SaveToPNG("grid-input-sdl2-inactive.png");

  SDL_SetWindowInputFocus(window);
  ASSERT_TRUE(WaitForFocus(window, true));
  EXPECT_TRUE(Grid->Focused()) << "the focus comes back";
  EXPECT_TRUE(Shown() == moved);
  SDL_DestroyWindow(other);
}

// Screen coordinates of a grid point, for xdotool: without a window manager
// the SDL window's client area starts at the window's position.
TPoint ScreenPointOf(SDL_Window* Window, TForm* Form, TControl* Control, TPoint P) {
  int x = 0, y = 0;
  SDL_GetWindowPosition(Window, &x, &y);
  const TPoint inForm = Form->ScreenToClient(Control->ClientToScreen(P));
  return {x + inForm.X, y + inForm.Y};
}

TEST_F(Sdl2InputTest, RealClicksAndCtrlCCopyFilledFormattedCells) {
  ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is needed";
  Db = std::make_unique<TTestDatabase>(
      "CREATE TABLE T (N INTEGER PRIMARY KEY, Customer TEXT, Amount CURRENCY, Shipped DATE);"
      "INSERT INTO T VALUES (1001, 'Kauai Dive Shoppe and Surf Rentals', 1250.5, '1990-12-15'),"
      " (1002, 'Unisco', NULL, NULL), (1003, 'Sight Diver', 98765.25, '1991-01-02');");
  MakeClosedTable("T");
  LoadWidths({{1, "16"}, {2, "34"}, {3, "25"}, {4, "25"}});
  Grid->SetDataSource(&Source);
  Grid->FillColumnFields(false); // before the table opens and before there is a window
  Grid->SetCellEllipsis(true);
  Table->Open();
  for (const char* name : {"Amount", "Shipped"})
    Table->FieldByName(name)->SetNullText("(none)");
  Table->FieldByName("Amount")->SetDisplayFormat("$#,##0.00");
  Table->FieldByName("Shipped")->SetDisplayFormat("d mmm yyyy");
  Form->SetCaption("Lumora copy");
  ShowGrid();
  SDL_Window* window = WindowTitled("Lumora copy");
  ASSERT_NE(window, nullptr);
  Window = window;
  SDL_SetWindowInputFocus(window);
  ASSERT_TRUE(WaitForFocus(window, true));
  Grid->SetFocus();
  Settle();
  EXPECT_EQ(Grid->Column02()->Header(), "Customer");

  auto xdotool = [](const std::string& Args) {
    return std::system(("xdotool " + Args + " >/dev/null").c_str());
  };
  auto copied = [&](const std::string& Before) {
    for (int i = 0; i < 50 && Clipboard()->AsText() == Before; ++i)
      Settle();
    return Clipboard()->AsText();
  };
  Clipboard()->SetAsText("-");
  const TPoint amount = ScreenPointOf(window, Form.get(), Grid, CellPoint(3, 2));
  ASSERT_EQ(xdotool("mousemove " + std::to_string(amount.X) + " " + std::to_string(amount.Y) +
                    " click 1"),
            0);
  for (int i = 0; i < 50 && Grid->CurrentCell() != TLumoraCell{3, 2}; ++i)
    Settle();
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{3, 2}));
  ASSERT_EQ(xdotool("key --clearmodifiers ctrl+c"), 0);
  EXPECT_EQ(copied("-"), "Amount\n(none)\n");

  Grid->SetOptions(Grid->Options() + lmRowSelect);
  ASSERT_EQ(xdotool("key --clearmodifiers Up ctrl+Insert"), 0);
  EXPECT_EQ(copied("Amount\n(none)\n"),
            "N\tCustomer\tAmount\tShipped\n1001\tKauai Dive Shoppe and Surf Rentals\t$1,250.50\t15 "
            "Dec 1990\n");
  Settle();
  TBitmap painted;
  CaptureForm(Form.get(), painted);
  EXPECT_TRUE(Shown() == painted.Surface()) << "the window shows exactly the painted pixels";
  // What the screen shows, for a look: the cut customer's "…", the formats.
  std::system("command -v import >/dev/null && import -window root grid-copy-xvfb.png");
}

} // namespace

} // namespace lumora::test
