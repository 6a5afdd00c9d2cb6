// The objects behind the GDI handles. Gdi.h includes this file so that a
// pen or brush handle converts to HGDIOBJ as in Win32; only the graphics
// layer looks inside the objects.
//
// Objects are reference counted: the creator holds one reference, each
// device context that selects an object holds another, so DeleteObject of a
// selected object frees it only once it is deselected. Stock objects are
// never freed.
#pragma once

#include <cstdint>

#include "platform/graphics/Gdi.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"

namespace lumora {

class TFontInstance;

struct TGdiObject {
  explicit TGdiObject(int type) : Type(type) {}
  virtual ~TGdiObject() = default;
  int Type; // OBJ_PEN, OBJ_BRUSH, ...
  int RefCount = 1;
  bool Stock = false;
};

struct TGdiPen : TGdiObject {
  TGdiPen() : TGdiObject(OBJ_PEN) {}
  uint32_t Style = PS_SOLID; // the whole style word: kind, end cap, type
  int32_t Width = 1;
  TPixel Pixel = 0;
  uint32_t LineStyle() const { return Style & PS_STYLE_MASK; }
};

struct TGdiBrush : TGdiObject {
  TGdiBrush() : TGdiObject(OBJ_BRUSH) {}
  uint32_t Style = BS_SOLID;
  TPixel Pixel = 0;
};

struct TGdiFont : TGdiObject {
  TGdiFont() : TGdiObject(OBJ_FONT) {}
  LOGFONT Log;
  TFontInstance* Instance = nullptr; // owned by the font engine's cache
};

struct TGdiBitmap : TGdiObject {
  TGdiBitmap() : TGdiObject(OBJ_BITMAP) {}
  TSurface Surface;
};

struct TGdiRegion : TGdiObject {
  TGdiRegion() : TGdiObject(OBJ_REGION) {}
  TRegion Region;
};

void GdiRetain(TGdiObject* object);
void GdiRelease(TGdiObject* object);
/// The font engine's face and metrics for a font handle.
TFontInstance& FontInstanceOf(HFONT font);
/// A bitmap of exactly width x height pixels (0 allowed), filled with `fill`.
HBITMAP CreateSurfaceBitmap(int32_t width, int32_t height, TPixel fill);

} // namespace lumora
