// The editing model of the edit box and the memo (see TextEditModel.h).
#include "platform/widgets/TextEditModel.h"

#include <algorithm>
#include <cstddef>

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

// Edits UTF-8 text by character position while the string underneath is addressed in bytes. An
// edit turns its positions into byte offsets by walking from the start, changes the string,
// recounts the cached length and only then places the caret, because clamping relies on that
// length. Deleting is selecting one character and replacing the selection with nothing. Line
// queries count line feeds afresh on each call, so no line table has to be kept in step with the
// text.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// 0 spaces and line feeds, 1 word characters, 2 everything else.
int CharClass(char32_t c) {
  if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') return 0;
  if (c == U'_' || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') ||
      (c >= U'A' && c <= U'Z') || c >= 0x80)
    return 1;
  return 2;
}

} // namespace

void TTextEditModel::SetText(std::string_view text) {
  FText = text;
  Recount();
  FCaret = FAnchor = 0;
}

void TTextEditModel::Recount() {
  FLength = Utf8Length(FText);
}

int32_t TTextEditModel::Clamp(int32_t pos) const {
  return std::clamp(pos, 0, FLength);
}

// Each step takes one lead byte and the continuation bytes behind it: in "aéb" position 2 is byte
// 3. A position past the end gives the byte size, a negative one gives 0.
size_t TTextEditModel::ByteOffset(int32_t pos) const {
  size_t i = 0;
  for (int32_t n = 0; n < pos && i < FText.size(); ++n) {
    ++i;
    while (i < FText.size() && IsContinuation(FText[i]))
      ++i;
  }
  return i;
}

std::string TTextEditModel::Range(int32_t from, int32_t count) const {
  size_t a = ByteOffset(Clamp(from));
  size_t b = ByteOffset(Clamp(from + std::max(count, 0)));
  return FText.substr(a, b - a);
}

// Outside the text the result is 0, which CharClass puts in class 2, so callers may ask at the end
// or in an empty text.
char32_t TTextEditModel::CharAt(int32_t pos) const {
  if (pos < 0 || pos >= FLength) return 0;
  size_t at = ByteOffset(pos);
  return DecodeUtf8(FText, at);
}

void TTextEditModel::SetSelection(int32_t anchor, int32_t caret) {
  FAnchor = Clamp(anchor);
  FCaret = Clamp(caret);
}

void TTextEditModel::MoveCaret(int32_t pos, bool extend) {
  FCaret = Clamp(pos);
  if (!extend) FAnchor = FCaret;
}

// Skips spaces first, then one run of a single class. In "one, two" position 5 steps back over the
// space and stops at 3, before the comma.
int32_t TTextEditModel::WordLeft(int32_t pos) const {
  while (pos > 0 && CharClass(CharAt(pos - 1)) == 0)
    --pos;
  if (pos == 0) return 0;
  int kind = CharClass(CharAt(pos - 1));
  while (pos > 0 && CharClass(CharAt(pos - 1)) == kind)
    --pos;
  return pos;
}

// Skips the rest of the current run, then the spaces after it. In "one, two" position 0 goes to 3
// and position 3 goes to 5.
int32_t TTextEditModel::WordRight(int32_t pos) const {
  if (pos < FLength) {
    int kind = CharClass(CharAt(pos));
    while (kind != 0 && pos < FLength && CharClass(CharAt(pos)) == kind)
      ++pos;
  }
  while (pos < FLength && CharClass(CharAt(pos)) == 0)
    ++pos;
  return pos;
}

void TTextEditModel::Move(TCaretMove move, bool extend) {
  // Without Shift, Left and Right first drop a selection at its near end.
  if (!extend && HasSelection() && (move == cmCharLeft || move == cmCharRight)) {
    MoveCaret(move == cmCharLeft ? SelStart() : SelStart() + SelLength(), false);
    return;
  }
  int32_t line = LineOf(FCaret);
  // The column is taken anew from the caret on each move and not remembered: going up from column
  // 10 to a line of 4 characters leaves the caret at column 4.
  int32_t column = FCaret - LineStart(line);
  int32_t to = FCaret;
  switch (move) {
  case cmCharLeft:
    to = FCaret - 1;
    break;
  case cmCharRight:
    to = FCaret + 1;
    break;
  case cmWordLeft:
    to = WordLeft(FCaret);
    break;
  case cmWordRight:
    to = WordRight(FCaret);
    break;
  case cmLineStart:
    to = LineStart(line);
    break;
  case cmLineEnd:
    to = LineStart(line) + LineLength(line);
    break;
  case cmLineUp:
    // On the first line the target stays the caret itself, but MoveCaret still runs and drops the
    // selection unless extend is set.
    if (line == 0) break;
    to = LineStart(line - 1) + std::min(column, LineLength(line - 1));
    break;
  case cmLineDown:
    if (line + 1 >= LineCount()) break;
    to = LineStart(line + 1) + std::min(column, LineLength(line + 1));
    break;
  case cmTextStart:
    to = 0;
    break;
  case cmTextEnd:
    to = FLength;
    break;
  }
  MoveCaret(to, extend);
}

