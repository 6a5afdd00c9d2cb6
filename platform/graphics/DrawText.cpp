// DrawText: formatted text in a rectangle.
//
// DrawText -> SplitParagraphs -> ProcessPrefixes -> BreakLines -> per line
// DrawLine (or only measuring with DT_CALCRECT). Paragraphs end at line feeds
// (CR LF, LF or CR) unless DT_SINGLELINE; "&" marks the next character for
// underlining unless DT_NOPREFIX; DT_WORDBREAK wraps greedily at blanks and
// tabs (a word longer than the line stays whole and is clipped); with
// DT_EXPANDTABS a tab advances to the next multiple of eight average
// character widths from the line's start; DT_END_ELLIPSIS cuts lines wider
// than the rectangle, and the last line that fits its height when more
// follow, with "…". The context's text alignment plays no part: the format
// alone places the lines.
#include "platform/graphics/TextRender.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/base/TextUtils.h"

namespace lumora {

namespace {

struct TParagraph {
  std::string Text;             // what is shown, prefixes removed
  std::vector<size_t> Prefixed; // byte offsets of the characters to underline
};

struct TLine {
  const TParagraph* Paragraph;
  size_t Begin; // byte range within the paragraph's text
  size_t End;
  int32_t Width = 0;
};

std::vector<std::string_view> SplitParagraphs(std::string_view text, bool singleLine) {
  std::vector<std::string_view> out;
  if (text.empty()) return out;
  if (singleLine) return {text};
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

TParagraph ProcessPrefixes(std::string_view text, bool prefixes) {
  TParagraph p;
  if (!prefixes) {
    p.Text = text;
    return p;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      p.Text += text[i];
      continue;
    }
    if (++i >= text.size()) break; // a lone "&" at the end shows nothing
    if (text[i] != '&') p.Prefixed.push_back(p.Text.size());
    p.Text += text[i];
  }
  return p;
}

// Whether a text of this advance width reads whole in MaxWidth pixels: it
// fits, or only a sliver of its last glyph's ink (less than half) is cut,
// which hides no character.
bool ReadsWhole(TFontInstance& Font, std::string_view Text, int32_t Width, int32_t MaxWidth) {
  if (Width <= MaxWidth) return true;
  if (Text.empty()) return false;
  size_t at = Text.size() - 1; // the start of the last character
  while (at > 0 && (static_cast<unsigned char>(Text[at]) & 0xC0) == 0x80)
    --at;
  const TGlyph& glyph = Font.Glyph(DecodeUtf8(Text, at));
  const int32_t inkLeft = Width - glyph.Advance + glyph.Left;
  return glyph.Width > 0 && inkLeft + (glyph.Width + 1) / 2 <= MaxWidth;
}

class TLayout {
public:
  TLayout(TFontInstance& font, uint32_t format)
      : FFont(font), FExpandTabs(format & DT_EXPANDTABS),
        FTabWidth(std::max(1, 8 * font.Metrics().AveCharWidth)) {}

  // Width of text that starts x pixels from the line's start.
  int32_t Advance(std::string_view text, int32_t x) {
    ForEachRun(text, x, [](std::string_view, int32_t) {});
    return FEnd - x;
  }
  int32_t Measure(std::string_view text) { return Advance(text, 0); }
  bool ReadsWhole(std::string_view text, int32_t width, int32_t maxWidth) {
    return lumora::ReadsWhole(FFont, text, width, maxWidth);
  }

  // Calls f(run, x) for the pieces between tabs; FEnd is the x after the text.
  template <typename F>
  void ForEachRun(std::string_view text, int32_t x, F&& f) {
    size_t start = 0;
    for (size_t i = 0; FExpandTabs && i < text.size(); ++i) {
      if (text[i] != '\t') continue;
      f(text.substr(start, i - start), x);
      x += FFont.TextWidth(text.substr(start, i - start));
      x = (x / FTabWidth + 1) * FTabWidth;
      start = i + 1;
    }
    f(text.substr(start), x);
    FEnd = x + FFont.TextWidth(text.substr(start));
  }

