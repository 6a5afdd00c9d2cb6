// TSession: the program's one database session (Session()), which knows the
// database aliases: names standing for SQLite database files.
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
//
// Names compare without regard to case; blanks around names and paths are
// dropped; lines of other sections are ignored. A line in [Aliases] without
// "=" or with an empty name fails with an error naming the file and line.
#pragma once

#include "platform/base/Strings.h"

#include <string>
#include <vector>

class TSession {
public:
  bool IsAlias(const std::string& Name);
  // The names in the order they were added (file first), each once.
  void GetAliasNames(TStrings& List);
  // Registers or replaces an alias for a database file.
  void AddAlias(const std::string& Name, const std::string& DatabaseFile);
  // The database file of an alias; throws EDatabaseError naming the alias
  // and the alias file that was looked in.
  std::string AliasPath(const std::string& Name);
  // The alias file that was read ("" when none was found).
  std::string AliasFileName();
  // Forgets every alias and reads the alias file again on next use.
  void Reset();
  // Reads aliases from this file now (added to the known ones).
  void LoadAliasFile(const std::string& FileName);

private:
  void EnsureLoaded();
  struct TAlias {
    std::string Name;
    std::string Path;
  };
  std::vector<TAlias> FAliases;
  bool FLoaded = false;
  std::string FAliasFile;
};

// The program's session.
TSession& Session();
