// TKeysetCursor: positions over a large table in an order an index holds,
// without a list of every row: each cost is an index seek plus a few
// hundred rows, whatever the table's size.
//
// A window of consecutive rows (key and row id) serves the positions near
// the current one; stepping past its edge reads the next page by key
// (TKeysetReader), and a jump reads from the nearest sample. A second
// connection on a worker thread first counts the rows (one count, which the
// engine answers from its smallest index), then builds the samples, every
// Spacing-th row with its exact position, in chunks; the UI thread never
// waits for it. The table takes each result over before its next move
// (Settle): the count first, within a tenth of a second even at 10^7 rows,
// so the scroll bar and "record N of M" are exact; then the samples, which
// make every position exact. Until the count is in it is estimated from the
// row-id range; until the samples are in, positions near either end are
// exact and a jump into the middle lands on a key interpolated between the
// first and the last (the row id in row-id order, a numeric first key
// otherwise); an estimated window that runs into either end is numbered
// again from there.
//
// Writes on the user's connection never wait for the build's read lock:
// the build opens its connection, counts and reads each chunk under a lock
// (HoldBuild) that own writes hold from their transaction's start to after
// its commit, so SQLite's busy handler is only ever entered for another
// program's lock. On a server, where each statement is a round trip, the
// build takes a snapshot under that lock and reads the count and then the
// samples from it without the lock: one cursor walks the whole order on the
// server and sends only the samples, many in each fetch.
//
// Own posts and deletes shift the positions of the samples after the
// changed row, so the samples stay exact. One made while the build runs is
// counted by the build when it lies ahead of what the build has read, and
// added to its result at Settle when it lies behind (on a server: every one
// after the build's snapshot), so the count is exact
// once the build is in, however many writes came meanwhile. Rows changed by other connections
// are seen by every page read; the count and samples follow them at Refresh.
//
// Refresh, after another connection's commit, reads the window and the ends
// again and counts anew in the background: the rows, and the rows before the
// sample nearest before the window (the probe). The samples are built again
// only when either moved, and one background job runs at a time: commits
// seen meanwhile count again once it is in. Until the new samples are in,
// the old ones serve, the probe and those after it moved by what the
// recount found before the probe: positions near the current record are
// exact, others off by at most the rows others added or removed (exact
// again from the table's end). A change elsewhere that left both counts as
// they were (a row moved to another key, or one removed and another added
// after the window) leaves the samples beyond it off by those rows until
// the next build.
#pragma once

#include "platform/data/cursor/KeysetReader.h"
#include "platform/data/cursor/SampleList.h"

#include <atomic>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

class TKeysetCursor {
public:
  struct TTuning {
    int Threshold = 100000; // tables estimated above this many rows use this cursor
    int Page = 64;          // rows read when stepping past the window
    int Spacing = 256;      // rows between two samples
    int Chunk = 256;        // rows of one background read: a move meanwhile may wait for one
    // Rows a server walks for one fetch of samples: it holds no lock
    // meanwhile, and a round trip costs more than reading many keys.
    int ServerChunk = 1 << 16;
  };
  // Smaller figures let tests cross every boundary on a small table.
  static void SetTuning(const TTuning& Value);
  static const TTuning& Tuning();
  // For tests: while held, background builds wait after reading AfterChunks
  // chunks (0: before they start reading).
  static void HoldBackground(bool Hold, int AfterChunks = 0);
  // For tests: while held, background builds wait after the count, before
  // they read the first chunk.
  static void HoldAfterCount(bool Hold);
  // For tests: how many finished builds tables have taken over so far; how
  // many builds started; how many chunks every build read.
  static int BuildsTakenOver();
  static int BuildsStarted();
  static int ChunksRead();
  // For tests and benches: the bytes of the heap the samples of the build
  // taken over last hold (every block of the list, with the allocator's
  // header).
  static size_t SampleBytes();

  // MinRowId..MaxRowId, the row-id range, bounds the count from above: it
  // is the estimate until the background count is done. Fields, quoted
  // column names, are what a search reads of the rows it brings into view.
  TKeysetCursor(TDatabase& Db, const std::string& Table, const std::vector<TOrderColumn>& Order,
                int64_t MinRowId, int64_t MaxRowId, const std::vector<std::string>& Fields);
  ~TKeysetCursor();
  TKeysetCursor(const TKeysetCursor&) = delete;
  TKeysetCursor& operator=(const TKeysetCursor&) = delete;

