// The pictures that tell a message dialog's kind at a glance: a question
// mark on a blue disc (mtConfirmation), an "i" on a blue disc
// (mtInformation), an exclamation mark on a yellow triangle (mtWarning) and
// a cross on a red disc (mtError); mtCustom dialogs have none.
//
// They are drawn by code from a few shapes (discs, bars, an arc, a
// triangle), each pixel the average of 4 x 4 samples, so their edges are
// smoothed against the colour they are drawn on.
#pragma once

#include <cstdint>

#include "platform/graphics/Surface.h"
#include "platform/ui/Dialogs.h"

namespace lumora {

/// The icons' width and height in pixels.
constexpr int32_t DialogIconSize = 32; // width and height in pixels

/// The kind's picture on `Background`; an empty surface for mtCustom.
TSurface DialogIcon(TMsgDlgType Kind, TColor Background);

} // namespace lumora
