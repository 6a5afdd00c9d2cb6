// The change watch of a server table, run on a connection and a thread of
// its own so the user-interface thread never waits on the server: where the
// table has the trigger InstallChangeNotifier puts on it, the thread LISTENs
// and wakes on each notice of a commit by another connection; elsewhere it
// polls the rows the view shows. Twice an interval it reads the server's
// snapshot (which transactions are done; a query that reads no table),
// which moves only when some connection's write ends; then it reads the
// shown rows' ids with their row version (xmin), the rows before the first
// of them and the table's exact count (two counts over the index, up to
// about 40 ms of the server's time each at a million rows, so only after a
// write somewhere), and reports a change only when those differ: a write to
// another table, or to rows off the page that leaves both counts, re-reads
// nothing. A row moved onto the page by a new key with both counts
// unchanged shows at the next change the poll sees; the trigger sees every
// one.
// Changed() only reads a flag.
#include "platform/data/engines/PgDatabase.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace lumora {

namespace {

constexpr const char* kChannel = "lumora_changes";
constexpr const char* kTriggerName = "lumora_notify_change";

class TPgChangeWatch : public TChangeWatch {
public:
  TPgChangeWatch(TDatabaseOpener Opener, std::string Table, int IntervalMs, int OwnPid)
      : FOpener(std::move(Opener)), FTable(std::move(Table)), FInterval(IntervalMs),
        FOwnPid(OwnPid), FStop(eventfd(0, EFD_CLOEXEC)) {
    FThread = std::thread([this] { Run(); });
  }
  ~TPgChangeWatch() override {
    FQuit = true;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(FStop, &one, sizeof one);
    FThread.join();
    close(FStop);
  }
  bool Changed() override { return FChanged.exchange(false); }
  void ShowRows(std::vector<int64_t> RowIds, TRowsBefore RowsBefore) override {
    std::lock_guard<std::mutex> lock(FShownLock);
    FShown = std::move(RowIds);
    FRowsBefore = std::move(RowsBefore);
    FShownMoved = true;
  }

private:
  void Run();
  void Watch(TPgDatabase& Db);
  // The rows the table last told, as the poll reads them.
  struct TShown {
    std::string Ids; // as an array's text: "{1,2,3}"
    int64_t First = 0;
    TRowsBefore RowsBefore;
    bool Moved = false; // others than at the last look
  };
  void Poll(TPgDatabase& Db);
  bool HasTrigger(TPgDatabase& Db);
  static std::string Snapshot(TStatement& Look);
  bool ShownMoved();
  TShown TakeShown();
  std::string RowsMark(TPgDatabase& Db, const TShown& Shown);
  std::string CountsMark(TPgDatabase& Db, const TShown& Shown);
  // Waits for the server's socket (or -1: only the time) or the stop; false on stop.
  bool Wait(int Socket, int TimeoutMs);

