// Display formats: number pictures and date patterns turned into text.
#include "platform/data/DisplayFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/base/TextUtils.h"
#include "platform/data/Variant.h"

namespace lumora {

namespace {

// Turns numbers and dates into text under a format string. FormatFloat splits the format into
// sections, reads the one it needs into a TNumberPicture, and lets Digits round and lay out the
// absolute value before the literals are put around it. FormatDateTime instead walks its format
// once from left to right, replacing runs of pattern letters and copying the rest. Nothing is kept
// between calls, and both treat quoted text as literal.
bool IsQuote(char C) {
  return C == '\'' || C == '"';
}

// The sections of a number format, split at ";" outside quotes.
std::vector<std::string> Sections(const std::string& Format) {
  // Starts with one empty section, so the result is never empty and callers may read sections[0]
  // even for an empty format.
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : Format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    // Quotes stay in the section text, because ReadPicture needs them to tell literals from digit
    // places.
    sections.back() += c;
  }
  return sections;
}

// One section of a number format in parsed form. For example, "$#,##0.00" gives Prefix "$", MinInt
// 1, MinDec 2, MaxDec 2 and Thousands true.
struct TNumberPicture {
  std::string Prefix, Suffix; // literal text before and after the digits
  size_t MinInt = 0;          // "0"s before the point
  // Decimals are rounded to MaxDec places, then trailing zeros are dropped until MinDec places are
  // left.
  size_t MinDec = 0, MaxDec = 0;
  bool Thousands = false;
};

TNumberPicture ReadPicture(const std::string& Section) {
  TNumberPicture picture;
  bool digitsSeen = false, afterPoint = false;
  char quote = 0;
  for (char c : Section) {
    // Literals go to the prefix until the first digit place, point or comma, and to the suffix
    // from then on.
    std::string& literal = digitsSeen ? picture.Suffix : picture.Prefix;
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        literal += c;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == '0' || c == '#') {
      digitsSeen = true;
      if (!afterPoint) picture.MinInt += c == '0';
      if (afterPoint) ++picture.MaxDec, picture.MinDec += c == '0';
    } else if (c == '.') {
      digitsSeen = afterPoint = true;
    } else if (c == ',') {
      digitsSeen = true;
      picture.Thousands = picture.Thousands || !afterPoint;
    } else {
      literal += c;
    }
  }
  picture.MaxDec = std::min<size_t>(picture.MaxDec, 18);
  // MinDec has to be limited again after MaxDec was capped, so that it never exceeds it.
  picture.MinDec = std::min(picture.MinDec, picture.MaxDec);
  return picture;
}

// The digits of a value of 0 or more, rounded as the picture says (halves
// away from zero, as money is rounded).
std::string Digits(long double Value, const TNumberPicture& Picture) {
  // Works on one scaled whole number, so a carry reaches the integer part by itself. With two
  // decimals 1234.5 becomes "123450", which is split into "1234" and "50".
  const size_t decimals = Picture.MaxDec;
  const long double scaled =
      std::round(Value * std::pow(10.0L, static_cast<long double>(decimals)));
  // The first snprintf only measures; the extra character is room for the terminator, which
  // pop_back removes again.
  std::string text(size_t(std::snprintf(nullptr, 0, "%.0Lf", scaled)) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.0Lf", scaled);
  text.pop_back();
  // Pads so that at least one digit is left before the point: 0.05 with two decimals is "5", then
  // "005", giving "0" and "05".
  if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
  std::string whole = text.substr(0, text.size() - decimals);
  std::string fraction = text.substr(text.size() - decimals);
  while (fraction.size() > Picture.MinDec && fraction.back() == '0')
    fraction.pop_back();
  // Without a "0" before the point a lone zero is left out, so 0.5 under "#.##" shows as ".5".
  if (whole == "0" && Picture.MinInt == 0) whole.clear();
  if (whole.size() < Picture.MinInt) whole.insert(0, Picture.MinInt - whole.size(), '0');
  // Goes from right to left, so an inserted comma does not shift the positions still to come:
  // "1234567" becomes "1234,567", then "1,234,567".
  if (Picture.Thousands)
    for (size_t at = whole.size(); at > 3; at -= 3)
      whole.insert(at - 3, ",");
  return fraction.empty() ? whole : whole + "." + fraction;
}

std::string Shown(const TNumberPicture& Picture, const std::string& Digits) {
  return Picture.Prefix + Digits + Picture.Suffix;
}

// Also true for an empty string, which Digits returns for zero under a picture such as "#".
bool AllZero(const std::string& Digits) {
  return Digits.find_first_of("123456789") == std::string::npos;
}

} // namespace

