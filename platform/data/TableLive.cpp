// TTable: live updates. A watch of the engine's tells whether another
// connection committed; the ticker asks it every LiveInterval milliseconds
// and, when it did, the table re-reads its records in place (a refresh that
// keeps the current record by its id and lets the links repaint only what
// changed). A change seen while the table edits, or while a control is
// busy, waits for the next tick at which the table browses.
#include "platform/data/Table.h"

#include <algorithm>

namespace lumora {

void TTable::SetLiveUpdates(bool Value) {
  if (Value == FLiveUpdates) return;
  FLiveUpdates = Value;
  if (!Active()) return;
  if (!Value) {
    StopLiveUpdates();
    return;
  }
  StartLiveUpdates();
  FLivePending = true; // what others committed since the table opened shows at the first tick
}

void TTable::SetLiveInterval(int Value) {
  Value = std::max(Value, 10);
  if (Value == FLiveInterval) return;
  FLiveInterval = Value;
  if (!FChangeWatch) return;
  StartLiveUpdates();  // the watch and the ticker at the new pace
  FLivePending = true; // what the old watch had not seen yet shows at the next tick
}

// Called with an open connection: by InternalOpen and by the settings.
void TTable::StartLiveUpdates() {
  StopLiveUpdates();
  RenewChangeWatch();
  FLiveTicker = MakeTicker(static_cast<uint32_t>(FLiveInterval), [this] { CheckLiveChanges(); });
}

// A watch through the connection in use (a reconnect brings a new one).
void TTable::RenewChangeWatch() {
  FChangeWatch.reset();
  FChangeWatch = FDb->WatchChanges(FStoredName, FLiveInterval);
  FLiveShown.clear(); // the new watch hears of the shown rows at the next tick
}

void TTable::StopLiveUpdates() {
  FLiveTicker.reset();
  FChangeWatch.reset(); // before the connection it may read through
  FLivePending = false;
}

bool TTable::CheckLiveChanges() {
  if (!FChangeWatch) return false;
  ShowRowsToWatch();
  if (FChangeWatch->Changed()) FLivePending = true;
  if (State() != dsBrowse) return false;
  if (!FLivePending) return SettleLive();
  // A re-read that fails (the table was dropped) keeps the records and
  // says so once, not at every tick until the next change.
  FLivePending = false;
  if (RefreshInPlace([this] { RereadLive(); })) return true;
  FLivePending = true; // a busy control: the next tick tries again
  return false;
}

// The ids of the rows the links show, told to the watch when they change.
// Only rows the cursor knows without reading: a tick never reads.
void TTable::ShowRowsToWatch() {
  std::vector<int64_t> ids;
  for (int position : ShownPositions())
    if (FKeyset ? FKeyset->Known(position) : FCursor.Known(position))
      ids.push_back(InternalRecordId(position));
  if (ids == FLiveShown) return;
  FLiveShown = ids;
  auto rowsBefore = [table = FStoredName, order = FOrder](TDatabase& Db, int64_t RowId) {
    TKeysetReader reader(Db, table, order);
    TKeyRow row;
    row.RowId = RowId;
    return reader.ReadKey(RowId, row.Key) ? reader.CountBefore(row.Key, &RowId) : -1;
  };
  FChangeWatch->ShowRows(std::move(ids), rowsBefore);
}

// A large table's cursor reads its window and ends again and counts in the
// background, keeping its samples unless the count moved; a small table's
// list of row ids is read again, which is cheap. The page's records are
// read again as the links ask for them.
void TTable::RereadLive() {
  if (!FKeyset) {
    InternalRefresh();
    return;
  }
  Retried([this] {
    CheckColumns();
    FKeyset->Refresh();
  });
  FCache.Clear();
  FEditInDoubt = false;
}

// The background count or samples a live re-read started, taken over in
// place as soon as they are in: the scroll bar, RecordCount and RecNo
// follow without a move.
bool TTable::SettleLive() {
  if (!FKeyset || !FKeyset->NeedsSettle()) return false;
  const bool wasExact = FKeyset->Exact();
  if (!RefreshInPlace([this] { FKeyset->Settle(); })) return false;
  if (!wasExact && FKeyset->Exact() && OnRecordCountExact) OnRecordCountExact(this);
  return true;
}

void TTable::InstallChangeNotifier() {
  CheckActive();
  Retried([this] { FDb->InstallChangeNotifier(FStoredName); });
  if (!FChangeWatch) return;
  RenewChangeWatch();  // the watch listens from now on
  FLivePending = true; // what the old watch had not seen yet shows at the next tick
}

} // namespace lumora
