// The ATK interfaces of the simpler widgets: action (buttons, check boxes),
// value (spin edits) and selection (a list box's items).
#include <atk/atk.h>

#include "platform/ui/Control.h"
#include "platform/ui/accessibility/AtkObjects.h"

namespace lumora {

namespace {

// ---- Action ----

TAccessibleAction* ActionOf(AtkAction* action) {
  // Null stands both for an object without a control and for a control without actions, so callers
  // need a single test.
  TControl* c = ControlOf(ATK_OBJECT(action));
  return c ? c->AccessibleAction() : nullptr;
}

gint GetNActions(AtkAction* action) {
  TAccessibleAction* a = ActionOf(action);
  return a ? a->ActionCount() : 0;
}

const gchar* GetActionName(AtkAction* action, gint index) {
  TAccessibleAction* a = ActionOf(action);
  if (!a || index < 0 || index >= a->ActionCount()) return nullptr;
  // ATK borrows the string; the few action names are interned once for the program.
  std::string name = a->ActionName(index);
  // The local string dies on return, while the interned copy stays for the life of the program.
  // Interned strings are not freed, so names should come from a small fixed set.
  return g_intern_string(name.c_str());
}

gboolean DoAction(AtkAction* action, gint index) {
  TAccessibleAction* a = ActionOf(action);
  if (!a || index < 0 || index >= a->ActionCount()) return false;
  // The index is checked before it is handed over. The true that follows says that the action was
  // accepted, not how it turned out.
  QueueAction(ControlOf(ATK_OBJECT(action)), index);
  return true;
}

// ---- Value ----

TAccessibleValue* ValueOf(AtkValue* value) {
  TControl* c = ControlOf(ATK_OBJECT(value));
  return c ? c->AccessibleValue() : nullptr;
}

// g_value_init needs a zero-filled GValue, so out must not already hold a value.
void SetDouble(GValue* out, double v) {
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, v);
}

// Without a value interface out is left untouched, with no type set; the minimum, maximum and
// increment getters do the same.
void GetCurrentValue(AtkValue* value, GValue* out) {
  if (TAccessibleValue* v = ValueOf(value)) SetDouble(out, v->CurrentValue());
}

void GetMinimumValue(AtkValue* value, GValue* out) {
  if (TAccessibleValue* v = ValueOf(value)) SetDouble(out, v->MinimumValue());
}

void GetMaximumValue(AtkValue* value, GValue* out) {
  if (TAccessibleValue* v = ValueOf(value)) SetDouble(out, v->MaximumValue());
}

void GetMinimumIncrement(AtkValue* value, GValue* out) {
  if (TAccessibleValue* v = ValueOf(value)) SetDouble(out, v->ValueStep());
}

gboolean SetCurrentValue(AtkValue* value, const GValue* in) {
  TAccessibleValue* v = ValueOf(value);
  // A GValue of another type, an integer for instance, is refused rather than converted.
  if (!v || !G_VALUE_HOLDS_DOUBLE(in)) return false;
  return v->SetCurrentValue(g_value_get_double(in));
}

void GetValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  TAccessibleValue* v = ValueOf(value);
  double d = v ? v->CurrentValue() : 0;
  if (current) *current = d;
  // %g drops trailing zeros, so 2.50 reads "2.5" and 3 reads "3". The caller frees the string, and
  // either pointer may be null when that part is not wanted.
  if (text) *text = g_strdup_printf("%g", d);
}

AtkRange* GetRange(AtkValue* value) {
  TAccessibleValue* v = ValueOf(value);
  // The caller owns the new range; the null is its optional description.
  return v ? atk_range_new(v->MinimumValue(), v->MaximumValue(), nullptr) : nullptr;
}

gdouble GetIncrement(AtkValue* value) {
  TAccessibleValue* v = ValueOf(value);
  return v ? v->ValueStep() : 0;
}

// This slot returns nothing, so a refusal by the control is lost here, unlike in SetCurrentValue.
void SetValue(AtkValue* value, gdouble d) {
  if (TAccessibleValue* v = ValueOf(value)) v->SetCurrentValue(d);
}