void TTextEditModel::SelectWordAt(int32_t pos) {
  pos = Clamp(pos);
  // The end of the text has no character of its own, so the last one decides what is selected.
  if (pos == FLength && pos > 0) --pos;
  int kind = CharClass(CharAt(pos));
  if (kind == 0 && CharAt(pos) == U'\n') {
    SetSelection(pos, pos);
    return;
  }
  int32_t start = pos, end = pos;
  // Line feeds share class 0 with spaces, so they are tested separately to keep a run of spaces
  // within its line.
  while (start > 0 && CharClass(CharAt(start - 1)) == kind && CharAt(start - 1) != U'\n')
    --start;
  while (end < FLength && CharClass(CharAt(end)) == kind && CharAt(end) != U'\n')
    ++end;
  SetSelection(start, end);
}

void TTextEditModel::SelectLineAt(int32_t pos) {
  int32_t line = LineOf(pos);
  SetSelection(LineStart(line), LineStart(line) + LineLength(line));
}

bool TTextEditModel::ReplaceSelection(std::string_view text, int32_t maxLength) {
  int32_t start = SelStart(), removed = SelLength();
  std::string inserted(text);
  if (maxLength > 0) {
    // The selection's characters are free to reuse: with a limit of 10, a length of 8 and 3
    // selected, the room is 5. A text already over the limit has room 0, so the selection goes and
    // nothing comes in.
    int32_t room = std::max(maxLength - (FLength - removed), 0);
    if (Utf8Length(inserted) > room) {
      // A temporary model does the cutting because room counts characters; a cut by bytes could
      // split a sequence.
      TTextEditModel cut;
      cut.SetText(inserted);
      inserted = cut.Range(0, room);
    }
  }
  if (removed == 0 && inserted.empty()) return false;
  size_t a = ByteOffset(start), b = ByteOffset(start + removed);
  FText.replace(a, b - a, inserted);
  // The new length must be known before MoveCaret clamps, or typing at the end would leave the
  // caret before the new text.
  Recount();
  MoveCaret(start + Utf8Length(inserted), false);
  return true;
}

bool TTextEditModel::DeleteBackward() {
  if (!HasSelection()) {
    if (FCaret == 0) return false;
    FAnchor = FCaret - 1;
  }
  return ReplaceSelection({});
}

bool TTextEditModel::DeleteForward() {
  if (!HasSelection()) {
    if (FCaret == FLength) return false;
    FAnchor = FCaret + 1;
  }
  return ReplaceSelection({});
}

// An empty text has one line, and a final line feed opens an empty last one.
int32_t TTextEditModel::LineCount() const {
  return int32_t(std::count(FText.begin(), FText.end(), '\n')) + 1;
}

int32_t TTextEditModel::LineOf(int32_t pos) const {
  size_t end = ByteOffset(Clamp(pos));
  return int32_t(std::count(FText.begin(), FText.begin() + std::ptrdiff_t(end), '\n'));
}

int32_t TTextEditModel::LineStart(int32_t line) const {
  if (line <= 0) return 0;
  int32_t pos = 0, seen = 0;
  for (size_t i = 0; i < FText.size(); ++i) {
    if (IsContinuation(FText[i])) continue;
    ++pos;
    if (FText[i] == '\n' && ++seen == line) return pos;
  }
  return FLength;
}

int32_t TTextEditModel::LineLength(int32_t line) const {
  int32_t start = LineStart(line);
  size_t a = ByteOffset(start);
  size_t b = FText.find('\n', a);
  if (b == std::string::npos) b = FText.size();
  return Utf8Length(std::string_view(FText).substr(a, b - a));
}

} // namespace lumora