  TDatabaseOpener FOpener;
  std::string FTable;
  int FInterval;
  int FOwnPid;
  int FStop;
  std::atomic<bool> FQuit{false};
  std::atomic<bool> FChanged{false};
  std::mutex FShownLock; // the shown rows, set by the table's thread
  std::vector<int64_t> FShown;
  TRowsBefore FRowsBefore;
  bool FShownMoved = false;
  std::thread FThread;
};

bool TPgChangeWatch::Wait(int Socket, int TimeoutMs) {
  pollfd fds[2] = {{FStop, POLLIN, 0}, {Socket, POLLIN, 0}};
  poll(fds, Socket >= 0 ? 2 : 1, TimeoutMs);
  return !FQuit && !(fds[0].revents & POLLIN);
}

// A lost or refused connection is tried again after an interval; while
// there is none the watch reports nothing (the table's own reads meet the
// loss and reconnect).
void TPgChangeWatch::Run() {
  while (!FQuit) {
    try {
      std::unique_ptr<TDatabase> db = FOpener();
      Watch(static_cast<TPgDatabase&>(*db));
    } catch (const std::exception&) {
      // Nothing to report to: the next round connects again.
    }
    if (!Wait(-1, FInterval)) return;
  }
}

void TPgChangeWatch::Watch(TPgDatabase& Db) {
  pg_conn* conn = Db.Handle();
  // A standby takes no LISTEN, and the primary's notices never reach it.
  if (!Db.InHotStandby() && HasTrigger(Db)) {
    Db.Exec(std::string("LISTEN ") + QuoteIdent(kChannel));
    FChanged = true; // what was committed before the watch listened is not known
    // The stop wakes the wait; the timeout only bounds it should the stop's descriptor be missing.
    while (Wait(PQsocket(conn), 1000)) {
      if (!PQconsumeInput(conn)) return; // lost: connect again
      while (PGnotify* notice = PQnotifies(conn)) {
        if (notice->be_pid != FOwnPid && FTable == notice->extra) FChanged = true;
        PQfreemem(notice);
      }
    }
    return;
  }
  Poll(Db);
}

// It looks twice an interval: with the table's own tick, a commit then
// shows within one and a half intervals.
void TPgChangeWatch::Poll(TPgDatabase& Db) {
  TStatement look(Db, "SELECT txid_current_snapshot()::text"); // prepared once: asked most often
  std::string snapshot = Snapshot(look);
  TShown shown = TakeShown();
  std::string rows = RowsMark(Db, shown), counts = CountsMark(Db, shown);
  FChanged = true; // nor before it first looked
  while (Wait(-1, std::max(FInterval / 2, 1))) {
    std::string now = Snapshot(look);
    if (now == snapshot && !ShownMoved()) continue;
    const bool written = now != snapshot;
    snapshot = now;
    shown = TakeShown();
    // A view that moved shows rows it has just read: their marks are the
    // new base, unless a write ended meanwhile (it may have come after the
    // read). A changed row is told before the counts are read.
    std::string nowRows = RowsMark(Db, shown);
    if (shown.Moved ? written : nowRows != rows) FChanged = true;
    std::string nowCounts = CountsMark(Db, shown);
    if (!shown.Moved && nowCounts != counts) FChanged = true;
    rows = std::move(nowRows);
    counts = std::move(nowCounts);
  }
}

bool TPgChangeWatch::HasTrigger(TPgDatabase& Db) {
  TStatement find(Db, "SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass(?1) AND tgname = ?2");
  find.Bind(1, TVariant(QuoteIdent(FTable)));
  find.Bind(2, TVariant(std::string(kTriggerName)));
  TResetGuard reset(find);
  return find.Step();
}

// The whole snapshot, not only its end: a write that began before another
// and ends after it leaves the end where it was.
std::string TPgChangeWatch::Snapshot(TStatement& Look) {
  TResetGuard reset(Look);
  return Look.Step() ? Look.ColumnText(0) : std::string();
}

bool TPgChangeWatch::ShownMoved() {
  std::lock_guard<std::mutex> lock(FShownLock);
  return FShownMoved;
}

TPgChangeWatch::TShown TPgChangeWatch::TakeShown() {
  std::lock_guard<std::mutex> lock(FShownLock);
  TShown shown;
  shown.Ids = "{";
  for (int64_t id : FShown)
    shown.Ids += (shown.Ids.size() > 1 ? "," : "") + std::to_string(id);
  shown.Ids += "}";
  shown.First = FShown.empty() ? 0 : FShown.front();
  shown.RowsBefore = FRowsBefore;
  shown.Moved = FShownMoved;
  FShownMoved = false;
  return shown;
}

// Each shown row's id and version, as one text.
std::string TPgChangeWatch::RowsMark(TPgDatabase& Db, const TShown& Shown) {
  TStatement rows(Db, "SELECT " + Db.RowId() + ", xmin::text FROM " + QuoteIdent(FTable) +
                          " WHERE " + Db.RowId() + " = ANY(CAST(?1 AS bigint[])) ORDER BY 1");
  rows.Bind(1, TVariant(Shown.Ids));
  std::string mark;
  while (rows.Step())
    mark += rows.ColumnText(0) + ":" + rows.ColumnText(1) + " ";
  return mark;
}

// The count and the rows before the first shown one, as one text.
std::string TPgChangeWatch::CountsMark(TPgDatabase& Db, const TShown& Shown) {
  TStatement count(Db, "SELECT count(*) FROM " + QuoteIdent(FTable));
  std::string mark = count.Step() ? count.ColumnText(0) : std::string();
  if (Shown.First != 0 && Shown.RowsBefore)
    mark += " " + std::to_string(Shown.RowsBefore(Db, Shown.First));
  return mark;
}

} // namespace

std::unique_ptr<TChangeWatch> TPgDatabase::WatchChanges(const std::string& Table, int IntervalMs) {
  return std::make_unique<TPgChangeWatch>(Opener(), Table, IntervalMs, PQbackendPID(FConn));
}

// A statement-level trigger: a thousand rows changed by one statement send
// one notice, and the server folds equal notices of one transaction.
void TPgDatabase::InstallChangeNotifier(const std::string& Table) {
  const std::string channel = std::string("'") + kChannel + "'";
  const std::string table = QuoteIdent(Table);
  Exec(std::string("BEGIN; CREATE OR REPLACE FUNCTION ") + kTriggerName +
       "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_notify(" + channel +
       ", TG_TABLE_NAME); RETURN NULL; END $$; DROP TRIGGER IF EXISTS " + kTriggerName + " ON " +
       table + "; CREATE TRIGGER " + kTriggerName +
       " AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON " + table +
       " FOR EACH STATEMENT EXECUTE FUNCTION " + kTriggerName + "(); COMMIT");
}

} // namespace lumora
