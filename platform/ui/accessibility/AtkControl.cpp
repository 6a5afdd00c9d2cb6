// The ATK object of a control: role, name, description, states, parent and
// children, and the per-combination GTypes that add the interfaces the
// control offers (text, action, value, selection, table, window).
#include <atk/atk.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/AccessibleBridge.h"
#include "platform/ui/accessibility/AtkObjects.h"

namespace lumora {

namespace {

// Defines the GObject class behind each control's object and answers a client's questions by
// asking the live control. MakeControlAccessible chooses a GType from the interfaces the control
// offers, creates the object, links it to the control and records a first snapshot for later
// change reports. Children are numbered with the child controls first and the parts (cells or
// items) after them, and the count, lookup and index functions must keep to that order. Clients
// may hold an object longer than its control lives, so functions that need the control test the
// pointer first.
struct TLumoraAccessibleClass {
  AtkObjectClass Parent;
};

gpointer GParentClass = nullptr;

TLumoraAccessible* Self(AtkObject* o) {
  return reinterpret_cast<TLumoraAccessible*>(o);
}

// A form's place among the application's shown forms; -1 when not shown.
// A window's place among the application's children; -1 when not shown.
int WindowIndex(const TControl* c) {
  std::vector<TControl*> windows = ShownWindows();
  auto it = std::find(windows.begin(), windows.end(), c);
  return it == windows.end() ? -1 : int(it - windows.begin());
}

int ControlChildCount(TControl* c) {
  auto* win = dynamic_cast<TWinControl*>(c);
  // Only a TWinControl has child controls, so a nonzero count also proves that the control is one.
  // RefChild's static_cast rests on this.
  return win ? win->ControlCount() : 0;
}

// How many part objects (cells, items) follow a control's child controls.
int PartCount(TControl* c) {
  if (TAccessibleTable* t = c->AccessibleTable()) {
    // Multiplied as long long because the product can pass the int range: 100,000 rows by 30,000
    // columns is 3,000,000,000, which is reported as G_MAXINT.
    long long n = (long long)t->RowCount() * t->ColumnCount();
    return n > G_MAXINT ? G_MAXINT : int(n);
  }
  if (TAccessibleList* l = c->AccessibleList()) return l->ItemCount();
  return 0;
}

const gchar* GetName(AtkObject* o) {
  TControl* c = Self(o)->Control;
  if (!c) return "";
  // ATK receives a bare pointer, so the string has to outlive this call. It stays good until the
  // next get_name on the same object.
  Self(o)->NameBuffer = c->AccessibleName();
  return Self(o)->NameBuffer.c_str();
}

const gchar* GetDescription(AtkObject* o) {
  TControl* c = Self(o)->Control;
  if (!c) return "";
  Self(o)->DescriptionBuffer = c->AccessibleDescription();
  return Self(o)->DescriptionBuffer.c_str();
}

AtkRole GetRole(AtkObject* o) {
  TControl* c = Self(o)->Control;
  return c ? AtkRoleOf(c->AccessibleRole()) : ATK_ROLE_INVALID;
}

AtkObject* GetParent(AtkObject* o) {
  TControl* c = Self(o)->Control;
  if (!c) return nullptr;
  if (c->Parent()) return AccessibleFor(c->Parent());
  // Without a parent control, a form belongs to the application even while hidden. Other
  // parentless controls belong to it only while they are among the shown windows.
  return dynamic_cast<TForm*>(c) || WindowIndex(c) >= 0 ? AccessibleRoot() : nullptr;
}

gint GetNChildren(AtkObject* o) {
  TControl* c = Self(o)->Control;
  if (!c) return 0;
  // PartCount alone may be G_MAXINT, so adding the child controls in int could overflow.
  long long n = (long long)ControlChildCount(c) + PartCount(c);
  return n > G_MAXINT ? G_MAXINT : gint(n);
}

AtkObject* RefChild(AtkObject* o, gint i) {
  TControl* c = Self(o)->Control;
  if (!c || i < 0) return nullptr;
  int controls = ControlChildCount(c);
  AtkObject* child = nullptr;
  if (i < controls) {
    child = AccessibleFor(static_cast<TWinControl*>(c)->Controls(i));
  } else if (i - controls < PartCount(c)) {
    int part = i - controls;
    // Tables are asked before lists, as in PartCount, so the count and the lookup describe the
    // same parts.
    if (TAccessibleTable* t = c->AccessibleTable()) {
      int columns = t->ColumnCount();
      // Cells run row by row. With 2 child controls and 4 columns, child 11 is part 9, which is
      // row 2, column 1. A column count of 0 makes PartCount 0, so the division is not reached.
      child = TableCell(o, part / columns, part % columns);
    } else {
      child = ListItem(o, part);
    }
  }
  // ref_child hands the caller a reference of its own, while the three lookups above return
  // borrowed pointers.
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* o) {
  TControl* c = Self(o)->Control;
  if (!c) return -1;
  // A parentless control is numbered among the shown windows, so a hidden form answers -1 although
  // GetParent still gives it the root.
  if (!c->Parent()) return WindowIndex(c);
  TWinControl* p = c->Parent();
  for (int i = 0; i < p->ControlCount(); ++i)
    if (p->Controls(i) == c) return i;
  return -1;
}

AtkStateSet* RefStateSet(AtkObject* o) {
  TControl* c = Self(o)->Control;
  if (c) return StatesOf(c);
  // The control is gone, so there are no states left to read. Defunct tells the client to let go
  // of the object.
  AtkStateSet* set = atk_state_set_new();
  atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
  return set;
}

// A label and the control it names point at each other, so a screen reader
// can say which label a focused edit box belongs to.
AtkRelationSet* RefRelationSet(AtkObject* o) {
  AtkRelationSet* set = atk_relation_set_new();
  TControl* c = Self(o)->Control;
  if (!c) return set;
  if (TControl* named = c->AccessibleLabelFor())
    atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABEL_FOR, AccessibleFor(named));
  if (const TControl* label = NamingLabel(*c))
    atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABELLED_BY,
                                          AccessibleFor(const_cast<TControl*>(label)));
  return set;
}

