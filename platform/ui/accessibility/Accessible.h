// What a control tells assistive technology (a screen reader) about itself.
//
// Every control answers the same few questions: its role (a push button, a
// text, a table...), its name (caption or label), its states (focused,
// enabled, checked...) and where it is on the screen; TControl's virtual
// Accessible* members answer them from the control's kind and a widget
// overrides what differs. A control that is more than a name offers one of the
// interfaces below (text, value, action, list, table), which the bridge to the
// desktop's accessibility bus reads when a client asks, never before.
//
// The controls report changes with AccessibleNotify / AccessibleTableNotify;
// both return at once while no bridge listens (the headless backend, no bus),
// so calling them on every key step costs a test of one pointer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Set.h"

namespace lumora {

class TControl;

/// What a control is to a screen reader.
enum class TAccessibleRole {
  Unknown,
  Frame,  ///< a main window (a form that is not a dialog)
  Dialog, ///< a modal form
  Alert,  ///< a message box
  Panel,
  GroupBox,
  Label,
  PushButton,
  CheckBox,
  RadioButton,
  Text,
  PasswordText,
  SpinButton,
  List,
  ListItem,
  PageTabList,
  PageTab,
  ScrollBar,
  ToolBar,
  Table,
  TableCell,
  ColumnHeader,
  Menu,
  MenuItem,
  PopupMenu,
  Separator,
  Image,
  ColorChooser,
  Document, ///< read-only formatted text (the help viewer)
  Filler,
};

/// One state of a control as a screen reader sees it.
enum class TAccessibleState {
  Focused,
  Focusable,
  Enabled,
  Checked,
  Checkable,
  Selected,
  Selectable,
  Editable,
  ReadOnly,
  Visible,
  Showing,
  Active, ///< a form that has the keyboard
  Modal,
  MultiLine,
  SingleLine,
  Default, ///< the button Enter presses
  Pressed,
};
/// The states a control is in.
using TAccessibleStates = TSet<TAccessibleState>;

/// A change a control reports, so a screen reader can speak it.
enum class TAccessibleEvent {
  FocusChanged,     ///< the control got the keyboard
  ValueChanged,     ///< a value (spin edit, scroll bar) changed
  TextChanged,      ///< the text changed (an edit's contents)
  CaretMoved,       ///< the caret moved in a text
  SelectionChanged, ///< a text's selection, a list's or a tab list's selected item
  StateChanged,     ///< checked, enabled, visible... (the bridge compares with what it sent)
  NameChanged,      ///< the caption changed
  ChildrenChanged,  ///< controls were added or removed
  BoundsChanged,    ///< the control moved or changed size
};

/// A change in a table (see TAccessibleTable).
enum class TAccessibleTableEvent {
  CurrentCellChanged, ///< the current cell moved to (Row, Column)
  CellChanged,        ///< cell (Row, Column) shows another text
  RowsChanged,        ///< the number or order of the rows changed (records added, deleted, sorted)
  ColumnsChanged,     ///< the columns or their titles changed
  Scrolled,           ///< other rows are on the page now
};

/// A control that is a table of rows and columns, read by row and column.
/// Rows count from 0 over all rows the table has (not only those on the
/// page), columns from 0 in the order shown; a header row is not a row.
class TAccessibleTable {
public:
  virtual ~TAccessibleTable() = default;
  /// How many rows and columns the table has.
  ///@{
  virtual int RowCount() = 0;
  virtual int ColumnCount() = 0;
  ///@}
  /// The title of a column ("" when it has none).
  virtual std::string ColumnHeader(int Column) = 0;
  /// The text of any cell as it would be painted, whether its row is on the page or not.
  virtual std::string CellText(int Row, int Column) = 0;
  /// The current (focused) cell; false when there is none.
  virtual bool CurrentCell(int& Row, int& Column) = 0;
  /// The cell's rectangle in the control's client coordinates; false when it
  /// is not on the page.
  virtual bool CellBounds(int Row, int Column, TRect& Bounds) {
    (void)Row, (void)Column, (void)Bounds;
    return false;
  }
  /// Makes the cell current (a screen reader's "move there"); false when it cannot.
  virtual bool SetCurrentCell(int Row, int Column) {
    (void)Row, (void)Column;
    return false;
  }
};

/// A control whose contents are text with a caret (edit boxes, memos, the help viewer).
/// Offsets count characters (code points) of the UTF-8 text.
class TAccessibleText {
public:
  virtual ~TAccessibleText() = default;
  /// The whole text.
  virtual std::string TextContents() = 0;
  /// The caret's offset; -1 when the control shows no caret.
  virtual int CaretOffset() = 0;
  /// The selected range [Start, End); false (and nothing set) when none is selected.
  virtual bool Selection(int& Start, int& End) = 0;
  /// Moves the caret; false when the text cannot take it.
  virtual bool SetCaretOffset(int Offset) {
    (void)Offset;
    return false;
  }
  /// Selects [Start, End); false when the text cannot take it.
  virtual bool SetSelection(int Start, int End) {
    (void)Start, (void)End;
    return false;
  }
};

/// A control that holds a number in a range (spin edits).
class TAccessibleValue {
public:
  virtual ~TAccessibleValue() = default;
  /// The value now, and the lowest and highest it can take.
  ///@{
  virtual double CurrentValue() = 0;
  virtual double MinimumValue() = 0;
  virtual double MaximumValue() = 0;
  ///@}
  /// The step of one up or down press (0: any).
  virtual double ValueStep() { return 1; }
  /// Sets the value; false when it cannot take it.
  virtual bool SetCurrentValue(double Value) {
    (void)Value;
    return false;
  }
};

/// A control that does things when asked (buttons press, check boxes toggle).
class TAccessibleAction {
public:
  virtual ~TAccessibleAction() = default;
  /// How many actions the control has (one by default).
  virtual int ActionCount() { return 1; }
  /// The action's name as the desktop knows it ("click", "press", "toggle").
  virtual std::string ActionName(int Index) = 0;
  /// Does the action (later, from the message loop, as a click would); false when it cannot.
  virtual bool DoAction(int Index) = 0;
};

/// A control that shows a list of items that are not controls (list boxes).
class TAccessibleList {
public:
  virtual ~TAccessibleList() = default;
  /// How many items the list has, an item's text, and whether it is selected.
  ///@{
  virtual int ItemCount() = 0;
  virtual std::string ItemText(int Index) = 0;
  virtual bool ItemSelected(int Index) = 0;
  ///@}
  /// The item's rectangle in the control's client coordinates; false when it is scrolled away.
  virtual bool ItemBounds(int Index, TRect& Bounds) {
    (void)Index, (void)Bounds;
    return false;
  }
  /// Selects the item (as a click would); false when it cannot.
  virtual bool SelectItem(int Index) {
    (void)Index;
    return false;
  }
  /// What the item is (a list's items are list items; a menu's, menu items and separators).
  virtual TAccessibleRole ItemRole(int Index) {
    (void)Index;
    return TAccessibleRole::ListItem;
  }
  /// Whether the item can be chosen.
  virtual bool ItemEnabled(int Index) {
    (void)Index;
    return true;
  }
};

/// Tells the bridge (if one listens) that Control changed.
void AccessibleNotify(TControl& Control, TAccessibleEvent Event);
/// Tells the bridge (if one listens) that the table Control offers changed;
/// Row and Column name the cell of CurrentCellChanged and CellChanged.
void AccessibleTableNotify(TControl& Control, TAccessibleTableEvent Event, int Row = -1,
                           int Column = -1);
/// Whether a bridge to an accessibility bus is running (a control may skip
/// preparing what it would report otherwise).
bool AccessibilityActive();
/// Connects the program to the desktop's accessibility bus, so screen readers
/// see its forms: only with the SDL2 backend, and only where a session bus
/// is there (and NO_AT_BRIDGE is not 1). Returns whether it is connected;
/// without a bus nothing is started and nothing costs anything later.
bool StartAccessibility();

} // namespace lumora
