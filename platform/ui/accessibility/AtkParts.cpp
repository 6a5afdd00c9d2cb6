// The ATK objects of a table's cells and a list's items: made when a client
// asks for one, kept in their owner's small cache (a client that holds one
// keeps it alive through the bridge's lease), never made for a whole table.
// A cell reads its text from the table once and keeps it until the table
// reports the cell or its rows changed.
#include <atk/atk.h>

#include <new>

#include "platform/ui/Control.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/AtkObjects.h"

namespace lumora {

namespace {

// More cached parts than this and the cache starts afresh (a client walking
// a large table must not make it hold every cell it passed).
constexpr size_t MaxCachedParts = 512;

struct TLumoraPartClass {
  AtkObjectClass Parent;
};

// Set in ClassInit, which runs for LumoraPart only: CellType registers its subtype without a class
// init, so Finalize chains past both to AtkObject.
gpointer GPartParentClass = nullptr;

TLumoraPart* Part(AtkObject* o) {
  return reinterpret_cast<TLumoraPart*>(o);
}

TLumoraAccessible* OwnerOf(AtkObject* o) {
  // Owner is the control's object that was passed to TableCell or ListItem. The part holds a
  // reference to it, so it can be read even after the control itself has gone.
  return reinterpret_cast<TLumoraAccessible*>(Part(o)->Owner);
}

bool IsCell(AtkObject* o) {
  // Column headers count as cells here: a header is (-1, 3), a list item (3, -1). Code that must
  // leave headers out tests Header as well.
  return Part(o)->Column >= 0;
}

TAccessibleTable* TableOf(AtkObject* part) {
  TControl* c = OwnerOf(part)->Control;
  // Null when the control is gone or offers no table, so callers test the result before using it.
  return c ? c->AccessibleTable() : nullptr;
}

TAccessibleList* ListOf(AtkObject* part) {
  TControl* c = OwnerOf(part)->Control;
  return c ? c->AccessibleList() : nullptr;
}

bool IsCurrent(AtkObject* part) {
  TAccessibleTable* t = TableOf(part);
  int row = -1, column = -1;
  return t && t->CurrentCell(row, column) && row == Part(part)->Row && column == Part(part)->Column;
}

// The part's rectangle in its owner's client coordinates; false when off the page.
bool PartBounds(AtkObject* part, TRect& r) {
  // Headers have no rectangle, so they are never marked as showing and their extents have no size.
  if (Part(part)->Header) return false;
  if (IsCell(part)) {
    TAccessibleTable* t = TableOf(part);
    return t && t->CellBounds(Part(part)->Row, Part(part)->Column, r);
  }
  TAccessibleList* l = ListOf(part);
  return l && l->ItemBounds(Part(part)->Row, r);
}

const gchar* GetName(AtkObject* o) {
  Part(o)->NameBuffer = TextOfObject(o);
  return Part(o)->NameBuffer.c_str();
}

AtkRole GetRole(AtkObject* o) {
  if (!IsCell(o)) {
    TAccessibleList* l = ListOf(o);
    // The list chooses the role of each item. The fixed role is for an item whose list can no
    // longer be asked.
    return l ? AtkRoleOf(l->ItemRole(Part(o)->Row)) : ATK_ROLE_LIST_ITEM;
  }
  return Part(o)->Header ? ATK_ROLE_TABLE_COLUMN_HEADER : ATK_ROLE_TABLE_CELL;
}

AtkObject* GetParent(AtkObject* o) {
  return Part(o)->Owner;
}

gint GetIndexInParent(AtkObject* o) {
  // Headers stand outside the child numbering, since the owner's RefChild yields only rows from 0
  // up.
  if (Part(o)->Header) return -1;
  if (!IsCell(o)) return FirstPartIndex(Part(o)->Owner) + Part(o)->Row;
  TAccessibleTable* t = TableOf(o);
  if (!t) return -1;
  // The inverse of the owner's RefChild: with 2 child controls and 4 columns, row 2, column 1
  // gives 2 + 2 * 4 + 1 = 11. It is worked out as long long, and an index too large for gint
  // becomes -1.
  long long i =
      FirstPartIndex(Part(o)->Owner) + (long long)Part(o)->Row * t->ColumnCount() + Part(o)->Column;
  return i > G_MAXINT ? -1 : gint(i);
}

bool PartExists(AtkObject* o) {
  if (IsCell(o)) {
    TAccessibleTable* t = TableOf(o);
    // A client can hold a part after its row or column was removed, so the position is checked
    // against the present size. A header's row of -1 always passes the row test as long as the
    // count is not negative, which leaves its column to decide.
    return t && Part(o)->Row < t->RowCount() && Part(o)->Column < t->ColumnCount();
  }
  TAccessibleList* l = ListOf(o);
  return l && Part(o)->Row < l->ItemCount();
}

AtkStateSet* RefStateSet(AtkObject* o) {
  AtkStateSet* set = atk_state_set_new();
  if (!PartExists(o)) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  TControl* owner = OwnerOf(o)->Control;
  for (AtkStateType s : {ATK_STATE_VISIBLE, ATK_STATE_TRANSIENT})
    atk_state_set_add_state(set, s);
  // IsCell is tested first, so ListOf is asked for items only, and PartExists has already shown
  // that their list is there.
  if (IsCell(o) || ListOf(o)->ItemEnabled(Part(o)->Row))
    for (AtkStateType s : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_SELECTABLE})
      atk_state_set_add_state(set, s);
  TRect r;
  if (PartBounds(o, r)) atk_state_set_add_state(set, ATK_STATE_SHOWING);
  bool selected = IsCell(o) ? IsCurrent(o) : ListOf(o)->ItemSelected(Part(o)->Row);
  if (selected) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  if (IsCell(o) && !Part(o)->Header) {
    atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    auto* win = dynamic_cast<TWinControl*>(owner);
    // The keyboard focus belongs to the owning control. Its current cell is reported as focused
    // only while that control has it.
    if (selected && win && win->Focused()) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  }
  return set;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  auto* self = reinterpret_cast<TLumoraPart*>(instance);
  self->Owner = nullptr;
  self->Row = self->Column = -1;
  self->Header = false;
  self->HasText = false;
  // The memory comes from GObject without C++ construction, so the strings are built in place here
  // and destroyed by hand in Finalize.
  new (&self->Text) std::string();
  new (&self->NameBuffer) std::string();
}

void Finalize(GObject* object) {
  auto* self = reinterpret_cast<TLumoraPart*>(object);
  // Gives back the reference MakePart took. This may be the last one that kept the owner's object
  // alive.
  if (self->Owner) g_object_unref(self->Owner);
  using std::string;
  self->Text.~string();
  self->NameBuffer.~string();
  G_OBJECT_CLASS(GPartParentClass)->finalize(object);
}

void ClassInit(gpointer klass, gpointer) {
  GPartParentClass = g_type_class_peek_parent(klass);
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = Guarded<GetName>;
  atk->get_role = Guarded<GetRole>;
  atk->get_parent = Guarded<GetParent>;
  atk->get_index_in_parent = Guarded<GetIndexInParent>;
  atk->ref_state_set = Guarded<RefStateSet>;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coords) {
  AtkObject* o = ATK_OBJECT(component);
  TControl* owner = OwnerOf(o)->Control;
  TRect r;
  // A part that is off the page, like a header, gets an empty rectangle, so its width and height
  // come out as 0.
  if (!owner || !PartBounds(o, r)) r = TRect{};
  TPoint p = owner ? owner->ClientToScreen(TPoint{r.Left, r.Top}) : TPoint{};
  TRect screen = Bounds(p.X, p.Y, r.Width(), r.Height());
  if (owner) ToAtkCoords(*owner, screen, x, y, coords);
  if (width) *width = r.Width();
  if (height) *height = r.Height();
}

void InitPartComponent(AtkComponentIface* iface) {
  iface->get_extents = Guarded<GetExtents>;
}

// ---- The table cell interface ----

gboolean GetPosition(AtkTableCell* cell, gint* row, gint* column) {
  *row = Part(ATK_OBJECT(cell))->Row;
  *column = Part(ATK_OBJECT(cell))->Column;
  return true;
}

gint OneSpan(AtkTableCell*) {
  return 1;
}

gboolean GetSpan(AtkTableCell* cell, gint* row, gint* column, gint* rows, gint* columns) {
  GetPosition(cell, row, column);
  *rows = *columns = 1;
  return true;
}

AtkObject* GetTable(AtkTableCell* cell) {
  // The caller receives a reference of its own; the part keeps the one it holds.
  return ATK_OBJECT(g_object_ref(Part(ATK_OBJECT(cell))->Owner));
}

GPtrArray* GetColumnHeaderCells(AtkTableCell* cell) {
  // The array releases its entries when it is freed, so each header added needs an extra
  // reference. Without it, freeing the array would take away the cache's.
  GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
  AtkObject* o = ATK_OBJECT(cell);
  if (!Part(o)->Header)
    g_ptr_array_add(headers, g_object_ref(TableCell(Part(o)->Owner, -1, Part(o)->Column)));
  return headers;
}

GPtrArray* GetRowHeaderCells(AtkTableCell*) {
  // There are no row headers, and an empty array says so without handing the client a null
  // pointer.
  return g_ptr_array_new_with_free_func(g_object_unref);
}

void InitCellInterface(AtkTableCellIface* iface) {
  iface->get_position = Guarded<GetPosition>;
  iface->get_column_span = Guarded<OneSpan>;
  iface->get_row_span = Guarded<OneSpan>;
  iface->get_row_column_span = Guarded<GetSpan>;
  iface->get_table = Guarded<GetTable>;
  iface->get_column_header_cells = Guarded<GetColumnHeaderCells>;
  iface->get_row_header_cells = Guarded<GetRowHeaderCells>;
}

GType CellType() {
  static GType type = 0;
  if (type) return type;
  // Cells inherit the vtable, text and component interfaces of LumoraPart and add the table cell
  // interface. List items use the plain part type, so they do not claim a position in a table.
  type = g_type_register_static_simple(LumoraPartType(), "LumoraCell", sizeof(TLumoraPartClass),
                                       nullptr, sizeof(TLumoraPart), nullptr, GTypeFlags(0));
  AddInterface<AtkTableCellIface, InitCellInterface>(type, ATK_TYPE_TABLE_CELL);
  return type;
}

AtkObject* MakePart(GType type, AtkObject* owner, int row, int column) {
  auto* o = ATK_OBJECT(g_object_new(type, nullptr));
  // Helpers such as OwnerOf read Owner without a null test, so it is set before the object goes to
  // anyone else.
  Part(o)->Owner = ATK_OBJECT(g_object_ref(owner));
  Part(o)->Row = row;
  Part(o)->Column = column;
  // Tells the three kinds apart: (-1, 2) is a header, (4, 2) a cell and (4, -1) a list item.
  Part(o)->Header = column >= 0 && row < 0;
  atk_object_initialize(o, nullptr);
  return o;
}

template <typename Key>
void Release(std::map<Key, AtkObject*>* cache) {
  if (!cache) return;
  for (auto& [key, o] : *cache)
    g_object_unref(o);
  cache->clear();
}

template <typename Key>
AtkObject* Cached(std::map<Key, AtkObject*>*& cache, const Key& key, GType type, AtkObject* owner,
                  int row, int column) {
  if (!cache) cache = new std::map<Key, AtkObject*>();
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  // Checked only on a miss. With 512 parts cached, the next new one empties the whole cache and
  // starts again at one entry, so a borrowed pointer from an earlier call may be dead after this
  // one. Take a reference to keep a part across calls.
  if (cache->size() >= MaxCachedParts) Release(cache);
  // The reference that creation gives goes to the cache, and the caller gets a borrowed pointer.
  AtkObject* o = MakePart(type, owner, row, column);
  (*cache)[key] = o;
  return o;
}

} // namespace

