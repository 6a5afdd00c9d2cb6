// Comma-separated values as RFC 4180 has them: records end with CRLF or LF,
// a field may be enclosed in double quotes and then hold commas, line breaks
// and doubled quotes ("" for one "). Lines that are empty outside quotes are
// passed over; a UTF-8 byte order mark at the start is dropped. The first
// record is whatever the caller makes of it (TMemoryDataSet: the header).
#pragma once

#include <string>
#include <vector>

namespace lumora {

/// One record of a CSV text and the line it starts on.
struct TCsvRecord {
  int Line = 0; ///< the line of the text where the record starts, from 1
  std::vector<std::string> Values; ///< its fields, unquoted
};

/// "File 'people.csv', line 3: " — the start of every message about a place in a file.
std::string CsvPlace(const std::string& SourceName, int Line);

/// Splits Text into records. Throws EDatabaseError naming SourceName and the
/// line for an unclosed quote or text after a closing quote.
std::vector<TCsvRecord> ParseCsv(const std::string& Text, const std::string& SourceName);

} // namespace lumora
