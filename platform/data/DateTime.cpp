// Calendar arithmetic for TDateTime (proleptic Gregorian calendar) and the
// two text forms: ISO in the database, month-first short format on screen.
#include "platform/data/DateTime.h"

#include "platform/base/TextUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace lumora {

namespace {

// Days since 1970-01-01 of a civil date (the well-known era computation).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is first lowered by 399 to round down: year
  // -1 gives era -1, not 0.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0. (153 * n + 2) / 5 gives the days before month n, with
  // March as 0: April gives 155 / 5 = 31.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to 1970-01-01,
  // so that 1970-01-01 itself yields 0.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil with the same March-based years; the two must keep the same offset
// and era length, or encoded dates decode to other days.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // The leap days passed so far are taken out before dividing by 365; otherwise the last days of a
  // long run of years would count as the next year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted to the previous year, so they get one year back.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kEpochOffset = 25569; // 1970-01-01 as days after 1899-12-30

// Years stop at 9999 to fit the four digits that both text forms write and read.
bool ValidDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Reads digits into value; false when there are none or more than maxDigits.
bool ReadNumber(std::string_view s, size_t& pos, int maxDigits, int& value) {
  size_t start = pos;
  value = 0;
  while (pos < s.size() && pos - start < static_cast<size_t>(maxDigits) && s[pos] >= '0' && s[pos] <= '9')
    value = value * 10 + (s[pos++] - '0');
  return pos > start && !(pos < s.size() && s[pos] >= '0' && s[pos] <= '9');
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

bool ReadTime(std::string_view s, size_t& pos, TDateTimeParts& p) {
  if (!ReadNumber(s, pos, 2, p.Hour) || !Expect(s, pos, ':') || !ReadNumber(s, pos, 2, p.Minute)) return false;
  if (Expect(s, pos, ':')) {
    if (!ReadNumber(s, pos, 2, p.Second)) return false;
    if (Expect(s, pos, '.'))
      while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos; // fractions of a second are dropped
  }
  return p.Hour < 24 && p.Minute < 60 && p.Second < 60;
}

// Appends Value as printf's "%0*d" does: at least Width characters, zero
// padded after the sign. Every painted row shows its dates, and this costs
// a tenth of a formatted print.
void AppendPadded(std::string& Out, int Value, int Width) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
  const char* first = digits;
  if (Value < 0) {
    Out += '-';
    ++first;
    --Width;
  }
  Out.append(static_cast<size_t>(std::max<std::ptrdiff_t>(Width - (end - first), 0)), '0');
  Out.append(first, static_cast<size_t>(end - first));
}

// The date as the database keeps it (Iso) or as users see it, with the
// time when WithTime is set.
std::string Formatted(const TDateTimeParts& p, bool Iso, bool WithTime) {
  std::string text;
  text.reserve(19);
  AppendPadded(text, Iso ? p.Year : p.Month, Iso ? 4 : 2);
  text += Iso ? '-' : '/';
  AppendPadded(text, Iso ? p.Month : p.Day, 2);
  text += Iso ? '-' : '/';
  AppendPadded(text, Iso ? p.Day : p.Year, Iso ? 2 : 4);
  if (WithTime) {
    text += ' ';
    AppendPadded(text, p.Hour, 2);
    text += ':';
    AppendPadded(text, p.Minute, 2);
    text += ':';
    AppendPadded(text, p.Second, 2);
  }
  return text;
}

} // namespace

// Does not check the parts; TryTextToDateTime runs ValidDate first. 1970-01-01 06:00 gives
// 25569.25. The time is added forward before the base date too: 1899-12-29 06:00 is -1 + 0.25 =
// -0.75.
TDateTime EncodeDateTime(const TDateTimeParts& p) {
  double days = static_cast<double>(DaysFromCivil(p.Year, p.Month, p.Day) + kEpochOffset);
  return days + (p.Hour * 3600 + p.Minute * 60 + p.Second) / 86400.0;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
  TDateTimeParts p;
  // Whole seconds, rounded, so 0.99999 of a day does not show as 23:59:59.
  int64_t seconds = static_cast<int64_t>(std::llround(value * 86400.0));
  // Rounds down for negative values so that rest stays within 0 to 86399: -0.75 is -64800 seconds,
  // which gives day -1 and rest 21600, or 06:00.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rest = seconds - days * 86400;
  CivilFromDays(days - kEpochOffset, p.Year, p.Month, p.Day);
  p.Hour = static_cast<int>(rest / 3600);
  p.Minute = static_cast<int>(rest / 60 % 60);
  p.Second = static_cast<int>(rest % 60);
  return p;
}

std::string DateTimeToIso(TDateTime value, bool WithTime) {
  return Formatted(DecodeDateTime(value), true, WithTime);
}

std::string DateTimeToShort(TDateTime value, bool WithTime) {
  return DateTimeToShort(DecodeDateTime(value), WithTime);
}

std::string DateTimeToShort(const TDateTimeParts& parts, bool WithTime) {
  return Formatted(parts, false, WithTime);
}

bool TryTextToDateTime(std::string_view text, TDateTime& value) {
  std::string_view s = TrimmedView(text);
  TDateTimeParts p;
  size_t pos = 0;
  int first = 0;
  if (!ReadNumber(s, pos, 4, first)) return false;
  if (pos < s.size() && s[pos] == '-') { // ISO: YYYY-MM-DD
    p.Year = first;
    ++pos;
    if (!ReadNumber(s, pos, 2, p.Month) || !Expect(s, pos, '-') || !ReadNumber(s, pos, 2, p.Day)) return false;
  } else { // short: MM/DD/YYYY
    p.Month = first;
    if (!Expect(s, pos, '/') || !ReadNumber(s, pos, 2, p.Day) || !Expect(s, pos, '/') ||
        !ReadNumber(s, pos, 4, p.Year))
      return false;
  }
  if (!ValidDate(p.Year, p.Month, p.Day)) return false;
  p.Hour = p.Minute = p.Second = 0;
  if (pos < s.size()) {
    if (s[pos] != ' ' && s[pos] != 'T') return false;
    ++pos;
    if (!ReadTime(s, pos, p) || pos != s.size()) return false;
  }
  value = EncodeDateTime(p);
  return true;
}

} // namespace lumora
