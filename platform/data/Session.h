// TSession: the program's one database session (Session()), which knows the
// database aliases: names standing for SQLite database files or for
// PostgreSQL server databases.
//
// Aliases come from AddAlias and from one alias file, found on first use:
//   1. the file named by the environment variable LUMORA_ALIASES;
//   2. else aliases.ini in the folder of the running program;
//   3. else $XDG_CONFIG_HOME/lumora/aliases.ini (~/.config/lumora/aliases.ini).
// The first that exists is read (a LUMORA_ALIASES file must exist). Format:
//
//   ; comment (also "#")
//   [Aliases]
//   DBDEMOS=ORDERS.db          relative paths are relative to the alias file
//   ARCHIVE=/srv/data/old.db
//   SHOP=postgresql://ann@db.example.com/shop
//   LOCAL=host=/run/postgresql port=5433 dbname=shop
//
// A server is named by a libpq connection string, as a URI
// ("postgresql://…" or "postgres://…") or in the key/value form, and taken
// as it stands. It must not hold a password, which anyone reading the file
// would see: a line that does fails with an error naming the file, line
// and alias. libpq finds the password itself in the password file
// (~/.pgpass, or the file PGPASSFILE names) or in PGPASSWORD.
//
// Names compare without regard to case; blanks around names and paths are
// dropped; lines of other sections are ignored. A line in [Aliases] without
// "=" or with an empty name fails with an error naming the file and line.
//
// A server alias may list several servers, a primary and its standbys
// ("host=a,b port=5432,5432 dbname=shop target_session_attrs=prefer-standby"):
// then reads go where the alias says and writes to the primary (Database.h,
// OpenDatabase).
//
// The session also holds how long a statement waits for a lock another
// connection holds (LockTimeoutMs), one setting for every engine, and how
// long a read on a standby waits for the standby to replay the program's own
// last commit (StandbyWaitMs).
#pragma once

#include "platform/base/Strings.h"

#include <atomic>
#include <string>
#include <vector>

namespace lumora {

/// The program's database session: the aliases that name database files and server databases.
class TSession {
public:
  /// A session without aliases yet, whose statements wait 2000 ms for a lock.
  TSession();
  /// Whether an alias of that name (any case) is known, reading the alias file first when needed.
  bool IsAlias(const std::string& Name);
  /// The names in the order they were added (file first), each once.
  void GetAliasNames(TStrings& List);
  /// Registers or replaces an alias for a database file or server connection.
  void AddAlias(const std::string& Name, const std::string& DatabaseFile);
  /// The database file or server connection of an alias; throws
  /// EDatabaseError naming the alias and the alias file that was looked in.
  std::string AliasPath(const std::string& Name);
  /// The alias file that was read ("" when none was found).
  std::string AliasFileName();
  /// Forgets every alias and reads the alias file again on next use.
  void Reset();
  /// Reads aliases from this file now (added to the known ones).
  void LoadAliasFile(const std::string& FileName);
  /// How long, in milliseconds, a statement waits for a lock another
  /// connection holds before it fails with "database is locked"; 2000
  /// unless set. Connections opened afterwards wait the new time.
  int LockTimeoutMs() const { return FLockTimeoutMs.load(); }
  /// Throws EDatabaseError unless Value is at least 1: a server would read 0 as waiting for ever.
  void SetLockTimeoutMs(int Value);
  /// How long, in milliseconds, a read on a standby waits after the
  /// program's own commit for the standby to replay it; the read goes to the
  /// primary when it has not by then. 500 unless set; 0 reads from the
  /// primary at once while the standby is behind.
  int StandbyWaitMs() const { return FStandbyWaitMs.load(); }
  /// Throws EDatabaseError when Value is negative.
  void SetStandbyWaitMs(int Value);

private:
  void EnsureLoaded();
  struct TAlias {
    std::string Name;
    std::string Path;
  };
  std::vector<TAlias> FAliases;
  bool FLoaded = false;
  std::string FAliasFile;
  std::atomic<int> FLockTimeoutMs; // read by connections opening on worker threads too
  std::atomic<int> FStandbyWaitMs;
};

/// The program's session.
TSession& Session();

} // namespace lumora
