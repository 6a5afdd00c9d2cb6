// Width texts and width normalisation: the two-decimal text, the accepted
// number forms, and the running bound that keeps fifteen widths consistent.
#include "grid/LumoraWidths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora::test {

namespace {

// The value is rounded to 18 significant digits first and then to two decimals, with halves going
// up. The first step matters for 12.745: its binary form may lie just below the half, and going
// straight to two decimals could then give 12.74.
TEST(WidthPercentText, FormatsTwoDecimalsAfterEighteenDigitRounding) {
  struct Case {
    long double Value;
    const char* Text;
  };
  const std::vector<Case> cases = {
      {20.0L, "20.00"},
      {13.5L, "13.50"},
      {100.0L, "100.00"},
      {0.0L, "0.00"},
      {12.745L, "12.75"},
      {12.744L, "12.74"},
      {16.666666666666666667L, "16.67"},
      {0.005L, "0.01"},
      {0.004L, "0.00"},
      {99.995L, "100.00"},
      {1.0L, "1.00"},
      // 12.74 parsed from text is not exact in binary; 18 digits give it back.
      {12.74L, "12.74"},
      {24.61L, "24.61"},
      {11.75L, "11.75"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatWidthPercent(c.Value), c.Text) << double(c.Value);
}

// Leading blanks, a sign and an exponent are allowed, and a lone point reads as 0. Parsing checks
// no range, so -3 and 150 pass.
TEST(WidthPercentText, ParsesTheAcceptedForms) {
  struct Case {
    const char* Text;
    long double Value;
  };
  const std::vector<Case> cases = {
      {"20", 20},   {"12.5", 12.5L}, {" 12.5", 12.5L}, {"   7", 7},     {"+3", 3},
      {"-3", -3},   {"1e1", 10},     {"1E+1", 10},     {"25e-1", 2.5L}, {".", 0},
      {".5", 0.5L}, {"5.", 5},       {"-.25", -0.25L}, {"150", 150},    {"0012.50", 12.5L},
  };
  for (const Case& c : cases) {
    long double value = -999;
    EXPECT_TRUE(TryParseWidthPercent(c.Text, value)) << c.Text;
    EXPECT_EQ(value, c.Value) << c.Text;
  }
}

// Blanks may lead but not follow, and a tab does not count as one. The standard strtod takes a
// leading tab, 0x10, inf and nan, so it could not simply replace this parser.
TEST(WidthPercentText, RejectsEverythingElse) {
  for (const char* text : {"", " ", "+", "-", "abc", "12.5 ", "12,5", "1e", "1e+", "e", "1.2.3",
                           "\t5", "5%", "0x10", "inf", "nan", "- 5", "1 e5"}) {
    long double value = 42;
    EXPECT_FALSE(TryParseWidthPercent(text, value)) << '"' << text << '"';
    EXPECT_EQ(value, 42) << "a rejected text leaves the value alone";
  }
}

TEST(WidthPercentText, ErrorMessageQuotesTheRejectedText) {
  EXPECT_EQ(InvalidWidthMessage("abc"), "\"abc\" is not a valid number (like 20.25)!");
  EXPECT_EQ(InvalidWidthMessage(""), "\"\" is not a valid number (like 20.25)!");
}

// Column numbers start at 1 and array indexes at 0. Columns not listed stay 0, which means hidden.
TLumoraWidths Widths(std::initializer_list<std::pair<int, long double>> set) {
  TLumoraWidths w{};
  for (auto [column, value] : set)
    w[size_t(column - 1)] = value;
  return w;
}

TEST(NormalizeWidthValues, MatchesTheDocumentedExamples) {
  struct Case {
    const char* Name;
    TLumoraWidths Before;
    // The number of the column just set, counted from 1, or 0 for loading, when the widths are
    // bounded from left to right.
    int Changed;
    TLumoraWidths After;
  };
  // Results are compared exactly, so the expected third is computed in long double; a literal such
  // as 16.67 would not match.
  const long double third = 50.0L / 3.0L;
  // Loading 100 and 20 cuts column 1 to 100 - 1 = 99 and leaves 1 for column 2. A change of column
  // 15 has no columns to its right to adjust, so 20 and 90 stay although they make 110.
  const std::vector<Case> cases = {
      {"30 on column 2", Widths({{1, 20}, {2, 30}, {3, 20}, {4, 20}, {5, 20}}), 2,
       Widths({{1, 20}, {2, 30}, {3, third}, {4, third}, {5, third}})},
      {"95 on column 3", Widths({{1, 20}, {2, 20}, {3, 95}, {4, 20}, {5, 20}}), 3,
       Widths({{1, 20}, {2, 20}, {3, 58}, {4, 1}, {5, 1}})},
      {"loading 50/50/50/0.5/0.01", Widths({{1, 50}, {2, 50}, {3, 50}, {4, 0.5L}, {5, 0.01L}}), 0,
       Widths({{1, 50}, {2, 48}, {3, 1}, {4, 1}})},
      {"loading column 15 at 40", Widths({{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {15, 40}}),
       0, Widths({{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 19}, {15, 10}})},
      {"cap lets the others keep 1", Widths({{1, 100}, {2, 20}}), 0, Widths({{1, 99}, {2, 1}})},
      {"changed last column shares nothing", Widths({{1, 20}, {15, 90}}), 15,
       Widths({{1, 20}, {15, 90}})},
      {"all hidden", Widths({{3, 0.04L}}), 0, Widths({})},
  };
  for (const Case& c : cases) {
    TLumoraWidths w = c.Before;
    NormalizeWidthValues(w, c.Changed);
    for (int i = 0; i < LumoraColumnCount; ++i)
      EXPECT_EQ(w[size_t(i)], c.After[size_t(i)]) << c.Name << ", column " << i + 1;
  }
}

TEST(NormalizeWidthValues, LoadingBoundMayAddUpToMoreThan100) {
  TLumoraWidths w = Widths({{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {15, 40}});
  NormalizeWidthValues(w, 0);
  long double sum = 0;
  for (long double v : w)
    sum += v;
  // This is 4 * 20 + 19 + 10; whole numbers of this size add up exactly.
  EXPECT_EQ(sum, 109);
}

} // namespace

} // namespace lumora::test
