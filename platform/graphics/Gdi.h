// The GDI-style drawing interface: handles, constants and functions with the
// Win32 names and values, over our own objects.
//
// Handles are pointers to our own objects (GdiObjects.h defines them). Pens,
// brushes, fonts, bitmaps and regions are released by DeleteObject, device
// contexts by DeleteDC; an object deleted while selected into a device context
// lives on until it is deselected. C++ callers should hold handles in the RAII
// wrappers of GdiHandle.h. Coordinates: a device context maps a logical point
// p to device point p + viewport origin; device point d lies at surface pixel
// d + the context's origin (0 for memory contexts). Clip regions are given in
// device coordinates, as in Win32. Everything runs on one thread.
//
// Colours passed here are TColor values; system colours are resolved when a
// pen, brush or pixel is made from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Surface.h"

namespace lumora {

struct TGdiObject;
struct TGdiPen;
struct TGdiBrush;
struct TGdiFont;
struct TGdiBitmap;
struct TGdiRegion;
struct TDeviceContext;

using HGDIOBJ = TGdiObject*;
using HPEN = TGdiPen*;
using HBRUSH = TGdiBrush*;
using HFONT = TGdiFont*;
using HBITMAP = TGdiBitmap*;
using HRGN = TGdiRegion*;
using HDC = TDeviceContext*;
using COLORREF = TColor;

// ---- Pens and brushes ----------------------------------------------------
enum : uint32_t {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7,
  PS_ALTERNATE = 8,
  PS_STYLE_MASK = 0x0000000F,
  PS_ENDCAP_ROUND = 0,
  PS_ENDCAP_SQUARE = 0x100,
  PS_ENDCAP_FLAT = 0x200,
  PS_ENDCAP_MASK = 0xF00,
  PS_JOIN_ROUND = 0,
  PS_JOIN_BEVEL = 0x1000,
  PS_JOIN_MITER = 0x2000,
  PS_JOIN_MASK = 0xF000,
  PS_COSMETIC = 0,
  PS_GEOMETRIC = 0x10000,
  PS_TYPE_MASK = 0xF0000
};
enum : uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };

struct LOGBRUSH {
  uint32_t lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  uintptr_t lbHatch = 0;
};

// Stock objects (GetStockObject); never freed, DeleteObject ignores them.
enum : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = 5,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  OEM_FIXED_FONT = 10,
  ANSI_FIXED_FONT = 11,
  ANSI_VAR_FONT = 12,
  SYSTEM_FONT = 13,
  DEVICE_DEFAULT_FONT = 14,
  SYSTEM_FIXED_FONT = 16,
  DEFAULT_GUI_FONT = 17
};

HPEN CreatePen(int style, int width, COLORREF color);
// Solid and null styles are drawn; dashed styles of one-pixel pens too.
// A geometric pen wider than one pixel is drawn with flat ends.
HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH* brush, uint32_t styleCount = 0,
                  const uint32_t* styles = nullptr);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// A shared brush of system colour `index`, like a stock object.
HBRUSH GetSysColorBrush(int index);
HGDIOBJ GetStockObject(int which);

