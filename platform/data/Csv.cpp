// The CSV splitter: one pass over the text, a field at a time.
#include "platform/data/Csv.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"

namespace lumora {

std::string CsvPlace(const std::string& SourceName, int Line) {
  return "File '" + SourceName + "', line " + IntToStr(Line) + ": ";
}

namespace {

// Holds references to the text and the source name, so both must outlive the parser; ParseCsv uses
// it up within one expression.
class TCsvParser {
public:
  TCsvParser(const std::string& Text, const std::string& SourceName)
      : FText(Text), FSource(SourceName) {
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FAt = 3;
  }

  std::vector<TCsvRecord> Records() {
    std::vector<TCsvRecord> records;
    while (FAt < FText.size()) {
      if (AtLineEnd()) { // an empty line
        SkipLineEnd();
        continue;
      }
      // The line is noted before the fields are read, because a quoted field may span several
      // lines.
      TCsvRecord record{FLine, {}};
      for (;;) {
        // A comma always calls for another field, even at the end of the text, so "a,b," gives
        // three values, the last one empty.
        record.Values.push_back(Field());
        if (FAt < FText.size() && FText[FAt] == ',') {
          ++FAt;
          continue;
        }
        SkipLineEnd();
        break;
      }
      records.push_back(std::move(record));
    }
    return records;
  }

private:
  // FAt must be inside the text. A carriage return without a line feed after it is not a line end
  // and stays in the value.
  bool AtLineEnd() const { return FText[FAt] == '\n' || FText.compare(FAt, 2, "\r\n") == 0; }

  void SkipLineEnd() {
    if (FAt >= FText.size()) return;
    FAt += FText[FAt] == '\r' ? 2 : 1;
    ++FLine;
  }

  // One field, up to (not over) the comma or line end after it.
  std::string Field() {
    if (FAt < FText.size() && FText[FAt] == '"') return QuotedField();
    size_t start = FAt;
    while (FAt < FText.size() && FText[FAt] != ',' && !AtLineEnd())
      ++FAt;
    return FText.substr(start, FAt - start);
  }

  std::string QuotedField() {
    // Kept for the error message: FLine has moved on to the last line by the time an unclosed
    // quote is noticed.
    int opened = FLine;
    std::string value;
    ++FAt;
    for (;;) {
      if (FAt >= FText.size())
        throw EDatabaseError(CsvPlace(FSource, opened) + "a quoted value is not closed");
      char c = FText[FAt++];
      // Line breaks inside quotes count too, so that later records and messages name the right
      // line.
      if (c == '\n') ++FLine;
      if (c != '"') {
        value += c;
        continue;
      }
      if (FAt < FText.size() && FText[FAt] == '"') { // a doubled quote
        value += '"';
        ++FAt;
        continue;
      }
      // Only a comma, a line end or the end of the text may follow the closing quote.
      if (FAt < FText.size() && FText[FAt] != ',' && !AtLineEnd())
        throw EDatabaseError(CsvPlace(FSource, FLine) + "text after the closing quote of a value");
      return value;
    }
  }

  const std::string& FText;
  const std::string& FSource;
  size_t FAt = 0;
  int FLine = 1;
};

} // namespace

std::vector<TCsvRecord> ParseCsv(const std::string& Text, const std::string& SourceName) {
  return TCsvParser(Text, SourceName).Records();
}

} // namespace lumora
