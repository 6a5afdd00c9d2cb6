// The grid as a screen reader reads it: a table whose rows are all the data
// set's records (not only those on the page) and whose columns are the shown
// ones in ColumnOrder, with the titles as headers and each cell's text as
// painting makes it. The grid owns one and hands it out as its
// AccessibleTable; a cell off the page is read through the data set's
// ShowRecordApart, so neither the current record nor the page moves. The
// grid's own members bear the same names (RowCount...), hence a helper.
#pragma once

#include "platform/ui/accessibility/Accessible.h"

namespace lumora {

class TCustomLumora;

/// The grid's records as a table of rows and columns, for a screen reader.
class TLumoraAccessibleTable : public TAccessibleTable {
public:
  /// The table of Grid, which owns it.
  explicit TLumoraAccessibleTable(TCustomLumora& Grid) : FGrid(Grid) {}
  /// The data set's records, a record being inserted included; 0 without an open data set.
  int RowCount() override;
  /// The shown columns.
  int ColumnCount() override;
  /// The column's title as the header band shows it, on one line and
  /// without its accelerator marks.
  std::string ColumnHeader(int Column) override;
  /// The cell's text as painted (the joined fields and the host's
  /// OnCellSetText), for any record; "" outside the table.
  std::string CellText(int Row, int Column) override;
  /// The current record's row and the current column's place.
  bool CurrentCell(int& Row, int& Column) override;
  /// The cell box of a cell on the page.
  bool CellBounds(int Row, int Column, TRect& Bounds) override;
  /// Moves the data set to the row's record and the current column to the
  /// column, as keys would (an edit is posted first, the column events run).
  bool SetCurrentCell(int Row, int Column) override;

private:
  void Settle();
  bool InTable(int Row, int Column);
  TCustomLumora& FGrid;
};

} // namespace lumora
