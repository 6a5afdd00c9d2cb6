// The open menu's levels and its keyboard and mouse handling (MenuLoop.h).
#include "platform/ui/MenuLoop.h"

#include <memory>
#include <vector>

#include "platform/ui/Input.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Menus.h"

namespace lumora {

namespace {

std::vector<std::unique_ptr<TMenuWindow>> GLevels;

TMenuWindow& Deepest() {
  return *GLevels.back();
}

void CloseLevelsAbove(size_t Count) {
  while (GLevels.size() > Count)
    GLevels.pop_back();
}

void OpenLevel(TMenuItem* Item, TPoint ScreenPos, int32_t AltLeft) {
  GLevels.push_back(std::make_unique<TMenuWindow>(nullptr, Item));
  Deepest().ShowAt(ScreenPos, AltLeft);
}

// The next choosable item from From in steps of Step (+1 or -1), wrapping
// round; -1 when the level has none.
int NextChoosable(const TMenuItem* Item, int From, int Step) {
  const int n = Item->Count();
  if (n == 0) return -1;
  for (int k = 1; k <= n; ++k) {
    int i = ((From + Step * k) % n + n) % n;
    if (Item->Items(i)->CanChoose()) return i;
  }
  return -1;
}

// Opens the hot item's sub-menu beside its row, unless it is open already.
void OpenSubMenu(TMenuWindow& Window, bool ChooseFirst) {
  TMenuItem* item = Window.Item()->Items(Window.HotIndex());
  const TRect row = Window.ItemRect(Window.HotIndex());
  const TPoint topRight = Window.ClientToScreen({row.Right, row.Top});
  const TPoint topLeft = Window.ClientToScreen({0, row.Top});
  OpenLevel(item, {topRight.X, topRight.Y - 3}, topLeft.X);
  if (ChooseFirst) Deepest().SetHotIndex(NextChoosable(item, -1, 1));
}

bool HasSubMenu(const TMenuItem* Item) {
  return Item->CanChoose() && Item->Count() > 0;
}

// Runs a leaf item, or opens the sub-menu of one that has sub-items.
void Choose(TMenuWindow& Window, int Index, bool ByKey) {
  TMenuItem* item = Window.Item()->Items(Index);
  if (!item->CanChoose()) return;
  Window.SetHotIndex(Index);
  if (item->Count() > 0) {
    OpenSubMenu(Window, ByKey);
    return;
  }
  // The windows go first: the handler may open a dialog or a new menu.
  CloseMenus();
  item->Click();
}

bool ChooseAccelerator(char32_t Char) {
  if (Char >= 'a' && Char <= 'z') Char -= 'a' - 'A';
  TMenuWindow& window = Deepest();
  for (int i = 0; i < window.Item()->Count(); ++i)
    if (window.Item()->Items(i)->CanChoose() && window.Item()->Items(i)->Accelerator() == Char) {
      Choose(window, i, true);
      return true;
    }
  return false;
}

void CloseOneLevel() {
  GLevels.pop_back();
}

void MenuKey(const TInputEvent& Event) {
  TMenuWindow& window = Deepest();
  const int hot = window.HotIndex();
  const TMenuItem* item = window.Item();
  switch (Event.Key) {
  case VK_DOWN:
    window.SetHotIndex(NextChoosable(item, hot, 1));
    return;
  case VK_UP:
    window.SetHotIndex(NextChoosable(item, hot < 0 ? item->Count() : hot, -1));
    return;
  case VK_HOME:
    window.SetHotIndex(NextChoosable(item, -1, 1));
    return;
  case VK_END:
    window.SetHotIndex(NextChoosable(item, item->Count(), -1));
    return;
  case VK_RIGHT:
    if (hot >= 0 && HasSubMenu(item->Items(hot))) OpenSubMenu(window, true);
    return;
  case VK_RETURN:
    if (hot >= 0) Choose(window, hot, true);
    return;
  case VK_LEFT:
    if (GLevels.size() > 1) CloseOneLevel();
    return;
  case VK_ESCAPE:
    CloseOneLevel();
    return;
  default:
    // A key that makes no character here comes back as a character event.
    if (Event.TranslateChar)
      if (char32_t ch = TranslateKey(Event.Key, {})) ChooseAccelerator(ch);
    return;
  }
}

// The deepest level under a screen point, and the item there.
TMenuWindow* LevelAt(TPoint ScreenPos, int& Index, size_t& Level) {
  for (size_t l = GLevels.size(); l-- > 0;) {
    TMenuWindow& w = *GLevels[l];
    if (!w.BoundsRect().Contains(ScreenPos)) continue;
    Index = w.ItemAt(w.ScreenToClient(ScreenPos));
    Level = l;
    return &w;
  }
  return nullptr;
}

// The pointer over Index of level Level: deeper levels of other items close,
// the item becomes the chosen one and its sub-menu opens.
void Hover(TMenuWindow& Window, size_t Level, int Index) {
  const bool ownSubOpen = GLevels.size() > Level + 1 && Index == Window.HotIndex();
  if (!ownSubOpen) CloseLevelsAbove(Level + 1);
  if (Index < 0) return;
  Window.SetHotIndex(Index);
  if (!ownSubOpen && HasSubMenu(Window.Item()->Items(Index))) OpenSubMenu(Window, false);
}

void MenuMouse(const TInputEvent& Event) {
  int index = -1;
  size_t level = 0;
  TMenuWindow* window = LevelAt(Event.ScreenPos, index, level);
  if (!window) {
    if (Event.Kind == TInputEvent::ikMouseDown) CloseMenus();
    return;
  }
  if (Event.Kind != TInputEvent::ikMouseUp) {
    Hover(*window, level, index);
    return;
  }
  if (index >= 0 && window->Item()->Items(index)->Count() == 0) Choose(*window, index, false);
}

} // namespace

void OpenMenu(TMenuItem* Root, TPoint ScreenPos) {
  CloseMenus();
  if (!Root || Root->Count() == 0) return;
  OpenLevel(Root, ScreenPos, ScreenPos.X);
}

void CloseMenus() {
  // Deepest first, so no level outlives the one it was opened from.
  CloseLevelsAbove(0);
}

int MenuLevelCount() {
  return int(GLevels.size());
}

TMenuWindow* MenuLevel(int Level) {
  return GLevels.at(Level).get();
}

bool MenuHandleInput(const TInputEvent& Event) {
  if (GLevels.empty()) return false;
  switch (Event.Kind) {
  case TInputEvent::ikMouseMove:
  case TInputEvent::ikMouseDown:
  case TInputEvent::ikMouseUp:
    MenuMouse(Event);
    return true;
  case TInputEvent::ikKeyDown:
    MenuKey(Event);
    return true;
  case TInputEvent::ikChar:
    ChooseAccelerator(Event.Char);
    return true;
  case TInputEvent::ikKeyUp:
  case TInputEvent::ikWheel:
    return true;
  }
  return true;
}

} // namespace lumora
