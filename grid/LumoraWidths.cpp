// Width texts and width normalisation of the grid's columns.
#include "grid/LumoraWidths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumora {

namespace {

// Adds one to the decimal digit string (which holds only '0'..'9').
void IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Skips a run of digits at pos and copies them into out.
void ReadDigits(std::string_view s, size_t& pos, std::string& out) {
  while (pos < s.size() && IsDigit(s[pos]))
    out += s[pos++];
}

} // namespace

std::string FormatWidthPercent(long double Value) {
  const bool negative = std::signbit(Value) && Value != 0;
  // 18 significant digits, rounded to nearest: d.ddddddddddddddddde+XX
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(Value));
  std::string mantissa;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (IsDigit(*p)) mantissa += *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

  // Place the digits around the decimal point: integer part and fraction.
  std::string whole, fraction;
  if (exponent >= 0) {
    const size_t wholeLen = size_t(exponent) + 1;
    while (mantissa.size() < wholeLen)
      mantissa += '0';
    whole = mantissa.substr(0, wholeLen);
    fraction = mantissa.substr(wholeLen);
  } else {
    whole = "0";
    fraction = std::string(size_t(-exponent - 1), '0') + mantissa;
  }
  while (fraction.size() < 3)
    fraction += '0';

  // Round at the second decimal, a following 5 or more rounds up.
  std::string digits = whole + fraction.substr(0, 2);
  if (fraction[2] >= '5') IncrementDigits(digits);
  std::string text = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  if (negative && digits.find_first_not_of('0') != std::string::npos) text = "-" + text;
  return text;
}

bool TryParseWidthPercent(std::string_view Text, long double& Value) {
  size_t pos = 0;
  while (pos < Text.size() && Text[pos] == ' ')
    ++pos;
  std::string canonical;
  if (pos < Text.size() && (Text[pos] == '+' || Text[pos] == '-')) canonical += Text[pos++];
  if (pos >= Text.size()) return false;

  std::string whole, fraction;
  ReadDigits(Text, pos, whole);
  if (pos < Text.size() && Text[pos] == '.') {
    ++pos;
    ReadDigits(Text, pos, fraction);
  }
  canonical += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);

  if (pos < Text.size() && (Text[pos] == 'E' || Text[pos] == 'e')) {
    ++pos;
    canonical += 'e';
    if (pos < Text.size() && (Text[pos] == '+' || Text[pos] == '-')) canonical += Text[pos++];
    std::string expDigits;
    ReadDigits(Text, pos, expDigits);
    if (expDigits.empty()) return false;
    canonical += expDigits;
  }
  if (pos != Text.size()) return false;
  // The canonical form is always a complete number for strtold; an exponent
  // too large gives infinity, which the width setter clamps.
  Value = std::strtold(canonical.c_str(), nullptr);
  return true;
}

std::string InvalidWidthMessage(std::string_view Text) {
  std::string message(1, '"');
  message += Text;
  message += "\" is not a valid number (like 20.25)!";
  return message;
}

void NormalizeWidthValues(TLumoraWidths& W, int ChangedColumn) {
  // Small widths: below 0.05 hides the column, up to 1 becomes 1.
  int n = 0;
  for (long double& w : W) {
    if (w < 0.05L) {
      w = 0;
      continue;
    }
    ++n;
    if (w <= 1) w = 1;
  }
  if (n == 0) return;

  // Cap, so that every other shown column can keep 1.
  const long double cap = 101 - n;
  for (long double& w : W)
    if (w > cap) w = cap;

  // Running bound over the columns up to the changed one; the bound counts
  // column numbers, not places, so hidden columns loosen it.
  long double S = 0;
  const int last = ChangedColumn == 0 ? LumoraColumnCount : ChangedColumn;
  for (int i = 1; i <= last; ++i) {
    long double& w = W[i - 1];
    if (w <= 0) continue;
    if (S + w > 100 - n + i) w = 100 - S - n + i;
    S += w;
  }

  // The columns right of the changed one share the rest.
  if (ChangedColumn < 1 || ChangedColumn >= LumoraColumnCount) return;
  long double T = 0;
  for (int i = ChangedColumn + 1; i <= LumoraColumnCount; ++i)
    T += W[i - 1];
  for (int i = ChangedColumn + 1; i <= LumoraColumnCount; ++i) {
    long double& w = W[i - 1];
    if (w <= 0) continue;
    const long double V = (100 - S) * w / T;
    w = V > 1 ? V : 1;
  }
}

} // namespace lumora