  std::vector<TLine> BreakLines(const TParagraph& p, int32_t maxWidth, bool wordBreak);

private:
  TFontInstance& FFont;
  bool FExpandTabs;
  int32_t FTabWidth;
  int32_t FEnd = 0;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<TLine> TLayout::BreakLines(const TParagraph& p, int32_t maxWidth, bool wordBreak) {
  const std::string& s = p.Text;
  if (!wordBreak) return {{&p, 0, s.size(), Measure(s)}};
  std::vector<TLine> lines;
  size_t lineBegin = 0, pos = 0;
  size_t lineEnd = 0;    // end of the last word placed on the line
  int32_t lineWidth = 0; // width up to lineEnd
  bool hasWord = false;
  while (pos < s.size()) {
    size_t blanksEnd = pos;
    while (blanksEnd < s.size() && IsBlank(s[blanksEnd]))
      ++blanksEnd;
    size_t wordEnd = blanksEnd;
    while (wordEnd < s.size() && !IsBlank(s[wordEnd]))
      ++wordEnd;
    const int32_t width = Measure(std::string_view(s).substr(lineBegin, wordEnd - lineBegin));
    if (hasWord && width > maxWidth && wordEnd > blanksEnd) {
      lines.push_back({&p, lineBegin, lineEnd, lineWidth}); // break at the blanks, which vanish
      lineBegin = pos = blanksEnd;
      hasWord = false;
      continue;
    }
    if (wordEnd > blanksEnd) {
      hasWord = true;
      lineEnd = wordEnd;
      lineWidth = width;
    }
    pos = wordEnd;
  }
  lines.push_back({&p, lineBegin, hasWord ? lineEnd : s.size(),
                   hasWord ? lineWidth : Measure(std::string_view(s).substr(lineBegin))});
  return lines;
}

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

// The longest start of Text (whole characters, without trailing blanks)
// that fits MaxWidth with the ellipsis after it, and the ellipsis.
template <typename F>
std::string CutWithEllipsis(std::string_view Text, int32_t MaxWidth, F&& Measure) {
  std::vector<size_t> ends{0}; // byte offsets where characters end
  for (size_t pos = 0; pos < Text.size();) {
    DecodeUtf8(Text, pos);
    ends.push_back(pos);
  }
  size_t fits = 0, tooWide = ends.size(); // counts of characters
  while (tooWide - fits > 1) {
    const size_t mid = (fits + tooWide) / 2;
    if (Measure(std::string(Text.substr(0, ends[mid])) + std::string(Ellipsis)) <= MaxWidth)
      fits = mid;
    else
      tooWide = mid;
  }
  std::string cut(Text.substr(0, ends[fits]));
  while (!cut.empty() && IsBlank(cut.back()))
    cut.pop_back();
  return cut + std::string(Ellipsis);
}

// Lines beyond what the box holds are dropped; the lines that are cut are
// made paragraphs of their own in Cut, which outlives the lines.
void FitLines(std::vector<TLine>& Lines, std::deque<TParagraph>& Cut, TLayout& Layout,
              int32_t MaxWidth, size_t MaxLines) {
  const bool more = Lines.size() > MaxLines;
  if (more) Lines.resize(MaxLines);
  for (size_t i = 0; i < Lines.size(); ++i) {
    TLine& line = Lines[i];
    const std::string_view text =
        std::string_view(line.Paragraph->Text).substr(line.Begin, line.End - line.Begin);
    const bool last = more && i + 1 == Lines.size();
    if (!last && Layout.ReadsWhole(text, line.Width, MaxWidth)) continue;
    TParagraph& cut = Cut.emplace_back();
    cut.Text =
        CutWithEllipsis(text, MaxWidth, [&](std::string_view s) { return Layout.Measure(s); });
    for (size_t at : line.Paragraph->Prefixed)
      if (at >= line.Begin && at - line.Begin < cut.Text.size() - Ellipsis.size())
        cut.Prefixed.push_back(at - line.Begin);
    line = {&cut, 0, cut.Text.size(), Layout.Measure(cut.Text)};
  }
}

struct TDrawState {
  TDeviceContext& DC;
  TFontInstance& Font;
  TLayout& Layout;
  const TRect* Clip; // surface
  TPixel Color;
  TPixel Background;
  bool Opaque;
  bool ShowPrefix;
  int32_t LineHeight;
};

void DrawLine(TDrawState& st, const TLine& line, int32_t left, int32_t top) {
  const std::string_view text =
      std::string_view(line.Paragraph->Text).substr(line.Begin, line.End - line.Begin);
  const TFontMetrics& m = st.Font.Metrics();
  if (st.Opaque)
    FillClipped(st.DC, {left, top, left + line.Width, top + st.LineHeight}, st.Clip, st.Background);
  const int32_t baseline = top + m.Ascent;
  st.Layout.ForEachRun(text, 0, [&](std::string_view run, int32_t x) {
    DrawGlyphRun(st.DC, st.Font, st.Color, left + x, baseline, run, st.Clip, nullptr);
  });
  LOGFONT decorations = st.DC.Font->Log;
  DrawDecorations(st.DC, decorations, m, left, left + line.Width, baseline, st.Clip, st.Color);
  if (!st.ShowPrefix) return;
  decorations.lfUnderline = 1;
  decorations.lfStrikeOut = 0;
  for (size_t at : line.Paragraph->Prefixed) {
    if (at < line.Begin || at >= line.End) continue;
    size_t next = at;
    DecodeUtf8(line.Paragraph->Text, next);
    const int32_t x0 = st.Layout.Advance(text.substr(0, at - line.Begin), 0);
    const int32_t x1 = x0 + st.Layout.Advance(text.substr(at - line.Begin, next - at), x0);
    DrawDecorations(st.DC, decorations, m, left + x0, left + x1, baseline, st.Clip, st.Color);
  }
}

} // namespace

int DrawText(HDC dc, const char* text, int count, TRect* rect, uint32_t format) {
  if (!dc || !rect) return 0;
  TFontInstance& font = FontInstanceOf(dc->Font);
  const TFontMetrics& m = font.Metrics();
  const int32_t lineHeight = m.Height + ((format & DT_EXTERNALLEADING) ? m.ExternalLeading : 0);
  const bool singleLine = format & DT_SINGLELINE;

  std::vector<TParagraph> paragraphs;
  for (std::string_view p : SplitParagraphs(TextSpan(text, count), singleLine))
    paragraphs.push_back(ProcessPrefixes(p, !(format & DT_NOPREFIX)));
  TLayout layout(font, format);
  std::vector<TLine> lines;
  const bool wordBreak = (format & DT_WORDBREAK) && !singleLine;
  for (const TParagraph& p : paragraphs)
    for (const TLine& l : layout.BreakLines(p, rect->Width(), wordBreak))
      lines.push_back(l);

  const int32_t height = int32_t(lines.size()) * lineHeight;
  if (format & DT_CALCRECT) {
    int32_t widest = 0;
    for (const TLine& l : lines)
      widest = std::max(widest, l.Width);
    rect->Right = rect->Left + widest;
    rect->Bottom = rect->Top + height;
    return height;
  }

  const TRect box = dc->ToSurface(*rect);
  std::deque<TParagraph> cutParagraphs;
  if (format & DT_END_ELLIPSIS)
    FitLines(lines, cutParagraphs, layout, rect->Width(),
             singleLine ? 1 : size_t(std::max(1, rect->Height() / std::max(1, lineHeight))));
  int32_t top = box.Top;
  if (singleLine && (format & DT_VCENTER))
    top = box.Top + (box.Height() - lineHeight) / 2;
  else if (singleLine && (format & DT_BOTTOM))
    top = box.Bottom - lineHeight;
  TDrawState st{*dc,
                font,
                layout,
                (format & DT_NOCLIP) ? nullptr : &box,
                ColorToPixel(dc->TextColor),
                ColorToPixel(dc->BkColor),
                dc->BkMode == OPAQUE,
                !(format & (DT_NOPREFIX | DT_HIDEPREFIX)),
                lineHeight};
  for (const TLine& line : lines) {
    int32_t left = box.Left;
    if (format & DT_CENTER)
      left = box.Left + (box.Width() - line.Width) / 2;
    else if (format & DT_RIGHT)
      left = box.Right - line.Width;
    DrawLine(st, line, left, top);
    top += lineHeight;
  }
  return height;
}

std::string EllipsisText(HDC dc, std::string_view text, int32_t maxWidth) {
  if (!dc) return std::string(text);
  TFontInstance& font = FontInstanceOf(dc->Font);
  if (ReadsWhole(font, text, font.TextWidth(text), maxWidth)) return std::string(text);
  return CutWithEllipsis(text, maxWidth, [&](std::string_view s) { return font.TextWidth(s); });
}

} // namespace lumora
