// Glyph and caption of the picture buttons (see ButtonGlyph.h).
#include "platform/widgets/ButtonGlyph.h"

#include <algorithm>

#include "platform/ui/ClassicPainter.h"

namespace lumora {

namespace {

// Placement along one axis: glyph and text positions from the start.
struct TAxis {
  int32_t Glyph, Text;
};

TAxis PlaceAlong(int32_t room, int32_t glyph, int32_t text, int32_t margin, int32_t spacing) {
  // This comes first, so a lone glyph or caption with margin -1 is centred below and not placed at
  // a third of the room.
  if (glyph == 0 || text == 0) spacing = 0;
  if (margin < 0) {
    if (spacing < 0) {
      // Room 75, glyph 16 and text 20 leave 39, so each gap is 13: glyph at 13, text at 42.
      margin = spacing = (room - glyph - text) / 3;
    } else {
      // With spacing 4 the same sizes leave 35, halved to 17: glyph at 17, text at 37. Content
      // wider than the room gives a negative margin and sticks out on both sides.
      margin = (room - glyph - spacing - text) / 2;
    }
  } else if (spacing < 0) {
    // With margin 5 the remaining 34 is split into 17 before the text and 17 after it.
    spacing = (room - margin - glyph - text) / 2;
  }
  return {margin, margin + glyph + spacing};
}

bool IsInk(TPixel p) {
  int32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // The limit is a sum of 576: mid grey 0x808080 gives 384 and is ink, while 0xC0C0C0 gives
  // exactly 576 and is not.
  return r + g + b < 3 * 0xC0;
}

} // namespace

TGlyphLayout CalcGlyphLayout(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout,
                             int32_t Margin, int32_t Spacing) {
  TGlyphLayout l;
  bool across = Layout == blGlyphLeft || Layout == blGlyphRight;
  int32_t room = across ? Client.Width() : Client.Height();
  int32_t glyph = across ? Glyph.cx : Glyph.cy, text = across ? Text.cx : Text.cy;
  TAxis a = PlaceAlong(room, glyph, text, Margin, Spacing);
  // The far side mirrors the near one.
  if (Layout == blGlyphRight || Layout == blGlyphBottom) {
    // From the positions 17 and 37 in a room of 75, the glyph goes to 42 and the text to 18, which
    // keeps the gap of 4.
    a.Glyph = room - a.Glyph - glyph;
    a.Text = room - a.Text - text;
  }
  if (across) {
    // Margin and spacing act along one axis only; across it both parts are centred.
    l.GlyphPos = {Client.Left + a.Glyph, Client.Top + (Client.Height() - Glyph.cy) / 2};
    int32_t top = Client.Top + (Client.Height() - Text.cy) / 2;
    l.TextRect = {Client.Left + a.Text, top, Client.Left + a.Text + Text.cx, top + Text.cy};
  } else {
    l.GlyphPos = {Client.Left + (Client.Width() - Glyph.cx) / 2, Client.Top + a.Glyph};
    int32_t left = Client.Left + (Client.Width() - Text.cx) / 2;
    l.TextRect = {left, Client.Top + a.Text, left + Text.cx, Client.Top + a.Text + Text.cy};
  }
  return l;
}

void TButtonGlyph::SetGlyph(const TSurface& Surface) {
  // The number of images stays as it was, so a picture with another count needs SetNumGlyphs as
  // well.
  FGlyph.Surface() = Surface;
}

void TButtonGlyph::SetNumGlyphs(int32_t v) {
  // The lower limit also keeps ImageSize from dividing by zero.
  FNumGlyphs = std::clamp(v, 1, 4);
}

TSize TButtonGlyph::ImageSize() const {
  if (IsEmpty()) return {0, 0};
  // A picture 64 wide with 4 images gives 16 each; columns left over by the division belong to no
  // image.
  return {FGlyph.Width() / FNumGlyphs, FGlyph.Height()};
}

void TButtonGlyph::DrawImage(HDC DC, TPoint At, TButtonState State) const {
  const TSurface& s = FGlyph.Surface();
  // One key colour serves all the images. The picture must not be empty, which Draw checks before
  // the call.
  const TPixel key = s.Pixel(0, s.Height() - 1);
  TSize size = ImageSize();
  // The state's value is the image index: bsDisabled is 1 and needs two images, bsDown is 2 and
  // needs three.
  int32_t index = int32_t(State) < FNumGlyphs ? int32_t(State) : 0;
  bool emboss = State == bsDisabled && index == 0;
  int32_t left = index * size.cx;
  // The embossed look: the picture's dark pixels as a highlight one pixel
  // down-right, then as shadow in place.
  for (int pass = emboss ? 0 : 1; pass < 2; ++pass)
    for (int32_t y = 0; y < size.cy; ++y)
      for (int32_t x = 0; x < size.cx; ++x) {
        TPixel p = s.Pixel(left + x, y);
        if (p == key) continue;
        if (!emboss) {
          SetPixel(DC, At.X + x, At.Y + y, PixelToColor(p));
          continue;
        }
        // Light pixels are left out of both passes, so the face shows through them.
        if (!IsInk(p)) continue;
        int32_t d = pass == 0 ? 1 : 0;
        SetPixel(DC, At.X + x + d, At.Y + y + d,
                 GetSysColor(pass == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
      }
}

bool TButtonGlyph::SetMargin(int32_t v) {
  if (v < -1) v = -1;
  // The comparison follows the clamping, so -5 on a margin of -1 counts as no change.
  if (v == FMargin) return false;
  FMargin = v;
  return true;
}

bool TButtonGlyph::SetSpacing(int32_t v) {
  if (v < -1) v = -1;
  if (v == FSpacing) return false;
  FSpacing = v;
  return true;
}

bool TButtonGlyph::SetLayout(TButtonLayout v) {
  if (v == FLayout) return false;
  FLayout = v;
  return true;
}

TRect TButtonGlyph::Draw(HDC DC, const TRect& Client, const std::string& Caption,
                         TButtonState State) const {
  TRect measure{0, 0, 0, 0};
  if (!Caption.empty())
    DrawText(DC, Caption.c_str(), int(Caption.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
  TGlyphLayout l = CalcGlyphLayout(Client, ImageSize(), {measure.Width(), measure.Height()},
                                   FLayout, FMargin, FSpacing);
  if (!IsEmpty()) DrawImage(DC, l.GlyphPos, State);
  // Without a caption the rectangle returned has no size and only marks a position.
  if (Caption.empty()) return l.TextRect;
  const uint32_t format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  if (State == bsDisabled) {
    ClassicPainter::PaintDisabledText(DC, Caption, l.TextRect, format);
    return l.TextRect;
  }
  int oldMode = SetBkMode(DC, TRANSPARENT);
  // DrawText gets a copy, so the rectangle returned is the one from the layout.
  TRect r = l.TextRect;
  DrawText(DC, Caption.c_str(), int(Caption.size()), &r, format);
  // The context belongs to the caller, so its background mode is put back.
  SetBkMode(DC, oldMode);
  return l.TextRect;
}

} // namespace lumora
