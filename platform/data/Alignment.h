// Horizontal alignment of a text in its box, as fields suggest it for their
// values and grids and edit boxes apply it.
#pragma once

namespace lumora {

/// Where a text sits in its box: left, right or centred.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

} // namespace lumora
