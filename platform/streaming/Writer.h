// Writing a component and the components it owns as form-file text.
//
// The root's BeforeWrite hooks run first; then its stored published
// properties (sub-objects as dotted names, only their stored properties),
// then each owned component in creation order, nested in the component its
// class's parent link names (a control inside its parent control) or else
// directly in the root. A reference to a component outside the root, or an
// event whose handler is not a published method of the root, is not
// written. Throws EConvertError for a value the format cannot hold (an
// enum value without a name, a text that is not UTF-8) and
// EInvalidOperation for an owned component of an unregistered class.
#pragma once

#include "platform/base/Component.h"

#include <string>

namespace lumora {

/// The form-file text of Root and the components it owns.
std::string WriteComponent(TComponent& Root);

} // namespace lumora
