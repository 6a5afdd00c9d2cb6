// TBitmap: a bitmap handle, the canvas that draws on it, and its PNG files.
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Png.h"

namespace lumora {

namespace {

constexpr TPixel White = 0xFFFFFF;

// A canvas over a memory context made on first use, holding the bitmap.
class TBitmapCanvas final : public TCanvas {
public:
  explicit TBitmapCanvas(HBITMAP bitmap) : FBitmap(bitmap) {}
  ~TBitmapCanvas() override {
    if (!FContext) return;
    SetHandle(nullptr);
    SelectObject(FContext, FOldBitmap);
    DeleteDC(FContext);
  }

protected:
  void CreateHandle() override {
    if (FContext) return;
    FContext = CreateCompatibleDC(nullptr);
    FOldBitmap = SelectObject(FContext, FBitmap);
    SetHandle(FContext);
  }

private:
  HBITMAP FBitmap;
  HDC FContext = nullptr;
  HBITMAP FOldBitmap = nullptr;
};

} // namespace

TBitmap::TBitmap() : TBitmap(0, 0) {}

TBitmap::TBitmap(int32_t width, int32_t height)
    : FHandle(CreateSurfaceBitmap(width, height, White)),
      FCanvas(std::make_unique<TBitmapCanvas>(FHandle)) {}

TBitmap::~TBitmap() {
  FCanvas.reset(); // releases the memory context before the bitmap
  DeleteObject(FHandle);
}

int32_t TBitmap::Width() const {
  return FHandle->Surface.Width();
}
int32_t TBitmap::Height() const {
  return FHandle->Surface.Height();
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  FHandle->Surface.Resize(width, height, White);
}

TCanvas* TBitmap::Canvas() {
  return FCanvas.get();
}
TSurface& TBitmap::Surface() {
  return FHandle->Surface;
}
const TSurface& TBitmap::Surface() const {
  return FHandle->Surface;
}

void TBitmap::SaveToPNG(const std::string& path) const {
  SaveSurfaceToPNG(FHandle->Surface, path);
}

void TBitmap::LoadFromPNG(const std::string& path) {
  FHandle->Surface = LoadSurfaceFromPNG(path);
}

} // namespace lumora
