// The picture control: reading PNG data, placing and drawing the picture.
#include "platform/widgets/Image.h"

#include <fstream>
#include <sstream>

#include "platform/base/Exception.h"
#include "platform/graphics/Png.h"

namespace lumora {

// Decodes PNG bytes into a surface and a separate alpha array, and paints them pixel by pixel into
// the rectangle DestRect chooses. SetPictureData replaces bytes, pixels and alpha together, and
// they must stay in step because Paint indexes the alpha by the surface's width.
TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
}

void TImage::SetPictureData(const std::string& v) {
  if (v == FData) return;
  std::vector<uint8_t> alpha;
  // Decoding goes into locals, so an exception leaves all three fields untouched.
  TSurface pixels = v.empty() ? TSurface() : LoadSurfaceFromPNGData(v.data(), v.size(), &alpha);
  FData = v;
  FPixels = std::move(pixels);
  FAlpha = std::move(alpha);
  Invalidate();
}

void TImage::LoadFromFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  // An empty file is refused here because SetPictureData would take empty data as a request to
  // clear the picture.
  if (!in || bytes.str().empty()) throw EFileError("Cannot read PNG file '" + Path + "'");
  try {
    SetPictureData(bytes.str());
  } catch (const EFileError& e) {
    throw EFileError("Cannot read PNG file '" + Path + "': " + e.what());
  }
}

void TImage::SetStretch(bool v) {
  if (v == FStretch) return;
  FStretch = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  if (v == FCenter) return;
  FCenter = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  if (v == FTransparent) return;
  FTransparent = v;
  Invalidate();
}

TRect TImage::DestRect() const {
  TRect c = ClientRect();
  int32_t w = FPixels.Width(), h = FPixels.Height();
  if (FStretch) return c;
  if (!FCenter) return {0, 0, w, h};
  // A picture 41 wide in a control 105 wide starts at x = 32; one larger than the control gets a
  // negative origin.
  int32_t x = (c.Width() - w) / 2, y = (c.Height() - h) / 2;
  return {x, y, x + w, y + h};
}

void TImage::Paint() {
  if (FPixels.IsEmpty()) return;
  TRect dest = DestRect();
  if (dest.Width() <= 0 || dest.Height() <= 0) return;
  HDC dc = Canvas()->Handle();
  const int32_t w = FPixels.Width(), h = FPixels.Height();
  for (int32_t y = dest.Top; y < dest.Bottom; ++y) {
    // Ten picture rows stretched over 105 give row 50 * 10 / 105 = 4.
    int32_t sy = (y - dest.Top) * h / dest.Height();
    for (int32_t x = dest.Left; x < dest.Right; ++x) {
      int32_t sx = (x - dest.Left) * w / dest.Width();
      if (FTransparent && FAlpha[size_t(sy) * size_t(w) + size_t(sx)] < 128) continue;
      SetPixel(dc, x, y, FPixels.PixelColor(sx, sy));
    }
  }
}

} // namespace lumora
