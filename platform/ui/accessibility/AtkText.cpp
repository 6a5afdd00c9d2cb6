// The ATK text interface over a control's TAccessibleText, a cell's text or
// a list item's: the text, the caret and the selection, and the character,
// word and line around an offset. Offsets count characters, as ATK's do.
#include <atk/atk.h>

#include "platform/ui/Control.h"
#include "platform/ui/accessibility/AtkObjects.h"

namespace lumora {

namespace {

// Reads text through TextOfObject, and the caret and selection through the control's
// TAccessibleText, looked up anew in each call. The strings are UTF-8 while offsets count
// characters, so Slice and CharAt do the conversion to byte positions. A request for a unit of
// text runs from GetTextAtOffset through GranularityOf to GetStringAtOffset, where UnitAt finds
// the range and Slice copies it. There is at most one selection, with index 0.
TAccessibleText* TextOf(AtkText* text) {
  TControl* c = ControlOf(ATK_OBJECT(text));
  return c ? c->AccessibleText() : nullptr;
}

// Counts code points, not bytes: "é" stored as two bytes counts as one.
int CharCount(const std::string& s) {
  return int(g_utf8_strlen(s.c_str(), gssize(s.size())));
}

// Characters [start, end) of s (end -1: to the end), as a new string.
gchar* Slice(const std::string& s, int start, int end) {
  int count = CharCount(s);
  // The end is settled before the start is held against it, so a reversed range becomes empty: 9
  // to 4 in a text of five characters ends as 4 to 4.
  if (end < 0 || end > count) end = count;
  if (start < 0) start = 0;
  if (start > end) start = end;
  const char* from = g_utf8_offset_to_pointer(s.c_str(), start);
  const char* to = g_utf8_offset_to_pointer(s.c_str(), end);
  // The length is in bytes: characters 1 to 3 of "héllo" are bytes 1 to 4, three bytes for "él".
  // The caller frees the copy with g_free.
  return g_strndup(from, to - from);
}

gunichar CharAt(const std::string& s, int offset) {
  // The offset must be checked first, because g_utf8_offset_to_pointer does not stop at the end of
  // the string.
  if (offset < 0 || offset >= CharCount(s)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(s.c_str(), offset));
}

// An apostrophe or hyphen ends a word, so offset 1 in "don't" yields "don'", the mark being taken
// as the gap after the word.
bool IsWordChar(gunichar c) {
  return g_unichar_isalnum(c) || c == '_';
}

// The range of the unit (character, word, line) that holds offset.
void UnitAt(const std::string& s, int offset, AtkTextGranularity unit, int& start, int& end) {
  int count = CharCount(s);
  // An offset equal to the count is kept, as a caret may stand after the last character; the
  // character unit is then an empty range.
  if (offset > count) offset = count;
  if (offset < 0) offset = 0;
  start = offset;
  end = offset < count ? offset + 1 : offset;
  if (unit == ATK_TEXT_GRANULARITY_CHAR) return;
  if (unit == ATK_TEXT_GRANULARITY_WORD) {
    // In "one two", offset 1 goes back to 0 and forward to 3, then over the blank to 4, giving
    // "one ". Units thus run up to the next word's start.
    while (start > 0 && IsWordChar(CharAt(s, start - 1)))
      --start;
    end = offset;
    while (end < count && IsWordChar(CharAt(s, end)))
      ++end;
    while (end < count && !IsWordChar(CharAt(s, end)))
      ++end; // with the gap after it
    return;
  }
  if (unit == ATK_TEXT_GRANULARITY_LINE || unit == ATK_TEXT_GRANULARITY_PARAGRAPH) {
    while (start > 0 && CharAt(s, start - 1) != '\n')
      --start;
    // Starting again at offset matters when it is on a break: in "ab\ncd", offset 2 gives 0 to 3,
    // whereas starting from offset + 1 would run on into "cd".
    end = offset;
    while (end < count && CharAt(s, end) != '\n')
      ++end;
    if (end < count) ++end; // the line's break belongs to it
    return;
  }
  start = 0; // sentences: the whole text
  end = count;
}

gchar* GetText(AtkText* text, gint start, gint end) {
  return Slice(TextOfObject(ATK_OBJECT(text)), start, end);
}

gint GetCharacterCount(AtkText* text) {
  return CharCount(TextOfObject(ATK_OBJECT(text)));
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  return CharAt(TextOfObject(ATK_OBJECT(text)), offset);
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity unit, gint* start,
                         gint* end) {
  // The range and the slice are taken from this one string, so the offsets handed back fit the
  // text returned.
  std::string s = TextOfObject(ATK_OBJECT(text));
  int a = 0, b = 0;
  UnitAt(s, offset, unit, a, b);
  *start = a;
  *end = b;
  return Slice(s, a, b);
}

// The start and end variants of a boundary give the same unit, so a WORD_END request gets the
// range a WORD_START one would. The line boundaries fall to the default.
AtkTextGranularity GranularityOf(AtkTextBoundary boundary) {
  switch (boundary) {
  case ATK_TEXT_BOUNDARY_CHAR:
    return ATK_TEXT_GRANULARITY_CHAR;
  case ATK_TEXT_BOUNDARY_WORD_START:
  case ATK_TEXT_BOUNDARY_WORD_END:
    return ATK_TEXT_GRANULARITY_WORD;
  case ATK_TEXT_BOUNDARY_SENTENCE_START:
  case ATK_TEXT_BOUNDARY_SENTENCE_END:
    return ATK_TEXT_GRANULARITY_SENTENCE;
  default:
    return ATK_TEXT_GRANULARITY_LINE;
  }
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start,
                       gint* end) {
  return GetStringAtOffset(text, offset, GranularityOf(boundary), start, end);
}

gint GetCaretOffset(AtkText* text) {
  TAccessibleText* t = TextOf(text);
  // -1 tells the client that there is no caret to speak of, as 0 is a real position.
  return t ? t->CaretOffset() : -1;
}

gboolean SetCaretOffset(AtkText* text, gint offset) {
  TAccessibleText* t = TextOf(text);
  return t && t->SetCaretOffset(offset);
}

gint GetNSelections(AtkText* text) {
  TAccessibleText* t = TextOf(text);
  int a = 0, b = 0;
  return t && t->Selection(a, b) ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end) {
  TAccessibleText* t = TextOf(text);
  int a = 0, b = 0;
  // Any index but 0 is refused, and the offsets are set even then so that the client does not read
  // stale values.
  if (index != 0 || !t || !t->Selection(a, b)) {
    *start = *end = 0;
    return nullptr;
  }
  *start = a;
  *end = b;
  return Slice(t->TextContents(), a, b);
}

gboolean SetSelection(AtkText* text, gint index, gint start, gint end) {
  TAccessibleText* t = TextOf(text);
  // The offsets are passed on as they came; limiting them to the text is left to the control's
  // SetSelection.
  return index == 0 && t && t->SetSelection(start, end);
}

// With a single selection to hold, adding one sets selection 0 and so replaces what was selected.
gboolean AddSelection(AtkText* text, gint start, gint end) {
  return SetSelection(text, 0, start, end);
}

gboolean RemoveSelection(AtkText* text, gint index) {
  TAccessibleText* t = TextOf(text);
  if (index != 0 || !t) return false;
  int caret = t->CaretOffset();
  // An empty range at the caret clears the selection without asking for the caret to move
  // elsewhere.
  return t->SetSelection(caret, caret);
}

} // namespace

// Both the granularity call and the older boundary call are filled in, and they share UnitAt, so a
// change there shows in both.
void InitTextInterface(AtkTextIface* Iface) {
  Iface->get_text = Guarded<GetText>;
  Iface->get_character_count = Guarded<GetCharacterCount>;
  Iface->get_character_at_offset = Guarded<GetCharacterAtOffset>;
  Iface->get_string_at_offset = Guarded<GetStringAtOffset>;
  Iface->get_text_at_offset = Guarded<GetTextAtOffset>;
  Iface->get_caret_offset = Guarded<GetCaretOffset>;
  Iface->set_caret_offset = Guarded<SetCaretOffset>;
  Iface->get_n_selections = Guarded<GetNSelections>;
  Iface->get_selection = Guarded<GetSelection>;
  Iface->set_selection = Guarded<SetSelection>;
  Iface->add_selection = Guarded<AddSelection>;
  Iface->remove_selection = Guarded<RemoveSelection>;
}

} // namespace lumora
