// Reading a form file into components.
//
//   ReadComponent(text, form)   sets up an existing root (a form the program
//                               constructed) and creates the components
//                               nested in it, all owned by the root;
//   ReadNewComponent(text)      creates the root from its class name first.
//
// Order: the root and every component read get BeginLoading before their
// properties are set; a nested component is created with the root as owner,
// named, bound to the root's published field of that name and placed in its
// enclosing component through its class's parent link, then its properties
// are set. Component references are resolved after the whole file, then
// Loaded runs once on each component in creation order, the root first.
//
// A broken file raises EReadError "Line N: ..." naming the property or
// object. What a failed read leaves behind:
//   - every component the read created is deleted (its removal notice
//     reaches the others, so references to it are cleared by the usual
//     Notification handling), and root fields bound to it are reset;
//   - no fixup is resolved after the error and Loaded is not called on
//     deleted components;
//   - for ReadNewComponent the root itself is deleted: nothing remains;
//   - for ReadComponent the root keeps its former name; properties already
//     set on the root, and on components it owned before the read, keep
//     their new values; these survivors get Loaded so that they leave the
//     loading state.
#pragma once

#include "platform/base/Component.h"

#include <memory>
#include <string_view>

namespace lumora {

/// Reads form-file Text into the existing Root, creating the components nested in it (owned by
/// Root); throws EReadError "Line N: …".
void ReadComponent(std::string_view Text, TComponent& Root);
/// Reads form-file Text, creating its root from the class name first; the caller owns the result, a
/// failure leaves nothing.
std::unique_ptr<TComponent> ReadNewComponent(std::string_view Text);

} // namespace lumora