  int Count() const { return FCount; }
  // Whether Count is exact: the background count was taken over.
  bool Exact() const { return FCountExact; }
  // The row id at a position; 0 when no row is there (another connection
  // deleted rows, or an estimate was too high).
  int64_t RowId(int Position);
  // Whether RowId(Position) answers without reading.
  bool Known(int Position) const { return InWindow(Position); }
  // The position of a row; -1 when it is gone.
  int Find(int64_t RowId);
  // While it lives, reads may move the window anywhere (to read one record
  // far from the current one); when it goes, the window is back as it was,
  // so the current record keeps the position it was read at even where
  // positions are still estimates.
  class TKeepWindow {
  public:
    explicit TKeepWindow(TKeysetCursor& Cursor);
    ~TKeepWindow();
    TKeepWindow(const TKeepWindow&) = delete;
    TKeepWindow& operator=(const TKeepWindow&) = delete;

  private:
    TKeysetCursor& FCursor;
    std::deque<TKeyRow> FWindow;
    int FStart, FCount;
    bool FMisplaced;
  };
  // The position of the first row whose key, compared on Key's columns only
  // (the row id alone in row-id order), is not before Key; Count() if none.
  // The same statement reads the Shown rows a view scrolled from Current
  // to that row shows, into Fetched with their row ids and fields.
  int KeyPosition(const std::vector<TVariant>& Key, bool RowIdOrder, int Current, int Shown,
                  std::vector<TKeysetReader::TFetched>& Fetched);
  // After an own write: the row left or joined the order.
  void Removed(const TKeyRow& Row) { Changed(Row, -1); }
  void Added(const TKeyRow& Row) { Changed(Row, 1); }
  // After an own update: the row moved from one key to another; nothing
  // moves when its key stayed the same.
  void Moved(const TKeyRow& From, const TKeyRow& To);
  // Held by the caller around an own write and its Removed and Added: the
  // background build then reads either before the write or after it.
  std::unique_lock<std::recursive_mutex> HoldBuild();

