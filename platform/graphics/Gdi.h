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

/// A handle of any drawing object: pen, brush, font, bitmap or region.
using HGDIOBJ = TGdiObject*;
/// A pen handle (CreatePen); release with DeleteObject.
using HPEN = TGdiPen*;
/// A brush handle (CreateSolidBrush); release with DeleteObject.
using HBRUSH = TGdiBrush*;
/// A font handle (CreateFontIndirect); release with DeleteObject.
using HFONT = TGdiFont*;
/// A bitmap handle (CreateCompatibleBitmap); release with DeleteObject.
using HBITMAP = TGdiBitmap*;
/// A region handle (CreateRectRgn); release with DeleteObject.
using HRGN = TGdiRegion*;
/// A device context: where drawing goes, with its selected objects, colours and clip.
using HDC = TDeviceContext*;
/// A colour as the drawing functions take it: a TColor.
using COLORREF = TColor;

// ---- Pens and brushes ----------------------------------------------------
/// Pen styles (CreatePen, ExtCreatePen): the kind of line, end caps, joins and cosmetic or geometric type.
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
/// Brush styles (LOGBRUSH::lbStyle); hatched brushes draw solid.
enum : uint32_t { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };

/// What a brush is made of: style, colour and hatch (ignored).
struct LOGBRUSH {
  /// BS_SOLID or BS_NULL.
  uint32_t lbStyle = BS_SOLID;
  /// The colour of a solid brush.
  COLORREF lbColor = 0;
  /// Ignored: hatched brushes draw solid.
  uintptr_t lbHatch = 0;
};

/// Stock objects (GetStockObject); never freed, DeleteObject ignores them.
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

/// A pen of PS_* style, width in pixels (0 counts as 1) and colour.
HPEN CreatePen(int style, int width, COLORREF color);
/// A pen from a PS_* style word, a width and a brush. Solid and null styles are drawn; dashed
/// styles of one-pixel pens too.
/// A geometric pen wider than one pixel is drawn with flat ends.
HPEN ExtCreatePen(uint32_t style, uint32_t width, const LOGBRUSH* brush, uint32_t styleCount = 0,
                  const uint32_t* styles = nullptr);
/// A brush filling with one colour.
HBRUSH CreateSolidBrush(COLORREF color);
/// A brush from its description; BS_NULL gives a brush that paints nothing.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
/// A shared brush of system colour `index`, like a stock object.
HBRUSH GetSysColorBrush(int index);
/// The stock object `which` (WHITE_BRUSH …); never freed.
HGDIOBJ GetStockObject(int which);