// ---- Fonts -----------------------------------------------------------------
constexpr int LF_FACESIZE = 32;
enum : int { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : uint8_t { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

// lfHeight < 0: character height (em size) in pixels; > 0: cell height
// (ascent + descent); 0: the default size (-11).
struct LOGFONT {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = FW_NORMAL;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = DEFAULT_CHARSET;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = DEFAULT_PITCH;
  char lfFaceName[LF_FACESIZE] = {}; // UTF-8, NUL-terminated
};

struct TEXTMETRIC {
  int32_t tmHeight = 0; // ascent + descent: the cell height
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0; // tmHeight - em size
  int32_t tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0; // width of "x"
  int32_t tmMaxCharWidth = 0;
  int32_t tmWeight = 0;
  uint8_t tmItalic = 0;
  uint8_t tmUnderlined = 0;
  uint8_t tmStruckOut = 0;
  uint8_t tmPitchAndFamily = 0; // FIXED_PITCH bit clear for a fixed font, as Win32 has it
};

HFONT CreateFontIndirect(const LOGFONT* font);
// The family of the installed face the font engine chose (e.g. "Liberation Sans").
std::string GetResolvedFontFamily(HFONT font);

// ---- Bitmaps ---------------------------------------------------------------
// A bitmap of 32-bit pixels, all black; `dc` is ignored (every context is
// 32-bit). Width or height 0 gives a 1 x 1 bitmap, as Win32 does.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
TSurface* GetBitmapSurface(HBITMAP bitmap);

// ---- Selection and deletion ------------------------------------------------
// Returns the previously selected object of the same kind (nullptr on error).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
// Selecting a region sets the clip region (as SelectClipRgn) and returns its kind.
int SelectObject(HDC dc, HRGN region);
bool DeleteObject(HGDIOBJ object);

enum : int { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8 };
HGDIOBJ GetCurrentObject(HDC dc, int type);

// ---- Device contexts -------------------------------------------------------
// A memory context: draws into the bitmap selected into it (initially a
// 1 x 1 stock bitmap). `dc` is ignored.
HDC CreateCompatibleDC(HDC dc);
// A context over a surface owned by someone else (a window system's form
// surface): logical (0, 0) lies at surface pixel `origin`, and drawing never
// leaves `clip` (in the context's own coordinates, relative to origin), nor
// the surface. SelectClipRgn narrows within this base clip, never widens it.
// The surface must outlive the context. Release with DeleteDC.
HDC CreateSurfaceDC(TSurface* target, TPoint origin, const TRegion& clip);
bool DeleteDC(HDC dc);
// The surface a context draws into, and the surface pixel of its device (0, 0).
TSurface* GetDCSurface(HDC dc);
TPoint GetDCOrigin(HDC dc);

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : uint32_t {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24
};
enum : int {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16
};

COLORREF SetTextColor(HDC dc, COLORREF color); // returns the previous value
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
uint32_t SetTextAlign(HDC dc, uint32_t align);
uint32_t GetTextAlign(HDC dc);
// The raster operation of lines and Rectangle; FillRect always copies.
int SetROP2(HDC dc, int rop);
int GetROP2(HDC dc);
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetBrushOrgEx(HDC dc, TPoint* origin);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetViewportOrgEx(HDC dc, TPoint* origin);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* previous);

enum : int {
  HORZRES = 8,
  VERTRES = 10,
  BITSPIXEL = 12,
  PLANES = 14,
  NUMCOLORS = 24,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90
};
// BITSPIXEL 32, PLANES 1, LOGPIXELSX/Y 96, HORZRES/VERTRES the surface size.
int GetDeviceCaps(HDC dc, int index);

// ---- Clipping --------------------------------------------------------------
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// The region is copied; nullptr removes the context's own clip region.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom); // logical coordinates
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// The bounds of what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, TRect* rect);
// 1 and the context's own clip region copied into `region`, or 0 when it has none.
int GetClipRgn(HDC dc, HRGN region);

// ---- Lines, fills and blits ------------------------------------------------
// A line covers its first point and stops just before the last one.
bool MoveToEx(HDC dc, int x, int y, TPoint* previous);
bool LineTo(HDC dc, int x, int y);
bool GetCurrentPositionEx(HDC dc, TPoint* position);
bool Polyline(HDC dc, const TPoint* points, int count);
int FillRect(HDC dc, const TRect* rect, HBRUSH brush);
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush);
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
bool InvertRect(HDC dc, const TRect* rect);
// An inverted dotted frame; drawing it twice restores the pixels.
bool DrawFocusRect(HDC dc, const TRect* rect);
// Outline with the pen (inside the rectangle), inside with the brush.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the surface or the clip region.
COLORREF GetPixel(HDC dc, int x, int y);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

enum : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  NOTSRCCOPY = 0x00330008,
  DSTINVERT = 0x00550009,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062
};
// SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY need a source; the
// others ignore it. Source and destination may share a surface and overlap.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
            uint32_t rop);
bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t rop);

// ---- Text ------------------------------------------------------------------
enum : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
enum : uint32_t {
  DT_TOP = 0,
  DT_LEFT = 0,
  DT_CENTER = 1,
  DT_RIGHT = 2,
  DT_VCENTER = 4,
  DT_BOTTOM = 8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_NOCLIP = 0x100,
  DT_EXTERNALLEADING = 0x200,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_END_ELLIPSIS = 0x8000,
  DT_HIDEPREFIX = 0x100000
};

// Texts are UTF-8; `count` is in bytes, -1 meaning up to the first NUL.
bool TextOut(HDC dc, int x, int y, const char* text, int count);
// The reference point (x, y) is placed by the text alignment. ETO_OPAQUE
// fills `rect` with the background colour; ETO_CLIPPED cuts the text to it.
// With OPAQUE background mode the text's own cell is filled too. `dx`, when
// given, holds the advance of each character.
bool ExtTextOut(HDC dc, int x, int y, uint32_t options, const TRect* rect, const char* text,
                int count, const int* dx = nullptr);
bool GetTextExtentPoint32(HDC dc, const char* text, int count, TSize* size);
bool GetTextExtentPoint(HDC dc, const char* text, int count, TSize* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Draws formatted text into `rect` and returns its height; with DT_CALCRECT
// only measures and sets rect's Right and Bottom (width of the widest line,
// height of all lines). "&" underlines the next character and "&&" shows one
// unless DT_NOPREFIX; line feeds start new lines unless DT_SINGLELINE.
// DT_END_ELLIPSIS: a line wider than `rect` (more than half of its last
// glyph cut), and the last line that fits its height when more follow,
// end in "…" where they are cut.
int DrawText(HDC dc, const char* text, int count, TRect* rect, uint32_t format);
// The text as one line of at most maxWidth pixels in the context's font:
// itself when it fits (as DT_END_ELLIPSIS counts it), else its longest
// start that fits with "…" after it.
std::string EllipsisText(HDC dc, std::string_view text, int32_t maxWidth);

// ---- Regions ---------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect* rect);
HRGN CreateRegionRgn(const TRegion& region);
// The region a handle holds, for code that works with TRegion values.
TRegion& RegionOf(HRGN region);
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dest may be one of the sources. RGN_COPY copies a.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
bool RectInRegion(HRGN region, const TRect* rect);
bool PtInRegion(HRGN region, int x, int y);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, TRect* rect);
bool EqualRgn(HRGN a, HRGN b);

} // namespace lumora

// The handle objects, so that typed handles convert to HGDIOBJ.
#include "platform/graphics/GdiObjects.h"
