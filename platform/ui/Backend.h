// The window-system backend: where top-level windows are shown and where
// input comes from.
//
// The window system itself (windows, painting, focus, messages) is the same
// for every backend; a backend only mirrors the top-level windows (forms) on
// a real or imagined screen, presents their painted surfaces, shows the
// cursor, and feeds the user's input into the application's queue as
// TInputEvent records. The headless backend keeps everything in memory and
// takes its input from tests; the SDL2 backend opens real windows. One is
// chosen at start: SDL2 when a display is there, headless otherwise or when
// LUMORA_HEADLESS=1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/ui/Messages.h"

namespace lumora {

class TSurface;

/// One piece of user input, in screen coordinates. Time is in milliseconds and
/// only compared with other input times (double clicks).
struct TInputEvent {
  /// What happened: the pointer moved, a button or key went down or up, a character was typed,
  /// or the wheel turned.
  enum TKind { ikMouseMove, ikMouseDown, ikMouseUp, ikKeyDown, ikKeyUp, ikChar, ikWheel };
  /// What happened.
  TKind Kind = ikMouseMove;
  /// The mouse button of ikMouseDown and ikMouseUp.
  TMouseButton Button = mbLeft;
  /// The pointer's screen point.
  TPoint ScreenPos;
  uint16_t Key = 0;          ///< virtual-key code
  char32_t Char = 0;         ///< ikChar
  bool TranslateChar = true; ///< ikKeyDown: also produce the key's character, as TranslateMessage
  /// The wheel's signed turn (WHEEL_DELTA a notch, positive away from the user).
  int32_t WheelDelta = 0;
  /// When it happened, in milliseconds.
  uint32_t Time = 0;
};

/// Where top-level windows are shown and input comes from: the headless backend (in memory,
/// input from tests) or SDL2 (real windows). The window system calls it as windows change.
class TBackend {
public:
  virtual ~TBackend() = default;
  /// The backend's name ("headless", "sdl2").
  virtual const char* Name() const = 0;
  /// Whether nothing reaches a real screen (no input can arrive but what is posted).
  virtual bool IsHeadless() const = 0;

  /// The size of the screen in pixels.
  virtual TSize ScreenSize() const = 0;
  /// A window was made.
  virtual void WindowCreated(HWND) {}
  /// A window is being destroyed.
  virtual void WindowDestroyed(HWND) {}
  /// A window was shown (true) or hidden.
  virtual void WindowShown(HWND, bool) {}
  /// A window moved or changed size.
  virtual void WindowMoved(HWND) {}
  /// A top-level window went above the others.
  virtual void WindowRaised(HWND) {}
  /// A window's caption changed.
  virtual void WindowCaptionChanged(HWND) {}
  /// Painting changed pixels of the top-level window's surface.
  virtual void SurfaceChanged(HWND) {}
  /// Shows the painted surfaces (after a paint pass).
  virtual void Present() {}
  /// Shows a pointer shape (a cr number).
  virtual void SetCursor(int cursor) { (void)cursor; }
  /// How far the frame the window system draws around a top-level window
  /// (title bar and border) reaches out of its client area on each side: a
  /// form's bounds are its client area, the frame lies around them.
  virtual TRect FrameExtents(HWND) const { return {}; }
  /// Milliseconds of a running clock, for repeating a held scroll-bar press;
  /// 0 when the backend has no clock (headless: nothing repeats by itself).
  virtual uint32_t Ticks() const { return 0; }
  /// Moves pending input into the application's queue; with `wait`, blocks
  /// until some input arrives or `timeoutMs` passes. Returns whether any came.
  virtual bool PumpInput(bool wait, int timeoutMs) = 0;
  /// The pixels the backend last showed for a top-level window (what a real
  /// screen got); false when it shows nothing.
  virtual bool ReadPresentedPixels(HWND, TSurface&) { return false; }
  /// The clipboard's text (Clipboard.h); in-process unless the backend has a
  /// system clipboard.
  virtual std::string ClipboardText() const { return FClipboard; }
  /// Sets the clipboard's text.
  virtual void SetClipboardText(const std::string& text) { FClipboard = text; }

private:
  std::string FClipboard;
};

/// The backend in use, made on first use by the start-up rule above.
TBackend* CurrentBackend();
/// Replaces the backend (tests and programs that insist on one) and returns
/// the one used before. Must happen while no form has a window.
std::unique_ptr<TBackend> SetBackend(std::unique_ptr<TBackend> backend);
/// Why the headless backend stands in although a display was named (the X
/// server did not answer, or SDL2 could not open it); "" otherwise.
const std::string& DisplayProblem();
/// The SDL2 backend, or nullptr when SDL2 cannot open a display, with the
/// reason in Why when given.
std::unique_ptr<TBackend> CreateSdl2Backend(std::string* Why = nullptr);
/// The in-memory backend that tests and programs without a display use.
std::unique_ptr<TBackend> CreateHeadlessBackend();

} // namespace lumora
