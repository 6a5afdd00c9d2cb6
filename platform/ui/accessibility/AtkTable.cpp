// The ATK table interface over a control's TAccessibleTable: counts, cells
// by row and column (made on demand), column headers, and the current cell
// as the selected one. Child indices put the cells after the control's own
// child controls, row by row.
#include <atk/atk.h>

#include "platform/ui/Control.h"
#include "platform/ui/accessibility/AtkObjects.h"

namespace lumora {

namespace {

// Answers ATK's table calls by going from the ATK object to its control and that control's
// TAccessibleTable afresh in each call, so nothing is cached here that could outlive a control.
// Without a control or a table the answers fall back to null, 0, -1 or false. GetIndexAt and
// CellIndex are each other's inverse and must keep the same layout, starting at FirstPartIndex.
// InitTableInterface puts the functions into ATK's slots.
TAccessibleTable* TableOf(AtkTable* table) {
  TControl* c = ControlOf(ATK_OBJECT(table));
  return c ? c->AccessibleTable() : nullptr;
}

// The null test comes first, so callers may pass TableOf's result straight in. Row -1, which
// stands for the headers in GetColumnHeader, is refused here.
bool InTable(TAccessibleTable* t, gint row, gint column) {
  return t && row >= 0 && column >= 0 && row < t->RowCount() && column < t->ColumnCount();
}

AtkObject* RefAt(AtkTable* table, gint row, gint column) {
  if (!InTable(TableOf(table), row, column)) return nullptr;
  // ATK's ref_at gives the caller a reference of its own to release, hence the g_object_ref;
  // GetColumnHeader lends its object and takes none.
  return ATK_OBJECT(g_object_ref(TableCell(ATK_OBJECT(table), row, column)));
}

gint GetIndexAt(AtkTable* table, gint row, gint column) {
  TAccessibleTable* t = TableOf(table);
  if (!InTable(t, row, column)) return -1;
  // With FirstPartIndex 2 and 5 columns, row 3, column 1 gives 2 + 15 + 1 = 18. Widening the row
  // first keeps the product from overflowing an int.
  long long i = FirstPartIndex(ATK_OBJECT(table)) + (long long)row * t->ColumnCount() + column;
  return i > G_MAXINT ? -1 : gint(i);
}

// The cell's place among the cells, or -1 for a child that is no cell.
long long CellIndex(AtkTable* table, gint index) {
  TAccessibleTable* t = TableOf(table);
  long long i = (long long)index - FirstPartIndex(ATK_OBJECT(table));
  // The column count is tested because both callers divide by it.
  if (!t || i < 0 || t->ColumnCount() <= 0) return -1;
  return i;
}

gint GetColumnAtIndex(AtkTable* table, gint index) {
  long long i = CellIndex(table, index);
  // Index 18 with FirstPartIndex 2 and 5 columns is cell 16, so column 16 % 5 = 1 and row 16 / 5 =
  // 3. TableOf needs no null test, as CellIndex has already answered -1 without a table.
  return i < 0 ? -1 : gint(i % TableOf(table)->ColumnCount());
}

gint GetRowAtIndex(AtkTable* table, gint index) {
  long long i = CellIndex(table, index);
  return i < 0 ? -1 : gint(i / TableOf(table)->ColumnCount());
}

gint GetNColumns(AtkTable* table) {
  TAccessibleTable* t = TableOf(table);
  return t ? t->ColumnCount() : 0;
}

gint GetNRows(AtkTable* table) {
  TAccessibleTable* t = TableOf(table);
  return t ? t->RowCount() : 0;
}

// Serves both the row and the column extent, since no cell spans others.
gint OneExtent(AtkTable*, gint, gint) {
  return 1;
}

AtkObject* GetColumnHeader(AtkTable* table, gint column) {
  TAccessibleTable* t = TableOf(table);
  if (!t || column < 0 || column >= t->ColumnCount()) return nullptr;
  // Row -1 asks TableCell for the header, which is why the column is checked by hand above instead
  // of through InTable.
  return TableCell(ATK_OBJECT(table), -1, column);
}

// The string belongs to the header object, so the caller must not free it.
const gchar* GetColumnDescription(AtkTable* table, gint column) {
  AtkObject* header = GetColumnHeader(table, column);
  return header ? atk_object_get_name(header) : nullptr;
}

gboolean IsSelected(AtkTable* table, gint row, gint column) {
  TAccessibleTable* t = TableOf(table);
  int r = -1, c = -1;
  return t && t->CurrentCell(r, c) && r == row && c == column;
}

// A row counts as selected when it holds the current cell: with the current cell at (3, 1), row 3
// is selected, though IsSelected denies (3, 2).
gboolean IsRowSelected(AtkTable* table, gint row) {
  TAccessibleTable* t = TableOf(table);
  int r = -1, c = -1;
  return t && t->CurrentCell(r, c) && r == row;
}

// Must stay in step with GetSelectedColumns, which reports no columns.
gboolean IsColumnSelected(AtkTable*, gint) {
  return false;
}

gint GetSelectedRows(AtkTable* table, gint** rows) {
  TAccessibleTable* t = TableOf(table);
  int r = -1, c = -1;
  if (!t || !t->CurrentCell(r, c)) return 0;
  // A caller that wants just the count may pass null. The array comes from g_new, so the caller
  // releases it with g_free.
  if (rows) {
    *rows = g_new(gint, 1);
    (*rows)[0] = r;
  }
  return 1;
}

gint GetSelectedColumns(AtkTable*, gint**) {
  return 0;
}

gboolean AddRowSelection(AtkTable* table, gint row) {
  TAccessibleTable* t = TableOf(table);
  // Column 0 is the target if CurrentCell sets none; r merely fills the call.
  int r = -1, c = 0;
  if (!t) return false;
  t->CurrentCell(r, c);
  // Moves the current cell to the row and keeps its column, so the former row stops being the
  // selected one.
  return InTable(t, row, c) && t->SetCurrentCell(row, c);
}

} // namespace

// A function above has no effect until it gets a slot here. Slots left out, such as those for
// adding a column or removing a row selection, keep what the structure already holds.
void InitTableInterface(AtkTableIface* Iface) {
  Iface->ref_at = Guarded<RefAt>;
  Iface->get_index_at = Guarded<GetIndexAt>;
  Iface->get_column_at_index = Guarded<GetColumnAtIndex>;
  Iface->get_row_at_index = Guarded<GetRowAtIndex>;
  Iface->get_n_columns = Guarded<GetNColumns>;
  Iface->get_n_rows = Guarded<GetNRows>;
  Iface->get_column_extent_at = Guarded<OneExtent>;
  Iface->get_row_extent_at = Guarded<OneExtent>;
  Iface->get_column_header = Guarded<GetColumnHeader>;
  Iface->get_column_description = Guarded<GetColumnDescription>;
  Iface->is_selected = Guarded<IsSelected>;
  Iface->is_row_selected = Guarded<IsRowSelected>;
  Iface->is_column_selected = Guarded<IsColumnSelected>;
  Iface->get_selected_rows = Guarded<GetSelectedRows>;
  Iface->get_selected_columns = Guarded<GetSelectedColumns>;
  Iface->add_row_selection = Guarded<AddRowSelection>;
}

} // namespace lumora