// ---- Fonts -----------------------------------------------------------------
/// The size of LOGFONT::lfFaceName, the closing NUL included.
constexpr int LF_FACESIZE = 32;
/// Font weights (LOGFONT::lfWeight).
enum : int { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
/// Pitch requests (LOGFONT::lfPitchAndFamily).
enum : uint8_t { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
/// Character sets (LOGFONT::lfCharSet): kept, not used; texts are UTF-8.
enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

/// A font as CreateFontIndirect takes it. lfHeight < 0: character height (em size) in pixels; > 0:
/// cell height
/// (ascent + descent); 0: the default size (-11).
struct LOGFONT {
  /// The font's size in pixels (see above), width (0: natural) and angles (ignored).
  ///@{
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  ///@}
  /// FW_NORMAL or FW_BOLD, and nonzero for italic, underlined and struck-out.
  ///@{
  int32_t lfWeight = FW_NORMAL;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  ///@}
  /// Character set, precisions and quality: kept, not used.
  ///@{
  uint8_t lfCharSet = DEFAULT_CHARSET;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  ///@}
  /// FIXED_PITCH asks for a fixed-width face.
  uint8_t lfPitchAndFamily = DEFAULT_PITCH;
  /// The face's name; the font engine resolves it to an installed face.
  char lfFaceName[LF_FACESIZE] = {}; // UTF-8, NUL-terminated
};

/// The measures of the font selected into a context, in pixels (GetTextMetrics).
struct TEXTMETRIC {
  /// The Win32 measures: cell height, ascent, descent, leadings, average and widest character,
  /// weight, style and pitch.
  ///@{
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
  ///@}
};

/// A font from its description; the face is resolved when it is first drawn or measured.
HFONT CreateFontIndirect(const LOGFONT* font);
/// The family of the installed face the font engine chose (e.g. "Liberation Sans").
std::string GetResolvedFontFamily(HFONT font);

// ---- Bitmaps ---------------------------------------------------------------
/// A bitmap of 32-bit pixels, all black; `dc` is ignored (every context is
/// 32-bit). Width or height 0 gives a 1 x 1 bitmap, as Win32 does.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
/// The pixels of a bitmap (owned by the bitmap).
TSurface* GetBitmapSurface(HBITMAP bitmap);

// ---- Selection and deletion ------------------------------------------------
/// Returns the previously selected object of the same kind (nullptr on error).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
/// Typed forms of SelectObject, returning the previous object of that kind.
///@{
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
///@}
/// Selecting a region sets the clip region (as SelectClipRgn) and returns its kind.
int SelectObject(HDC dc, HRGN region);
/// Releases a pen, brush, font, bitmap or region; one still selected into a context lives until it
/// is deselected. Stock objects are ignored.
bool DeleteObject(HGDIOBJ object);

/// Object kinds (GetCurrentObject, TGdiObject::Type).
enum : int { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8 };
/// The object of kind `type` (OBJ_PEN …) selected into the context.
HGDIOBJ GetCurrentObject(HDC dc, int type);

// ---- Device contexts -------------------------------------------------------
/// A memory context: draws into the bitmap selected into it (initially a
/// 1 x 1 stock bitmap). `dc` is ignored.
HDC CreateCompatibleDC(HDC dc);
/// A context over a surface owned by someone else (a window system's form
/// surface): logical (0, 0) lies at surface pixel `origin`, and drawing never
/// leaves `clip` (in the context's own coordinates, relative to origin), nor
/// the surface. SelectClipRgn narrows within this base clip, never widens it.
/// The surface must outlive the context. Release with DeleteDC.
HDC CreateSurfaceDC(TSurface* target, TPoint origin, const TRegion& clip);
/// Releases a context made by CreateCompatibleDC or CreateSurfaceDC; the objects selected into it
/// are not deleted.
bool DeleteDC(HDC dc);
/// The surface a context draws into, and the surface pixel of its device (0, 0).
///@{
TSurface* GetDCSurface(HDC dc);
TPoint GetDCOrigin(HDC dc);
///@}

/// Background modes (SetBkMode).
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
/// Text alignments (SetTextAlign).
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
/// Raster operations of lines and Rectangle (SetROP2).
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

/// The colour of text; Set returns the previous value.
///@{
COLORREF SetTextColor(HDC dc, COLORREF color); // returns the previous value
COLORREF GetTextColor(HDC dc);
///@}
/// The colour behind text in OPAQUE mode and of ETO_OPAQUE fills; Set returns the previous
/// value.
///@{
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
///@}
/// Whether text fills its cell with the background colour: TRANSPARENT or OPAQUE.
///@{
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
///@}
/// Where the reference point of TextOut lies: TA_LEFT, TA_RIGHT or TA_CENTER with TA_TOP, TA_BOTTOM
/// or TA_BASELINE.
///@{
uint32_t SetTextAlign(HDC dc, uint32_t align);
uint32_t GetTextAlign(HDC dc);
///@}
/// The raster operation of lines and Rectangle; FillRect always copies.
///@{
int SetROP2(HDC dc, int rop);
int GetROP2(HDC dc);
///@}
/// The origin of brush patterns; kept, as every brush is solid.
///@{
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetBrushOrgEx(HDC dc, TPoint* origin);
///@}
/// The device point logical (0, 0) is drawn at; Set hands back the previous one when asked.
///@{
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* previous);
bool GetViewportOrgEx(HDC dc, TPoint* origin);
///@}
/// Moves the viewport origin by dx, dy.
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* previous);

/// Device capabilities (GetDeviceCaps).
enum : int {
  HORZRES = 8,
  VERTRES = 10,
  BITSPIXEL = 12,
  PLANES = 14,
  NUMCOLORS = 24,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90
};
/// A capability of the device: BITSPIXEL 32, PLANES 1, LOGPIXELSX/Y 96, HORZRES/VERTRES the surface
/// size.
int GetDeviceCaps(HDC dc, int index);

// ---- Clipping --------------------------------------------------------------
/// Region kinds, as region and clip functions return them.
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
/// Region combinations (CombineRgn, ExtSelectClipRgn).
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

/// Sets the clip region (device coordinates) to a copy of region; nullptr removes the context's own
/// clip region.
int SelectClipRgn(HDC dc, HRGN region);
/// Combines the context's clip region with `region` by mode (RGN_AND …); returns the kind of the
/// result.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
/// Narrows the clip to a rectangle in logical coordinates; returns the kind of the result.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom); // logical coordinates
/// Cuts a rectangle in logical coordinates out of the clip; returns the kind of the result.
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
/// The bounds of what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, TRect* rect);
/// Copies the context's own clip region into `region` and returns 1; 0 when it has none.
int GetClipRgn(HDC dc, HRGN region);

