// What the focus handling asks of the search pop-up before the pop-up
// itself is built: no window is its edit box while there is none.
#include "grid/Lumora.h"

bool TCustomLumora::IsSearchEditWindow(HWND) const {
  return false;
}
