// Copying to the clipboard (Ctrl+C, Ctrl+Insert): the current cell, or the
// current row under lmRowSelect, as tab-separated text under a header line
// of the column titles, so it pastes into a spreadsheet as a small table.
// Each text is the one the cell shows (after OnCellSetText), with tabs and
// line breaks made blanks so the text keeps its one line per row.
#include "grid/Lumora.h"

#include <algorithm>

#include "platform/ui/Clipboard.h"

namespace lumora {

namespace {

std::string OnOneLine(std::string Text) {
  std::replace_if(
      Text.begin(), Text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return Text;
}

// A title as it shows: "&&" is one "&", a single "&" marks the accelerator.
std::string ShownTitle(const std::string& Header) {
  std::string shown;
  for (size_t i = 0; i < Header.size(); ++i) {
    if (Header[i] == '&' && ++i >= Header.size()) break;
    shown += Header[i];
  }
  return OnOneLine(shown);
}

} // namespace

void TCustomLumora::CopyToClipboard() {
  if (!FDataLink->Active() || FDataLink->NoRecords() || FColumnOrder[0] < 1) return;
  const bool wholeRow = FOptions.Contains(lmRowSelect);
  const int32_t first = wholeRow ? 1 : std::clamp<int32_t>(FCurrentCell.X, 1, FColumnOrder[0]);
  const int32_t last = wholeRow ? FColumnOrder[0] : first;
  std::string titles, texts;
  for (int32_t place = first; place <= last; ++place) {
    const uint16_t number = FColumnOrder[size_t(place)];
    std::string text = BuildCellText(number, true);
    DoCellSetText(uint16_t(place), text);
    const char* separator = place == first ? "" : "\t";
    titles += separator + ShownTitle(Column(number)->Header());
    texts += separator + OnOneLine(text);
  }
  Clipboard()->SetAsText(titles + "\n" + texts + "\n");
}

} // namespace lumora
