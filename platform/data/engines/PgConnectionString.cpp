// Connection strings through libpq's own parser, so both forms and every
// quoting rule are read exactly as the connection will read them.
#include "platform/data/engines/PgConnectionString.h"

#include <libpq-fe.h>

#include <cstring>
#include <memory>

namespace lumora {

namespace {

// PQconninfoParse returns one array ended by an entry with a null keyword, and PQconninfoFree
// releases the array with its strings, so a pointer to the first entry owns them all.
struct TOptionsDeleter {
  void operator()(PQconninfoOption* Options) const { PQconninfoFree(Options); }
};
using TOptions = std::unique_ptr<PQconninfoOption, TOptionsDeleter>;

// Null when libpq can't parse the text, so callers test the result before walking it.
TOptions Parse(const std::string& ConnectionString) {
  char* error = nullptr;
  TOptions options(PQconninfoParse(ConnectionString.c_str(), &error));
  PQfreemem(error); // the message may quote a piece of a password: never shown
  return options;
}

bool IsPassword(const PQconninfoOption& Option) {
  return std::strcmp(Option.keyword, "password") == 0;
}

// A value in single quotes where the key/value form needs them.
std::string Quoted(const char* Value) {
  // An empty value needs quotes too, or nothing would follow the "=". For example, it's becomes
  // 'it\'s' and an empty value becomes ''.
  bool plain = *Value != '\0' && std::strpbrk(Value, " \t\n\r\f\v'\\") == nullptr;
  if (plain) return Value;
  std::string quoted = "'";
  for (const char* c = Value; *c; ++c) {
    if (*c == '\'' || *c == '\\') quoted += '\\';
    quoted += *c;
  }
  return quoted + "'";
}

} // namespace

bool PgStartsWithConnectionKeyword(const std::string& Text) {
  size_t start = Text.find_first_not_of(" \t\n\r\f\v");
  size_t equals = Text.find('=', start);
  if (start == std::string::npos || equals == std::string::npos) return false;
  // Blanks may stand before the "=": in " host = a" start is 1, equals is 6 and end is 4, which
  // gives "host". A URI with "=" in its query yields a long piece that matches no keyword.
  size_t end = Text.find_last_not_of(" \t\n\r\f\v", equals - 1);
  if (end == std::string::npos || end < start) return false;
  std::string keyword = Text.substr(start, end + 1 - start);
  TOptions every = Parse(""); // every option, none set
  if (!every) return false;
  for (const PQconninfoOption* option = every.get(); option->keyword; ++option)
    if (keyword == option->keyword) return true;
  return false;
}

bool PgConnectionHasPassword(const std::string& ConnectionString) {
  TOptions options = Parse(ConnectionString);
  if (!options) return false;
  // An unset option has a null val; an empty password that was given still counts.
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
    if (IsPassword(*option) && option->val) return true;
  return false;
}

bool PgConnectionWithoutPassword(const std::string& ConnectionString, std::string& Shown) {
  TOptions options = Parse(ConnectionString);
  if (!options) return false;
  // Cleared only after a successful parse, so a failure leaves the caller's string as it was.
  Shown.clear();
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
    // Options come in libpq's order, not the input's, and unset ones are left out.
    if (!option->val || IsPassword(*option)) continue;
    if (!Shown.empty()) Shown += ' ';
    Shown += std::string(option->keyword) + "=" + Quoted(option->val);
  }
  return true;
}

std::string PgConnectionOption(const std::string& ConnectionString, const char* Keyword) {
  TOptions options = Parse(ConnectionString);
  if (!options) return "";
  // The value is copied into the returned string before the options are freed.
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
    if (std::strcmp(option->keyword, Keyword) == 0 && option->val) return option->val;
  return "";
}

} // namespace lumora
