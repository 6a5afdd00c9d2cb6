// Prints a TFormObject tree as form-file text, two blanks of indentation
// per level:
//
//   object Lumora1: TLumora
//     Options = [lmAllowInsert, lmColLines]
//     SelField.InfoText = 'selec-'#10'ted is:'
//     Lines.Strings = (
//       'one'
//       'two')
//   end
//
// Strings use '' for a quote and #N (decimal code point) for control
// characters; every other character, UTF-8 included, stands as it is.
#pragma once

#include "platform/streaming/FormTree.h"

#include <string>
#include <string_view>

namespace lumora {

std::string PrintForm(const TFormObject& Root);
// The string literal of Text: 'a'#10'b', '' for the empty text. Text must
// be valid UTF-8.
std::string QuoteString(std::string_view Text);

} // namespace lumora
