// Geometry, sets, string lists and the text helpers of the base layer.
#include "platform/base/Exception.h"
#include "platform/base/Geometry.h"
#include "platform/base/Set.h"
#include "platform/base/Strings.h"
#include "platform/base/TextUtils.h"

#include <gtest/gtest.h>

namespace lumora::test {

// The left and top edges belong to the rectangle, so (10, 20) is inside; the last point inside is
// (29, 39), one short of the right and bottom edges.
TEST(Geometry, PtInRectExcludesRightAndBottom) {
  TRect r{10, 20, 30, 40};
  struct Case {
    TPoint p;
    bool inside;
  } cases[] = {{{10, 20}, true},  {{29, 39}, true}, {{30, 20}, false},
               {{10, 40}, false}, {{9, 25}, false}, {{15, 19}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(PtInRect(r, c.p), c.inside) << c.p.X << "," << c.p.Y;
}

TEST(Geometry, IntersectUnionOffsetInflate) {
  TRect r;
  // The overlap takes the larger left and top and the smaller right and bottom, here (5, 5) and
  // (10, 10).
  EXPECT_TRUE(IntersectRect(r, {0, 0, 10, 10}, {5, 5, 20, 20}));
  EXPECT_EQ(r, TRect(5, 5, 10, 10));
  EXPECT_FALSE(IntersectRect(r, {0, 0, 10, 10}, {10, 0, 20, 10})); // touching edges share no pixel
  // A failed intersection also clears the result, so r does not keep the overlap of the call
  // before.
  EXPECT_EQ(r, TRect());

  EXPECT_TRUE(UnionRect(r, {0, 0, 10, 10}, {5, 5, 20, 20}));
  EXPECT_EQ(r, TRect(0, 0, 20, 20));
  // An empty rectangle adds nothing to a union; counting its corner at the origin would give (0,
  // 0, 20, 20) instead.
  EXPECT_TRUE(UnionRect(r, {}, {5, 5, 20, 20}));
  EXPECT_EQ(r, TRect(5, 5, 20, 20));

  r = {1, 2, 3, 4};
  OffsetRect(r, 10, -2);
  EXPECT_EQ(r, TRect(11, 0, 13, 2));
  // Each edge moves outward by the given amount, so -1 pulls left 11 and right 13 together at 12,
  // while 1 spreads top and bottom from 0 and 2 to -1 and 3.
  InflateRect(r, -1, 1);
  EXPECT_EQ(r, TRect(12, -1, 12, 3));
  // No width is enough to be empty, although the height is still 4.
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(Bounds(5, 6, 7, 8), TRect(5, 6, 12, 14));
}

// The jump to 15 makes cAlpha use the top bit of the 16-bit storage the set test chooses.
enum TColour { cRed, cGreen, cBlue, cAlpha = 15 };

TEST(Set, BitsFollowEnumeratorOrder) {
  TSet<TColour, uint16_t> s{cGreen, cAlpha};
  // An enumerator's value is its bit number: cGreen gives 0x0002 and cAlpha 0x8000.
  EXPECT_EQ(s.ToBits(), 0x8002);
  EXPECT_TRUE(s.Contains(cGreen));
  EXPECT_FALSE(s.Contains(cRed));
  s.Include(cRed).Exclude(cAlpha);
  EXPECT_EQ(s.ToBits(), 0x0003);
  EXPECT_EQ((s - TSet<TColour, uint16_t>{cRed}), (TSet<TColour, uint16_t>{cGreen}));
  // The result still holds cRed's bit, so the subtraction above made a new set and left s as it
  // was.
  EXPECT_EQ((s + cBlue).ToBits(), 0x0007);
  EXPECT_TRUE(TSet<TColour>().Empty());
}

TEST(StringList, EditsAndNotifiesOncePerBatch) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.Add("alpha");
  list.Add("Beta");
  list.Insert(0, "zero");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(list.Text(), "zero\nalpha\nBeta\n");
  // The search ignores case; a string that is not in the list gives -1 rather than an error.
  EXPECT_EQ(list.IndexOf("BETA"), 2);
  EXPECT_EQ(list.IndexOf("gamma"), -1);

  changes = 0;
  // Both line endings split the text, and the last line counts without one. Replacing the whole
  // list is one batch, hence a single notice.
  list.SetText("one\r\ntwo\nthree");
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], "two");
  list.Delete(0);
  EXPECT_EQ(list[0], "two");
  EXPECT_THROW(list.Get(5), EListError);
  EXPECT_THROW(list.Insert(-1, "x"), EListError);
}

TEST(TextUtils, TrimRemovesBlanksAndControlCharacters) {
  // Only the ends are trimmed; the blank between the words stays.
  EXPECT_EQ(Trim(" \t\r\n abc def \x01\x1f"), "abc def");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x "), "  x");
}

