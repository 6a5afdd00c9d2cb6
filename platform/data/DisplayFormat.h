// Display formats of number and date fields: the picture strings that a
// field's DisplayFormat holds, turned into the text a grid shows.
//
// Numbers ("#,##0.00", "$#,##0.00", "0.0 'kg'", "#,##0;(#,##0);'none'"):
// "0" is a digit always shown, "#" a digit shown when significant, "." the
// decimal point, "," anywhere in the integer part groups thousands; up to
// three sections separated by ";" are for positive, negative and zero
// values (a negative value without its own section gets a leading "-").
// Anything else, and text in single or double quotes, is shown as it is.
//
// Dates and times ("dd/mm/yyyy", "d mmm yyyy", "yyyy-mm-dd hh:nn",
// "h:mm am/pm"): d, dd, ddd, dddd (day, with zero, short and long weekday
// name), m, mm, mmm, mmmm (month; minutes right after an hour), yy, yyyy,
// h, hh, n, nn (minutes), s, ss, and am/pm or a/p for a 12-hour clock.
// Letters are read without regard to case; quoted text and other
// characters are shown as they are.
#pragma once

#include <string>

#include "platform/data/DateTime.h"

namespace lumora {

/// Value in a number picture ("#,##0.00", "$#,##0.00", "0.0;(0.0);zero").
std::string FormatFloat(const std::string& Format, long double Value);
/// Value in a date and time pattern ("dd/mm/yyyy", "d mmm yyyy", "hh:nn am/pm").
std::string FormatDateTime(const std::string& Format, TDateTime Value);

} // namespace lumora
