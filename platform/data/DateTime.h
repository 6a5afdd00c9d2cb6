// Dates and times of the data layer. TDateTime counts days since
// 1899-12-30 with the time of day as the fraction, as the class library's
// date fields hand them out. The database keeps them as ISO 8601 text
// ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"); users see the short date format
// of this platform, month first: "MM/DD/YYYY" (and "MM/DD/YYYY HH:MM:SS").
#pragma once

#include <string>
#include <string_view>

namespace lumora {

/// Days since 1899-12-30, with the time of day as the fraction.
using TDateTime = double;

/// A date and a time of day split into their parts.
struct TDateTimeParts {
  /// The date, 1-based month and day (the default is the zero day 1899-12-30).
  ///@{
  int Year = 1899, Month = 12, Day = 30;
  ///@}
  /// The time of day, 24-hour.
  ///@{
  int Hour = 0, Minute = 0, Second = 0;
  ///@}
};

/// The TDateTime of these parts.
TDateTime EncodeDateTime(const TDateTimeParts& parts);
/// The parts of value, rounded to the whole second.
TDateTimeParts DecodeDateTime(TDateTime value);

/// The text the database keeps: "YYYY-MM-DD" (WithTime false) or "YYYY-MM-DD HH:MM:SS".
std::string DateTimeToIso(TDateTime value, bool WithTime);
/// The text users see: "MM/DD/YYYY", plus " HH:MM:SS" when WithTime is set.
std::string DateTimeToShort(TDateTime value, bool WithTime);
/// The same from parts DecodeDateTime gave.
std::string DateTimeToShort(const TDateTimeParts& parts, bool WithTime);
/// Reads ISO text ("YYYY-MM-DD", optionally followed by " " or "T" and
/// "HH:MM" or "HH:MM:SS" with an optional fraction) or the short format
/// ("MM/DD/YYYY" with an optional " HH:MM[:SS]"). False for anything else,
/// including impossible dates such as 02/30/2020.
bool TryTextToDateTime(std::string_view text, TDateTime& value);

} // namespace lumora
