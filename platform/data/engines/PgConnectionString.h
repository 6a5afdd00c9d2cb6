// Server connection strings as libpq reads them ("postgresql://…" or the
// key/value form "host=… dbname=…"): whether one carries a password, the
// same connection with the password left out, for every name and message,
// and the value of one of its keywords.
#pragma once

#include <string>

namespace lumora {

// True when the text starts with one of libpq's connection keywords and
// "=": the key/value form, whichever keyword comes first.
bool PgStartsWithConnectionKeyword(const std::string& Text);
// True when the string parses and names a password (URI user info,
// "?password=" or "password=").
bool PgConnectionHasPassword(const std::string& ConnectionString);
// The key/value form of the connection without its password; false when the
// string does not parse (then nothing of it may be shown: it may hold one).
bool PgConnectionWithoutPassword(const std::string& ConnectionString, std::string& Shown);
// The value of one keyword of the connection ("" when unset or the string
// does not parse): "host" may list several servers, "a,b".
std::string PgConnectionOption(const std::string& ConnectionString, const char* Keyword);

} // namespace lumora
