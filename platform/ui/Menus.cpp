// TMenuItem's tree and TPopupMenu's opening (Menus.h).
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/MenuLoop.h"
#include "platform/ui/MenuWindow.h"

namespace lumora {

// Maintains the item tree as plain pointers in both directions, which Add, Remove and the
// destructor keep in step. A pop-up menu owns just its root item and passes it to OpenMenu. Menu
// windows hold bare item pointers, so the destructors close them first.
TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // An open level may show this item or its sub-items.
  if (MenuLevelCount() > 0) CloseMenus();
  if (FParent) FParent->Remove(this);
  // Sub-items live on; a stale parent pointer would make their own destructors call into this one.
  for (TMenuItem* item : FItems)
    item->FParent = nullptr;
}

void TMenuItem::Add(TMenuItem* Item) {
  // Adding an item again to the same parent moves it to the end.
  if (Item->FParent) Item->FParent->Remove(Item);
  Item->FParent = this;
  FItems.push_back(Item);
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
}

TPopupMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->FParent)
    root = root->FParent;
  return root->FMenu;
}

char32_t TMenuItem::Accelerator() const {
  // Writing i + 1 avoids the wrap-around of size() - 1 on an empty caption. "R&&D &x" skips the
  // pair and gives 'X'.
  for (size_t i = 0; i + 1 < FCaption.size(); ++i) {
    if (FCaption[i] != '&') continue;
    if (FCaption[i + 1] != '&')
      return char32_t(std::toupper(static_cast<unsigned char>(FCaption[i + 1])));
    ++i; // "&&" is a plain ampersand
  }
  return 0;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
  if (MenuLevelCount() > 0 && MenuLevel(0)->Item() == FItems.get()) CloseMenus();
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::SetPopupComponent(TComponent* c) {
  if (c == FPopupComponent) return;
  if (FPopupComponent) RemoveFreeNotification(FPopupComponent);
  FPopupComponent = c;
  if (c) FreeNotification(c);
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  // Runs before the window measures the items, so changes the handler makes are laid out.
  if (OnPopup) OnPopup(this);
  OpenMenu(FItems.get(), {X, Y});
}

} // namespace lumora
