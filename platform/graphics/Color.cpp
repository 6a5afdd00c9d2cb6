// The system colour table of the classic three-dimensional look and the
// resolution of TColor values to RGB.
#include "platform/graphics/Color.h"

namespace lumora {

namespace {

// Indexed by COLOR_*; values are TColor (0x00BBGGRR).
constexpr TColor SystemColors[COLOR_SYSTEM_COUNT] = {
    clSilver,             // COLOR_SCROLLBAR
    clTeal,               // COLOR_BACKGROUND
    clNavy,               // COLOR_ACTIVECAPTION
    clGray,               // COLOR_INACTIVECAPTION
    clSilver,             // COLOR_MENU
    clWhite,              // COLOR_WINDOW
    clBlack,              // COLOR_WINDOWFRAME
    clBlack,              // COLOR_MENUTEXT
    clBlack,              // COLOR_WINDOWTEXT
    clWhite,              // COLOR_CAPTIONTEXT
    clSilver,             // COLOR_ACTIVEBORDER
    clSilver,             // COLOR_INACTIVEBORDER
    clGray,               // COLOR_APPWORKSPACE
    clNavy,               // COLOR_HIGHLIGHT
    clWhite,              // COLOR_HIGHLIGHTTEXT
    clSilver,             // COLOR_BTNFACE
    clGray,               // COLOR_BTNSHADOW
    clGray,               // COLOR_GRAYTEXT
    clBlack,              // COLOR_BTNTEXT
    clSilver,             // COLOR_INACTIVECAPTIONTEXT
    clWhite,              // COLOR_BTNHIGHLIGHT
    clBlack,              // COLOR_3DDKSHADOW
    clSilver,             // COLOR_3DLIGHT
    clBlack,              // COLOR_INFOTEXT
    RGB(0xFF, 0xFF, 0xE1) // COLOR_INFOBK: pale yellow
};

constexpr TColor PureColors[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                 clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                 clBlue,  clFuchsia, clAqua,   clWhite};

} // namespace

TColor GetSysColor(int index) {
  if (index < 0 || index >= COLOR_SYSTEM_COUNT) return 0;
  return SystemColors[index];
}

TColor ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(int(color & 0xFF));
  return color & 0x00FFFFFF;
}

bool IsPureColor(TColor color) {
  for (TColor c : PureColors)
    if (c == color) return true;
  return false;
}

} // namespace lumora