// Chooses the section by the rounded digits, not by the raw value. Thus -0.004 under "0.00" counts
// as zero and shows "0.00" without a minus sign. A missing or empty zero section falls back to the
// first one.
std::string FormatFloat(const std::string& Format, long double Value) {
  if (!std::isfinite(Value)) return FloatToStr(double(Value));
  const std::vector<std::string> sections = Sections(Format);
  const TNumberPicture positive = ReadPicture(sections[0]);
  const std::string digits = Digits(std::fabs(Value), positive);
  if (AllZero(digits)) {
    if (sections.size() >= 3 && !sections[2].empty()) {
      const TNumberPicture zero = ReadPicture(sections[2]);
      return Shown(zero, Digits(0, zero));
    }
    return Shown(positive, digits);
  }
  if (Value > 0) return Shown(positive, digits);
  if (sections.size() >= 2 && !sections[1].empty()) {
    // The negative section has its own number of decimals, so the value is rounded afresh from the
    // original. No minus sign is added here: -5 under "0;(0)" shows as "(5)".
    const TNumberPicture negative = ReadPicture(sections[1]);
    return Shown(negative, Digits(std::fabs(Value), negative));
  }
  // The sign goes before the prefix, so -5 under "$0.00" reads "-$5.00".
  return "-" + Shown(positive, digits);
}

namespace {

const char* const ShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const ShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonths[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};

// Width is a minimum: 5 at width 2 gives "05", but 12 at width 1 stays "12".
std::string Number(int Value, size_t Width) {
  std::string text = IntToStr(Value);
  if (text.size() < Width) text.insert(0, Width - text.size(), '0');
  return text;
}

bool StartsHere(const std::string& Format, size_t At, const char* Word) {
  return SameText(std::string_view(Format).substr(At, std::char_traits<char>::length(Word)), Word);
}

bool Contains(const std::string& Format, const char* Word) {
  for (size_t i = 0; i < Format.size(); ++i)
    if (StartsHere(Format, i, Word)) return true;
  return false;
}

// "am/pm" and "a/p" keep the case of the format's first letter.
std::string Marker(bool Morning, bool Short, char First) {
  std::string text = Short ? (Morning ? "a" : "p") : (Morning ? "am" : "pm");
  if (std::isupper(static_cast<unsigned char>(First)))
    for (char& c : text)
      c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

} // namespace

std::string FormatDateTime(const std::string& Format, TDateTime Value) {
  const TDateTimeParts t = DecodeDateTime(Value);
  // Of the day the parts name (a time is rounded to the second); day 0 was a
  // Saturday, and fmod keeps any day, however far, in range.
  const TDateTime day = EncodeDateTime({t.Year, t.Month, t.Day});
  // Indexes the day names from Sunday as 0. Day 25569 (1970-01-01) gives 4, Thursday; adding 7
  // before the outer fmod lifts the negative remainders of days before the epoch.
  const int weekday = int(std::fmod(std::fmod(day + 6, 7) + 7, 7));
  // Must be known before the loop, since the marker usually stands after the hour it affects.
  const bool twelveHours = Contains(Format, "am/pm") || Contains(Format, "a/p");
  std::string out;
  bool afterHour = false; // "m" right after an hour means minutes
  for (size_t i = 0; i < Format.size();) {
    const char c = Format[i];
    if (IsQuote(c)) {
      // A quote that is never closed takes the rest of the format as literal text.
      const size_t end = Format.find(c, i + 1);
      out += Format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? Format.size() : end + 1;
      continue;
    }
    // Has to come before the letter runs; otherwise the "m"s of "am/pm" would be read as months or
    // minutes.
    if (StartsHere(Format, i, "am/pm") || StartsHere(Format, i, "a/p")) {
      const bool shortMarker = StartsHere(Format, i, "a/p");
      out += Marker(t.Hour < 12, shortMarker, c);
      i += shortMarker ? 3 : 5;
      continue;
    }
    const char letter = char(std::tolower(static_cast<unsigned char>(c)));
    if (std::string_view("dmyhns").find(letter) == std::string_view::npos) {
      // Leaves afterHour as it is, so the colon in "hh:mm" does not stop "mm" from meaning
      // minutes.
      out += c;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < Format.size() &&
           std::tolower(static_cast<unsigned char>(Format[i + n])) == letter)
      ++n;
    // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
    const int hour = twelveHours ? (t.Hour % 12 == 0 ? 12 : t.Hour % 12) : t.Hour;
    switch (letter) {
    case 'd':
      out += n == 1   ? Number(t.Day, 1)
             : n == 2 ? Number(t.Day, 2)
             : n == 3 ? ShortDays[weekday]
                      : LongDays[weekday];
      break;
    case 'm':
      // Three or more letters give a month name even right after an hour.
      if (afterHour && n <= 2)
        out += Number(t.Minute, n);
      else
        out += n <= 2   ? Number(t.Month, n)
               : n == 3 ? ShortMonths[t.Month - 1]
                        : LongMonths[t.Month - 1];
      break;
    case 'y':
      out += n <= 2 ? Number(t.Year % 100, 2) : Number(t.Year, 4);
      break;
    case 'h':
      out += Number(hour, std::min<size_t>(n, 2));
      break;
    case 'n':
      out += Number(t.Minute, std::min<size_t>(n, 2));
      break;
    case 's':
      out += Number(t.Second, std::min<size_t>(n, 2));
      break;
    }
    // Any other letter run clears the flag, so in "h:mm m" the last "m" is the month again.
    afterHour = letter == 'h';
    i += n;
  }
  return out;
}

} // namespace lumora
