// TScreen: the screen as the application sees it: its size and resolution,
// the forms on it, the active form and control, the cursors; and the Win32
// queries on the same (GetSystemMetrics, GetCursorPos, SetCursor).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/ui/Messages.h"

namespace lumora {

class TForm;
class TWinControl;

/// A pointer shape: crDefault, or one of the negative cr constants.
using TCursor = int16_t;
/// @name Pointer shapes
///@{

/// The pointer shapes, with their Win32 numbers (crDefault: the control's own choice).
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
///@}

/// A cursor handle: the screen's cursor of one number.
struct TCursorShape {
  /// The cursor's number (a cr constant).
  TCursor Id;
};
/// A cursor handle (Screen()->Cursors gives them); never freed.
using HCURSOR = const TCursorShape*;

/// Shows `cursor` (nullptr hides it); returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
/// The cursor shown now, or nullptr when it is hidden.
HCURSOR GetCursor();

/// What GetSystemMetrics measures: screen size, scroll bar, border, edge and caption
/// sizes, the double-click box and the drag threshold.
enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CYVTHUMB = 9,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXDRAG = 68,
  SM_CYDRAG = 69,
  SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21,
  SM_CXHTHUMB = 10,
};
/// A size of the screen or of window parts, in pixels (SM_ index); 0 for an unknown index.
int GetSystemMetrics(int index);
/// The most milliseconds between the presses of a double click.
uint32_t GetDoubleClickTime(); // milliseconds
/// The lines (a grid: records) one notch of the mouse wheel moves: 3.
uint32_t GetWheelScrollLines();
/// The pointer's screen position (the last input's).
bool GetCursorPos(TPoint* p);
/// Moves the pointer to a screen point.
bool SetCursorPos(int x, int y);
/// The key state as the last input left it; bit 15 set while the key is down.
int16_t GetKeyState(int virtKey);

/// The screen: its size and resolution, the pointer shapes, the forms and which one is
/// active. Screen() returns the one object.
class TScreen {
public:
  /// The screen's width in pixels.
  int32_t Width() const;
  /// The screen's height in pixels.
  int32_t Height() const;
  /// The resolution forms are scaled to, in pixels per inch.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  /// Tests set the resolution forms are scaled to; 96 by default.
  void SetPixelsPerInch(int32_t ppi) { FPixelsPerInch = ppi; }

  /// The handle of a pointer shape; an unknown number gives the arrow.
  HCURSOR Cursors(TCursor index) const;
  /// The application-wide override cursor (crDefault: each control's own).
  TCursor Cursor() const { return FCursor; }
  /// Sets the override cursor and shows it (crDefault hands the choice back to the controls).
  void SetCursor(TCursor cursor);
  /// The number of the cursor shown now (after SetCursor(Screen->Cursors(c))).
  TCursor CurrentCursor() const;

  /// The number of forms that exist.
  int FormCount() const { return int(FForms.size()); }
  /// The form at index, in the order they were made (std::out_of_range past the end).
  TForm* Forms(int index) const { return FForms.at(index); }
  /// The form whose window is active, or nullptr.
  TForm* ActiveForm() const;
  /// The active form's active control, or nullptr.
  TWinControl* ActiveControl() const;
  /// The control whose window has the keyboard focus.
  TWinControl* FocusedControl() const;

  /// Forms register themselves while they exist.
  void AddForm(TForm* form);
  /// A form is going away: forget it.
  void RemoveForm(TForm* form);

private:
  int32_t FPixelsPerInch = 96;
  TCursor FCursor = crDefault;
  std::vector<TForm*> FForms;
};

/// The screen object, made on first use.
TScreen* Screen();

} // namespace lumora
