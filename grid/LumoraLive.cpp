// The grid over a live table: when the records are re-read in place
// (another connection changed them), the grid compares the texts its page
// showed with the texts it shows now and repaints only the cells that
// differ, plus the current cell where the current record moved to another
// row; the scroll bar and the selection field follow. The editor stays
// open: while it, the search pop-up, a drag or a resize is in progress the
// grid holds the re-read back.
#include <algorithm>

#include "grid/Lumora.h"
#include "grid/LumoraSearchForm.h"
#include "platform/data/DataSet.h"

namespace lumora {

bool TLumoraDataLink::Busy() const {
  return FGrid->LiveRefreshWaits();
}
void TLumoraDataLink::RecordsChanging() {
  FGrid->KeepShownTexts();
}
void TLumoraDataLink::RecordsRefreshed() {
  FGrid->RecordsRefreshed();
}

namespace {

// The texts the page shows, by page row and place, as painting makes them;
// rows below the last record have none.
std::vector<std::vector<std::string>> PageTexts(TCustomLumora& Grid, TDataLink& Link,
                                                const TLumoraColumnOrder& Order) {
  std::vector<std::vector<std::string>> rows(size_t(Link.RecordCount()));
  const int saved = Link.ActiveRecord();
  for (size_t row = 0; row < rows.size(); ++row) {
    Link.SetActiveRecord(int(row));
    for (int32_t place = 1; place <= Order[0]; ++place)
      rows[row].push_back(Grid.ShownCellText(uint16_t(place)));
  }
  Link.SetActiveRecord(saved);
  return rows;
}

} // namespace

std::string TCustomLumora::ShownCellText(uint16_t Place) {
  std::string text = BuildCellText(FColumnOrder[Place], false);
  DoCellSetText(Place, text);
  return text;
}

bool TCustomLumora::LiveRefreshWaits() const {
  const TLumoraSearchForm* search = FSearchBox->SearchForm();
  return FEditorShown || FResizeMode != 0 || Dragging() || MouseCapture() ||
         (search && search->Visible());
}

void TCustomLumora::KeepShownTexts() {
  FShownTexts.clear();
  if (!CanPaint() || FDataLink->BufferCount() != FPageRowCount) return;
  FShownTexts = PageTexts(*this, *FDataLink, FColumnOrder);
  FShownCurrentCell = FCurrentCell;
}

void TCustomLumora::RecordsRefreshed() {
  if (!CanPaint()) return;
  std::vector<std::vector<std::string>> before = std::move(FShownTexts);
  FShownTexts.clear();
  // A page that was not filled from the records (the table was empty) is laid out anew.
  if (before.empty() || FDataLink->BufferCount() != FPageRowCount) {
    DataChanged();
    return;
  }
  FCurrentCell.Y = FDataLink->ActiveRecord() + 1;
  const std::vector<std::vector<std::string>> after = PageTexts(*this, *FDataLink, FColumnOrder);
  const size_t rows = std::max(before.size(), after.size());
  for (size_t row = 0; row < rows; ++row)
    for (int32_t place = 1; place <= FColumnOrder[0]; ++place) {
      const bool was = row < before.size(), is = row < after.size();
      if (was != is || (is && before[row][size_t(place - 1)] != after[row][size_t(place - 1)])) {
        InvalidateCell({place, int32_t(row + 1)});
        NotifyCellChanged(int32_t(row + 1), place);
      }
    }
  // A reader keeps the texts of cells it read, off the page too, and those
  // rows may read otherwise now: another's change, or the numbering the
  // background finished, moved them.
  AccessibleTableNotify(*this, TAccessibleTableEvent::RowsChanged);
  if (!(FShownCurrentCell == FCurrentCell)) {
    InvalidateCell(FShownCurrentCell);
    InvalidateCell(FCurrentCell);
    NotifyCurrentCellMoved();
  }
  UpdateScrollBar();
  FSelField->RefreshChangedText();
}

} // namespace lumora
