// Column widths as the grid keeps them: percentages of the client width in
// 80-bit reals, their two-decimal text form for form files and hosts, and the
// rule that keeps the fifteen widths consistent after one of them changes.
//
// These helpers know nothing of windows; the column and layout code call
// them, and tests can reach the arithmetic without building a grid.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lumora {

/// How many columns a grid has.
constexpr int LumoraColumnCount = 15;
/// The fifteen columns' widths in per cent; index 0 is column 1.
using TLumoraWidths = std::array<long double, LumoraColumnCount>; // index 0 is column 1

/// The text of a width: fixed point, two decimals, a point as separator. The
/// value is first taken to 18 significant digits, then those digits are
/// rounded at the second decimal, halves up (20 -> "20.00", 12.745 -> "12.75").
std::string FormatWidthPercent(long double Value);

/// Reads a width text: optional leading blanks, an optional sign, digits with
/// an optional point and fraction (either part may be empty), an optional
/// exponent, and nothing after. False for anything else, an empty text included.
bool TryParseWidthPercent(std::string_view Text, long double& Value);

/// The message shown for a width text that is not a number.
std::string InvalidWidthMessage(std::string_view Text);

/// Makes the widths consistent after column ChangedColumn (1 to 15) was set,
/// or after loading (0): tiny widths hide their column, shown columns keep at
/// least 1 each, the running sum is bounded, and the columns right of a
/// changed one share what is left in proportion to their old widths.
void NormalizeWidthValues(TLumoraWidths& W, int ChangedColumn);

} // namespace lumora
