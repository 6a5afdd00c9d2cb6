// The open menu: its chain of menu windows (the first level, then each
// opened sub-menu) and what the user's input does while it is open.
//
// While a menu is open the input routing hands every mouse, key and
// character event here first, so the focused control sees none of it:
//   Up / Down, Home / End   move over the choosable items of the deepest level
//   Right / Enter           open the chosen item's sub-menu
//   Enter, accelerator      run the chosen item (closing every level first)
//   Left / Escape           close one level (Escape on the first closes the menu)
//   pointer                 hovering chooses an item and opens its sub-menu;
//                           a release on an item runs it; a press outside
//                           every level closes the menu and is used up
#pragma once

#include "platform/base/Geometry.h"
#include "platform/ui/Backend.h"

namespace lumora {

class TMenuItem;
class TMenuWindow;

// Closes any open menu and opens Root's sub-items at the screen point.
void OpenMenu(TMenuItem* Root, TPoint ScreenPos);
void CloseMenus();
// Levels open now (0 when no menu is open); level 0 is the first.
int MenuLevelCount();
TMenuWindow* MenuLevel(int Level);
// Called by the input routing: true when the open menu used the event.
bool MenuHandleInput(const TInputEvent& Event);

} // namespace lumora
