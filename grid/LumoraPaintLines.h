// The grid's line drawing: one-pixel 3-D frames around its bands and the
// double separation lines between titles, rows and columns. Free functions
// on a device context, so every band painter shares them; a line covers its
// first point and stops just before its last, as MoveToEx/LineTo draw.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Gdi.h"

namespace lumora {

/// A cosmetic solid pen one pixel wide of Color (resolved to RGB); the
/// caller owns it.
HPEN CreateLumoraLinePen(TColor Color);

/// A frame on the edge pixels of R: left and top in TopLeftColor, bottom in
/// BottomColor, right in RightColor (clNone: BottomColor).
void Draw3DFrame(HDC DC, const TRect& R, TColor TopLeftColor, TColor BottomColor,
                 TColor RightColor = clNone);
/// Lines on the pixel rows Y and Y + 1, each from Left to just before Right.
void DrawDoubleHLine(HDC DC, int32_t Left, int32_t Right, int32_t Y, HPEN UpperPen, HPEN LowerPen);
/// Lines on the pixel columns X and X + 1, each from Top to just before Bottom.
void DrawDoubleVLine(HDC DC, int32_t X, int32_t Top, int32_t Bottom, HPEN LeftPen, HPEN RightPen);

} // namespace lumora