GType LumoraPartType() {
  static GType type = 0;
  if (type) return type;
  type = g_type_register_static_simple(ATK_TYPE_OBJECT, "LumoraPart", sizeof(TLumoraPartClass),
                                       ClassInit, sizeof(TLumoraPart), InstanceInit, GTypeFlags(0));
  AddInterface<AtkComponentIface, InitPartComponent>(type, ATK_TYPE_COMPONENT);
  AddInterface<AtkTextIface, InitTextInterface>(type, ATK_TYPE_TEXT);
  return type;
}

AtkObject* TableCell(AtkObject* Table, int Row, int Column) {
  auto* owner = reinterpret_cast<TLumoraAccessible*>(Table);
  // Headers share the map under row -1, which no body cell uses.
  return Cached(owner->Cells, std::pair{Row, Column}, CellType(), Table, Row, Column);
}

AtkObject* ListItem(AtkObject* List, int Index) {
  auto* owner = reinterpret_cast<TLumoraAccessible*>(List);
  return Cached(owner->Items, Index, LumoraPartType(), List, Index, -1);
}

void ForgetCellTexts(AtkObject* Table, int Row, int Column) {
  auto* owner = reinterpret_cast<TLumoraAccessible*>(Table);
  if (!owner->Cells) return;
  for (auto& [key, o] : *owner->Cells) {
    // A negative Row clears every cached entry, headers included, whatever Column says.
    if (Row >= 0 && key != std::pair{Row, Column}) continue;
    // The objects stay cached and only their texts go, so a client's pointers remain valid.
    Part(o)->HasText = false;
    Part(o)->Text.clear();
  }
}

