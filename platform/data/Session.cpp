// The session's alias table, the alias file reader and the lock timeout.
#include "platform/data/Session.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/engines/Database.h"
#include "platform/data/engines/PgConnectionString.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lumora {

namespace fs = std::filesystem;

// Keeps the program's database aliases and two wait times. The lookups by name, the name list and
// AliasFileName call EnsureLoaded first, which picks one alias file and has LoadAliasFile read it;
// that passes its entries on to AddAlias, the same way in that a program's own aliases take.
// FLoaded records that the search is over, and Reset clears it so the next lookup searches again.
TSession::TSession() : FLockTimeoutMs(kDefaultLockTimeoutMs), FStandbyWaitMs(500) {}

void TSession::SetLockTimeoutMs(int Value) {
  if (Value < 1)
    throw EDatabaseError("The lock timeout must be at least 1 ms, not " + std::to_string(Value));
  FLockTimeoutMs.store(Value);
}

void TSession::SetStandbyWaitMs(int Value) {
  if (Value < 0)
    throw EDatabaseError("The standby wait cannot be negative: " + std::to_string(Value));
  FStandbyWaitMs.store(Value);
}

TSession& Session() {
  // Constructed on the first call; the language guarantees that this happens once, even when
  // several threads call together.
  static TSession session;
  return session;
}

static std::string ProgramFolder() {
  std::error_code error;
  // On Linux this link leads to the running executable, whatever the working directory is. On
  // failure the result is empty and EnsureLoaded passes over this place.
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

static std::string ConfigAliasFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "lumora" / "aliases.ini").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".config" / "lumora" / "aliases.ini").string();
  return "";
}

void TSession::EnsureLoaded() {
  if (FLoaded) return;
  // Set before the search, so that finding no file also counts as loaded and later lookups do not
  // search the disk again.
  FLoaded = true;
  const char* fromEnv = std::getenv("LUMORA_ALIASES");
  if (fromEnv && *fromEnv) {
    try {
      LoadAliasFile(fromEnv); // named on purpose: a missing file is an error
    } catch (...) {
      FLoaded = false; // ask again next time instead of going on without aliases
      throw;
    }
    return;
  }
  std::string folder = ProgramFolder();
  for (const std::string& candidate :
       {folder.empty() ? std::string() : folder + "/aliases.ini", ConfigAliasFile()}) {
    std::error_code error;
    // With the error code argument, a path that cannot be examined gives false instead of an
    // exception, and the next candidate gets its turn.
    if (!candidate.empty() && fs::is_regular_file(candidate, error)) {
      LoadAliasFile(candidate);
      return;
    }
  }
}

void TSession::LoadAliasFile(const std::string& FileName) {
  // Also holds for a direct call: once a program has loaded a file itself, lookups no longer
  // search for a default one.
  FLoaded = true;
  FAliasFile = FileName;
  std::ifstream in(FileName);
  // A folder opens as a stream that reads nothing; it is no alias file either.
  std::error_code error;
  if (!in || fs::is_directory(FileName, error))
    throw EDatabaseError("Cannot read the alias file '" + FileName + "'");
  fs::path folder = fs::path(FileName).parent_path();
  std::string line;
  bool inAliases = false;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text.front() == '[') {
      inAliases = SameText(text, "[Aliases]");
      continue;
    }
    if (!inAliases) continue;
    // Only the first "=" separates, since a target may hold more: "LOCAL=host=/run/postgresql
    // port=5433" gives the name LOCAL and the target "host=/run/postgresql port=5433".
    size_t equals = text.find('=');
    // A line without "=" gets an empty name, so the one test below refuses it together with a line
    // such as "=old.db".
    std::string name = equals == std::string::npos ? std::string() : Trim(text.substr(0, equals));
    if (name.empty())
      throw EDatabaseError("Alias file '" + FileName + "', line " + IntToStr(number) +
                           ": expected NAME=database file");
    std::string target = Trim(text.substr(equals + 1));
    // Whoever can read the alias file would read the password too.
    if (PgConnectionHasPassword(target))
      throw EDatabaseError(
          "Alias file '" + FileName + "', line " + IntToStr(number) + ": the alias '" + name +
          "' holds a password; keep it in the PostgreSQL password file (~/.pgpass, or the file "
          "PGPASSFILE names) or in PGPASSWORD instead");
    fs::path path = target;
    bool server = IsServerConnection(target);
    // A server string is kept unchanged, as path normalizing would collapse the "//" of a URI. For
    // a file, "../data/a.db" in /srv/app/aliases.ini becomes /srv/data/a.db; this works on the
    // text alone, so the database need not exist yet.
    AddAlias(name, server
                       ? target
                       : (path.is_relative() ? folder / path : path).lexically_normal().string());
  }
}

void TSession::AddAlias(const std::string& Name, const std::string& DatabaseFile) {
  // Replacing in place keeps the alias at its old position in the list and each name there once.
  for (TAlias& alias : FAliases)
    if (SameText(alias.Name, Name)) {
      alias.Path = DatabaseFile;
      return;
    }
  FAliases.push_back({Name, DatabaseFile});
}

bool TSession::IsAlias(const std::string& Name) {
  EnsureLoaded();
  for (const TAlias& alias : FAliases)
    if (SameText(alias.Name, Name)) return true;
  return false;
}

void TSession::GetAliasNames(TStrings& List) {
  EnsureLoaded();
  List.BeginUpdate();
  List.Clear();
  for (const TAlias& alias : FAliases)
    List.Add(alias.Name);
  List.EndUpdate();
}

std::string TSession::AliasPath(const std::string& Name) {
  EnsureLoaded();
  for (const TAlias& alias : FAliases)
    if (SameText(alias.Name, Name)) return alias.Path;
  std::string where =
      FAliasFile.empty() ? "no alias file was found" : "not in the alias file '" + FAliasFile + "'";
  throw EDatabaseError("Unknown database alias '" + Name + "' (" + where + ")");
}

std::string TSession::AliasFileName() {
  EnsureLoaded();
  return FAliasFile;
}

void TSession::Reset() {
  // Aliases registered through AddAlias go too, and reading the file again does not bring them
  // back. The two wait times stay as set.
  FAliases.clear();
  FLoaded = false;
  FAliasFile.clear();
}

} // namespace lumora