AtkAttributeSet* GetAttributes(AtkObject*) {
  // The caller frees the list with ATK's own function, which calls g_free on the struct and both
  // strings, so all three must come from GLib's allocator.
  auto* attr = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attr->name = g_strdup("toolkit");
  attr->value = g_strdup("Lumora");
  return g_slist_append(nullptr, attr);
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  auto* self = reinterpret_cast<TLumoraAccessible*>(instance);
  self->Control = nullptr;
  // GObject hands over raw memory and runs no C++ constructors, so each class-type member is
  // constructed in place before anything assigns to it.
  new (&self->Sent) TAccessibleStates();
  new (&self->SentName) std::string();
  new (&self->SentText) std::string();
  self->SentCaret = -1;
  new (&self->SentSelection) std::pair<int, int>(0, 0);
  self->Cells = nullptr;
  self->Items = nullptr;
  new (&self->NameBuffer) std::string();
  new (&self->DescriptionBuffer) std::string();
}

void Finalize(GObject* object) {
  auto* self = reinterpret_cast<TLumoraAccessible*>(object);
  // Each cached part holds a reference to this object, so the count cannot reach zero while the
  // caches have entries. DropParts is what breaks that cycle, and it must run before the maps are
  // deleted.
  DropParts(ATK_OBJECT(object));
  delete self->Cells;
  delete self->Items;
  using std::string;
  self->SentName.~string();
  self->SentText.~string();
  self->NameBuffer.~string();
  self->DescriptionBuffer.~string();
  // Comes last, because the parent class tears down the AtkObject underneath these members.
  G_OBJECT_CLASS(GParentClass)->finalize(object);
}

void ClassInit(gpointer klass, gpointer) {
  // Runs for LumoraAccessible alone, since TypeFor registers its subtypes without a class init. If
  // it ran for a subtype too, GParentClass would point at LumoraAccessible's own class and
  // Finalize would call itself without end.
  GParentClass = g_type_class_peek_parent(klass);
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = Guarded<GetName>;
  atk->get_description = Guarded<GetDescription>;
  atk->get_role = Guarded<GetRole>;
  atk->get_parent = Guarded<GetParent>;
  atk->get_n_children = Guarded<GetNChildren>;
  atk->ref_child = Guarded<RefChild>;
  atk->get_index_in_parent = Guarded<GetIndexInParent>;
  atk->ref_state_set = Guarded<RefStateSet>;
  atk->get_attributes = Guarded<GetAttributes>;
  atk->ref_relation_set = Guarded<RefRelationSet>;
}