TEST(TextUtils, AnsiCompareTextIgnoresCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0}, {"abc", "abd", -1},    {"b", "A", 1},       {"abc", "ab", 1},
      {"", "", 0},       {"Ärger", "ärger", 0}, {"ŁÓDŹ", "łódź", 0}, {"Straße", "STRASSE", 1}};
  for (const auto& c : cases) {
    int r = AnsiCompareText(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since callers may rely on its sign but not its size.
    // "Straße" sorts after "STRASSE": ß is not folded to a double s.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(AnsiUpperCase("grün"), "GRÜN");
}

TEST(TextUtils, IsAccelTakesTheCharacterAfterASingleAmpersand) {
  struct Case {
    char32_t key;
    const char* caption;
    bool accel;
  } cases[] = {{'o', "&Order No", true}, {'O', "&order", true},     {'r', "&Order", false},
               {'n', "Order &No", true}, {'a', "&&a", false},       {'b', "&&a&b", true},
               {'x', "no accel", false}, {'x', "trailing&", false}, {U'ü', "&Über", true}};
  // A doubled ampersand is a literal one and marks nothing, so "&&a&b" answers to b but "&&a" not
  // to a. An ampersand at the end has no character to mark.
  for (const auto& c : cases)
    EXPECT_EQ(IsAccel(c.key, c.caption), c.accel) << c.caption;
}

TEST(TextUtils, WithoutAcceleratorsReadsACaptionAsItShows) {
  const std::pair<const char*, const char*> cases[] = {{"&Order No", "Order No"},
                                                       {"Fish && Chips", "Fish & Chips"},
                                                       {"&&&a", "&a"},
                                                       {"trailing&", "trailing"},
                                                       {"&Über", "Über"},
                                                       {"plain", "plain"}};
  // Pairs are read from the left: in "&&&a" the first two show as one ampersand and the third only
  // marks the a.
  for (auto [caption, text] : cases)
    EXPECT_EQ(WithoutAccelerators(caption), text) << caption;
}

// Halves round away from zero: 7.5 gives 8 and -2.5 gives -3. A zero divisor gives -1, and the
// product may pass 32 bits, as 6000000000 does before the division by 4.
TEST(TextUtils, MulDivRounds) {
  struct Case {
    int32_t a, b, c, result;
  } cases[] = {{10, 3, 4, 8},       {5, 1, 2, 3}, {-5, 1, 2, -3}, {96, 120, 96, 120},
               {220, 96, 120, 176}, {7, 0, 3, 0}, {1, 1, 0, -1},  {2000000000, 3, 4, 1500000000}};
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(TextUtils, Utf8RoundTripAndBrokenBytes) {
  std::string s = EncodeUtf8(U'€') + EncodeUtf8(U'𝄞') + "a";
  size_t pos = 0;
  EXPECT_EQ(DecodeUtf8(s, pos), U'€');
  EXPECT_EQ(DecodeUtf8(s, pos), U'𝄞');
  EXPECT_EQ(DecodeUtf8(s, pos), U'a');
  EXPECT_EQ(pos, s.size());
  std::string broken = "\xE2\x82";
  pos = 0;
  EXPECT_EQ(DecodeUtf8(broken, pos), 0xFFFDu);
  // A broken sequence moves the position by one byte only, so a decoding loop still advances and
  // tries again at the next byte.
  EXPECT_EQ(pos, 1u);
  // Overlong forms, surrogates and codes past U+10FFFF are broken too.
  for (std::string bad :
       {"\xC0\xA7", "\xE0\x80\xA7", "\xF0\x80\x80\xA7", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    pos = 0;
    EXPECT_EQ(DecodeUtf8(bad, pos), 0xFFFDu) << bad;
    EXPECT_EQ(pos, 1u);
    EXPECT_FALSE(IsValidUtf8(bad));
  }
  // U+FFFD itself is valid text, so getting it from DecodeUtf8 does not alone prove the input
  // broken.
  EXPECT_TRUE(IsValidUtf8(s + EncodeUtf8(0xFFFD) + EncodeUtf8(0x10FFFF)));
  EXPECT_EQ(Utf8Length(s), 3);
  // A lone broken byte counts as one character, matching the one-byte step of the decoder.
  EXPECT_EQ(Utf8Length("\xC3"), 1);
  EXPECT_EQ(Utf8Left(s, 1), EncodeUtf8(U'€'));
  // The count is in characters, the size in bytes: 3 for the euro sign plus 4 for the clef.
  EXPECT_EQ(Utf8Left(s, 2).size(), 7u);
  EXPECT_EQ(Utf8Left(s, 9), s);
}

TEST(TextUtils, StrToIntRejectsJunk) {
  EXPECT_EQ(StrToInt(" -42 "), -42);
  // Blanks around a number are accepted, but a valid start is not enough: "12a" throws instead of
  // giving 12.
  EXPECT_THROW(StrToInt("12a"), EConvertError);
  try {
    StrToInt("x");
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
}

} // namespace lumora::test
