// TCanvas: keeps a device context in step with the canvas's font, pen and
// brush, and draws through it.
#include "platform/graphics/Canvas.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/graphics/Bitmap.h"

namespace lumora {

// Each change handler only clears its flag. The context is touched when RequiredState next finds
// the part missing, so several changes between two drawings cost one selection.
TCanvas::TCanvas() {
  FFont.OnChange = [this](TGraphicsObject*) { FState.Exclude(csFontValid); };
  FPen.OnChange = [this](TGraphicsObject*) { FState.Exclude(csPenValid); };
  FBrush.OnChange = [this](TGraphicsObject*) { FState.Exclude(csBrushValid); };
}

// Runs before the members are destroyed, so the context has its former font, pen and brush back
// while FFont, FPen and FBrush still exist.
TCanvas::~TCanvas() {
  SetHandle(nullptr);
}

// Fires OnChanging because the caller may draw on the returned context. OnChange does not fire
// here.
HDC TCanvas::Handle() {
  Changing();
  RequiredState(csAllValid);
  return FHandle;
}

void TCanvas::SetHandle(HDC dc) {
  // Rebinding the same context keeps the valid flags and the remembered old objects.
  if (dc == FHandle) return;
  if (FHandle) DeselectHandles();
  FHandle = dc;
  // Only the handle counts as valid in a new context, so the first drawing selects whatever
  // attributes it needs.
  FState = dc ? TCanvasState{csHandleValid} : TCanvasState{};
}

void TCanvas::DeselectHandles() {
  // Give the context back what it had, so deleting our handles later is safe.
  if (FOldFont) SelectObject(FHandle, FOldFont);
  if (FOldPen) SelectObject(FHandle, FOldPen);
  if (FOldBrush) SelectObject(FHandle, FOldBrush);
  // Null means that nothing of the canvas is selected. The next selection then records the objects
  // of the context bound at that time.
  FOldFont = nullptr;
  FOldPen = nullptr;
  FOldBrush = nullptr;
  FState = FState - TCanvasState{csFontValid, csPenValid, csBrushValid};
}

void TCanvas::Lock() {
  FMutex.lock();
  // The count changes only while the mutex is held: after locking here, before unlocking in
  // Unlock. The drawing methods do not lock by themselves.
  ++FLockCount;
}

void TCanvas::Unlock() {
  --FLockCount;
  FMutex.unlock();
}

void TCanvas::RequiredState(TCanvasState state) {
  // Only missing parts are worked on: if handle, font and brush are asked for while handle, font
  // and pen are valid, only the brush is selected.
  const TCanvasState needed = state - FState;
  if (needed.Empty()) return;
  // The context comes first because the three selections below use FHandle. CreateHandle does
  // nothing by default, so an unbound plain canvas throws here.
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  }
  if (needed.Contains(csFontValid)) SelectFont();
  if (needed.Contains(csPenValid)) SelectPen();
  if (needed.Contains(csBrushValid)) SelectBrush();
  FState = FState + needed;
}

void TCanvas::SelectFont() {
  HFONT previous = SelectObject(FHandle, FFont.Handle());
  // Only the first selection yields the context's own font. Later ones return a font the canvas
  // selected itself, which must not replace it.
  if (!FOldFont) FOldFont = previous;
  // The colour is context state set apart from the font handle. A system colour is resolved first:
  // clBtnFace is index 15 and becomes 0xC0C0C0.
  SetTextColor(FHandle, ColorToRGB(FFont.Color()));
}

void TCanvas::SelectPen() {
  HPEN previous = SelectObject(FHandle, FPen.Handle());
  if (!FOldPen) FOldPen = previous;
  // The mode lives in the context, so it is set again with each pen selection.
  SetROP2(FHandle, PenModeToROP2(FPen.Mode()));
}

void TCanvas::SelectBrush() {
  HBRUSH previous = SelectObject(FHandle, FBrush.Handle());
  if (!FOldBrush) FOldBrush = previous;
  // The brush colour is the background of opaque text; a clear brush
  // leaves text transparent.
  SetBkColor(FHandle, ColorToRGB(FBrush.Color()));
  SetBkMode(FHandle, FBrush.Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

TPoint TCanvas::PenPos() {
  RequiredState({csHandleValid});
  TPoint p;
  GetCurrentPositionEx(FHandle, &p);
  return p;
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  TRect r;
  GetClipBox(FHandle, &r);
  return r;
}

void TCanvas::FillRect(const TRect& r) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  // The lumora:: prefix is needed because the member function of the same name hides the free one.
  if (FBrush.Style() != bsClear) lumora::FillRect(FHandle, &r, FBrush.Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  if (FBrush.Style() != bsClear) lumora::FrameRect(FHandle, &r, FBrush.Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  lumora::DrawFocusRect(FHandle, &r);
  Changed();
}

// Fires neither event, since nothing is drawn.
void TCanvas::MoveTo(int32_t x, int32_t y) {
  RequiredState({csHandleValid});
  MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  lumora::LineTo(FHandle, x, y);
  Changed();
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  lumora::Rectangle(FHandle, left, top, right, bottom);
  Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  ExtTextOut(FHandle, x, y, FTextFlags, nullptr, text.data(), int(text.size()));
  // Text 30 pixels wide drawn at x = 10 leaves the position at (40, y). The font is already
  // selected, so measuring needs no further selection.
  MoveTo(x + TextWidth(text), y);
  Changed();
}

void TCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  uint32_t options = ETO_CLIPPED | FTextFlags;
  // ETO_OPAQUE fills r with the background colour, which SelectBrush took from the brush.
  if (FBrush.Style() != bsClear) options |= ETO_OPAQUE;
  ExtTextOut(FHandle, x, y, options, &r, text.data(), int(text.size()));
  Changed();
}

// Measuring fires no events, but it can create the context and throws if there is none.
TSize TCanvas::TextExtent(const std::string& text) {
  RequiredState({csHandleValid, csFontValid});
  TSize size;
  GetTextExtentPoint32(FHandle, text.data(), int(text.size()), &size);
  return size;
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  if (!source) return;
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  source->RequiredState({csHandleValid, csBrushValid});
  // A 100 x 50 destination and an 80 x 60 source copy 80 x 50 pixels, aligned at both top-left
  // corners.
  BitBlt(FHandle, dest.Left, dest.Top, std::min(dest.Width(), sourceRect.Width()),
         std::min(dest.Height(), sourceRect.Height()), source->FHandle, sourceRect.Left,
         sourceRect.Top, FCopyMode);
  Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, TBitmap* bitmap) {
  if (!bitmap || bitmap->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  // Handle() brings the bitmap's own canvas up to date and raises its Changing too, although it is
  // only read.
  BitBlt(FHandle, x, y, bitmap->Width(), bitmap->Height(), bitmap->Canvas()->Handle(), 0, 0,
         FCopyMode);
  Changed();
}

TColor TCanvas::Pixels(int32_t x, int32_t y) {
  RequiredState({csHandleValid});
  return GetPixel(FHandle, x, y);
}

void TCanvas::SetPixels(int32_t x, int32_t y, TColor color) {
  Changing();
  RequiredState({csHandleValid, csPenValid});
  SetPixel(FHandle, x, y, color);
  Changed();
}

} // namespace lumora