// ---- Selection (a list's items, which follow the list's child controls) ----

TAccessibleList* ListOf(AtkSelection* selection) {
  TControl* c = ControlOf(ATK_OBJECT(selection));
  return c ? c->AccessibleList() : nullptr;
}

// Asks item after item, so the cost grows with the length of the list.
gint GetSelectionCount(AtkSelection* selection) {
  TAccessibleList* l = ListOf(selection);
  if (!l) return 0;
  int n = 0;
  for (int i = 0; i < l->ItemCount(); ++i)
    n += l->ItemSelected(i);
  return n;
}

AtkObject* RefSelection(AtkSelection* selection, gint index) {
  TAccessibleList* l = ListOf(selection);
  if (!l) return nullptr;
  for (int i = 0; i < l->ItemCount(); ++i) {
    // The index counts selected items, not list places. With items 1 and 4 selected, index 1
    // passes over item 1, drops to 0 and stops at item 4. The order of the tests matters: an
    // unselected item must not lower the index.
    if (!l->ItemSelected(i) || index-- > 0) continue;
    // The caller receives a reference of its own, as ATK's ref_selection promises.
    return ATK_OBJECT(g_object_ref(ListItem(ATK_OBJECT(selection), i)));
  }
  return nullptr;
}

// ATK counts children; the items come after the list's own child controls.
int ItemIndex(AtkSelection* selection, gint child) {
  AtkObject* list = ATK_OBJECT(selection);
  // There is no null test here, so callers must have made sure that ListOf finds a list.
  int items = ListOf(selection)->ItemCount();
  // With 7 accessible children of which 5 are items, 2 are child controls: child 4 is item 2, and
  // child 1 gives -1, which the callers refuse.
  return child - (atk_object_get_n_accessible_children(list) - items);
}

gboolean IsChildSelected(AtkSelection* selection, gint child) {
  TAccessibleList* l = ListOf(selection);
  if (!l) return false;
  int i = ItemIndex(selection, child);
  return i >= 0 && i < l->ItemCount() && l->ItemSelected(i);
}

gboolean AddSelection(AtkSelection* selection, gint child) {
  TAccessibleList* l = ListOf(selection);
  if (!l) return false;
  int i = ItemIndex(selection, child);
  // The range test must precede SelectItem, because child may name one of the child controls or
  // lie past the last item.
  return i >= 0 && i < l->ItemCount() && l->SelectItem(i);
}

} // namespace

void InitActionInterface(AtkActionIface* Iface) {
  Iface->get_n_actions = Guarded<GetNActions>;
  Iface->get_name = Guarded<GetActionName>;
  Iface->do_action = Guarded<DoAction>;
}

// Fills both the older GValue slots and the newer ones with plain doubles. Both sets read the same
// TAccessibleValue, so they must be kept in agreement.
void InitValueInterface(AtkValueIface* Iface) {
  Iface->get_current_value = Guarded<GetCurrentValue>;
  Iface->get_minimum_value = Guarded<GetMinimumValue>;
  Iface->get_maximum_value = Guarded<GetMaximumValue>;
  Iface->get_minimum_increment = Guarded<GetMinimumIncrement>;
  Iface->set_current_value = Guarded<SetCurrentValue>;
  Iface->get_value_and_text = Guarded<GetValueAndText>;
  Iface->get_range = Guarded<GetRange>;
  Iface->get_increment = Guarded<GetIncrement>;
  Iface->set_value = Guarded<SetValue>;
}

// Slots for clearing, removing and selecting all are not set here, so those requests do not reach
// the list through this code.
void InitSelectionInterface(AtkSelectionIface* Iface) {
  Iface->get_selection_count = Guarded<GetSelectionCount>;
  Iface->ref_selection = Guarded<RefSelection>;
  Iface->is_child_selected = Guarded<IsChildSelected>;
  Iface->add_selection = Guarded<AddSelection>;
}

} // namespace lumora
