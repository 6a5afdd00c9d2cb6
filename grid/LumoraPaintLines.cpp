// Lines and frames: the free line-drawing functions, and the painter of the
// table's frame and its grid lines. The double lines fill exactly the two
// pixels that the layout leaves between rows and between columns.
#include "grid/LumoraPaintLines.h"

#include "grid/Lumora.h"
#include "platform/graphics/GdiHandle.h"

namespace lumora {

HPEN CreateLumoraLinePen(TColor Color) {
  const LOGBRUSH brush{BS_SOLID, ColorToRGB(Color), 0};
  return ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &brush);
}

namespace {

void DrawLineWith(HDC DC, TColor Color, TPoint From, TPoint To) {
  TPenHandle pen(CreateLumoraLinePen(Color));
  TSelectObject<HPEN> selected(DC, pen.Get());
  MoveToEx(DC, From.X, From.Y, nullptr);
  LineTo(DC, To.X, To.Y);
}

void DrawLineWith(HDC DC, HPEN Pen, TPoint From, TPoint To) {
  SelectObject(DC, Pen);
  MoveToEx(DC, From.X, From.Y, nullptr);
  LineTo(DC, To.X, To.Y);
}

} // namespace

void Draw3DFrame(HDC DC, const TRect& R, TColor TopLeftColor, TColor BottomColor,
                 TColor RightColor) {
  const int32_t l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  DrawLineWith(DC, TopLeftColor, {l, t}, {l, b - 1});
  DrawLineWith(DC, TopLeftColor, {l, t}, {r, t});
  DrawLineWith(DC, BottomColor, {l, b - 1}, {r, b - 1});
  DrawLineWith(DC, RightColor == clNone ? BottomColor : RightColor, {r - 1, t}, {r - 1, b - 1});
}

void DrawDoubleHLine(HDC DC, int32_t Left, int32_t Right, int32_t Y, HPEN UpperPen, HPEN LowerPen) {
  const HPEN previous = static_cast<HPEN>(GetCurrentObject(DC, OBJ_PEN));
  DrawLineWith(DC, UpperPen, {Left, Y}, {Right, Y});
  DrawLineWith(DC, LowerPen, {Left, Y + 1}, {Right, Y + 1});
  SelectObject(DC, previous);
}

void DrawDoubleVLine(HDC DC, int32_t X, int32_t Top, int32_t Bottom, HPEN LeftPen, HPEN RightPen) {
  const HPEN previous = static_cast<HPEN>(GetCurrentObject(DC, OBJ_PEN));
  DrawLineWith(DC, LeftPen, {X, Top}, {X, Bottom});
  DrawLineWith(DC, RightPen, {X + 1, Top}, {X + 1, Bottom});
  SelectObject(DC, previous);
}

void TCustomLumora::PaintTableLines() {
  HDC dc = FCanvas->Handle();
  const TRect& t = FTableRect;
  // Next to the scroll bar the right edge takes the table's own colour.
  Draw3DFrame(dc, t, clBtnHighlight, clBtnShadow,
              FOptions.Contains(lmScrollBarV) ? Color() : clBtnShadow);
  TPenHandle line1(CreateLumoraLinePen(FSeparation->ColorLine1()));
  TPenHandle line2(CreateLumoraLinePen(FSeparation->ColorLine2()));
  // Row lines first, so the column lines' colours show where they cross.
  if (FOptions.Contains(lmRowLines))
    for (int32_t i = 1; i < FPageRowCount; ++i)
      DrawDoubleHLine(dc, t.Left + 1, t.Right - 1, t.Top + i * FRowPitch - 1, line1, line2);
  if (FOptions.Contains(lmColLines))
    for (int32_t place = 2; place <= FColumnOrder[0]; ++place) {
      const int32_t x = FColumns[FColumnOrder[size_t(place)] - 1]->CellLeft() - 2;
      DrawDoubleVLine(dc, x, t.Top + 1, t.Bottom - 1, line1, line2);
    }
}

} // namespace lumora