// The interfaces a type adds, one bit each.
enum TInterfaceBit {
  ibText = 1,
  ibAction = 2,
  ibValue = 4,
  ibSelection = 8,
  ibTable = 16,
  ibWindow = 32
};

int InterfacesOf(TControl* c) {
  int mask = 0;
  if (c->AccessibleText()) mask |= ibText;
  if (c->AccessibleAction()) mask |= ibAction;
  if (c->AccessibleValue()) mask |= ibValue;
  if (c->AccessibleList()) mask |= ibSelection;
  if (c->AccessibleTable()) mask |= ibTable;
  if (dynamic_cast<TForm*>(c)) mask |= ibWindow;
  return mask;
}

void NoWindowSignals(AtkWindowIface*) {} // AtkWindow is only its signals

GType TypeFor(int mask) {
  // Indexed by mask: six bits give 0 to 63. A seventh interface bit needs 128 entries.
  static GType types[64] = {};
  if (types[mask]) return types[mask];
  char name[40];
  // GType names must be unique in the process, and the mask makes them so: text (1) with value (4)
  // gives LumoraAccessible5.
  std::snprintf(name, sizeof name, "LumoraAccessible%d", mask);
  // The subtype adds no fields and inherits the vtable and InstanceInit from LumoraAccessible.
  // Interfaces are added before the type is returned, so they are in place before its first object
  // is made.
  GType type =
      g_type_register_static_simple(LumoraAccessibleType(), name, sizeof(TLumoraAccessibleClass),
                                    nullptr, sizeof(TLumoraAccessible), nullptr, GTypeFlags(0));
  if (mask & ibText) AddInterface<AtkTextIface, InitTextInterface>(type, ATK_TYPE_TEXT);
  if (mask & ibAction) AddInterface<AtkActionIface, InitActionInterface>(type, ATK_TYPE_ACTION);
  if (mask & ibValue) AddInterface<AtkValueIface, InitValueInterface>(type, ATK_TYPE_VALUE);
  if (mask & ibSelection)
    AddInterface<AtkSelectionIface, InitSelectionInterface>(type, ATK_TYPE_SELECTION);
  if (mask & ibTable) AddInterface<AtkTableIface, InitTableInterface>(type, ATK_TYPE_TABLE);
  if (mask & ibWindow) AddInterface<AtkWindowIface, NoWindowSignals>(type, ATK_TYPE_WINDOW);
  types[mask] = type;
  return type;
}

} // namespace

GType LumoraAccessibleType() {
  static GType type = 0;
  if (type) return type;
  type = g_type_register_static_simple(ATK_TYPE_OBJECT, "LumoraAccessible",
                                       sizeof(TLumoraAccessibleClass), ClassInit,
                                       sizeof(TLumoraAccessible), InstanceInit, GTypeFlags(0));
  AddInterface<AtkComponentIface, InitComponentInterface>(type, ATK_TYPE_COMPONENT);
  return type;
}

AtkObject* MakeControlAccessible(TControl* Control) {
  // The interfaces are settled here once. An object keeps its GType for life, so a control that
  // later offers another interface does not gain it on this object.
  auto* o = ATK_OBJECT(g_object_new(TypeFor(InterfacesOf(Control)), nullptr));
  Self(o)->Control = Control;
  atk_object_initialize(o, nullptr);
  // This snapshot is the baseline for change reports. Left empty, it would make the first
  // comparison show every state already on as new.
  Self(o)->Sent = Control->AccessibleStates();
  Self(o)->SentName = Control->AccessibleName();
  if (TAccessibleText* t = Control->AccessibleText()) {
    Self(o)->SentText = t->TextContents();
    Self(o)->SentCaret = t->CaretOffset();
    // {0, 0} stands for no selection, whatever the refused call left in the pair.
    if (!t->Selection(Self(o)->SentSelection.first, Self(o)->SentSelection.second))
      Self(o)->SentSelection = {0, 0};
  }
  return o;
}

TControl* ControlOf(AtkObject* Object) {
  // Part objects derive straight from AtkObject and have a different layout, so the type test must
  // come before the cast.
  if (!Object || !G_TYPE_CHECK_INSTANCE_TYPE(Object, LumoraAccessibleType())) return nullptr;
  return Self(Object)->Control;
}

} // namespace lumora
