// Real text through FreeType: metrics, extents, ExtTextOut and DrawText,
// with pixels read back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "GraphicsTestUtil.h"
#include "platform/graphics/FontEngine.h"

namespace lumora::test {

namespace {

// Negative heights give the character height, positive ones the whole cell, as
// HeightRuleSetsEmOrCellHeight checks. At most LF_FACESIZE - 1 characters of the name are copied,
// which leaves the last element for the terminating null.
TFontHandle MakeFont(const char* face, int32_t height, bool bold = false, bool italic = false) {
  LOGFONT log;
  log.lfHeight = height;
  log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  log.lfItalic = italic;
  std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return TFontHandle(CreateFontIndirect(&log));
}

// The length passed is in bytes, not characters: an ellipsis in UTF-8 counts as three.
TSize Extent(HDC dc, const std::string& s) {
  TSize size;
  GetTextExtentPoint32(dc, s.data(), int(s.size()), &size);
  return size;
}

TEXTMETRIC Metrics(HDC dc) {
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  return tm;
}

// A white target with black transparent text in the default font.
struct TTextTarget : TPaintTarget {
  // Several tests count ink as 200 * 120 minus the white pixels and scan up to those limits, so
  // changing the default size means changing them too.
  TTextTarget(int32_t w = 200, int32_t h = 120) : TPaintTarget(w, h) {
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, clBlack);
  }
  // Measures without drawing and returns the adjusted rectangle; r is a copy, so the caller's
  // stays as it was. The default count is -2 because -1 already has a meaning for DrawText, to
  // stop at the first null, and has to reach it unchanged.
  TRect Calc(const std::string& s, TRect r, uint32_t format, int count = -2) {
    DrawText(DC, s.data(), count == -2 ? int(s.size()) : count, &r, format | DT_CALCRECT);
    return r;
  }
  // Bounds of everything that is not white, so a coloured background counts as ink just as glyphs
  // do.
  TRect Ink() const { return InkBounds(Surface, clWhite); }
};

} // namespace

TEST(Fonts, ClassicNamesMapToFacesOfSimilarMetrics) {
  const struct {
    const char* Name;
    const char* Family;
  } cases[] = {{"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
               {"Helvetica", "Liberation Sans"},        {"Tms Rmn", "Liberation Serif"},
               {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
               {"Courier", "Liberation Mono"}};
  for (const auto& c : cases) {
    TFontHandle font = MakeFont(c.Name, -11);
    EXPECT_EQ(GetResolvedFontFamily(font), c.Family) << c.Name;
  }
  TFontHandle unknown = MakeFont("No Such Family 4711", -11);
  EXPECT_FALSE(GetResolvedFontFamily(unknown).empty()); // the machine's sans-serif face
}

// Other versions of the same families (fonts-liberation2) or aliases for the
// classic names (fonts-urw-base35) on the machine change nothing.
TEST(Fonts, ClassicNamesResolveToThePinnedFacesInEveryStyle) {
  const std::filesystem::path folder = TFontEngine::ClassicFaceFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << "scripts/setup.sh installs them";
  for (const char* name :
       {"", "MS Sans Serif", "Arial", "Helvetica", "Times New Roman", "Courier New"})
    for (int style = 0; style < 4; ++style) {
      LOGFONT log;
      log.lfHeight = -11;
      // Bit 0 of style is bold and bit 1 is italic, so 0 to 3 run through regular, bold, italic
      // and bold italic.
      log.lfWeight = style & 1 ? FW_BOLD : FW_NORMAL;
      log.lfItalic = style & 2 ? 1 : 0;
      std::strncpy(log.lfFaceName, name, LF_FACESIZE - 1);
      const std::filesystem::path file = TFontEngine::Instance().Get(log).File();
      EXPECT_EQ(file.parent_path(), folder) << name << " style " << style;
      // A find result of 0 means that the file name starts with "Liberation", not merely that it
      // contains it.
      EXPECT_EQ(file.filename().string().find("Liberation"), 0u) << file;
    }
}

TEST(Fonts, HeightRuleSetsEmOrCellHeight) {
  TTextTarget t;
  // A negative height fixes the em and a positive one the cell. For -11 the height less internal
  // leading must be 11 while the full height is larger; for 13 the full height itself must be 13.
  const struct {
    int32_t Height;
    int32_t Em;   // expected tmHeight - tmInternalLeading, 0 to skip
    int32_t Cell; // expected tmHeight, 0 to skip
  } cases[] = {{-11, 11, 0}, {-16, 16, 0}, {-24, 24, 0}, {13, 0, 13}, {20, 0, 20}, {31, 0, 31}};
  for (const auto& c : cases) {
    TFontHandle font = MakeFont("MS Sans Serif", c.Height);
    // Declared after font and so destroyed before it, which ends the selection while the font
    // still exists.
    TSelectObject<HFONT> select(t.DC, font);
    const TEXTMETRIC tm = Metrics(t.DC);
    SCOPED_TRACE(c.Height);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    if (c.Em) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.Em);
      EXPECT_GT(tm.tmHeight, c.Em); // the cell is a little larger than the character
    }
    if (c.Cell) {
      EXPECT_EQ(tm.tmHeight, c.Cell);
    }
    EXPECT_GT(tm.tmAveCharWidth, 0);
  }
}

