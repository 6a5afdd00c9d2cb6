// Parses the text of a form file into a TFormObject tree.
//
//   form     := object
//   object   := "object" [Name ":"] Class { property | object } "end"
//   property := Ident{.Ident} "=" value
//   value    := number | string {"+" string} | Ident | "[" [Ident {"," Ident}] "]"
//             | "(" {value} ")" | "{" hex "}"
//
// Keywords are case-insensitive. Errors are EReadError "Line N: ..." naming
// the property or object being read.
#pragma once

#include "platform/base/Exception.h"
#include "platform/streaming/FormTree.h"

#include <string_view>

namespace lumora {

TFormObject ParseForm(std::string_view Text);

} // namespace lumora
