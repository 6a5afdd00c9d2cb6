// The search itself: OnSearch, then FindNearest on the table's current
// index or a case-insensitive prefix Locate in the current column, and the
// repaint it saves when the record stayed.
#include "grid/LumoraSearch.h"

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Window.h"

namespace {

// The grid's own search: the first record at or after the key on the
// current index, or the first whose current column's field starts with Text.
void AutoSearch(TCustomLumora& Grid, TDataSet* DataSet, const std::string& Text) {
  auto* table = dynamic_cast<TTable*>(DataSet);
  if (table && Grid.SearchBox()->SearchOn() == lmrSearchOnIndex) {
    table->FindNearest({TVariant(Text)});
    return;
  }
  const int32_t place = Grid.CurrentCell().X;
  if (Grid.GetColumnField(place, 1) == nullptr) return;
  const TLumoraColumn* column = Grid.Column(Grid.ColumnOrder()[size_t(place)]);
  DataSet->Locate(column->DataField1(), TVariant(Text), {loCaseInsensitive, loPartialKey});
}

} // namespace

void LumoraSearch(TCustomLumora& Grid, TDataSource* Source, const std::string& Text,
                  bool ReturnKey) {
  if (!Source || Source->State() == dsInactive || Text.empty() || !Grid.HandleAllocated()) return;
  TDataSet* dataSet = Source->DataSet();
  TRect pending;
  const bool nothingPending = !GetUpdateRect(Grid.Handle(), &pending, false);
  bool autoSearch = !ReturnKey;
  const TBookmark before = dataSet->GetBookmark();
  try {
    Grid.DoSearch(ReturnKey, Text, dataSet, autoSearch);
    if (autoSearch) AutoSearch(Grid, dataSet, Text);
  } catch (const std::exception&) {
    // A key that does not convert, a table without an index, a failing
    // handler: the search finds nothing and the pop-up stays open.
  }
  const TBookmark after = dataSet->GetBookmark();
  if (nothingPending && dataSet->CompareBookmarks(before, after) == 0)
    ValidateRect(Grid.Handle(), nullptr);
}

bool TCustomLumora::IsSearchEditWindow(HWND) const {
  return false;
}
