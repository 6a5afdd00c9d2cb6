// What every control's ATK object shares: the role table, the states, and
// the component interface (bounds on the screen, focus, the control at a point).
#include <atk/atk.h>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/AtkObjects.h"

namespace lumora {

// Translates the toolkit's roles, states and geometry into ATK's terms and supplies the component
// vtable. Roles and states go through plain switches, and AllStates drives both the building of a
// state set and the reporting of changes, so the two cover the same states. Positions flow from
// ScreenBounds, in screen coordinates, through ToAtkCoords, which shifts them to the window or
// parent a client asked about. The vtable functions are entered through Guarded and find their
// control with ControlOf, which may answer nullptr. Nothing here is remembered between calls.
AtkRole AtkRoleOf(TAccessibleRole Role) {
  switch (Role) {
  case TAccessibleRole::Unknown:
    return ATK_ROLE_UNKNOWN;
  case TAccessibleRole::Frame:
    return ATK_ROLE_FRAME;
  case TAccessibleRole::Dialog:
    return ATK_ROLE_DIALOG;
  case TAccessibleRole::Alert:
    return ATK_ROLE_ALERT;
  case TAccessibleRole::Panel:
    return ATK_ROLE_PANEL;
  case TAccessibleRole::GroupBox:
    return ATK_ROLE_GROUPING;
  case TAccessibleRole::Label:
    return ATK_ROLE_LABEL;
  case TAccessibleRole::PushButton:
    return ATK_ROLE_PUSH_BUTTON;
  case TAccessibleRole::CheckBox:
    return ATK_ROLE_CHECK_BOX;
  case TAccessibleRole::RadioButton:
    return ATK_ROLE_RADIO_BUTTON;
  case TAccessibleRole::Text:
    return ATK_ROLE_TEXT;
  case TAccessibleRole::PasswordText:
    return ATK_ROLE_PASSWORD_TEXT;
  case TAccessibleRole::SpinButton:
    return ATK_ROLE_SPIN_BUTTON;
  case TAccessibleRole::List:
    return ATK_ROLE_LIST;
  case TAccessibleRole::ListItem:
    return ATK_ROLE_LIST_ITEM;
  case TAccessibleRole::PageTabList:
    return ATK_ROLE_PAGE_TAB_LIST;
  case TAccessibleRole::PageTab:
    return ATK_ROLE_PAGE_TAB;
  case TAccessibleRole::ScrollBar:
    return ATK_ROLE_SCROLL_BAR;
  case TAccessibleRole::ToolBar:
    return ATK_ROLE_TOOL_BAR;
  case TAccessibleRole::Table:
    return ATK_ROLE_TABLE;
  case TAccessibleRole::TableCell:
    return ATK_ROLE_TABLE_CELL;
  case TAccessibleRole::ColumnHeader:
    return ATK_ROLE_COLUMN_HEADER;
  case TAccessibleRole::Menu:
    return ATK_ROLE_MENU;
  case TAccessibleRole::MenuItem:
    return ATK_ROLE_MENU_ITEM;
  case TAccessibleRole::PopupMenu:
    return ATK_ROLE_POPUP_MENU;
  case TAccessibleRole::Separator:
    return ATK_ROLE_SEPARATOR;
  case TAccessibleRole::Image:
    return ATK_ROLE_IMAGE;
  case TAccessibleRole::ColorChooser:
    return ATK_ROLE_COLOR_CHOOSER;
  case TAccessibleRole::Document:
    return ATK_ROLE_DOCUMENT_TEXT;
  case TAccessibleRole::Filler:
    return ATK_ROLE_FILLER;
  }
  // Reached when the value matches no case. The switch has no default label, so a compiler that
  // checks enum switches can point at a role added without a case.
  return ATK_ROLE_UNKNOWN;
}

namespace {

AtkStateType AtkStateOf(TAccessibleState State) {
  switch (State) {
  case TAccessibleState::Focused:
    return ATK_STATE_FOCUSED;
  case TAccessibleState::Focusable:
    return ATK_STATE_FOCUSABLE;
  case TAccessibleState::Enabled:
    return ATK_STATE_ENABLED;
  case TAccessibleState::Checked:
    return ATK_STATE_CHECKED;
  case TAccessibleState::Checkable:
    return ATK_STATE_CHECKABLE;
  case TAccessibleState::Selected:
    return ATK_STATE_SELECTED;
  case TAccessibleState::Selectable:
    return ATK_STATE_SELECTABLE;
  case TAccessibleState::Editable:
    return ATK_STATE_EDITABLE;
  case TAccessibleState::ReadOnly:
    return ATK_STATE_READ_ONLY;
  case TAccessibleState::Visible:
    return ATK_STATE_VISIBLE;
  case TAccessibleState::Showing:
    return ATK_STATE_SHOWING;
  case TAccessibleState::Active:
    return ATK_STATE_ACTIVE;
  case TAccessibleState::Modal:
    return ATK_STATE_MODAL;
  case TAccessibleState::MultiLine:
    return ATK_STATE_MULTI_LINE;
  case TAccessibleState::SingleLine:
    return ATK_STATE_SINGLE_LINE;
  case TAccessibleState::Default:
    return ATK_STATE_DEFAULT;
  case TAccessibleState::Pressed:
    return ATK_STATE_PRESSED;
  }
  return ATK_STATE_INVALID;
}

// StatesToAtk and ReportStateChanges both walk this list. A new state needs an entry here and a
// case in AtkStateOf: without the entry it is never sent, and without the case it goes out as
// ATK_STATE_INVALID.
constexpr TAccessibleState AllStates[] = {
    TAccessibleState::Focused,    TAccessibleState::Focusable, TAccessibleState::Enabled,
    TAccessibleState::Checked,    TAccessibleState::Checkable, TAccessibleState::Selected,
    TAccessibleState::Selectable, TAccessibleState::Editable,  TAccessibleState::ReadOnly,
    TAccessibleState::Visible,    TAccessibleState::Showing,   TAccessibleState::Active,
    TAccessibleState::Modal,      TAccessibleState::MultiLine, TAccessibleState::SingleLine,
    TAccessibleState::Default,    TAccessibleState::Pressed,
};

} // namespace

AtkStateSet* StatesToAtk(TAccessibleStates States) {
  AtkStateSet* set = atk_state_set_new();
  for (TAccessibleState s : AllStates) {
    if (!States.Contains(s)) continue;
    atk_state_set_add_state(set, AtkStateOf(s));
    // ATK keeps "enabled" and "sensitive" apart, while the toolkit has one state for both.
    // ReportStateChanges sends the same pair, so the set and the later signals agree.
    if (s == TAccessibleState::Enabled) atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
  }
  return set;
}

AtkStateSet* StatesOf(TControl* Control) {
  AtkStateSet* set = StatesToAtk(Control->AccessibleStates());
  // A table's cells are made when asked for; without this state the bridge
  // walks all of them (rows x columns) when a client connects.
  if (Control->AccessibleTable()) atk_state_set_add_state(set, ATK_STATE_MANAGES_DESCENDANTS);
  return set;
}

void ReportStateChanges(AtkObject* Object, TAccessibleStates Before, TAccessibleStates After) {
  for (TAccessibleState s : AllStates) {
    bool now = After.Contains(s);
    // Unchanged states send nothing. With Before {Visible, Enabled} and After {Visible, Focused},
    // the client hears Focused on, then Enabled off and sensitive off.
    if (Before.Contains(s) == now) continue;
    atk_object_notify_state_change(Object, AtkStateOf(s), now);
    if (s == TAccessibleState::Enabled)
      atk_object_notify_state_change(Object, ATK_STATE_SENSITIVE, now);
  }
}

TRect ScreenBounds(const TControl& Control) {
  TPoint origin{Control.Left(), Control.Top()};
  // Left and Top count from the parent's client area, so the parent has to map them. Without a
  // parent they are taken as screen coordinates already.
  if (Control.Parent()) origin = Control.Parent()->ClientToScreen(origin);
  return Bounds(origin.X, origin.Y, Control.Width(), Control.Height());
}

void ToAtkCoords(const TControl& Control, TRect Screen, gint* x, gint* y, AtkCoordType Coords) {
  TPoint p{Screen.Left, Screen.Top};
  if (Coords == ATK_XY_WINDOW) {
    if (const TForm* form = GetParentForm(&Control)) {
      // A control at screen (340, 260) in a form whose outer corner is at (300, 200) comes out as
      // (40, 60). The form itself comes out as (0, 0).
      TRect frame = ScreenBounds(*form);
      p.X -= frame.Left;
      p.Y -= frame.Top;
    }
  } else if (Coords == ATK_XY_PARENT && Control.Parent()) {
    // Uses the parent's outer rectangle, the same one its own get_extents starts from, so adding
    // the two offsets leads back to the screen position.
    TRect parent = ScreenBounds(*Control.Parent());
    p.X -= parent.Left;
    p.Y -= parent.Top;
  }
  // ATK lets a caller pass null for a value it does not want.
  if (x) *x = p.X;
  if (y) *y = p.Y;
}

namespace {

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coords) {
  TControl* c = ControlOf(ATK_OBJECT(component));
  TRect r = c ? ScreenBounds(*c) : TRect{};
  if (c) ToAtkCoords(*c, r, x, y, coords);
  if (width) *width = r.Width();
  if (height) *height = r.Height();
}

gboolean GrabFocus(AtkComponent* component) {
  auto* win = dynamic_cast<TWinControl*>(ControlOf(ATK_OBJECT(component)));
  // A control that is gone, one that is not a TWinControl and one that cannot take focus now all
  // answer false, and SetFocus is not called.
  if (!win || !win->CanFocus()) return false;
  win->SetFocus();
  return true;
}

AtkLayer GetLayer(AtkComponent* component) {
  return dynamic_cast<TForm*>(ControlOf(ATK_OBJECT(component))) ? ATK_LAYER_WINDOW
                                                                : ATK_LAYER_WIDGET;
}

} // namespace

void InitComponentInterface(AtkComponentIface* Iface) {
  // Entries not set here keep ATK's defaults. The default search for a child at a point tests the
  // children's extents, so it depends on this function.
  Iface->get_extents = Guarded<GetExtents>;
  Iface->grab_focus = Guarded<GrabFocus>;
  Iface->get_layer = Guarded<GetLayer>;
}

} // namespace lumora