void DropParts(AtkObject* Owner) {
  auto* owner = reinterpret_cast<TLumoraAccessible*>(Owner);
  Release(owner->Cells);
  Release(owner->Items);
}

int FirstPartIndex(AtkObject* Owner) {
  auto* win = dynamic_cast<TWinControl*>(ControlOf(Owner));
  // Must match the child control count that RefChild subtracts, or a part's index would lead back
  // to a different child.
  return win ? win->ControlCount() : 0;
}

std::string TextOfObject(AtkObject* Object) {
  // Both kinds of object reach this through the shared text interface. Control objects are handled
  // first, because the cast to a part below would misread them.
  if (G_TYPE_CHECK_INSTANCE_TYPE(Object, LumoraAccessibleType())) {
    TControl* c = ControlOf(Object);
    TAccessibleText* t = c ? c->AccessibleText() : nullptr;
    return t ? t->TextContents() : std::string();
  }
  TLumoraPart* part = Part(Object);
  if (!IsCell(Object)) {
    TAccessibleList* l = ListOf(Object);
    return l && part->Row < l->ItemCount() ? l->ItemText(part->Row) : std::string();
  }
  // A flag marks the text as read, since an empty cell text is a valid result and could not be
  // told from one not yet read.
  if (part->HasText) return part->Text;
  TAccessibleTable* t = TableOf(Object);
  if (!t || (!PartExists(Object) && !part->Header)) return {};
  part->Text = part->Header ? t->ColumnHeader(part->Column) : t->CellText(part->Row, part->Column);
  // Set after the table has answered. If CellText throws, the flag stays false and the next read
  // asks again.
  part->HasText = true;
  return part->Text;
}

} // namespace lumora
