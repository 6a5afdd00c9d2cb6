// The keyset cursor: the window, jumps by sample or estimate, and the
// background build of the samples.
#include "platform/data/cursor/KeysetCursor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace lumora {

namespace {
TKeysetCursor::TTuning gTuning;
std::atomic<bool> gHold{false};
std::atomic<int> gHoldAfter{0}; // chunks a held build reads before it waits
std::atomic<bool> gHoldAfterCount{false};
std::atomic<int> gTakenOver{0};
std::atomic<int> gStarted{0};
std::atomic<int> gChunksRead{0};
std::atomic<size_t> gSampleBytes{0};

// A test's hold: the build waits while held after reading that many chunks.
void WaitWhileHeld(int Chunks, const std::atomic<bool>& Cancel) {
  while (gHold && Chunks >= gHoldAfter && !Cancel)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// As many samples as the count promises, so the list needs no slack to grow into.
size_t SamplesPromised(int64_t Counted, int Spacing) {
  return static_cast<size_t>((std::max<int64_t>(Counted, 0) + Spacing - 1) / Spacing);
}
} // namespace

void TKeysetCursor::SetTuning(const TTuning& Value) {
  gTuning = Value;
}
const TKeysetCursor::TTuning& TKeysetCursor::Tuning() {
  return gTuning;
}
void TKeysetCursor::HoldBackground(bool Hold, int AfterChunks) {
  gHoldAfter = AfterChunks;
  gHold = Hold;
}
void TKeysetCursor::HoldAfterCount(bool Hold) {
  gHoldAfterCount = Hold;
}
int TKeysetCursor::BuildsStarted() {
  return gStarted;
}
int TKeysetCursor::ChunksRead() {
  return gChunksRead;
}
int TKeysetCursor::BuildsTakenOver() {
  return gTakenOver;
}
size_t TKeysetCursor::SampleBytes() {
  return gSampleBytes;
}

TKeysetCursor::TKeysetCursor(TDatabase& Db, const std::string& Table,
                             const std::vector<TOrderColumn>& Order, int64_t MinRowId,
                             int64_t MaxRowId, const std::vector<std::string>& Fields)
    : FDb(Db), FTable(Table), FOrder(Order), FReader(Db, Table, Order, Fields), FMinRowId(MinRowId),
      FMaxRowId(MaxRowId) {
  FCount = static_cast<int>(std::clamp<int64_t>(MaxRowId - MinRowId + 1, 0, INT32_MAX));
  ReadEnds();
  FWindow.assign(FHead.begin(), FHead.end());
  StartBackground();
}

TKeysetCursor::~TKeysetCursor() {
  StopBackground();
}

// The first and last page; a table within one page is wholly known.
void TKeysetCursor::ReadEnds() {
  FHead = FReader.ReadFromEdge(true, gTuning.Page);
  FTail = FReader.ReadFromEdge(false, gTuning.Page);
  std::reverse(FTail.begin(), FTail.end());
  if (static_cast<int>(FHead.size()) < gTuning.Page) FCount = static_cast<int>(FHead.size());
  FCount = std::max(FCount, static_cast<int>(FHead.size()));
}

// ---------------------------------------------------------------- background

// The build's lock for one read. A mutex is not fair: the build, taking it
// again right after a chunk, would keep an own write waiting for many
// chunks; it lets a waiting write go first, which waits for one at most.
std::unique_lock<std::recursive_mutex> TKeysetCursor::LockForRead(TBuildProgress& Progress) {
  while (Progress.WritesWaiting > 0)
    std::this_thread::yield();
  return std::unique_lock<std::recursive_mutex>(Progress.Lock);
}

// Reads the next chunk (the first when Last is null) under the progress
// lock, so an own write falls wholly before or after it, and notes how far
// the build has read.
std::vector<TKeyRow> TKeysetCursor::ReadChunk(TKeysetReader& Reader, const TKeyRow* Last, int Chunk,
                                              TBuildProgress& Progress) {
  std::unique_lock<std::recursive_mutex> lock = LockForRead(Progress);
  std::vector<TKeyRow> rows = Last ? Reader.ReadFrom(Last->Key, &Last->RowId, false, true, Chunk)
                                   : Reader.ReadFromEdge(true, Chunk);
  Progress.Started = true;
  Progress.Done = static_cast<int>(rows.size()) < Chunk;
  if (!rows.empty()) Progress.Last = rows.back();
  ++gChunksRead;
  return rows;
}

// Opening reads the schema, under the progress lock as every chunk is, so
// an own write never meets its read lock in SQLite's busy handler. A
// server's build takes its snapshot there, in a transaction the count and
// the samples share: every own write falls wholly before it or after it.
std::unique_ptr<TDatabase> TKeysetCursor::OpenForBuild(const TDatabaseOpener& Open,
                                                       TBuildProgress& Progress) {
  std::unique_lock<std::recursive_mutex> lock = LockForRead(Progress);
  std::unique_ptr<TDatabase> db = Open();
  if (!db->InProcess()) {
    db->BeginSnapshot();
    Progress.Snapshot = true;
  }
  return db;
}

// The count reads the smallest index: on a file under the progress lock, on
// a server from the snapshot, so that no own write waits for it.
void TKeysetCursor::Count(TDatabase& Db, const std::string& Table, TBuildProgress& Progress) {
  std::unique_lock<std::recursive_mutex> lock;
  if (!Progress.Snapshot) lock = LockForRead(Progress);
  TStatement count(Db, "SELECT count(*) FROM " + QuoteIdent(Table));
  Progress.Counted = count.Step() ? count.ColumnInt64(0) : 0;
}

// Chunk after chunk by key, each under the progress lock.
TKeysetCursor::TSampleSet TKeysetCursor::ReadChunks(TKeysetReader& Reader, const TTuning& Tuning,
                                                    const std::atomic<bool>& Cancel,
                                                    TBuildProgress& Progress) {
  TSampleSet set;
  set.Samples.Reserve(SamplesPromised(Progress.Counted, Tuning.Spacing));
  std::vector<TKeyRow> rows = ReadChunk(Reader, nullptr, Tuning.Chunk, Progress);
  for (int chunks = 1; !rows.empty() && !Cancel; ++chunks) {
    for (TKeyRow& row : rows) {
      if (set.Count % Tuning.Spacing == 0) set.Samples.Append(row, set.Count);
      ++set.Count;
    }
    if (static_cast<int>(rows.size()) < Tuning.Chunk) break;
    TKeyRow last = std::move(rows.back());
    WaitWhileHeld(chunks, Cancel);
    rows = ReadChunk(Reader, &last, Tuning.Chunk, Progress);
  }
  return set;
}

// One cursor over the whole order, in the snapshot the count read: the
// server numbers the rows itself and each fetch (one round trip) brings the
// samples of ServerChunk rows. A cancelled build stops after the fetch it
// waits for.
TKeysetCursor::TSampleSet TKeysetCursor::ReadServerSamples(TDatabase& Db, TKeysetReader& Reader,
                                                           const TTuning& Tuning,
                                                           const std::atomic<bool>& Cancel,
                                                           TBuildProgress& Progress) {
  TSampleSet set;
  set.Count = Progress.Counted;
  set.Samples.Reserve(SamplesPromised(Progress.Counted, Tuning.Spacing));
  Db.Exec("DECLARE lumora_samples NO SCROLL CURSOR FOR " + Reader.SamplesSql(Tuning.Spacing));
  const int perFetch = std::max(1, Tuning.ServerChunk / Tuning.Spacing);
  {
    TStatement fetch(Db, "FETCH FORWARD " + std::to_string(perFetch) + " FROM lumora_samples");
    const int before = static_cast<int>(Reader.Order().size()) + 1; // after the row id
    for (int chunks = 1; !Cancel; ++chunks) {
      int fetched = 0;
      for (; fetch.Step(); ++fetched)
        set.Samples.Append(Reader.KeyRowAt(fetch, 0), fetch.ColumnInt64(before));
      ++gChunksRead;
      if (fetched < perFetch) break;
      WaitWhileHeld(chunks, Cancel);
    }
  }
  Db.EndSnapshot();
  return set;
}

TKeysetCursor::TSampleSet TKeysetCursor::BuildSamples(
    const TDatabaseOpener& Open, const std::string& Table, const std::vector<TOrderColumn>& Order,
    TTuning Tuning, std::shared_ptr<std::atomic<bool>> Cancel,
    std::shared_ptr<TBuildProgress> Progress, bool CountOnly, std::optional<TSample> Probe) {
  WaitWhileHeld(0, *Cancel);
  // The build yields to the thread a user waits on: on a busy machine it
  // would otherwise take the core a search or a repaint needs.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  std::unique_ptr<TDatabase> db = OpenForBuild(Open, *Progress);
  // A table that switches its index at once after opening stops the build
  // while it connects: it counts nothing then.
  if (*Cancel) return {};
  Count(*db, Table, *Progress);
  if (CountOnly) return Recount(*db, Table, Order, Probe, *Progress);
  while (gHoldAfterCount && !*Cancel)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (*Cancel) return {};
  TKeysetReader reader(*db, Table, Order);
  TSampleSet set = db->InProcess() ? ReadChunks(reader, Tuning, *Cancel, *Progress)
                                   : ReadServerSamples(*db, reader, Tuning, *Cancel, *Progress);
  set.Samples.Trim();
  return set;
}

// After another's commit: the count, and the rows before Probe, the sample
// nearest before the window (one more count, up to it).
TKeysetCursor::TSampleSet TKeysetCursor::Recount(TDatabase& Db, const std::string& Table,
                                                 const std::vector<TOrderColumn>& Order,
                                                 const std::optional<TSample>& Probe,
                                                 TBuildProgress& Progress) {
  TSampleSet set;
  set.Count = Progress.Counted;
  if (!Probe) return set;
  std::unique_lock<std::recursive_mutex> lock = LockForRead(Progress);
  TKeysetReader reader(Db, Table, Order);
  int64_t before = reader.CountBefore(Probe->Row.Key, &Probe->Row.RowId);
  set.Samples.Append(Probe->Row, before);
  return set;
}

void TKeysetCursor::StartBackground(bool CountOnly, std::optional<TSample> Probe) {
  FCancel = std::make_shared<std::atomic<bool>>(false);
  FProgress = std::make_shared<TBuildProgress>();
  FMissed.clear();
  FCountOnly = CountOnly;
  if (!CountOnly) ++gStarted;
  FPending = std::async(std::launch::async, BuildSamples, FDb.Opener(), FTable, FOrder, gTuning,
                        FCancel, FProgress, CountOnly, std::move(Probe));
}

std::unique_lock<std::recursive_mutex> TKeysetCursor::HoldBuild() {
  ++FProgress->WritesWaiting;
  std::unique_lock<std::recursive_mutex> lock(FProgress->Lock);
  --FProgress->WritesWaiting;
  return lock;
}

// Waits at most for the statement being run: a chunk, a fetch of samples,
// the count.
void TKeysetCursor::StopBackground() {
  if (!FPending.valid()) return;
  FCancel->store(true);
  try {
    FPending.get();
  } catch (...) {
    // The build is being dropped; its failure no longer matters.
  }
}

bool TKeysetCursor::NeedsSettle() const {
  return FMisplaced || (!FCountExact && FProgress && FProgress->Counted >= 0) ||
         (FPending.valid() &&
          FPending.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

// The background count, with the own writes made after it. A window left
// numbered from the estimate is placed again: at the end of the table by the
// count, elsewhere by the caller's Find.
void TKeysetCursor::TakeCount() {
  if (FCountExact || !FProgress || FProgress->Counted < 0) return;
  FCount = static_cast<int>(std::min<int64_t>(FProgress->Counted + FCountShift, INT32_MAX));
  FCountExact = true;
  bool atStart = !FWindow.empty() && !FHead.empty() && FWindow.front().RowId == FHead.front().RowId;
  bool atEnd = !FWindow.empty() && !FTail.empty() && FWindow.back().RowId == FTail.back().RowId;
  if (atEnd && !atStart)
    FStart = FCount - static_cast<int>(FWindow.size());
  else if (!atStart)
    FWindow.clear();
}

// A window whose estimated numbering met an end of the table: the rows
// before its first one, counted, give its place.
void TKeysetCursor::RenumberWindow() {
  TReadScope scope(FDb);
  FStart = static_cast<int>(FReader.CountBefore(FWindow.front().Key, &FWindow.front().RowId));
}

void TKeysetCursor::Settle() {
  if (FPending.valid() && FPending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    TSampleSet set = FPending.get(); // rethrows a failed build
    if (FCountOnly) {
      TakeRecount(set);
      if (FStale && !FPending.valid()) StartRecount();
      return;
    }
    FSamples = std::move(set.Samples);
    FCount = static_cast<int>(set.Count);
    for (const TMissedWrite& write : FMissed)
      ShiftAfter(write.Row, write.Shift);
    FMissed.clear();
    FSampledCount = FCount;
    FExact = FCountExact = true;
    FMisplaced = false;
    if (!FWindow.empty()) FStart = ExactPosition(FWindow.front().Key, &FWindow.front().RowId);
    gSampleBytes = FSamples.HeldBytes();
    ++gTakenOver;
    if (FStale) StartRecount(); // commits seen while it was built
    return;
  }
  TakeCount();
  // A window that reached the first row is numbered from 0, one that
  // reached the last from the exact count; any other is counted against
  // the exact count, or dropped, and the caller's Find places it again.
  bool atStart = !FWindow.empty() && !FHead.empty() && FWindow.front().RowId == FHead.front().RowId;
  bool atEnd = !FWindow.empty() && !FTail.empty() && FWindow.back().RowId == FTail.back().RowId;
  if (FMisplaced && atStart)
    FStart = 0;
  else if (FMisplaced && atEnd && FCountExact)
    FStart = FCount - static_cast<int>(FWindow.size());
  else if (FMisplaced && FCountExact && !FWindow.empty())
    RenumberWindow();
  else if (FMisplaced)
    FWindow.clear();
  FMisplaced = false;
}

// The counts after another's commit: the samples are built again only when
// they moved. The new build counts again, so it covers commits seen since.
void TKeysetCursor::TakeRecount(const TSampleSet& Set) {
  TakeCount();
  if (SamplesHold(Set)) return;
  for (size_t probe = 0; probe < Set.Samples.Size(); ++probe)
    MoveSamplesFrom(Set.Samples.At(probe));
  FStale = false;
  StartBackground();
}

// The index of the sample of that row, found by its key; Size() when none is.
size_t TKeysetCursor::SampleOf(const TKeyRow& Row) const {
  size_t after = FirstSampleAfter(Row);
  return after > 0 && FSamples.RowId(after - 1) == Row.RowId ? after - 1 : FSamples.Size();
}

// Whether the samples number the rows as the recount found them: their
// count follows own writes, as the count does; the probe's position may
// have moved with an own write since (then they are built again, needlessly).
bool TKeysetCursor::SamplesHold(const TSampleSet& Recounted) const {
  if (!FExact || FCount != FSampledCount) return false;
  for (size_t probe = 0; probe < Recounted.Samples.Size(); ++probe) {
    size_t sample = SampleOf(Recounted.Samples.At(probe).Row);
    if (sample == FSamples.Size() || FSamples.Position(sample) != Recounted.Samples.Position(probe))
      return false;
  }
  return true;
}

// Until the new samples are in: the probe at its recounted position, and
// the samples after it moved as far, keep the positions near the current
// record exact; those before it stay below it.
void TKeysetCursor::MoveSamplesFrom(const TSample& Probe) {
  size_t sample = SampleOf(Probe.Row);
  if (sample == FSamples.Size()) return;
  FSamples.ShiftFrom(sample, Probe.Position - FSamples.Position(sample));
  FSamples.KeepBelow(sample);
  if (!FWindow.empty()) FStart = ExactPosition(FWindow.front().Key, &FWindow.front().RowId);
}

// The sample at or before the window's first row (where it was last).
std::optional<TKeysetCursor::TSample> TKeysetCursor::ProbeSample() const {
  if (!FExact || FSamples.Empty()) return std::nullopt;
  size_t probe = FSamples.AtOrBefore(FStart);
  if (FSamples.Position(probe) > FStart) return std::nullopt;
  return FSamples.At(probe);
}

void TKeysetCursor::Refresh() {
  FWindow.clear();
  ReadEnds();
  if (FPending.valid())
    FStale = true;
  else
    StartRecount();
}

void TKeysetCursor::StartRecount() {
  FStale = false;
  FCountExact = false;
  FCountShift = 0;
  StartBackground(true, ProbeSample());
}

// ---------------------------------------------------------------- positions

int64_t TKeysetCursor::RowId(int Position) {
  if (Position < 0 || Position >= FCount) return 0;
  if (!InWindow(Position)) {
    TReadScope scope(FDb); // the reads share one lock
    int end = FStart + static_cast<int>(FWindow.size());
    if (!FWindow.empty() && Position >= end && Position < end + 2 * gTuning.Page) {
      while (!InWindow(Position) && !FMisplaced && ExtendForward()) {
      }
    } else if (!FWindow.empty() && Position < FStart && Position >= FStart - 2 * gTuning.Page) {
      while (!InWindow(Position) && !FMisplaced && ExtendBackward()) {
      }
    } else {
      Jump(Position);
    }
  }
  return InWindow(Position) ? FWindow[Position - FStart].RowId : 0;
}

bool TKeysetCursor::ExtendForward() {
  const TKeyRow& last = FWindow.back();
  int wanted = GrowBy();
  std::vector<TKeyRow> rows = FReader.ReadFrom(last.Key, &last.RowId, false, true, wanted);
  for (TKeyRow& row : rows)
    FWindow.push_back(std::move(row));
  NoteEnd(static_cast<int>(rows.size()) < wanted);
  while (static_cast<int>(FWindow.size()) > 4 * gTuning.Page) {
    FWindow.pop_front();
    ++FStart;
  }
  return !rows.empty();
}

bool TKeysetCursor::ExtendBackward() {
  const TKeyRow& first = FWindow.front();
  int wanted = GrowBy();
  std::vector<TKeyRow> rows = FReader.ReadFrom(first.Key, &first.RowId, false, false, wanted);
  for (TKeyRow& row : rows)
    FWindow.push_front(std::move(row));
  FStart -= static_cast<int>(rows.size());
  NoteStart(static_cast<int>(rows.size()) < wanted);
  while (static_cast<int>(FWindow.size()) > 4 * gTuning.Page)
    FWindow.pop_back();
  return !rows.empty();
}

// The window's front was read; Short: fewer rows came than asked for. The
// first row is at position 0; an estimate that said otherwise is mended by
// Settle, before the next move.
void TKeysetCursor::NoteStart(bool Short) {
  bool atStart = Short || (!FHead.empty() && FWindow.front().RowId == FHead.front().RowId);
  if (FStart != 0 && (atStart || FStart < 0)) FMisplaced = true;
}

// The window's back was read; Short: fewer rows came than asked for.
void TKeysetCursor::NoteEnd(bool Short) {
  int end = FStart + static_cast<int>(FWindow.size());
  bool atEnd = Short || (!FTail.empty() && FWindow.back().RowId == FTail.back().RowId);
  if (atEnd && end != FCount) {
    // The end came sooner or later than the count said.
    if (FCountExact)
      FMisplaced = true;
    else
      FCount = end;
  } else if (end > FCount) {
    // Rows go on past the count: an estimated count was too low, or an
    // estimated position (or one from samples being built again) too high
    // for the exact one.
    if (FCountExact && (!FExact || FPending.valid()))
      FMisplaced = true;
    else
      FCount = end;
  }
}

int64_t TKeysetCursor::NearestRowId(int Position) const {
  if (FWindow.empty()) return 0;
  if (InWindow(Position)) return FWindow[Position - FStart].RowId;
  return Position < FStart ? FWindow.front().RowId : FWindow.back().RowId;
}

void TKeysetCursor::Jump(int Position) {
  FWindow.clear();
  if (Position < static_cast<int>(FHead.size())) {
    FWindow.assign(FHead.begin(), FHead.end());
    FStart = 0;
    return;
  }
  if (FCount - Position <= static_cast<int>(FTail.size())) {
    ShowTail();
    return;
  }
  if (FExact && !FSamples.Empty()) {
    const TSample sample = FSamples.At(FSamples.AtOrBefore(Position));
    int skip = Position - static_cast<int>(sample.Position);
    std::vector<TKeyRow> rows =
        FReader.ReadFrom(sample.Row.Key, &sample.Row.RowId, true, true, skip + gTuning.Page);
    for (size_t i = static_cast<size_t>(std::max(skip, 0)); i < rows.size(); ++i)
      FWindow.push_back(std::move(rows[i]));
    FStart = Position;
    return;
  }
  TKeyRow row;
  if (EstimateRow(Position, row)) Anchor(row, Position);
}

// The window is the last page, numbered back from the count: where the
// rows end is known, whatever a guessed window said before.
void TKeysetCursor::ShowTail() {
  FWindow.assign(FTail.begin(), FTail.end());
  FStart = FCount - static_cast<int>(FTail.size());
}

// The window restarts at Row, which is placed at Position. Its neighbours
// are read when asked for: after a search the rows shown lie before the
// found one as often as after it.
void TKeysetCursor::Anchor(const TKeyRow& Row, int Position) {
  FWindow.clear();
  FWindow.push_back(Row);
  FStart = Position;
}

// A window grows by its own size, from a quarter page up to a page: a fresh
// one after a jump reads about what a grid shows, a walk reads whole pages.
int TKeysetCursor::GrowBy() const {
  return std::clamp(static_cast<int>(FWindow.size()), std::max(gTuning.Page / 4, 1), gTuning.Page);
}

TKeysetCursor::TKeepWindow::TKeepWindow(TKeysetCursor& Cursor)
    : FCursor(Cursor), FWindow(std::move(Cursor.FWindow)), FStart(Cursor.FStart),
      FCount(Cursor.FCount), FMisplaced(Cursor.FMisplaced) {
  Cursor.FWindow.clear(); // a moved-from deque is valid but unspecified
}

// What the reads learnt meanwhile (an estimated count or end) is dropped with
// the window they learnt it for: the kept window was numbered by the old one.
TKeysetCursor::TKeepWindow::~TKeepWindow() {
  FCursor.FWindow = std::move(FWindow);
  FCursor.FStart = FStart;
  FCursor.FCount = FCount;
  FCursor.FMisplaced = FMisplaced;
}

int TKeysetCursor::Find(int64_t RowId) {
  for (size_t i = 0; i < FWindow.size(); ++i)
    if (FWindow[i].RowId == RowId) return FStart + static_cast<int>(i);
  TReadScope scope(FDb);
  TKeyRow row;
  row.RowId = RowId;
  if (!FReader.ReadKey(RowId, row.Key)) return -1;
  return Place(row);
}

int TKeysetCursor::KeyPosition(const std::vector<TVariant>& Key, bool RowIdOrder, int Current,
                               int Shown, std::vector<TKeysetReader::TFetched>& Fetched) {
  // One statement: it takes the engine's lock on its own.
  int64_t id = RowIdOrder ? Key[0].AsInteger() : 0;
  std::vector<TVariant> key = RowIdOrder ? std::vector<TVariant>{} : Key;
  const int64_t* rowId = RowIdOrder ? &id : nullptr;
  int before = 0, after = 0;
  RowsShown(key, rowId, Current, std::clamp(Shown, 1, 2 * gTuning.Page), before, after);
  TKeysetReader::TAroundCount count{FExact};
  std::optional<TSample> sample =
      FExact ? CountingSample(key, rowId, true, count.Back) : std::nullopt;
  if (sample) count.Sample = &sample->Row;
  TKeysetReader::TAround around = FReader.ReadAround(key, rowId, before, after, count);
  std::vector<TKeyRow> rows; // in the order; the keys move here, the row ids stay in Fetched
  rows.reserve(around.Before.size() + around.After.size());
  for (auto row = around.Before.rbegin(); row != around.Before.rend(); ++row)
    rows.push_back({std::move(row->Row.Key), row->Row.RowId});
  for (TKeysetReader::TFetched& row : around.After)
    rows.push_back({std::move(row.Row.Key), row.Row.RowId});
  int found = static_cast<int>(around.Before.size());
  bool shortBefore = found < before, shortAfter = static_cast<int>(around.After.size()) < after;
  Fetched = std::move(around.Before);
  std::move(around.After.begin(), around.After.end(), std::back_inserter(Fetched));
  if (rows.size() == static_cast<size_t>(found)) {
    ShowTail(); // every key is smaller: the caller moves to the last row
    return FCount;
  }
  // A row the window holds keeps its place there, and the window grows by
  // the rows read around it: the rows a view around it shows stay known.
  for (size_t i = 0; i < FWindow.size(); ++i)
    if (FWindow[i].RowId == rows[found].RowId) {
      int position = FStart + static_cast<int>(i);
      Widen(rows, position - found);
      return position;
    }
  int position =
      FExact ? CountedPosition(sample, count.Back, around.Counted) : EstimatedPosition(rows[found]);
  FWindow.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  FStart = position - found;
  NoteStart(shortBefore);
  NoteEnd(shortAfter);
  return position;
}

// Adds the consecutive Rows, the first at position Start, to the window
// they overlap.
void TKeysetCursor::Widen(const std::vector<TKeyRow>& Rows, int Start) {
  int count = static_cast<int>(Rows.size());
  for (int i = std::min(FStart - Start, count) - 1; i >= 0; --i)
    FWindow.push_front(Rows[i]);
  FStart = std::min(FStart, Start);
  for (int i = FStart + static_cast<int>(FWindow.size()) - Start; i < count; ++i)
    FWindow.push_back(Rows[i]);
}

// How many rows before the key and from it on a view shows once the search
// moved it there. A view scrolled to a far row shows it at the edge it
// moved toward: at the bottom below the rows before it after a search
// ahead, else at the top. Near the first rows it does not scroll, and past
// the last key it shows the last rows.
void TKeysetCursor::RowsShown(const std::vector<TVariant>& Key, const int64_t* RowId, int Current,
                              int Shown, int& Before, int& After) const {
  bool ahead =
      !InWindow(Current) || FReader.CompareToKey(FWindow[Current - FStart], Key, RowId) < 0;
  Before = ahead ? Shown - 1 : 0;
  After = ahead ? 1 : Shown;
  if (!FTail.empty() && FReader.CompareToKey(FTail.back(), Key, RowId) < 0) {
    Before = Shown;
    return;
  }
  int head = 0; // rows of the first page before the key
  while (ahead && head < static_cast<int>(FHead.size()) && head < Shown &&
         FReader.CompareToKey(FHead[head], Key, RowId) < 0)
    ++head;
  if (ahead && head < Shown - 1) After = Shown;
}

// The position of an existing row; the window moves there.
int TKeysetCursor::Place(const TKeyRow& Row) {
  int position = FExact ? ExactPosition(Row.Key, &Row.RowId) : EstimatedPosition(Row);
  Anchor(Row, position);
  return position;
}

size_t TKeysetCursor::FirstSampleAfter(const TKeyRow& Row) const {
  return FSamples.PartitionPoint(
      [&](const TKeyRow& Sample) { return FReader.Compare(Row, Sample) >= 0; });
}

// How many samples lie before the key.
size_t TKeysetCursor::SamplesBefore(const std::vector<TVariant>& Key, const int64_t* RowId) const {
  return FSamples.PartitionPoint(
      [&](const TKeyRow& Sample) { return FReader.CompareToKey(Sample, Key, RowId) < 0; });
}

// The sample a count for the key starts from: the last one before it, or
// for a key before them all the first, counted back from (Back): a count
// from the table's start is unbounded, and a server's generic plan for it
// reads the whole table. With Nearest, the sample after the key when the
// key seems nearer to it, by a numeric first key (the row id in row-id
// order) spread evenly between the two. None when there are no samples.
std::optional<TKeysetCursor::TSample>
TKeysetCursor::CountingSample(const std::vector<TVariant>& Key, const int64_t* RowId, bool Nearest,
                              bool& Back) const {
  size_t next = SamplesBefore(Key, RowId);
  Back = next == 0 && !FSamples.Empty();
  if (next == 0) return Back ? std::optional<TSample>(FSamples.At(0)) : std::nullopt;
  TSample before = FSamples.At(next - 1);
  if (!Nearest || next == FSamples.Size()) return before;
  TSample after = FSamples.At(next);
  double low = 0, high = 0, value = 0;
  if (FOrder.empty() && RowId) {
    low = static_cast<double>(before.Row.RowId);
    high = static_cast<double>(after.Row.RowId);
    value = static_cast<double>(*RowId);
  } else if (!FOrder.empty() && !Key.empty() && Key[0].IsNumeric() &&
             before.Row.Key[0].IsNumeric() && after.Row.Key[0].IsNumeric()) {
    low = before.Row.Key[0].AsFloat();
    high = after.Row.Key[0].AsFloat();
    value = Key[0].AsFloat();
  }
  Back = low != high && (value - low) / (high - low) > 0.5;
  return Back ? after : before;
}

// The rows before the key. Counted from the sample before it, not the
// nearer one: after another's commit, until the samples are built again,
// the probe before the window is exact and the samples after it may not be.
int TKeysetCursor::ExactPosition(const std::vector<TVariant>& Key, const int64_t* RowId) {
  TKeysetReader::TAroundCount count{true};
  std::optional<TSample> sample = CountingSample(Key, RowId, false, count.Back);
  if (sample) count.Sample = &sample->Row;
  return CountedPosition(sample, count.Back, FReader.CountRows(count, Key, RowId));
}

// The position of a key Counted rows after Sample (none: the first row),
// or with Back that many before it.
int TKeysetCursor::CountedPosition(const std::optional<TSample>& Sample, bool Back,
                                   int64_t Counted) {
  if (Back) return static_cast<int>(Sample->Position - Counted);
  return static_cast<int>((Sample ? Sample->Position : 0) + Counted);
}

// Exact within the first and last page; else interpolated, kept between them.
int TKeysetCursor::EstimatedPosition(const TKeyRow& Row) const {
  for (size_t i = 0; i < FHead.size(); ++i)
    if (FHead[i].RowId == Row.RowId) return static_cast<int>(i);
  for (size_t i = 0; i < FTail.size(); ++i)
    if (FTail[i].RowId == Row.RowId) return FCount - static_cast<int>(FTail.size() - i);
  int low = static_cast<int>(FHead.size()), high = FCount - static_cast<int>(FTail.size()) - 1;
  if (high < low) return std::min(low, FCount - 1);
  return std::clamp(static_cast<int>(std::lround(Fraction(Row) * (FCount - 1))), low, high);
}

bool TKeysetCursor::NumericFirstKey(double& Low, double& High) const {
  if (FOrder.empty() || FHead.empty() || FTail.empty()) return false;
  const TVariant& first = FHead.front().Key[0];
  const TVariant& last = FTail.back().Key[0];
  if (!first.IsNumeric() || !last.IsNumeric()) return false;
  Low = first.AsFloat();
  High = last.AsFloat();
  return Low != High;
}

// Where a row lies between the first (0) and the last row (1), by its row id
// in row-id order, by a numeric first key otherwise; the middle when unknown.
double TKeysetCursor::Fraction(const TKeyRow& Row) const {
  double low = 0, high = 0, value = 0;
  if (FOrder.empty()) {
    low = static_cast<double>(FMinRowId);
    high = static_cast<double>(FMaxRowId);
    value = static_cast<double>(Row.RowId);
  } else if (NumericFirstKey(low, high) && Row.Key[0].IsNumeric()) {
    value = Row.Key[0].AsFloat();
  } else {
    return 0.5;
  }
  if (high == low) return 0.5;
  return std::clamp((value - low) / (high - low), 0.0, 1.0);
}

// A row near Position by interpolation: the inverse of Fraction.
bool TKeysetCursor::EstimateRow(int Position, TKeyRow& Row) {
  double f = FCount > 1 ? static_cast<double>(Position) / (FCount - 1) : 0;
  double low = 0, high = 0;
  std::vector<TKeyRow> rows;
  if (FOrder.empty()) {
    int64_t id = FMinRowId +
                 static_cast<int64_t>(std::llround(f * static_cast<double>(FMaxRowId - FMinRowId)));
    rows = FReader.ReadFrom({}, &id, true, true, 1);
  } else if (NumericFirstKey(low, high)) {
    // A whole number for a column of them: a server takes no fraction for
    // an integer parameter.
    double key = low + f * (high - low);
    bool whole = FHead.front().Key[0].Type() == varInteger;
    rows = FReader.ReadFrom(
        {whole ? TVariant(static_cast<int64_t>(std::llround(key))) : TVariant(key)}, nullptr, true,
        true, 1);
  } else if (!FHead.empty()) {
    rows = {FHead.back()};
  }
  if (rows.empty() && !FTail.empty()) rows = {FTail.front()};
  if (rows.empty()) return false;
  Row = std::move(rows[0]);
  return true;
}

// ---------------------------------------------------------------- own writes

// After own inserts into one gap between samples: a sample in it again
// every Spacing rows, so counting from a sample stays short.
void TKeysetCursor::SplitGap(size_t Index) {
  int64_t end = Index + 1 < FSamples.Size() ? FSamples.Position(Index + 1) : FCount;
  if (end - FSamples.Position(Index) <= 2 * static_cast<int64_t>(gTuning.Spacing)) return;
  const TSample from = FSamples.At(Index);
  std::vector<TKeyRow> rows =
      FReader.ReadFrom(from.Row.Key, &from.Row.RowId, true, true, gTuning.Spacing + 1);
  if (static_cast<int>(rows.size()) <= gTuning.Spacing) return;
  FSamples.Insert(Index + 1, rows[gTuning.Spacing], from.Position + gTuning.Spacing);
}

// The count and the samples after Row move by Shift; the index of the
// first sample after Row (the gap before it holds the row).
size_t TKeysetCursor::ShiftAfter(const TKeyRow& Row, int Shift) {
  FCount += Shift;
  FSampledCount += Shift;
  size_t gap = FirstSampleAfter(Row);
  FSamples.ShiftFrom(gap, Shift);
  return gap;
}

void TKeysetCursor::Moved(const TKeyRow& From, const TKeyRow& To) {
  if (From.RowId == To.RowId && FReader.Compare(From, To) == 0) return;
  Removed(From);
  Added(To);
}

// Rows after the changed one move by Shift; the window and the ends are read again.
void TKeysetCursor::Changed(const TKeyRow& Row, int Shift) {
  size_t gap = ShiftAfter(Row, Shift);
  if (Shift > 0 && gap > 0) SplitGap(gap - 1);
  FWindow.clear();
  ReadEnds();
  NoteForBuild(Row, Shift);
}

// An own write while the build runs (HoldBuild held): one after the
// background count is added to it when it is taken over; a row the build
// has read past, it missed, so the write is counted in when the build is
// taken over; a row it has yet to read, it counts as the row stands. A
// server's build misses every write after its snapshot.
void TKeysetCursor::NoteForBuild(const TKeyRow& Row, int Shift) {
  if (!FPending.valid()) return;
  std::lock_guard<std::recursive_mutex> lock(FProgress->Lock);
  if (!FCountExact && (FProgress->Counted >= 0 || FProgress->Snapshot)) FCountShift += Shift;
  if (FProgress->Snapshot || FProgress->Done ||
      (FProgress->Started && FReader.Compare(Row, FProgress->Last) <= 0))
    FMissed.push_back({Row, Shift});
}

} // namespace lumora
