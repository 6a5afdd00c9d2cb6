// Server connection strings as libpq reads them ("postgresql://…" or the
// key/value form "host=… dbname=…"): whether one carries a password, and the
// same connection with the password left out, for every name and message.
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

} // namespace lumora
