// The GObject side of the bridge: the ATK objects that stand for controls,
// list items and table cells, as the ATK bridge (atk-bridge) exports them to
// the AT-SPI bus. Internal to the accessibility folder; nothing outside it
// sees GLib.
//
// A control's object is made when a client first asks for it and lives until
// the control is destroyed (its Control pointer is then cleared and the
// object reports itself defunct). Its GType implements the ATK interfaces the
// control offers: one type per combination, made on first use. Items and cells
// are made on demand and cached by their owner, never enumerated in advance.
#pragma once

#include <atk/atk.h>

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/accessibility/Accessible.h"

namespace lumora {

class TControl;

/// A vtable entry that calls Fn and answers nothing (0, nullptr) when it
/// throws: a control's or a host's exception (a cell text a handler could not
/// make) must not cross ATK's C frames. `iface->get_name = Guarded<GetName>;`
template <auto Fn>
struct TGuard;
template <typename R, typename... A, R (*Fn)(A...)>
struct TGuard<Fn> {
  static R Call(A... args) noexcept {
    try {
      return Fn(args...);
    } catch (...) {
      if constexpr (!std::is_void_v<R>) return R{};
    }
  }
};
template <auto Fn>
constexpr auto Guarded = &TGuard<Fn>::Call;

/// Adds an ATK interface to a GType: Init fills its vtable.
template <typename Iface, void (*Init)(Iface*)>
void AddInterface(GType Type, GType Interface) {
  GInterfaceInfo info{};
  info.interface_init = [](gpointer g, gpointer) { Init(static_cast<Iface*>(g)); };
  g_type_add_interface_static(Type, Interface, &info);
}

/// The object of one control.
struct TLumoraAccessible {
  AtkObject Parent;
  TControl* Control;                 ///< nullptr once the control is gone
  TAccessibleStates Sent;            ///< the states last reported, to report only changes
  std::string SentName;              ///< the name last reported
  std::string SentText;              ///< a text control's text last reported, to report the edit
  int SentCaret;                     ///< the caret offset last reported
  std::pair<int, int> SentSelection; ///< the text's selection last reported ({0, 0}: none)
  std::map<std::pair<int, int>, AtkObject*>* Cells; ///< a table's cells made so far (owned refs)
  std::map<int, AtkObject*>* Items;                 ///< a list's items made so far (owned refs)
  std::string NameBuffer; ///< what get_name last returned (ATK borrows the pointer)
  std::string DescriptionBuffer;
};

/// The object of one table cell (Row, Column) or one list item (Row, Column -1).
struct TLumoraPart {
  AtkObject Parent;
  AtkObject* Owner; ///< the table's or list's object (a reference)
  int Row;
  int Column;   ///< -1 for a list item
  bool Header;  ///< a column header cell
  bool HasText; ///< Text holds the cell's text
  std::string Text;
  std::string NameBuffer;
};

/// The object of Control, made on first use; a borrowed reference (the bridge owns it).
AtkObject* AccessibleFor(TControl* Control);
/// The object that stands for the application (the parent of the forms).
AtkObject* AccessibleRoot();
/// The control an object stands for, or nullptr (gone, or not a control's object).
TControl* ControlOf(AtkObject* Object);

/// The GType of control objects and of part objects (cells and items).
///@{
GType LumoraAccessibleType();
GType LumoraPartType();
///@}
/// Makes the object of a control with the interfaces it offers.
AtkObject* MakeControlAccessible(TControl* Control);
/// Reads the states of a control's object as ATK states.
AtkStateSet* StatesOf(TControl* Control);
/// States as an ATK state set (Enabled also as sensitive).
AtkStateSet* StatesToAtk(TAccessibleStates States);
/// Reports each state that differs between Before and After.
void ReportStateChanges(AtkObject* Object, TAccessibleStates Before, TAccessibleStates After);
/// The ATK role of a role.
AtkRole AtkRoleOf(TAccessibleRole Role);
// The windows the application's object has as children: the forms on the
// screen, then the open menu's windows.
std::vector<TControl*> ShownWindows();
/// Control's outer rectangle on the screen.
TRect ScreenBounds(const TControl& Control);
/// Translates a screen rectangle to the coordinates ATK asked for.
void ToAtkCoords(const TControl& Control, TRect Screen, gint* x, gint* y, AtkCoordType Coords);

/// The interfaces' vtables filled in for a type (each in its own file).
///@{
void InitComponentInterface(AtkComponentIface* Iface);
void InitTextInterface(AtkTextIface* Iface);
void InitActionInterface(AtkActionIface* Iface);
void InitValueInterface(AtkValueIface* Iface);
void InitSelectionInterface(AtkSelectionIface* Iface);
void InitTableInterface(AtkTableIface* Iface);
///@}

/// A table's cell object (made or cached), or a header cell (Row -1); a borrowed reference.
AtkObject* TableCell(AtkObject* Table, int Row, int Column);
/// A list's item object (made or cached); a borrowed reference.
AtkObject* ListItem(AtkObject* List, int Index);
/// Forgets the texts read for a table's cells (all, or the one at Row, Column),
/// so the next read asks the table again.
void ForgetCellTexts(AtkObject* Table, int Row = -1, int Column = -1);
/// Lets go of all cached cell and item objects (a client may still hold some).
void DropParts(AtkObject* Owner);
/// Where a table's cells start among its children (after its child controls).
int FirstPartIndex(AtkObject* Owner);

/// Has the message loop do Control's action Index soon (a client's request
/// is answered first, so an action that opens a modal form cannot stall it).
void QueueAction(TControl* Control, int Index);

/// The text a text interface reads: a control's text, a cell's or an item's.
std::string TextOfObject(AtkObject* Object);

} // namespace lumora
