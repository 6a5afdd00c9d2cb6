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

/// The reference-counted object behind every GDI handle.
struct TGdiObject {
  /// An object of kind type (OBJ_PEN …) with one reference, the creator's.
  explicit TGdiObject(int type) : Type(type) {}
  virtual ~TGdiObject() = default;
  /// The kind: OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP or OBJ_REGION.
  int Type; // OBJ_PEN, OBJ_BRUSH, ...
  /// The creator's reference plus one per context the object is selected into.
  int RefCount = 1;
  /// Stock objects are never freed.
  bool Stock = false;
};

/// The object of a pen handle.
struct TGdiPen : TGdiObject {
  TGdiPen() : TGdiObject(OBJ_PEN) {}
  /// The whole style word (kind, end cap, type) and the width in pixels.
  ///@{
  uint32_t Style = PS_SOLID; // the whole style word: kind, end cap, type
  int32_t Width = 1;
  ///@}
  /// The pen's colour as a pixel, system colours resolved.
  TPixel Pixel = 0;
  /// The kind of line: the PS_STYLE_MASK part of the style.
  uint32_t LineStyle() const { return Style & PS_STYLE_MASK; }
};

/// The object of a brush handle.
struct TGdiBrush : TGdiObject {
  TGdiBrush() : TGdiObject(OBJ_BRUSH) {}
  /// BS_SOLID or BS_NULL.
  uint32_t Style = BS_SOLID;
  /// The fill colour as a pixel.
  TPixel Pixel = 0;
};

/// The object of a font handle.
struct TGdiFont : TGdiObject {
  TGdiFont() : TGdiObject(OBJ_FONT) {}
  /// The font as it was asked for.
  LOGFONT Log;
  /// The face and metrics of the font engine's cache (not owned).
  TFontInstance* Instance = nullptr; // owned by the font engine's cache
};

/// The object of a bitmap handle.
struct TGdiBitmap : TGdiObject {
  TGdiBitmap() : TGdiObject(OBJ_BITMAP) {}
  /// The pixels.
  TSurface Surface;
};

/// The object of a region handle.
struct TGdiRegion : TGdiObject {
  TGdiRegion() : TGdiObject(OBJ_REGION) {}
  /// The area.
  TRegion Region;
};

/// Adds a reference to object.
void GdiRetain(TGdiObject* object);
/// Drops a reference; the last one frees the object (stock objects never).
void GdiRelease(TGdiObject* object);
/// The font engine's face and metrics for a font handle.
TFontInstance& FontInstanceOf(HFONT font);
/// A bitmap of exactly width x height pixels (0 allowed), filled with `fill`.
HBITMAP CreateSurfaceBitmap(int32_t width, int32_t height, TPixel fill);

} // namespace lumora
