// The SDL2 backend: one SDL window per top-level window (form), showing its
// surface after each paint pass; SDL's mouse, key, text and window events
// become the same input events the headless backend gets from tests.
//
// The window's framebuffer surface is filled with the form's pixels as they
// are (0x00RRGGBB), so what the screen shows is exactly what the window
// system painted; ReadPresentedPixels reads that framebuffer back.
#include "platform/ui/Backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/base/TextUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sdl2FrameHints.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/Window.h"
#include "platform/ui/accessibility/GLibPump.h"

namespace lumora {

namespace {

uint16_t KeyToVirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return uint16_t('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return uint16_t('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return uint16_t(VK_F1 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return uint16_t(VK_NUMPAD0 + 1 + (k - SDLK_KP_1));
  switch (k) {
  case SDLK_KP_0:
    return VK_NUMPAD0;
  case SDLK_APPLICATION:
    return VK_APPS;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return VK_RETURN;
  case SDLK_ESCAPE:
    return VK_ESCAPE;
  case SDLK_TAB:
    return VK_TAB;
  case SDLK_BACKSPACE:
    return VK_BACK;
  case SDLK_SPACE:
    return VK_SPACE;
  case SDLK_DELETE:
    return VK_DELETE;
  case SDLK_INSERT:
    return VK_INSERT;
  case SDLK_HOME:
    return VK_HOME;
  case SDLK_END:
    return VK_END;
  case SDLK_PAGEUP:
    return VK_PRIOR;
  case SDLK_PAGEDOWN:
    return VK_NEXT;
  case SDLK_LEFT:
    return VK_LEFT;
  case SDLK_RIGHT:
    return VK_RIGHT;
  case SDLK_UP:
    return VK_UP;
  case SDLK_DOWN:
    return VK_DOWN;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT:
    return VK_SHIFT;
  case SDLK_LCTRL:
  case SDLK_RCTRL:
    return VK_CONTROL;
  case SDLK_LALT:
  case SDLK_RALT:
    return VK_MENU;
  case SDLK_SEMICOLON:
    return 0xBA;
  case SDLK_EQUALS:
    return 0xBB;
  case SDLK_COMMA:
    return 0xBC;
  case SDLK_MINUS:
    return 0xBD;
  case SDLK_PERIOD:
    return 0xBE;
  case SDLK_SLASH:
    return 0xBF;
  case SDLK_BACKQUOTE:
    return 0xC0;
  case SDLK_LEFTBRACKET:
    return 0xDB;
  case SDLK_BACKSLASH:
    return 0xDC;
  case SDLK_RIGHTBRACKET:
    return 0xDD;
  case SDLK_QUOTE:
    return 0xDE;
  case SDLK_KP_MULTIPLY:
    return VK_MULTIPLY;
  case SDLK_KP_PLUS:
    return VK_ADD;
  case SDLK_KP_MINUS:
    return VK_SUBTRACT;
  case SDLK_KP_DIVIDE:
    return VK_DIVIDE;
  case SDLK_KP_PERIOD:
    return VK_DECIMAL;
  default:
    return 0;
  }
}

// Several cursors share one SDL shape, and any number without a case gets the arrow. crNone is
// dealt with in SetCursor before this is called.
SDL_SystemCursor CursorShape(int cursor) {
  switch (cursor) {
  case crIBeam:
    return SDL_SYSTEM_CURSOR_IBEAM;
  case crCross:
    return SDL_SYSTEM_CURSOR_CROSSHAIR;
  // The splitter cursors go by the direction of the drag: crVSplit is the up-down shape, crHSplit
  // the left-right one.
  case crSizeNS:
  case crVSplit:
    return SDL_SYSTEM_CURSOR_SIZENS;
  case crSizeWE:
  case crHSplit:
    return SDL_SYSTEM_CURSOR_SIZEWE;
  case crSizeNESW:
    return SDL_SYSTEM_CURSOR_SIZENESW;
  case crSizeNWSE:
    return SDL_SYSTEM_CURSOR_SIZENWSE;
  case crHourGlass:
  case crSQLWait:
    return SDL_SYSTEM_CURSOR_WAIT;
  case crAppStart:
    return SDL_SYSTEM_CURSOR_WAITARROW;
  case crNoDrop:
  case crNo:
    return SDL_SYSTEM_CURSOR_NO;
  case crDrag:
  case crMultiDrag:
  case crHandPoint:
    return SDL_SYSTEM_CURSOR_HAND;
  default:
    return SDL_SYSTEM_CURSOR_ARROW;
  }
}

class TSdl2Backend : public TBackend {
public:
  // Windows and cursors have to be freed while SDL is still running, so SDL_Quit comes last.
  ~TSdl2Backend() override {
    for (auto& [shape, cursor] : FCursors)
      SDL_FreeCursor(cursor);
    for (auto& [wnd, win] : FWindows)
      SDL_DestroyWindow(win);
    SDL_Quit();
  }
  const char* Name() const override { return "sdl2"; }
  bool IsHeadless() const override { return false; }
  // Milliseconds since SDL started, the unit in which the scroll bars count their repeat delays.
  uint32_t Ticks() const override { return SDL_GetTicks(); }

  TSize ScreenSize() const override {
    SDL_DisplayMode mode;
    // Only the first display is measured; the fixed size stands in when SDL cannot tell.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {1024, 768};
    return {mode.w, mode.h};
  }

  void WindowCreated(HWND wnd) override {
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (wnd->Style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (!(wnd->Style & WS_CAPTION)) flags |= SDL_WINDOW_BORDERLESS;
    // Hints: never focused, above the others, not in the task bar.
    if (wnd->ExStyle & WS_EX_TRANSPARENT)
      flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    // Menus: the same, but they take the pointer.
    if (wnd->ExStyle & WS_EX_NOACTIVATE)
      flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* win =
        SDL_CreateWindow(wnd->Text.c_str(), wnd->Rect.Left, wnd->Rect.Top,
                         std::max(wnd->Rect.Width(), 1), std::max(wnd->Rect.Height(), 1), flags);
    if (!win) return;
    // Making the window's surface rewrites SDL's own frame hints, so it is
    // made first and ours come after.
    SDL_GetWindowSurface(win);
    if (wnd->Style & WS_CAPTION) ApplyFrameHints(win, wnd->Style);
    // An owned window (a pop-up, a dialog) stays above its owner.
    if (SDL_Window* owner = Find(wnd->Owner)) SDL_SetWindowModalFor(win, owner);
    FWindows[wnd] = win;
    FDirty[wnd] = true;
    // Its client area where the form stands, inside the frame to come.
    if (const TPoint place = SdlPlace(wnd, win); place != TPoint{wnd->Rect.Left, wnd->Rect.Top})
      SDL_SetWindowPosition(win, place.X, place.Y);
  }

  TRect FrameExtents(HWND wnd) const override {
    SDL_Window* win = Find(wnd);
    return win && (wnd->Style & WS_CAPTION) ? WindowFrameExtents(win) : TRect{};
  }

  void WindowDestroyed(HWND wnd) override {
    auto it = FWindows.find(wnd);
    if (it == FWindows.end()) return;
    SDL_DestroyWindow(it->second);
    FWindows.erase(it);
    FDirty.erase(wnd);
    if (wnd->ExStyle & WS_EX_NOACTIVATE) GiveKeyboardBack(wnd); // a closed menu
  }

  void WindowShown(HWND wnd, bool shown) override {
    SDL_Window* win = Find(wnd);
    if (!win) return;
    if (shown) {
      SDL_ShowWindow(win);
      FDirty[wnd] = true;
    } else {
      // Without a window manager SDL2 gives every window it shows the input
      // focus, a menu too; SDL may not know it yet when the menu closes.
      bool hadKeyboard = SDL_GetKeyboardFocus() == win || (wnd->ExStyle & WS_EX_NOACTIVATE);
      SDL_HideWindow(win);
      if (hadKeyboard) GiveKeyboardBack(wnd);
    }
  }

  // Without a window manager the input focus stays with a window that was
  // hidden, and typed keys go nowhere: it goes to the window the user is
  // back in, the active one or else the hidden one's owner.
  void GiveKeyboardBack(HWND hidden) {
    // A menu's keys go to the menu still open, else to the window it came from.
    if (SDL_Window* menu = MenuShown(hidden)) {
      SDL_SetWindowInputFocus(menu);
      return;
    }
    for (HWND next : {GetActiveWindow(), hidden->Owner})
      if (next && next != hidden && IsWindowVisible(next))
        if (SDL_Window* win = Find(next)) {
          SDL_SetWindowInputFocus(win);
          return;
        }
  }

  // A shown menu window other than `except`, or nullptr.
  SDL_Window* MenuShown(HWND except = nullptr) const {
    for (const auto& [wnd, win] : FWindows)
      if (wnd != except && (wnd->ExStyle & WS_EX_NOACTIVATE) && IsWindowVisible(wnd)) return win;
    return nullptr;
  }

  void WindowMoved(HWND wnd) override {
    SDL_Window* win = Find(wnd);
    if (!win || FApplyingSdlChange) return;
    const TPoint place = SdlPlace(wnd, win);
    SDL_SetWindowPosition(win, place.X, place.Y);
    SDL_SetWindowSize(win, std::max(wnd->Rect.Width(), 1), std::max(wnd->Rect.Height(), 1));
    FDirty[wnd] = true;
  }

  void WindowRaised(HWND wnd) override {
    // Raising would take the focus.
    if (wnd->ExStyle & (WS_EX_TRANSPARENT | WS_EX_NOACTIVATE)) return;
    if (SDL_Window* win = Find(wnd); win && (wnd->Style & WS_VISIBLE)) SDL_RaiseWindow(win);
  }

  void WindowCaptionChanged(HWND wnd) override {
    if (SDL_Window* win = Find(wnd)) SDL_SetWindowTitle(win, wnd->Text.c_str());
  }

  // Only marks the window, so many changes between two Present calls cost a single copy.
  void SurfaceChanged(HWND wnd) override { FDirty[wnd] = true; }

  void Present() override {
    for (auto& [wnd, dirty] : FDirty) {
      // An invisible window keeps its mark and is copied by the first Present after it is shown.
      if (!dirty || !IsWindowVisible(wnd)) continue;
      dirty = false;
      PresentWindow(wnd);
    }
  }

  void SetCursor(int cursor) override {
    if (cursor == crNone) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    // Needed on every other cursor, as an earlier crNone may have switched the pointer off.
    SDL_ShowCursor(SDL_ENABLE);
    SDL_SystemCursor shape = CursorShape(cursor);
    // A reference to the map's slot, null at first use: each shape is made once, kept for reuse
    // and freed in the destructor. If making it fails the slot stays null, and the next call tries
    // again.
    SDL_Cursor*& c = FCursors[shape];
    if (!c) c = SDL_CreateSystemCursor(shape);
    if (c) SDL_SetCursor(c);
  }

  bool PumpInput(bool wait, int timeoutMs) override {
    SDL_Event e;
    bool any = false;
    if (GLibPumpActive()) {
      WaitWithGLib(wait, timeoutMs);
    } else if (wait && SDL_WaitEventTimeout(&e, timeoutMs)) {
      any |= Translate(e);
    }
    while (SDL_PollEvent(&e))
      any |= Translate(e);
    return any;
  }

  // Returns false before touching out when there is no window, framebuffer or converted copy.
  bool ReadPresentedPixels(HWND wnd, TSurface& out) override {
    SDL_Window* win = Find(wnd);
    SDL_Surface* s = win ? SDL_GetWindowSurface(win) : nullptr;
    if (!s) return false;
    // The framebuffer may have another pixel format; converting it gives 32-bit pixels that the
    // loop can read directly.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    if (!rgb) return false;
    out.Resize(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
      // Rows are found by pitch, which counts bytes and may exceed the width times four. The mask
      // below drops the unused top byte.
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                    y * rgb->pitch);
      for (int x = 0; x < rgb->w; ++x)
        out.SetPixel(x, y, row[x] & 0x00FFFFFF);
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return true;
  }

  std::string ClipboardText() const override {
    char* text = SDL_GetClipboardText(); // "" when there is none; always freed
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  void SetClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

private:
  // With the accessibility bridge on, GLib's sources are waited on beside the
  // X connection: SDL's own wait would leave a screen reader's requests
  // unanswered until the next input.
  void WaitWithGLib(bool wait, int timeoutMs) {
    DispatchGLib();
    SDL_PumpEvents();
    if (!wait || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    int fd = FWindows.empty() ? -1 : WindowConnectionFd(FWindows.begin()->second);
    WaitForFdOrGLib(fd, timeoutMs);
    SDL_PumpEvents();
  }

  // Uses find, as operator[] would add an empty entry for an unknown handle. Callers rely on
  // nullptr for windows that have no SDL window, such as a missing owner.
  SDL_Window* Find(HWND wnd) const {
    auto it = FWindows.find(wnd);
    return it == FWindows.end() ? nullptr : it->second;
  }

  // Where SDL is asked to put a window's client area. SDL takes the frame
  // off once it has seen it; a window manager places a window it has not
  // framed yet with the frame's corner at the point, so such a window is
  // asked for the place of the frame it is to get.
  TPoint SdlPlace(HWND wnd, SDL_Window* win) const {
    const TPoint place{wnd->Rect.Left, wnd->Rect.Top};
    int top = 0, left = 0;
    SDL_GetWindowBordersSize(win, &top, &left, nullptr, nullptr);
    if (top + left > 0) return place;
    const TRect frame = FrameExtents(wnd);
    return {place.X - frame.Left, place.Y - frame.Top};
  }

  // Can return nullptr, because an event may still be queued when its window has already been
  // destroyed.
  HWND FindById(uint32_t id) const {
    for (auto& [wnd, win] : FWindows)
      if (SDL_GetWindowID(win) == id) return wnd;
    return nullptr;
  }

  void PresentWindow(HWND wnd) {
    SDL_Window* win = Find(wnd);
    TSurface* src = wnd->Surface.get();
    // Nothing has been painted yet, so the SDL window keeps what it shows.
    if (!win || !src || src->IsEmpty()) return;
    // Fetched each time rather than kept, since SDL discards a window's surface when the window is
    // resized.
    SDL_Surface* dst = SDL_GetWindowSurface(win);
    if (!dst) return;
    // Wraps the form's pixels without copying them, so the view must not outlive this call. The
    // const_cast only satisfies SDL's signature: the view is just the source of the blit, and
    // freeing it leaves the pixels alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<TPixel*>(src->Data()), src->Width(), src->Height(), 32,
        src->Width() * int(sizeof(TPixel)), SDL_PIXELFORMAT_RGB888);
    if (!view) return;
    // Converts to the framebuffer's own format and clips where the two sizes differ.
    SDL_BlitSurface(view, nullptr, dst, nullptr);
    SDL_FreeSurface(view);
    SDL_UpdateWindowSurface(win);
  }

  // SDL reports positions relative to the window: (10, 20) in a window at (100, 50) becomes (110,
  // 70). Without a matching window the point is passed on unchanged.
  TPoint ScreenPoint(uint32_t windowId, int x, int y) const {
    HWND wnd = FindById(windowId);
    if (!wnd) return {x, y};
    return {wnd->Rect.Left + x, wnd->Rect.Top + y};
  }

  void PostMouse(TInputEvent::TKind kind, uint32_t windowId, int x, int y, uint8_t button,
                 uint32_t time) {
    TInputEvent ev;
    ev.Kind = kind;
    ev.ScreenPos = ScreenPoint(windowId, x, y);
    // Motion events pass 0 and so end up as mbLeft; Button says nothing about a move.
    ev.Button = button == SDL_BUTTON_RIGHT    ? mbRight
                : button == SDL_BUTTON_MIDDLE ? mbMiddle
                                              : mbLeft;
    ev.Time = time;
    Application()->PostInput(ev);
  }

  void WindowEvent(const SDL_WindowEvent& w) {
    HWND wnd = FindById(w.windowID);
    TWinControl* control = FindControl(wnd);
    if (!control) return;
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      PostMessage(wnd, WM_CLOSE, 0, 0);
      return;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      SDL_Window* win = Find(wnd);
      int x, y, cw, ch;
      SDL_GetWindowPosition(win, &x, &y);
      SDL_GetWindowSize(win, &cw, &ch);
      FApplyingSdlChange = true;
      control->SetBounds(x, y, cw, ch);
      FApplyingSdlChange = false;
      FDirty[wnd] = true;
      return;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      FDirty[wnd] = true;
      Present();
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SystemFocusGained(wnd);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // To one of our menus: the window it was opened from stays active.
      if (!MenuShown()) SystemFocusLost(wnd);
      return;
    default:
      return;
    }
  }

  bool KeyEvent(const SDL_KeyboardEvent& k) {
    uint16_t vk = KeyToVirtualKey(k.keysym.sym);
    if (!vk) return false;
    TInputEvent ev;
    ev.Kind = k.type == SDL_KEYDOWN ? TInputEvent::ikKeyDown : TInputEvent::ikKeyUp;
    ev.Key = vk;
    ev.Time = k.timestamp;
    // Printable characters come as text input; control characters and Alt
    // combinations only from the key itself.
    TShiftState shift;
    if (k.keysym.mod & KMOD_SHIFT) shift.Include(ssShift);
    if (k.keysym.mod & KMOD_CTRL) shift.Include(ssCtrl);
    if (k.keysym.mod & KMOD_ALT) shift.Include(ssAlt);
    char32_t ch = TranslateKey(vk, shift);
    // A result of 13 is below 32 and is flagged; a plain 'a' is not, as it arrives through
    // TextEvent. With Alt held any character is flagged.
    ev.TranslateChar = ch != 0 && (ch < 32 || shift.Contains(ssAlt));
    Application()->PostInput(ev);
    return true;
  }

  bool TextEvent(const SDL_TextInputEvent& t) {
    // The counterpart of the Alt rule in KeyEvent: without it an Alt combination could deliver its
    // character twice.
    if (SDL_GetModState() & KMOD_ALT) return false;
    std::string_view text(t.text);
    // DecodeUtf8 moves pos forward itself, so each event carries one whole character however many
    // bytes it takes.
    for (size_t pos = 0; pos < text.size();) {
      TInputEvent ev;
      ev.Kind = TInputEvent::ikChar;
      ev.Char = DecodeUtf8(text, pos);
      Application()->PostInput(ev);
    }
    return true;
  }

  // Returns true for events handed on, which PumpInput reports to its caller; a window event
  // counts even if WindowEvent ignores it.
  bool Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
      PostMouse(TInputEvent::ikMouseMove, e.motion.windowID, e.motion.x, e.motion.y, 0,
                e.motion.timestamp);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      PostMouse(e.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::ikMouseDown : TInputEvent::ikMouseUp,
                e.button.windowID, e.button.x, e.button.y, e.button.button, e.button.timestamp);
      return true;
    case SDL_MOUSEWHEEL: {
      TInputEvent ev;
      ev.Kind = TInputEvent::ikWheel;
      // The pointer position is asked for separately, so the wheel event goes to the place under
      // the pointer.
      GetCursorPos(&ev.ScreenPos);
      // Win32 counts 120 for each wheel notch, so two notches towards the user, a y of -2, give
      // -240.
      ev.WheelDelta = e.wheel.y * 120;
      Application()->PostInput(ev);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return KeyEvent(e.key);
    case SDL_TEXTINPUT:
      return TextEvent(e.text);
    case SDL_WINDOWEVENT:
      WindowEvent(e.window);
      return true;
    case SDL_QUIT: // SDL turns SIGINT and SIGTERM into this: end the program's loop
      Application()->Terminate();
      return true;
    default:
      return false;
    }
  }

  std::map<HWND, SDL_Window*> FWindows;
  std::map<HWND, bool> FDirty;
  std::map<SDL_SystemCursor, SDL_Cursor*> FCursors;
  bool FApplyingSdlChange = false;
};

} // namespace

std::unique_ptr<TBackend> CreateSdl2Backend(std::string* Why) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (Why) *Why = std::string("SDL2 cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_StartTextInput();
  return std::make_unique<TSdl2Backend>();
}

} // namespace lumora
