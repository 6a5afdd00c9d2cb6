// Creation, selection and deletion of pens, brushes, fonts and bitmaps, and
// the stock objects.
#include "platform/graphics/DeviceContext.h"

#include <array>
#include <cstring>
#include <memory>

#include "platform/graphics/FontEngine.h"

namespace lumora {

// Pens, brushes, fonts and bitmaps are reference-counted heap objects whose handles are plain
// pointers. A creator's reference ends with DeleteObject, and selecting an object into a context
// adds another, so it is freed when the last of these goes. Stock objects stand outside the
// counting and come from one table built on first use. Colours become pixels when a pen or brush
// is made, while a font finds its face only when it is first needed.
void GdiRetain(TGdiObject* object) {
  if (object && !object->Stock) ++object->RefCount;
}

void GdiRelease(TGdiObject* object) {
  if (!object || object->Stock) return;
  if (--object->RefCount == 0) delete object;
}

// True means the caller's reference was accepted, not that memory was freed: a stock object stays,
// and a selected one lives on. Call it once per created object, since a second call would take
// away a reference held by a context.
bool DeleteObject(HGDIOBJ object) {
  if (!object) return false;
  GdiRelease(object);
  return true;
}

namespace {

HPEN MakePen(uint32_t style, int32_t width, COLORREF color) {
  auto* pen = new TGdiPen;
  pen->Style = style;
  pen->Width = width < 1 ? 1 : width;
  pen->Pixel = ColorToPixel(color);
  return pen;
}

HBRUSH MakeBrush(uint32_t style, COLORREF color) {
  auto* brush = new TGdiBrush;
  // Anything but BS_NULL turns solid, so BS_HATCHED (2) is stored as BS_SOLID.
  brush->Style = style == BS_NULL ? BS_NULL : BS_SOLID;
  brush->Pixel = ColorToPixel(color);
  return brush;
}

HFONT MakeFont(const char* face, int32_t height, int32_t weight = FW_NORMAL) {
  LOGFONT log;
  log.lfHeight = height;
  log.lfWeight = weight;
  // Copies at most 31 bytes; LOGFONT's zeroed array supplies the closing NUL.
  std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&log);
}

template <typename T>
T* MakeStock(T* object) {
  // From here on GdiRetain and GdiRelease skip the object, so unbalanced selects or deletes cannot
  // free it.
  object->Stock = true;
  return object;
}

struct TStockObjects {
  // Indexed by the stock constants; the unused numbers 9 and 15 stay null.
  std::array<TGdiObject*, DEFAULT_GUI_FONT + 1> Objects{};
  std::array<TGdiObject*, COLOR_SYSTEM_COUNT> SysBrushes{};
  TStockObjects() {
    Objects[WHITE_BRUSH] = MakeStock(MakeBrush(BS_SOLID, clWhite));
    Objects[LTGRAY_BRUSH] = MakeStock(MakeBrush(BS_SOLID, clSilver));
    Objects[GRAY_BRUSH] = MakeStock(MakeBrush(BS_SOLID, clGray));
    Objects[DKGRAY_BRUSH] = MakeStock(MakeBrush(BS_SOLID, RGB(0x40, 0x40, 0x40)));
    Objects[BLACK_BRUSH] = MakeStock(MakeBrush(BS_SOLID, clBlack));
    Objects[NULL_BRUSH] = MakeStock(MakeBrush(BS_NULL, clBlack));
    Objects[WHITE_PEN] = MakeStock(MakePen(PS_SOLID, 1, clWhite));
    Objects[BLACK_PEN] = MakeStock(MakePen(PS_SOLID, 1, clBlack));
    Objects[NULL_PEN] = MakeStock(MakePen(PS_NULL, 1, clBlack));
    // One font object serves several slots, so different stock constants can return the same
    // handle.
    TGdiObject* fixed = MakeStock(MakeFont("Courier New", -13));
    TGdiObject* variable = MakeStock(MakeFont("MS Sans Serif", -11));
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT})
      Objects[i] = fixed;
    for (int i : {ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_GUI_FONT})
      Objects[i] = variable;
    for (int i = 0; i < COLOR_SYSTEM_COUNT; ++i)
      SysBrushes[i] = MakeStock(MakeBrush(BS_SOLID, GetSysColor(i)));
  }
};

TStockObjects& Stock() {
  static TStockObjects stock; // lives until the program ends, like the system's own
  return stock;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
  // The mask drops cap, join and type bits: 0x10001 becomes 1, PS_DASH.
  return MakePen(uint32_t(style) & PS_STYLE_MASK, width, color);
}

HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH* brush, uint32_t,
                  const uint32_t*) {
  if (!brush) return nullptr;
  if ((style & PS_TYPE_MASK) == PS_COSMETIC) width = 1; // cosmetic pens are one pixel wide
  // A null brush turns the line kind into PS_NULL but keeps the other bits: 0x10201 becomes
  // 0x10205.
  if (brush->lbStyle == BS_NULL) style = (style & ~PS_STYLE_MASK) | PS_NULL;
  return MakePen(style, int32_t(width), brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return MakeBrush(BS_SOLID, color);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  return brush ? MakeBrush(brush->lbStyle, brush->lbColor) : nullptr;
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= COLOR_SYSTEM_COUNT) return nullptr;
  return static_cast<HBRUSH>(Stock().SysBrushes[size_t(index)]);
}

HGDIOBJ GetStockObject(int which) {
  if (which < 0 || which > DEFAULT_GUI_FONT) return nullptr;
  return Stock().Objects[size_t(which)];
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto* f = new TGdiFont;
  f->Log = *font;
  // A name filling all 32 bytes without a NUL is cut to 31, so later reads of it stop inside the
  // array.
  f->Log.lfFaceName[LF_FACESIZE - 1] = 0;
  return f;
}

// Asks the engine once and keeps the pointer in the font. The engine owns the instance, and fonts
// with equal needs may share it. The handle must not be null.
TFontInstance& FontInstanceOf(HFONT font) {
  if (!font->Instance) font->Instance = &TFontEngine::Instance().Get(font->Log);
  return *font->Instance;
}

std::string GetResolvedFontFamily(HFONT font) {
  return font ? FontInstanceOf(font).Family() : std::string();
}

HBITMAP CreateSurfaceBitmap(int32_t width, int32_t height, TPixel fill) {
  auto* bitmap = new TGdiBitmap;
  bitmap->Surface.Resize(width, height, fill);
  return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  // One zero side shrinks both: 0 x 50 gives 1 x 1.
  if (width == 0 || height == 0) width = height = 1;
  return CreateSurfaceBitmap(width, height, 0);
}

TSurface* GetBitmapSurface(HBITMAP bitmap) {
  return bitmap ? &bitmap->Surface : nullptr;
}

namespace {

// Swaps the selected object of one kind, moving the context's reference.
template <typename H>
H Swap(H& slot, H object) {
  // Retaining before releasing matters when the same object is selected again: if the context
  // holds its last reference, the count goes 1, 2, 1 instead of reaching 0 and freeing it.
  GdiRetain(object);
  H previous = slot;
  slot = object;
  GdiRelease(previous); // a deleted object still selected is freed here
  return previous;
}

} // namespace

HPEN SelectObject(HDC dc, HPEN pen) {
  return dc && pen ? Swap(dc->Pen, pen) : nullptr;
}
HBRUSH SelectObject(HDC dc, HBRUSH brush) {
  return dc && brush ? Swap(dc->Brush, brush) : nullptr;
}
HFONT SelectObject(HDC dc, HFONT font) {
  return dc && font ? Swap(dc->Font, font) : nullptr;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  if (!dc || !bitmap || dc->External) return nullptr; // only memory contexts hold bitmaps
  dc->ClipChanged();
  return Swap(dc->Bitmap, bitmap);
}

// Picks the typed overload by the object's Type, which must match its real class for the casts to
// hold.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!object) return nullptr;
  switch (object->Type) {
  case OBJ_PEN:
    return SelectObject(dc, static_cast<HPEN>(object));
  case OBJ_BRUSH:
    return SelectObject(dc, static_cast<HBRUSH>(object));
  case OBJ_FONT:
    return SelectObject(dc, static_cast<HFONT>(object));
  case OBJ_BITMAP:
    return SelectObject(dc, static_cast<HBITMAP>(object));
  case OBJ_REGION:
    SelectObject(dc, static_cast<HRGN>(object));
    // A region has no previous object to hand back, so null here does not signal failure.
    return nullptr;
  }
  return nullptr;
}

// The handle is returned without a new reference, so the caller must not delete it on that
// account. Kinds without a slot here, such as OBJ_REGION, give null.
HGDIOBJ GetCurrentObject(HDC dc, int type) {
  if (!dc) return nullptr;
  switch (type) {
  case OBJ_PEN:
    return dc->Pen;
  case OBJ_BRUSH:
    return dc->Brush;
  case OBJ_FONT:
    return dc->Font;
  case OBJ_BITMAP:
    return dc->Bitmap;
  }
  return nullptr;
}

} // namespace lumora
