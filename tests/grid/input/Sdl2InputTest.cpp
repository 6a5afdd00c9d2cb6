// The grid in a real SDL2 window: a click on a cell, Down keys and a wheel
// notch arrive as SDL events and move the record and the picture; the split
// cursor shows over a column border; when another program's window takes
// the keyboard focus, the focus frame goes, and it comes back with the
// focus. Runs only when LUMORA_SDL_TEST=1 and a display is there; ctest runs
// it under Xvfb and leaves the screenshot grid-input-sdl2.png beside it.
#include "InputFixture.h"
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

} // namespace

} // namespace lumora::test