TEST(Fonts, ExtentOfWIsTheLineHeightAndStable) {
  TTextTarget t;
  const TEXTMETRIC tm = Metrics(t.DC); // the default font, 8 pt
  // At 96 dots per inch 8 points are 8 * 96 / 72 = 10.67 pixels, which rounds to 11.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  const TSize first = Extent(t.DC, "W");
  EXPECT_EQ(first.cy, tm.tmHeight);
  EXPECT_GT(first.cx, 5);
  // Drawing between two measurements must not alter the second one, for instance through glyphs
  // loaded in the meantime.
  TextOut(t.DC, 0, 0, "WWW", 3);
  EXPECT_EQ(Extent(t.DC, "W"), first);
  // Widths add up exactly: two letters take twice the advance of one, with no rounding drift or
  // kerning between them.
  EXPECT_EQ(Extent(t.DC, "WW").cx, 2 * first.cx);
  EXPECT_EQ(Extent(t.DC, "").cx, 0);
}

TEST(Fonts, BoldAndItalicChangeTheGlyphs) {
  TTextTarget regular, bold, italic;
  TFontHandle b = MakeFont("Arial", -16, true), i = MakeFont("Arial", -16, false, true);
  SelectObject(bold.DC, b.Get());
  SelectObject(italic.DC, i.Get());
  TFontHandle r = MakeFont("Arial", -16);
  SelectObject(regular.DC, r.Get());
  for (TTextTarget* t : {&regular, &bold, &italic})
    TextOut(t->DC, 2, 2, "Illumination", -1);
  // Every pixel that is not pure white counts, including the partly covered ones at the glyph
  // edges.
  const int ink = 200 * 120 - CountPixels(regular.Surface, clWhite, regular.Surface.BoundsRect());
  const int boldInk = 200 * 120 - CountPixels(bold.Surface, clWhite, bold.Surface.BoundsRect());
  // Bold has to cover over a quarter more than regular; 400 inked pixels would call for more than
  // 500.
  EXPECT_GT(boldInk, ink * 5 / 4);
  EXPECT_NE(italic.Surface, regular.Surface);
  EXPECT_GE(Extent(bold.DC, "Illumination").cx, Extent(regular.DC, "Illumination").cx);
  // The three font handles are declared after the targets and are destroyed first. Going back to
  // the stock font keeps each device context from holding a font that is already gone.
  SelectObject(regular.DC, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  SelectObject(bold.DC, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  SelectObject(italic.DC, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

TEST(Fonts, MissingStylesAreSynthesised) {
  // A family installed in one style only: bold and italic are made from it.
  const char* family = "DejaVu Math TeX Gyre";
  TFontHandle regular = MakeFont(family, -20), bold = MakeFont(family, -20, true),
              italic = MakeFont(family, -20, false, true);
  // The face is optional on the machine. Without it another family would be resolved and the
  // comparisons below would say nothing about synthesis.
  if (GetResolvedFontFamily(regular) != family) GTEST_SKIP() << family << " is not installed";
  // Asking for bold must stay in the same family, not switch to another one that has a real bold
  // face.
  ASSERT_EQ(GetResolvedFontFamily(bold), family);
  TSurface surfaces[3];
  const HFONT fonts[3] = {regular, bold, italic};
  int ink[3];
  for (int i = 0; i < 3; ++i) {
    TTextTarget t;
    TSelectObject<HFONT> select(t.DC, fonts[i]);
    TextOut(t.DC, 2, 2, "Synthesis", -1);
    // The target dies at the end of each pass, so its pixels are kept in an array that outlives
    // the loop.
    surfaces[i] = t.Surface;
    ink[i] = 200 * 120 - CountPixels(t.Surface, clWhite, t.Surface.BoundsRect());
  }
  EXPECT_GT(ink[1], ink[0] * 6 / 5);   // emboldened strokes
  EXPECT_NE(surfaces[2], surfaces[0]); // slanted
  // Slanting moves strokes sideways but hardly changes their area, so the ink stays within a fifth
  // of the regular amount.
  EXPECT_NEAR(ink[2], ink[0], ink[0] / 5);
}

TEST(ExtTextOut, ReferencePointFollowsTextAlignment) {
  const int width = [] {
    TTextTarget t;
    return Extent(t.DC, "Hello").cx;
  }();
  // All cases draw at x = 50. With a width of 25, left alignment covers 50 to 75, right 25 to 50,
  // and centre 38 to 63, since 25 / 2 is rounded down on the left and the remainder goes to the
  // right.
  const struct {
    uint32_t Align;
    int32_t Left, Right; // expected ink edges, allowing side bearings of a pixel or two
  } cases[] = {{TA_LEFT, 50, 50 + width},
               {TA_RIGHT, 50 - width, 50},
               {TA_CENTER, 50 - width / 2, 50 + width - width / 2}};
  for (const auto& c : cases) {
    TTextTarget t;
    SetTextAlign(t.DC, c.Align);
    TextOut(t.DC, 50, 20, "Hello", 5);
    const TRect ink = t.Ink();
    SCOPED_TRACE(c.Align);
    EXPECT_NEAR(ink.Left, c.Left, 2);
    EXPECT_NEAR(ink.Right, c.Right, 2);
    EXPECT_GE(ink.Top, 20);
  }
  TTextTarget t;
  // Now y is the baseline and not the top of the cell. Bottom is exclusive, so a value of 40 puts
  // the last inked row at 39.
  SetTextAlign(t.DC, TA_LEFT | TA_BASELINE);
  TextOut(t.DC, 10, 40, "H", 1);
  EXPECT_EQ(t.Ink().Bottom, 40); // "H" sits on the baseline
}

TEST(ExtTextOut, OpaqueFillsExactlyItsRectangleAndClipsTheText) {
  TTextTarget t;
  SetBkColor(t.DC, clYellow);
  const TRect r{10, 10, 60, 30};
  const std::string text = "A text much longer than its box";
  ExtTextOut(t.DC, r.Left, r.Top, ETO_OPAQUE | ETO_CLIPPED, &r, text.data(), int(text.size()));
  // Yellow differs from white, so the filled box itself sets the bounds. Equality shows both that
  // the fill covers r and that no glyph leaks out of it.
  EXPECT_EQ(InkBounds(t.Surface, clWhite), r);
  EXPECT_EQ(t.At(r.Right - 1, r.Bottom - 1), clYellow);
  // The box holds 50 * 20 = 1000 pixels, so more than 500 must still be pure background behind the
  // text.
  EXPECT_GT(CountPixels(t.Surface, clYellow, r), r.Width() * r.Height() / 2);
  EXPECT_TRUE(HasInk(t.Surface, clYellow,
                     {r.Right - 3, r.Top, r.Right, r.Bottom})); // text runs to the edge

  TTextTarget unclipped;
  // With neither flag set the rectangle has no effect: nothing is filled, and the text runs at
  // least 50 pixels past its right edge.
  ExtTextOut(unclipped.DC, r.Left, r.Top, 0, &r, text.data(), int(text.size()));
  EXPECT_GT(unclipped.Ink().Right, r.Right + 50);
}

TEST(ExtTextOut, OpaqueModeFillsTheTextCell) {
  TTextTarget t;
  SetBkMode(t.DC, OPAQUE);
  SetBkColor(t.DC, clAqua);
  TextOut(t.DC, 5, 5, "Cell", 4);
  const TSize size = Extent(t.DC, "Cell");
  // In opaque mode the background covers the measured extent from the reference point on,
  // including the blank parts of the cell around the glyphs.
  EXPECT_EQ(InkBounds(t.Surface, clWhite), Bounds(5, 5, size.cx, size.cy));
}

TEST(ExtTextOut, GlyphsBlendInTheTextColour) {
  TTextTarget t;
  SetTextColor(t.DC, clRed);
  TFontHandle big = MakeFont("Arial", -40);
  TSelectObject<HFONT> select(t.DC, big);
  TextOut(t.DC, 5, 5, "l", 1); // a thick vertical stem has fully covered pixels
  EXPECT_GT(CountPixels(t.Surface, clRed, t.Surface.BoundsRect()), 20);
  bool blended = false; // and its edges are anti-aliased
  for (int y = 0; y < t.Surface.Height() && !blended; ++y)
    for (int x = 0; x < t.Surface.Width(); ++x) {
      const TColor c = t.At(x, y);
      // Mixing red into white leaves the red channel at 255 and lowers green and blue equally. A
      // half covered pixel is near (255, 128, 128), whereas coloured fringes would make green and
      // blue differ.
      if (c != clWhite && c != clRed) blended = GetRValue(c) == 255 && GetGValue(c) == GetBValue(c);
    }
  EXPECT_TRUE(blended);
}

TEST(DrawText, WordBreaksAndCalcRect) {
  TTextTarget t;
  const int lineHeight = Metrics(t.DC).tmHeight;
  const int three = Extent(t.DC, "three").cx;
  // The box is two pixels wider than "three". This precondition makes sure that "one two" does not
  // fit in it, so each word gets a line of its own.
  ASSERT_GT(Extent(t.DC, "one two").cx, three + 2);
  const TRect r{10, 10, 10 + three + 2, 100};
  // The result shrinks to the widest line and grows to the lines used: the right edge drops from
  // 10 + three + 2 to 10 + three, and the bottom becomes 10 plus three line heights.
  const TRect calc = t.Calc("one two three", r, DT_WORDBREAK);
  EXPECT_EQ(calc, (TRect{10, 10, 10 + three, 10 + 3 * lineHeight}));

  TRect drawn = r;
  // The return value is the height of the drawn text, not its bottom edge, so the box's top of 10
  // is not part of it.
  EXPECT_EQ(DrawText(t.DC, "one two three", -1, &drawn, DT_WORDBREAK), 3 * lineHeight);
  EXPECT_EQ(drawn, r); // only DT_CALCRECT changes the rectangle
  // Each line's band must hold ink, so three lines stacked on top of each other would not pass.
  for (int line = 0; line < 3; ++line)
    EXPECT_TRUE(
        HasInk(t.Surface, clWhite,
               {r.Left, r.Top + line * lineHeight, r.Right, r.Top + (line + 1) * lineHeight}))
        << line;
  EXPECT_FALSE(HasInk(t.Surface, clWhite, {0, r.Top + 3 * lineHeight, 200, 120}));

  // Two words that fit share a line; without DT_WORDBREAK nothing wraps.
  EXPECT_EQ(t.Calc("one two", {0, 0, 200, 0}, DT_WORDBREAK).Bottom, lineHeight);
  // The text is wider than the box here, and the calculated rectangle widens to hold it on one
  // line.
  EXPECT_EQ(t.Calc("one two three", r, 0),
            (TRect{10, 10, 10 + Extent(t.DC, "one two three").cx, 10 + lineHeight}));
}

TEST(DrawText, LineFeedsStartNewLines) {
  TTextTarget t;
  const int h = Metrics(t.DC).tmHeight;
  // Lines is the expected height in line heights. A carriage return with its line feed counts as
  // one break, an empty line between two breaks still takes its height, DT_SINGLELINE ignores
  // breaks, and empty text has no height at all.
  const struct {
    const char* Text;
    uint32_t Format;
    int Lines;
  } cases[] = {{"a\nb", 0, 2},
               {"a\r\nb\nc", 0, 3},
               {"a\n\nb", 0, 3},
               {"selec-\nted is:", DT_RIGHT | DT_WORDBREAK, 2},
               {"a\nb", DT_SINGLELINE, 1},
               {"", 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(t.Calc(c.Text, {0, 0, 100, 0}, c.Format).Bottom, c.Lines * h) << c.Text;
  // The widest line sets the width.
  EXPECT_EQ(t.Calc("ab\nabcdef\nabc", {0, 0, 0, 0}, 0).Right, Extent(t.DC, "abcdef").cx);
}

TEST(DrawText, AlignmentPlacesEachLine) {
  const struct {
    uint32_t Format;
    const char* Name;
  } cases[] = {{DT_LEFT, "left"}, {DT_RIGHT, "right"}, {DT_CENTER, "centre"}};
  for (const auto& c : cases) {
    TTextTarget t;
    const TRect r{20, 10, 180, 60};
    const int w = Extent(t.DC, "Mid").cx;
    TRect box = r;
    DrawText(t.DC, "Mid\nMid", -1, &box, c.Format);
    const TRect ink = t.Ink();
    const int expectedLeft = c.Format == DT_RIGHT    ? r.Right - w
                             : c.Format == DT_CENTER ? r.Left + (r.Width() - w) / 2
                                                     : r.Left;
    EXPECT_NEAR(ink.Left, expectedLeft, 2) << c.Name;
    EXPECT_NEAR(ink.Right, expectedLeft + w, 2) << c.Name;
  }
}

TEST(DrawText, PrefixUnderlinesTheNextCharacter) {
  TTextTarget plain, prefixed;
  const TRect r{10, 10, 150, 40};
  TRect a = r, b = r;
  DrawText(plain.DC, "Order", -1, &a, 0);
  DrawText(prefixed.DC, "&Order", -1, &b, 0);
  const int oWidth = Extent(plain.DC, "O").cx;
  // The only difference is a line under the "O", below the baseline.
  TRect diff{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  // Collects the bounds of all pixels that differ. The rectangle starts inside out so that the
  // first difference sets all four edges; right and bottom are one past the last such pixel.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x)
      if (plain.Surface.Pixel(x, y) != prefixed.Surface.Pixel(x, y)) {
        diff.Left = std::min(diff.Left, x);
        diff.Right = std::max(diff.Right, x + 1);
        diff.Top = std::min(diff.Top, y);
        diff.Bottom = std::max(diff.Bottom, y + 1);
      }
  // Still at its starting value, Left would mean that both pictures are equal and nothing was
  // underlined; the other edges would then be meaningless.
  ASSERT_NE(diff.Left, INT32_MAX);
  EXPECT_EQ(diff.Left, r.Left);
  EXPECT_EQ(diff.Right, r.Left + oWidth);
  // The ascent is the distance from the top of the line to the baseline, so the underline may not
  // start above that.
  EXPECT_GE(diff.Top, r.Top + Metrics(plain.DC).tmAscent);
  // Every pixel in the bounds is black, which makes the difference one solid bar with neither gaps
  // nor soft edges.
  EXPECT_EQ(CountPixels(prefixed.Surface, clBlack, diff), diff.Width() * diff.Height());

  // "&&" shows one ampersand; DT_NOPREFIX shows the text as it is.
  TTextTarget t;
  EXPECT_EQ(t.Calc("a&&b", r, 0).Width(), Extent(t.DC, "a&b").cx);
  EXPECT_EQ(t.Calc("&Order", r, 0).Width(), Extent(t.DC, "Order").cx);
  EXPECT_EQ(t.Calc("&Order", r, DT_NOPREFIX).Width(), Extent(t.DC, "&Order").cx);
  // An ampersand with nothing after it is swallowed: it takes no width and underlines nothing.
  EXPECT_EQ(t.Calc("x&", r, 0).Width(), Extent(t.DC, "x").cx);
}

TEST(DrawText, TabsExpandOnlyWhenAsked) {
  TTextTarget t;
  // Tab stops lie eight average character widths apart. Since "a" ends before the first stop, "b"
  // starts exactly there, whatever the width of "a".
  const int tab = 8 * Metrics(t.DC).tmAveCharWidth;
  EXPECT_EQ(t.Calc("a\tb", {0, 0, 300, 0}, DT_EXPANDTABS).Width(), tab + Extent(t.DC, "b").cx);
  EXPECT_EQ(t.Calc("a\tb", {0, 0, 300, 0}, 0).Width(), Extent(t.DC, "a\tb").cx);
  // Guards the two checks above: if the plain width reached the tab stop, they could not tell an
  // expanded tab from an ordinary one.
  EXPECT_LT(Extent(t.DC, "a\tb").cx, tab);
}

TEST(DrawText, LengthMinusOneStopsAtTheFirstNul) {
  TTextTarget t;
  // The explicit length of 7 keeps the null and what follows it; without it the string would end
  // after "ab".
  const std::string text("ab\0cdef", 7);
  // Here -1 reaches DrawText as it is and stops at the null, while the next call gets the same two
  // characters by an explicit count.
  EXPECT_EQ(t.Calc(text, {0, 0, 300, 0}, 0, -1).Width(), Extent(t.DC, "ab").cx);
  EXPECT_EQ(t.Calc(text, {0, 0, 300, 0}, 0, 2).Width(), Extent(t.DC, "ab").cx);
  // With all 7 bytes counted the null does not end the text. The width must be at least that of
  // the six letters; the null itself may add some.
  EXPECT_GT(t.Calc(text, {0, 0, 300, 0}, 0, 7).Width(), Extent(t.DC, "abcdef").cx - 1);
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
  const std::string text = "Wide text that does not fit\nand a second line";
  // The box is only 40 by 10 pixels, too narrow for the text and too low for a second line.
  const TRect r{10, 10, 50, 20};
  TTextTarget clipped;
  TRect box = r;
  DrawText(clipped.DC, text.c_str(), -1, &box, DT_WORDBREAK);
  TRect ink = clipped.Ink();
  // Without any ink the containment check below would pass for a call that draws nothing.
  ASSERT_FALSE(ink.IsEmpty());
  TRect inside;
  // The intersection equals the ink only if the ink lies wholly inside the box.
  IntersectRect(inside, ink, r);
  EXPECT_EQ(inside, ink);

  TTextTarget free;
  box = r;
  // Without DT_WORDBREAK the first line is long enough to pass the right edge, and the line feed
  // takes the second below the bottom edge.
  DrawText(free.DC, text.c_str(), -1, &box, DT_NOCLIP);
  EXPECT_GT(free.Ink().Right, r.Right);
  EXPECT_GT(free.Ink().Bottom, r.Bottom);
}

// The longest start that fits with "…" after it, found one character at a
// time, trailing blanks dropped: what an ellipsis must leave.
static std::string CutByHand(HDC DC, const std::string& Text, int32_t Width) {
  std::string best;
  // Tries every length from none to all and does not stop at the first that is too wide. It steps
  // by bytes, so Text has to be ASCII; otherwise a cut could split a character.
  for (size_t n = 0; n <= Text.size(); ++n) {
    std::string start = Text.substr(0, n);
    while (!start.empty() && start.back() == ' ')
      start.pop_back();
    // Trimmed starts can repeat: "Shipping" and "Shipping " give the same candidate, and the
    // comparison simply accepts it again.
    if (Extent(DC, start + "\u2026").cx <= Width && start.size() >= best.size()) best = start;
  }
  // If not even one character fits, best is empty and the ellipsis stands alone.
  return best + "\u2026";
}

TEST(DrawText, EndEllipsisMarksWhereTheBoxCutsTheText) {
  const std::string text = "Shipping by sea freight";
  TTextTarget probe;
  const int32_t width = Extent(probe.DC, text).cx / 2;
  const std::string cut = CutByHand(probe.DC, text, width);
  // Makes sure that something was really cut. Sizes are in bytes and the ellipsis takes three, so
  // at most 19 of the 23 characters can remain.
  ASSERT_LT(cut.size(), text.size());
  EXPECT_EQ(EllipsisText(probe.DC, text, width), cut);
  EXPECT_EQ(EllipsisText(probe.DC, text, Extent(probe.DC, text).cx), text) << "fits: unchanged";

  // One line: drawn as the cut text is drawn.
  TRect box{4, 4, 4 + width, 40};
  TTextTarget cutByFlag, cutByHand;
  // The flag must give the same picture, pixel for pixel, as drawing the text already shortened in
  // the same box.
  DrawText(cutByFlag.DC, text.data(), int(text.size()), &box, DT_SINGLELINE | DT_END_ELLIPSIS);
  DrawText(cutByHand.DC, cut.data(), int(cut.size()), &box, DT_SINGLELINE);
  EXPECT_TRUE(cutByFlag.Surface == cutByHand.Surface);

  // Lines below the box are dropped and the last line that fits says so.
  const int32_t line = Metrics(probe.DC).tmHeight;
  // Room for two and a half lines: the third would be cut through, so it is dropped whole. The
  // second then gets the ellipsis although it fits the width itself.
  TRect twoLines{4, 4, 150, 4 + 2 * line + line / 2};
  const std::string lines = "first\nsecond\nthird";
  const std::string shown = "first\nsecond\u2026";
  TTextTarget linesByFlag, linesByHand;
  DrawText(linesByFlag.DC, lines.data(), int(lines.size()), &twoLines, DT_END_ELLIPSIS);
  DrawText(linesByHand.DC, shown.data(), int(shown.size()), &twoLines, 0);
  EXPECT_TRUE(linesByFlag.Surface == linesByHand.Surface);
}

TEST(DrawText, SingleLineVerticalPlacement) {
  TTextTarget t;
  const int h = Metrics(t.DC).tmHeight;
  TRect r{0, 0, 100, 60};
  DrawText(t.DC, "Xy", -1, &r, DT_SINGLELINE | DT_VCENTER);
  // With a line height of 14, centring puts the line in rows 23 to 36, since (60 - 14) / 2 = 23,
  // and the rows above must stay blank. DT_BOTTOM below would put it in rows 46 to 59.
  EXPECT_TRUE(HasInk(t.Surface, clWhite, {0, (60 - h) / 2, 100, (60 - h) / 2 + h}));
  EXPECT_FALSE(HasInk(t.Surface, clWhite, {0, 0, 100, (60 - h) / 2}));
  TTextTarget b;
  r = {0, 0, 100, 60};
  DrawText(b.DC, "Xy", -1, &r, DT_SINGLELINE | DT_BOTTOM);
  EXPECT_FALSE(HasInk(b.Surface, clWhite, {0, 0, 100, 60 - h}));
  EXPECT_TRUE(HasInk(b.Surface, clWhite, {0, 60 - h, 100, 60}));
}

} // namespace lumora::test
