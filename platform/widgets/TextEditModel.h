// TTextEditModel: the text of an edit box or a memo with its caret and
// selection, apart from any drawing.
//
// Positions count characters (Unicode code points of the UTF-8 text), from
// 0 before the first to Length() after the last, so the caret never lands
// inside a multi-byte sequence. The selection runs between the anchor and
// the caret (either may come first); it is empty when they meet. Lines are
// separated by one line feed; a one-line edit box simply has no line feeds.
// The edit box and the memo turn keys and clicks into calls on this model
// and draw what it holds, so its editing rules are tested without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

/// A caret movement by keys: by character, word, line or to either end of the text.
enum TCaretMove {
  cmCharLeft,
  cmCharRight,
  cmWordLeft,  ///< to the start of the word before the caret
  cmWordRight, ///< to the start of the next word
  cmLineStart,
  cmLineEnd,
  cmLineUp, ///< same column, one line up (at most the line's end)
  cmLineDown,
  cmTextStart,
  cmTextEnd,
};

/// The text, caret and selection an edit box or memo edits, with positions in characters
/// (code points) of UTF-8 text; lines are separated by line feeds.
class TTextEditModel {
public:
  /// The text as UTF-8.
  const std::string& Text() const { return FText; }
  /// Replaces the text; the caret goes to its start with nothing selected.
  void SetText(std::string_view text);
  /// The text's length in characters.
  int32_t Length() const { return FLength; }

  /// The caret's position, the moving end of the selection.
  int32_t Caret() const { return FCaret; }
  /// The selection's fixed end (equal to Caret when nothing is selected).
  int32_t Anchor() const { return FAnchor; }
  /// The selection's first position.
  int32_t SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
  /// The selection's length in characters.
  int32_t SelLength() const { return FCaret < FAnchor ? FAnchor - FCaret : FCaret - FAnchor; }
  /// Whether any text is selected.
  bool HasSelection() const { return FCaret != FAnchor; }
  /// The selected text.
  std::string SelText() const { return Range(SelStart(), SelLength()); }
  /// Both ends are clamped to the text.
  void SetSelection(int32_t anchor, int32_t caret);
  /// Puts the caret at pos (clamped); extend keeps the anchor, selecting up to it.
  void MoveCaret(int32_t pos, bool extend);
  /// Moves the caret as a key does; extend keeps the anchor, selecting up to it.
  void Move(TCaretMove move, bool extend);
  /// Selects the whole text.
  void SelectAll() { SetSelection(0, FLength); }
  /// Selects the word (or run of spaces or punctuation) at the position, as
  /// a double click does.
  void SelectWordAt(int32_t pos);
  /// Selects the line the position is on, without its line feed, as a
  /// triple click does.
  void SelectLineAt(int32_t pos);

  /// Edits; each returns whether the text changed. With maxLength > 0 the
  /// text never grows past that many characters: an insertion is cut to
  /// what fits.
  bool ReplaceSelection(std::string_view text, int32_t maxLength = 0);
  bool DeleteBackward(); ///< the selection, else the character before the caret
  bool DeleteForward();  ///< the selection, else the character after it

  /// The characters [from, from + count) as UTF-8.
  std::string Range(int32_t from, int32_t count) const;
  /// The byte offset in Text of position pos.
  size_t ByteOffset(int32_t pos) const;

  /// Lines, from 0.
  int32_t LineCount() const;
  /// The line that position pos is on.
  int32_t LineOf(int32_t pos) const;
  /// The position where a line starts.
  int32_t LineStart(int32_t line) const;
  /// A line's length in characters, without its line feed.
  int32_t LineLength(int32_t line) const;
  /// A line's text, without its line feed.
  std::string LineText(int32_t line) const { return Range(LineStart(line), LineLength(line)); }

private:
  char32_t CharAt(int32_t pos) const;
  int32_t WordLeft(int32_t pos) const;
  int32_t WordRight(int32_t pos) const;
  int32_t Clamp(int32_t pos) const;
  void Recount();

  std::string FText;
  int32_t FLength = 0;
  int32_t FCaret = 0;
  int32_t FAnchor = 0;
};

} // namespace lumora
