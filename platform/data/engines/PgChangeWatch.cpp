// The change watch of a server table, run on a connection and a thread of
// its own so the user-interface thread never waits on the server: where the
// table has the trigger InstallChangeNotifier puts on it, the thread LISTENs
// and wakes on each notice of a commit by another connection; elsewhere it
// polls, every interval, the server's next transaction id, which moves
// whenever any connection begins a write (a cheap query that reads no
// table; it also moves for this table's own writes and other tables', which
// costs one needless re-read each). Changed() only reads a flag.
#include "platform/data/engines/PgDatabase.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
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

private:
  void Run();
  void Watch(TPgDatabase& Db);
  bool HasTrigger(TPgDatabase& Db);
  std::string NextXid(TPgDatabase& Db);
  // Waits for the server's socket (or -1: only the time) or the stop; false on stop.
  bool Wait(int Socket, int TimeoutMs);

  TDatabaseOpener FOpener;
  std::string FTable;
  int FInterval;
  int FOwnPid;
  int FStop;
  std::atomic<bool> FQuit{false};
  std::atomic<bool> FChanged{false};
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
  std::string last = NextXid(Db);
  FChanged = true; // nor before it first looked
  while (Wait(-1, FInterval)) {
    std::string now = NextXid(Db);
    if (now != last) FChanged = true;
    last = now;
  }
}

bool TPgChangeWatch::HasTrigger(TPgDatabase& Db) {
  TStatement find(Db, "SELECT 1 FROM pg_trigger WHERE tgrelid = to_regclass(?1) AND tgname = ?2");
  find.Bind(1, TVariant(QuoteIdent(FTable)));
  find.Bind(2, TVariant(std::string(kTriggerName)));
  TResetGuard reset(find);
  return find.Step();
}

std::string TPgChangeWatch::NextXid(TPgDatabase& Db) {
  TStatement next(Db, "SELECT txid_snapshot_xmax(txid_current_snapshot())::text");
  TResetGuard reset(next);
  return next.Step() ? next.ColumnText(0) : std::string();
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
