// Pop-up menus: TMenuItem and TPopupMenu, the context menu a control shows
// on a right click or the context-menu key (TControl::PopupMenu).
//
// Items are components of the form, so form files write them, nested under
// the menu or the item they belong to; the tree itself is kept by the
// items: each knows its parent and its sub-items in order. A Caption of "-"
// is a separator; "&" marks the accelerator letter ("&&" shows one "&").
// ShortCut is the text shown at the right ("Ctrl+C"); the key itself is the
// host's to handle. Popup opens the menu's window at a screen point, and
// MenuLoop.h has the keyboard and the mouse while it is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Component.h"
#include "platform/base/Geometry.h"

namespace lumora {

class TPopupMenu;

/// One entry of a pop-up menu: a command, a separator ("-") or a submenu (when it has
/// items of its own). Items belong to the form as components; the tree only links them.
class TMenuItem : public TComponent {
public:
  /// Makes an item outside any menu; AOwner (the form) frees it.
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  /// The text shown; "&" marks the accelerator letter, "-" makes a separator.
  ///@{
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  ///@}
  /// The key's name shown at the right ("Ctrl+C"); the host handles the key itself.
  ///@{
  const std::string& ShortCut() const { return FShortCut; }
  void SetShortCut(const std::string& v) { FShortCut = v; }
  ///@}
  /// Whether a tick shows before the caption.
  ///@{
  bool Checked() const { return FChecked; }
  void SetChecked(bool v) { FChecked = v; }
  ///@}
  /// Whether the item can be chosen; a disabled one shows greyed.
  ///@{
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v) { FEnabled = v; }
  ///@}

  /// The number of sub-items.
  int Count() const { return int(FItems.size()); }
  /// The sub-item at Index (std::out_of_range past the end); not owned.
  TMenuItem* Items(int Index) const { return FItems.at(Index); }
  /// The item this one is a sub-item of, or nullptr.
  TMenuItem* Parent() const { return FParent; }
  /// Appends Item (taking it from the item it was in); Remove leaves it parentless.
  void Add(TMenuItem* Item);
  /// Takes Item out of the sub-items (nothing when it is not one).
  void Remove(TMenuItem* Item);
  /// The pop-up menu whose tree holds this item, or nullptr.
  TPopupMenu* Menu() const;

  /// Whether the item is a separator.
  bool IsLine() const { return FCaption == "-"; }
  /// A separator never is; a disabled item shows but cannot be chosen.
  bool CanChoose() const { return FEnabled && !IsLine(); }
  /// The accelerator letter in upper case, or 0.
  char32_t Accelerator() const;
  /// Raises OnClick.
  virtual void Click();

  /// Raised when the item is chosen.
  TNotifyEvent OnClick;

private:
  friend class TPopupMenu;
  std::string FCaption;
  std::string FShortCut;
  bool FChecked = false;
  bool FEnabled = true;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems; // not owned: the owner (a form) deletes them
  TPopupMenu* FMenu = nullptr;    // set on a menu's root item only
};

/// A context menu: a tree of items that opens at a screen point, on a right click on a
/// control that names it as its PopupMenu, or from code.
class TPopupMenu : public TComponent {
public:
  /// Makes an empty menu; AOwner frees it, the root item with it.
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  /// The root item, whose sub-items are the menu's first level.
  TMenuItem* Items() const { return FItems.get(); }
  /// Whether a right click or the context-menu key opens the menu by itself.
  ///@{
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool v) { FAutoPopup = v; }
  ///@}
  /// The control that opened the menu last.
  ///@{
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* c);
  ///@}

  /// Raises OnPopup, then opens the menu with its top-left corner at the
  /// screen point (moved to stay on the screen). A menu without items stays shut.
  virtual void Popup(int32_t X, int32_t Y);

  /// Raised just before the menu opens, to fit its items to the moment.
  TNotifyEvent OnPopup;

  /// Forgets PopupComponent when it is destroyed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::unique_ptr<TMenuItem> FItems;
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
};

} // namespace lumora
