// The change watch of an SQLite file: PRAGMA data_version on the table's own
// connection. SQLite moves that number whenever another connection commits
// to the file, never for this connection's own commits, and reads it from
// the file's header or shared memory without touching any table, so asking
// it on every tick costs a few microseconds.
#include "platform/data/engines/SqliteDatabase.h"

namespace lumora {

namespace {

class TSqliteChangeWatch : public TChangeWatch {
public:
  explicit TSqliteChangeWatch(TDatabase& Db) : FVersion(Db, "PRAGMA data_version") {
    FLast = Read();
  }
  bool Changed() override {
    int64_t now = Read();
    bool changed = now != FLast;
    FLast = now;
    return changed;
  }

private:
  int64_t Read() {
    TResetGuard reset(FVersion);
    return FVersion.Step() ? FVersion.ColumnInt64(0) : FLast;
  }

  TStatement FVersion;
  int64_t FLast = 0;
};

} // namespace

std::unique_ptr<TChangeWatch> TSqliteDatabase::WatchChanges(const std::string&, int) {
  return std::make_unique<TSqliteChangeWatch>(*this);
}

} // namespace lumora