// ---- Lines, fills and blits ------------------------------------------------
/// Moves the current position without drawing. A line covers its first point and stops just before
/// the last one.
bool MoveToEx(HDC dc, int x, int y, TPoint* previous);
/// Draws a line with the selected pen from the current position to (x, y), which becomes the
/// current position.
bool LineTo(HDC dc, int x, int y);
/// The current position, where the next LineTo starts.
bool GetCurrentPositionEx(HDC dc, TPoint* position);
/// Draws lines through `count` points with the selected pen; the current position is not used.
bool Polyline(HDC dc, const TPoint* points, int count);
/// Fills a rectangle with a brush (not the selected one); the raster operation is not applied.
int FillRect(HDC dc, const TRect* rect, HBRUSH brush);
/// Draws a one-pixel frame inside the rectangle with a brush.
int FrameRect(HDC dc, const TRect* rect, HBRUSH brush);
/// Fills a region (in logical coordinates) with a brush.
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
/// Inverts the pixels of a rectangle.
bool InvertRect(HDC dc, const TRect* rect);
/// An inverted dotted frame; drawing it twice restores the pixels.
bool DrawFocusRect(HDC dc, const TRect* rect);
/// Outline with the pen (inside the rectangle), inside with the brush.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
/// Sets one pixel and returns the colour it got; CLR_INVALID outside the surface or clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
/// The colour of one pixel; CLR_INVALID outside the surface or the clip region.
COLORREF GetPixel(HDC dc, int x, int y);
/// What GetPixel and SetPixel return for a pixel that cannot be reached.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

/// Raster operations of BitBlt and PatBlt.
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
/// Copies a rectangle of source to dest by a raster operation. SRCCOPY, SRCPAINT, SRCAND,
/// SRCINVERT, NOTSRCCOPY need a source; the
/// others ignore it. Source and destination may share a surface and overlap.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
            uint32_t rop);
/// Fills a rectangle by a raster operation without a source: the selected brush (PATCOPY,
/// PATINVERT), black, white, or the destination inverted (DSTINVERT).
bool PatBlt(HDC dc, int x, int y, int width, int height, uint32_t rop);

// ---- Text ------------------------------------------------------------------
/// ExtTextOut options.
enum : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
/// DrawText formats.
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

/// Draws text with the selected font at (x, y), placed by the text alignment. Texts are UTF-8;
/// `count` is in bytes, -1 meaning up to the first NUL.
bool TextOut(HDC dc, int x, int y, const char* text, int count);
/// Draws text with ETO_* options. The reference point (x, y) is placed by the text alignment.
/// ETO_OPAQUE
/// fills `rect` with the background colour; ETO_CLIPPED cuts the text to it.
/// With OPAQUE background mode the text's own cell is filled too. `dx`, when
/// given, holds the advance of each character.
bool ExtTextOut(HDC dc, int x, int y, uint32_t options, const TRect* rect, const char* text,
                int count, const int* dx = nullptr);
/// The width and height of `count` bytes of text in the selected font; the two names are the same
/// function.
///@{
bool GetTextExtentPoint32(HDC dc, const char* text, int count, TSize* size);
bool GetTextExtentPoint(HDC dc, const char* text, int count, TSize* size);
///@}
/// The measures of the selected font.
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
/// Draws formatted text into `rect` and returns its height; with DT_CALCRECT
/// only measures and sets rect's Right and Bottom (width of the widest line,
/// height of all lines). "&" underlines the next character and "&&" shows one
/// unless DT_NOPREFIX; line feeds start new lines unless DT_SINGLELINE.
/// DT_END_ELLIPSIS: a line wider than `rect` (more than half of its last
/// glyph cut), and the last line that fits its height when more follow,
/// end in "…" where they are cut.
int DrawText(HDC dc, const char* text, int count, TRect* rect, uint32_t format);
/// The text as one line of at most maxWidth pixels in the context's font:
/// itself when it fits (as DT_END_ELLIPSIS counts it), else its longest
/// start that fits with "…" after it.
std::string EllipsisText(HDC dc, std::string_view text, int32_t maxWidth);

// ---- Regions ---------------------------------------------------------------
/// A rectangular region; release with DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
/// A rectangular region from a TRect.
HRGN CreateRectRgnIndirect(const TRect* rect);
/// A region holding a copy of `region`.
HRGN CreateRegionRgn(const TRegion& region);
/// The region a handle holds, for code that works with TRegion values.
TRegion& RegionOf(HRGN region);
/// Makes the region the given rectangle.
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);
/// Sets dest to a combined with b by mode (RGN_AND …) and returns its kind; dest may be one of the
/// sources, RGN_COPY copies a.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
/// Whether any part of the rectangle lies in the region.
bool RectInRegion(HRGN region, const TRect* rect);
/// Whether the point lies in the region.
bool PtInRegion(HRGN region, int x, int y);
/// Moves the region by dx, dy; returns its kind.
int OffsetRgn(HRGN region, int dx, int dy);
/// The region's bounding rectangle; returns its kind.
int GetRgnBox(HRGN region, TRect* rect);
/// Whether the two regions cover the same pixels.
bool EqualRgn(HRGN a, HRGN b);

} // namespace lumora

// The handle objects, so that typed handles convert to HGDIOBJ.
#include "platform/graphics/GdiObjects.h"
