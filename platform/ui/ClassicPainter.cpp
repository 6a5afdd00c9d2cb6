// The classic look's drawing (see ClassicPainter.h).
#include "platform/ui/ClassicPainter.h"

#include "platform/graphics/Color.h"

namespace lumora {

namespace {

// Rectangles here are half-open: Right and Bottom lie just outside the filled pixels, so {4, 7, 5,
// 8} is the single pixel at (4, 7). The one-pixel strips of all the edges below depend on this.
void Fill(HDC dc, const TRect& r, int colorIndex) {
  FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

// One ring on the outer pixels of b: top and left in `tl`, bottom and right
// in `br`; the top-right and bottom-left corners belong to `br`.
void Ring(HDC dc, const TRect& b, int tl, int br) {
  // With no area, the strips at Right - 1 and Bottom - 1 would land outside b. A ring one pixel
  // wide or high is still drawn, wholly in br.
  if (b.Width() < 1 || b.Height() < 1) return;
  Fill(dc, {b.Left, b.Top, b.Right - 1, b.Top + 1}, tl);
  Fill(dc, {b.Left, b.Top, b.Left + 1, b.Bottom - 1}, tl);
  Fill(dc, {b.Left, b.Bottom - 1, b.Right, b.Bottom}, br);
  Fill(dc, {b.Right - 1, b.Top, b.Right, b.Bottom}, br);
}

// Works on its own copy and does not clamp: three pixels deflated by 2 give a width of -1. Ring
// draws nothing for such a rectangle.
TRect Deflated(TRect r, int32_t d) {
  InflateRect(r, -d, -d);
  return r;
}

TRect Shifted(TRect r) {
  OffsetRect(r, 1, 1);
  return r;
}

// Draws a picture given as rows of letters, one system colour a letter
// ('.' leaves the pixel alone).
struct TPaletteEntry {
  char Letter;
  int ColorIndex;
};
template <size_t Rows>
void PaintPattern(HDC dc, TPoint at, const char* const (&rows)[Rows],
                  std::initializer_list<TPaletteEntry> palette) {
  // A letter the palette does not list matches no entry and so paints nothing. Rows end at their
  // terminating zero and may differ in length.
  for (size_t y = 0; y < Rows; ++y)
    for (size_t x = 0; rows[y][x]; ++x)
      for (const TPaletteEntry& e : palette)
        if (e.Letter == rows[y][x])
          SetPixel(dc, at.X + int(x), at.Y + int(y), GetSysColor(e.ColorIndex));
}

// The flat variant of PaintButton; it does not look at Default. A disabled latched button keeps
// its dithered face, but gets no ring and no shift.
TRect PaintFlatButton(HDC dc, const TRect& r, const TButtonLook& look) {
  bool in = look.Enabled && (look.Pressed || look.Down);
  if (look.Down && !look.Pressed)
    ClassicPainter::PaintDither(dc, r);
  else
    Fill(dc, r, COLOR_BTNFACE);
  if (in)
    Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  else if (look.Hot && look.Enabled)
    Ring(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  // The ring's pixel is left out even when no ring was drawn, so the content does not jump when
  // the pointer enters the button.
  TRect content = Deflated(r, 1);
  return in ? Shifted(content) : content;
}

} // namespace

namespace ClassicPainter {

// Pressed wins over Down, and a disabled button shows neither, so exactly one of the three edges
// at the end is drawn.
TRect PaintButton(HDC dc, const TRect& r, const TButtonLook& look) {
  if (look.Flat) return PaintFlatButton(dc, r, look);
  TRect b = r;
  bool pressed = look.Pressed && look.Enabled;
  bool down = look.Down && look.Enabled && !pressed;
  if (down)
    PaintDither(dc, r);
  else
    Fill(dc, r, COLOR_BTNFACE);
  // There is no room for an edge; the face alone is painted and the whole rectangle returned.
  if (b.Width() < 2 || b.Height() < 2) return b;
  // The default frame takes the outermost pixel and every later edge moves inward by one, so the
  // content of a default button is smaller.
  if (look.Default && look.Enabled) {
    FrameRect(dc, &b, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(b, -1, -1);
  }
  if (pressed) {
    FrameRect(dc, &b, GetSysColorBrush(COLOR_BTNSHADOW));
    // Only one pixel of edge is cut off here. For a 75 x 25 button at the origin the raised
    // content is {2, 2, 73, 23} and the pressed content {2, 2, 75, 25}, whose centre lies one
    // pixel further right and down.
    return Shifted(Deflated(b, 1));
  }
  if (down) {
    Ring(dc, b, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Ring(dc, Deflated(b, 1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    return Shifted(Deflated(b, 2));
  }
  Ring(dc, b, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  Ring(dc, Deflated(b, 1), COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  return Deflated(b, 2);
}

// Must agree with what PaintFrame cuts off for the same shape, for callers that need the width
// without drawing.
int32_t FrameWidth(TFrameShape shape) {
  return shape == fsSingle ? 1 : 2;
}

TRect PaintFrame(HDC dc, const TRect& r, TFrameShape shape, TFrameShadow shadow) {
  bool raised = shadow == fshRaised;
  TRect inner = Deflated(r, 1);
  switch (shape) {
  case fsSingle:
    Ring(dc, r, raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW,
         raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    return inner;
  case fsDouble:
    if (raised) {
      Ring(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
      Ring(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    } else {
      Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
      Ring(dc, inner, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    return Deflated(r, 2);
  // The inner ring swaps the two colours of the outer one, which makes the pair read as a groove
  // when sunken and as a ridge when raised.
  case fsEtched:
    Ring(dc, r, raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW,
         raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    Ring(dc, inner, raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT,
         raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    return Deflated(r, 2);
  }
  // Reached only by a value outside the enum; nothing has been drawn then.
  return inner;
}

TRect PaintTabButton(HDC dc, const TRect& r, bool active) {
  if (r.Width() < 4 || r.Height() < 3) return r;
  // The face, leaving the cut corners to the background.
  Fill(dc, {r.Left + 1, r.Top + 2, r.Right - 1, r.Bottom}, COLOR_BTNFACE);
  // For r = {0, 0, 60, 20} the fill above covers x 1 to 58 from y 2 down, and this row x 2 to 57
  // at y 1. The pixels (0, 0), (1, 0) and (0, 1) stay background, as do their mirror images on the
  // right.
  Fill(dc, {r.Left + 2, r.Top + 1, r.Right - 2, r.Top + 2}, COLOR_BTNFACE);
  // Left and top in the highlight with a cut corner, right in shadow and
  // dark shadow; the bottom stays open onto the page.
  Fill(dc, {r.Left, r.Top + 2, r.Left + 1, r.Bottom}, COLOR_BTNHIGHLIGHT);
  SetPixel(dc, r.Left + 1, r.Top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  Fill(dc, {r.Left + 2, r.Top, r.Right - 2, r.Top + 1}, COLOR_BTNHIGHLIGHT);
  Fill(dc, {r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom}, COLOR_BTNSHADOW);
  Fill(dc, {r.Right - 1, r.Top + 2, r.Right, r.Bottom}, COLOR_3DDKSHADOW);
  // Has to follow the shadow strip, which already coloured this pixel; the dark one closes the cut
  // corner.
  SetPixel(dc, r.Right - 2, r.Top + 1, GetSysColor(COLOR_3DDKSHADOW));
  TRect caption{r.Left + 3, r.Top + 2, r.Right - 3, r.Bottom};
  if (!active) OffsetRect(caption, 0, 1);
  return caption;
}

// The sunken frame leaves 9 x 9 of the 13 x 13 pixels. For a box at the origin the inside is {2,
// 2, 11, 11} and the tick covers 3 to 9 both ways, one pixel clear of the frame.
void PaintCheckBox(HDC dc, TPoint topLeft, TCheckBoxState state, bool enabled, bool pressed) {
  TRect box{topLeft.X, topLeft.Y, topLeft.X + GlyphSize, topLeft.Y + GlyphSize};
  TRect inside = PaintFrame(dc, box, fsDouble, fshSunken);
  if (state == cbGrayed && enabled && !pressed)
    PaintDither(dc, inside);
  else
    Fill(dc, inside, enabled && !pressed ? COLOR_WINDOW : COLOR_BTNFACE);
  if (state == cbUnchecked) return;
  PaintTick(dc, {inside.Left + 1, inside.Top + 1},
            enabled && state == cbChecked ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
}

void PaintTick(HDC dc, TPoint topLeft, int colorIndex) {
  // Seven columns of three pixels, low in the middle.
  static const int32_t tops[7] = {2, 3, 4, 3, 2, 1, 0};
  // The column at x = 2 fills rows 4 to 6 and the one at x = 6 rows 0 to 2, so the tick spans
  // seven rows.
  for (int32_t x = 0; x < 7; ++x) {
    int32_t left = topLeft.X + x, top = topLeft.Y + tops[x];
    Fill(dc, {left, top, left + 1, top + 3}, colorIndex);
  }
}

void PaintMenuSeparator(HDC dc, const TRect& r) {
  // For a height of 9 the dark line is row 3 and the light one row 4. r needs at least two rows,
  // or the dark line falls above it.
  int32_t y = r.Top + r.Height() / 2 - 1;
  Fill(dc, {r.Left, y, r.Right, y + 1}, COLOR_BTNSHADOW);
  Fill(dc, {r.Left, y + 1, r.Right, y + 2}, COLOR_BTNHIGHLIGHT);
}

void PaintRadioButton(HDC dc, TPoint topLeft, bool checked, bool enabled, bool pressed) {
  // s shadow, d dark shadow, h highlight, l light, w the inside.
  static const char* const ring[12] = {
      "....ssss....", "..ssddddss..", ".sddwwwwllh.", ".sdwwwwwwlh.",
      "sdwwwwwwwwlh", "sdwwwwwwwwlh", "sdwwwwwwwwlh", "sdwwwwwwwwlh",
      ".sdwwwwwwlh.", ".sllwwwwllh.", "..hhllllhh..", "....hhhh....",
  };
  // The picture is 12 x 12, so the last row and column of a GlyphSize square are not touched. The
  // 4 x 4 dot at offset 4 covers 4 to 7, its exact middle.
  int inside = enabled && !pressed ? COLOR_WINDOW : COLOR_BTNFACE;
  PaintPattern(dc, topLeft, ring,
               {{'s', COLOR_BTNSHADOW},
                {'d', COLOR_3DDKSHADOW},
                {'h', COLOR_BTNHIGHLIGHT},
                {'l', COLOR_3DLIGHT},
                {'w', inside}});
  if (!checked) return;
  static const char* const dot[4] = {".xx.", "xxxx", "xxxx", ".xx."};
  PaintPattern(dc, {topLeft.X + 4, topLeft.Y + 4}, dot,
               {{'x', enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW}});
}

void PaintArrow(HDC dc, const TRect& r, TArrowDirection direction, bool enabled, bool pressed) {
  int32_t cx = r.Left + r.Width() / 2 + (pressed ? 1 : 0);
  int32_t cy = r.Top + r.Height() / 2 + (pressed ? 1 : 0);
  // Four lines of 1, 3, 5 and 7 pixels from the point to the base.
  auto triangle = [&](int32_t dx, int32_t dy, int colorIndex) {
    // For adUp, i = 0 is one pixel at row cy - 2 and i = 3 seven pixels at row cy + 1. adDown
    // fills the same four rows from the other end, and the sideways arrows do likewise with
    // columns.
    for (int32_t i = 0; i < 4; ++i) {
      switch (direction) {
      case adUp:
        Fill(dc, {cx - i + dx, cy - 2 + i + dy, cx + i + 1 + dx, cy - 1 + i + dy}, colorIndex);
        break;
      case adDown:
        Fill(dc, {cx - i + dx, cy + 1 - i + dy, cx + i + 1 + dx, cy + 2 - i + dy}, colorIndex);
        break;
      case adLeft:
        Fill(dc, {cx - 2 + i + dx, cy - i + dy, cx - 1 + i + dx, cy + i + 1 + dy}, colorIndex);
        break;
      case adRight:
        Fill(dc, {cx + 1 - i + dx, cy - i + dy, cx + 2 - i + dx, cy + i + 1 + dy}, colorIndex);
        break;
      }
    }
  };
  if (enabled) {
    triangle(0, 0, COLOR_BTNTEXT);
    return;
  }
  // The highlight copy goes first, so that the shadow triangle covers all of it but a rim at the
  // lower right.
  triangle(1, 1, COLOR_BTNHIGHLIGHT);
  triangle(0, 0, COLOR_BTNSHADOW);
}

void PaintArrowButton(HDC dc, const TRect& r, TArrowDirection direction, bool enabled,
                      bool pressed) {
  // Enabled keeps its default of true, so a disabled arrow button has a normal face and only its
  // arrow is embossed.
  TButtonLook look;
  look.Pressed = pressed;
  PaintButton(dc, r, look);
  // Takes r and not the content rectangle PaintButton returned, because PaintArrow applies the
  // pressed shift itself; using both would move the arrow twice.
  PaintArrow(dc, r, direction, enabled, pressed);
}

void PaintFocusRect(HDC dc, const TRect& r) {
  DrawFocusRect(dc, &r);
}

void PaintDisabledText(HDC dc, const std::string& text, TRect r, uint32_t format) {
  // An opaque second pass would wipe out the highlight drawn by the first. The mode and the text
  // colour are put back at the end, since the DC is the caller's.
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  TRect below = Shifted(r);
  DrawText(dc, text.c_str(), int(text.size()), &below, format);
  SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  DrawText(dc, text.c_str(), int(text.size()), &r, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

void PaintDither(HDC dc, const TRect& r) {
  Fill(dc, r, COLOR_BTNFACE);
  const TColor highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  // Each row starts where x + y is even: with Left = 3, row 4 starts at x = 4 and row 5 at x = 3.
  // The pattern hangs on the DC's coordinates and not on r, so adjoining or partly repainted areas
  // fit together.
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left + ((r.Left + y) & 1); x < r.Right; x += 2)
      SetPixel(dc, x, y, highlight);
}

} // namespace ClassicPainter

} // namespace lumora
