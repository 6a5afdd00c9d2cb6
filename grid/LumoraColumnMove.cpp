// Moving the current column: the nearest place that can be entered, the
// host's OnColExit and OnColEnter (which may redirect or cancel the move),
// and OnColArrived once the move went through.
//
// MoveToColumn -> ChoosePlace -> RaiseColumnExitEnter -> (move) -> DoColArrived
#include "grid/Lumora.h"

#include <algorithm>

namespace lumora {

namespace {

bool CanEnterPlace(const TCustomLumora& Grid, int32_t Place) {
  const TLumoraColumnOrder& order = Grid.ColumnOrder();
  if (Place < 1 || Place > order[0]) return false;
  return Grid.Column(order[size_t(Place)])->CanEnter();
}

// The first place from From to To (either direction) that can be entered, or 0.
int32_t FirstEnterable(const TCustomLumora& Grid, int32_t From, int32_t To) {
  const int32_t step = From <= To ? 1 : -1;
  for (int32_t place = From;; place += step) {
    if (CanEnterPlace(Grid, place)) return place;
    if (place == To) return 0;
  }
}

// Toward NewPlace first; failing that, back toward the old place; failing
// that, the old place itself.
int32_t ChoosePlace(const TCustomLumora& Grid, int32_t NewPlace, int32_t Old) {
  const int32_t count = Grid.ColumnOrder()[0];
  int32_t found = 0;
  if (NewPlace > Old) {
    if (NewPlace <= count) found = FirstEnterable(Grid, NewPlace, count);
    if (found == 0) found = FirstEnterable(Grid, count, Old);
  } else {
    found = FirstEnterable(Grid, std::min(NewPlace, count), 1);
    if (found == 0) found = FirstEnterable(Grid, 1, Old);
  }
  return found != 0 ? found : Old;
}

// Sets a re-entry flag for its lifetime, so a failing handler clears it too.
class TFlagGuard {
public:
  explicit TFlagGuard(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TFlagGuard() { FFlag = false; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
  bool& FFlag;
};

} // namespace

void TCustomLumora::MoveToColumn(int32_t Place) {
  if (Place <= 0 || FColumnOrder[0] <= 1) return;
  const int32_t old = FCurrentCell.X;
  if (Place == old) return;
  uint16_t newCol = uint16_t(ChoosePlace(*this, Place, old));
  RaiseColumnExitEnter(uint16_t(old), newCol);
  if (newCol == old || newCol == 0) return;

  // A place a handler chose is taken as it is; one beyond the shown
  // columns leaves the current column where it is.
  if (newCol <= FColumnOrder[0]) {
    FCurrentCell.X = newCol;
    if (CanPaint()) {
      TRect box, text;
      GetCellRects({old, FCurrentCell.Y}, box, text);
      InvalidateClientRect(&box, false);
      GetCellRects(FCurrentCell, box, text);
      InvalidateClientRect(&box, false);
      FSelField->RefreshText(false);
    }
    NotifyCurrentCellMoved();
  }
  DoColArrived();
}

// While a handler runs, a nested move raises neither event again.
void TCustomLumora::RaiseColumnExitEnter(uint16_t Old, uint16_t& NewCol) {
  if (FInColExit) return;
  TFlagGuard exitGuard(FInColExit);
  DoColExit(Old, NewCol);
  if (NewCol == Old || FInColEnter) return;
  TFlagGuard enterGuard(FInColEnter);
  DoColEnter(Old, NewCol);
}

} // namespace lumora
