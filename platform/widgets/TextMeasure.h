// Measuring text for layout outside painting: a control lays out its parts
// (tabs, captions, rows) before it has a window, so it measures in a memory
// device context with its font instead of its own canvas.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/graphics/Font.h"

// The size DrawText gives the text with DT_CALCRECT and the flags (a
// DT_WORDBREAK text breaks at `width`).
TSize MeasureText(TFont* Font, const std::string& Text, uint32_t Flags, int32_t Width = 0);
// The font's cell height (ascent + descent).
int32_t FontCellHeight(TFont* Font);