  // Whether Settle has something to do: the background count or build
  // finished, or an estimated position proved wrong at the start or end of
  // the table.
  bool NeedsSettle() const;
  // The row at Position, else the window's row nearest to it, without
  // reading: what the caller keeps current across Settle.
  int64_t NearestRowId(int Position) const;
  // Takes the background result over (rethrowing its failure). Positions
  // may move: the caller finds its current record again by row id.
  void Settle();
  // Whether a background count or build runs or waits for Settle.
  bool Pending() const { return FPending.valid(); }
  // After another connection's commit (see above); the caller finds its
  // current record again by row id.
  void Refresh();

private:
  using TSample = TSampleList::TSample;
  struct TSampleSet {
    TSampleList Samples;
    int64_t Count = 0;
  };
  // How far the build has read, shared with it.
  struct TBuildProgress {
    std::recursive_mutex Lock;         // held by the build reading, and by own writes
    std::atomic<int64_t> Counted{-1};  // the rows the count found, once it ran
    std::atomic<int> WritesWaiting{0}; // own writes waiting for Lock
    bool Started = false;              // a chunk was read
    bool Done = false;                 // every row was read
    bool Snapshot = false;             // the build reads the rows as they stood at its start
    TKeyRow Last;                      // the last row read
  };
  struct TMissedWrite {
    TKeyRow Row;
    int Shift = 0;
  };
  static std::vector<TKeyRow> ReadChunk(TKeysetReader& Reader, const TKeyRow* Last, int Chunk,
                                        TBuildProgress& Progress);
  static TSampleSet ReadChunks(TKeysetReader& Reader, const TTuning& Tuning,
                               const std::atomic<bool>& Cancel, TBuildProgress& Progress);
  static TSampleSet ReadServerSamples(TDatabase& Db, TKeysetReader& Reader, const TTuning& Tuning,
                                      const std::atomic<bool>& Cancel, TBuildProgress& Progress);
  static TSampleSet BuildSamples(const TDatabaseOpener& Open, const std::string& Table,
                                 const std::vector<TOrderColumn>& Order, TTuning Tuning,
                                 std::shared_ptr<std::atomic<bool>> Cancel,
                                 std::shared_ptr<TBuildProgress> Progress, bool CountOnly,
                                 std::optional<TSample> Probe);
  static TSampleSet Recount(TDatabase& Db, const std::string& Table,
                            const std::vector<TOrderColumn>& Order,
                            const std::optional<TSample>& Probe, TBuildProgress& Progress);
  static std::unique_lock<std::recursive_mutex> LockForRead(TBuildProgress& Progress);
  static std::unique_ptr<TDatabase> OpenForBuild(const TDatabaseOpener& Open,
                                                 TBuildProgress& Progress);
  static void Count(TDatabase& Db, const std::string& Table, TBuildProgress& Progress);
  void StartBackground(bool CountOnly = false, std::optional<TSample> Probe = std::nullopt);
  void TakeCount();
  void TakeRecount(const TSampleSet& Set);
  void StartRecount();
  std::optional<TSample> ProbeSample() const;
  size_t SampleOf(const TKeyRow& Row) const;
  bool SamplesHold(const TSampleSet& Recounted) const;
  void MoveSamplesFrom(const TSample& Probe);
  void RenumberWindow();
  void StopBackground();
  void ReadEnds();
  bool InWindow(int Position) const {
    return Position >= FStart && Position < FStart + static_cast<int>(FWindow.size());
  }
  void Changed(const TKeyRow& Row, int Shift);
  size_t ShiftAfter(const TKeyRow& Row, int Shift);
  void NoteForBuild(const TKeyRow& Row, int Shift);
  void SplitGap(size_t Index);
  int GrowBy() const;
  // Read more rows at that edge; false when there were none.
  bool ExtendForward();
  bool ExtendBackward();
  void Jump(int Position);
  void ShowTail();
  void Anchor(const TKeyRow& Row, int Position);
  void NoteStart(bool Short);
  void NoteEnd(bool Short);
  void RowsShown(const std::vector<TVariant>& Key, const int64_t* RowId, int Current, int Shown,
                 int& Before, int& After) const;
  void Widen(const std::vector<TKeyRow>& Rows, int Start);
  int Place(const TKeyRow& Row);
  int ExactPosition(const std::vector<TVariant>& Key, const int64_t* RowId);
  static int CountedPosition(const std::optional<TSample>& Sample, bool Back, int64_t Counted);
  size_t SamplesBefore(const std::vector<TVariant>& Key, const int64_t* RowId) const;
  std::optional<TSample> CountingSample(const std::vector<TVariant>& Key, const int64_t* RowId,
                                        bool Nearest, bool& Back) const;
  size_t FirstSampleAfter(const TKeyRow& Row) const;
  int EstimatedPosition(const TKeyRow& Row) const;
  double Fraction(const TKeyRow& Row) const;
  bool EstimateRow(int Position, TKeyRow& Row);
  bool NumericFirstKey(double& Low, double& High) const;

  TDatabase& FDb;
  std::string FTable;
  std::vector<TOrderColumn> FOrder;
  TKeysetReader FReader;
  int FCount = 0;
  bool FCountExact = false; // the background count was taken over
  int FCountShift = 0;      // own writes after the background count, until it is taken over
  bool FExact = false;      // positions exact too: the samples are in use
  bool FMisplaced = false;  // an estimated position met the table's start or end
  // After another's commit: the background job only counts; a commit came
  // while one ran; the rows the samples number (own writes included).
  bool FCountOnly = false;
  bool FStale = false;
  int64_t FSampledCount = 0;
  int64_t FMinRowId = 0, FMaxRowId = 0;
  std::vector<TKeyRow> FHead, FTail; // the first and last page
  std::deque<TKeyRow> FWindow;
  int FStart = 0;       // position of FWindow.front()
  TSampleList FSamples; // once exact
  std::future<TSampleSet> FPending;
  std::shared_ptr<std::atomic<bool>> FCancel;
  std::shared_ptr<TBuildProgress> FProgress;
  std::vector<TMissedWrite> FMissed; // own writes behind the build's reading, for Settle
};

} // namespace lumora
