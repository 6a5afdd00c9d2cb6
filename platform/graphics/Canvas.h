// TCanvas: drawing with TFont, TPen and TBrush objects on a device context.
//
// The canvas is bound to a device context (SetHandle), or makes one on demand
// through the virtual CreateHandle, which a window's control canvas and the
// bitmap canvas override. Changes of Font, Pen and Brush reach the context
// when the canvas next draws (RequiredState): the font colour becomes the
// text colour; a solid brush's colour becomes the opaque text background
// (background mode OPAQUE), a clear brush makes text transparent; the pen's
// Mode becomes the raster operation. Handle() brings every part up to date,
// so raw GDI calls on it see the canvas's attributes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Set.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/PenBrush.h"

namespace lumora {

class TBitmap;

/// The parts of a canvas's context that are up to date.
enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
/// A set of TCanvasStates.
using TCanvasState = TSet<TCanvasStates>;
/// Every part up to date.
constexpr TCanvasState csAllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};

/// Drawing with a font, a pen and a brush on a device context, bound by SetHandle or made on
/// demand.
class TCanvas {
public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  /// Makes the context if needed (CreateHandle) and selects every attribute;
  /// throws EInvalidOperation "Canvas does not allow drawing" without one.
  HDC Handle();
  /// Binds the canvas to `dc` (nullptr unbinds). The objects the canvas
  /// selected are deselected from the previous context first, so a context
  /// must be unbound before it is deleted.
  void SetHandle(HDC dc);
  /// Whether the canvas is bound to a context.
  bool HandleAllocated() const { return FHandle != nullptr; }

  /// One painter at a time: Lock blocks while another thread holds the
  /// canvas and nests on the same thread.
  ///@{
  void Lock();
  void Unlock();
  ///@}
  /// How many Lock calls of the holding thread are still open.
  int LockCount() const { return FLockCount; }

  /// The font, pen and brush the canvas draws with (owned by the canvas); changes reach the context
  /// at the next drawing.
  ///@{
  TFont* Font() { return &FFont; }
  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  ///@}
  /// Copy a font's, pen's or brush's attributes into the canvas's own.
  ///@{
  void SetFont(const TFont& font) { FFont.Assign(font); }
  void SetPen(const TPen& pen) { FPen.Assign(pen); }
  void SetBrush(const TBrush& brush) { FBrush.Assign(brush); }
  ///@}

  /// The current position, where LineTo starts.
  ///@{
  TPoint PenPos();
  void SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }
  ///@}
  /// The raster operation of CopyRect (SRCCOPY …).
  ///@{
  uint32_t CopyMode() const { return FCopyMode; }
  void SetCopyMode(uint32_t rop) { FCopyMode = rop; }
  ///@}
  /// Extra ETO_* options of TextOut and TextRect.
  ///@{
  uint32_t TextFlags() const { return FTextFlags; } // extra ETO_* options of text output
  void SetTextFlags(uint32_t flags) { FTextFlags = flags; }
  ///@}
  /// What can be drawn, in logical coordinates.
  TRect ClipRect();

  /// Fills with the brush; a clear brush fills nothing.
  void FillRect(const TRect& r);
  /// A one-pixel frame in the brush colour.
  void FrameRect(const TRect& r);
  /// An inverted dotted frame; drawing it twice restores the pixels.
  void DrawFocusRect(const TRect& r);
  /// Moves the current position without drawing.
  void MoveTo(int32_t x, int32_t y);
  /// Draws a line with the pen from the current position to (x, y), not covering (x, y).
  void LineTo(int32_t x, int32_t y);
  /// Outline with the pen (inside the rectangle), inside with the brush.
  ///@{
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  ///@}

  /// Text at (x, y) by the context's text alignment; the pen moves to the end.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  /// Text at (x, y), cut to r; r is filled first unless the brush is clear.
  void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text);
  /// The width and height of text in the font, in pixels.
  TSize TextExtent(const std::string& text);
  /// One part of TextExtent.
  ///@{
  int32_t TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int32_t TextHeight(const std::string& text) { return TextExtent(text).cy; }
  ///@}

  /// Copies `source`'s rectangle onto `dest` with CopyMode. There is no
  /// stretching: the common part of the two sizes is copied.
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
  /// Draws bitmap with its top-left corner at (x, y).
  void Draw(int32_t x, int32_t y, TBitmap* bitmap);

  /// The colour of one pixel; CLR_INVALID outside what can be drawn.
  ///@{
  TColor Pixels(int32_t x, int32_t y);
  void SetPixels(int32_t x, int32_t y, TColor color);
  ///@}

  /// Fires after each drawing.
  std::function<void(TCanvas* Sender)> OnChange;
  /// Fires before each drawing.
  std::function<void(TCanvas* Sender)> OnChanging;

protected:
  /// Called when a drawing needs a context and none is bound; an override
  /// calls SetHandle with the context it made.
  virtual void CreateHandle() {}
  /// Makes sure the parts of `state` are valid before drawing.
  void RequiredState(TCanvasState state);
  /// Raises OnChanging.
  virtual void Changing();
  /// Raises OnChange.
  virtual void Changed();
  /// The parts of the context that are up to date.
  TCanvasState State() const { return FState; }

private:
  void SelectFont();
  void SelectPen();
  void SelectBrush();
  void DeselectHandles();

  HDC FHandle = nullptr;
  TCanvasState FState;
  TFont FFont;
  TPen FPen;
  TBrush FBrush;
  uint32_t FCopyMode = 0x00CC0020; // SRCCOPY
  uint32_t FTextFlags = 0;
  HFONT FOldFont = nullptr; // what the context had before the canvas selected its own
  HPEN FOldPen = nullptr;
  HBRUSH FOldBrush = nullptr;
  std::recursive_mutex FMutex;
  int FLockCount = 0;
};

} // namespace lumora
