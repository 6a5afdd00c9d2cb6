// TPen and TBrush attributes and their handles.
#include "platform/graphics/PenBrush.h"

#include <algorithm>

namespace lumora {

namespace {

// Turns pen and brush attributes into GDI handles lazily: a setter that finds a real difference
// stores it, drops the cached handle and then raises the change event, and the next Handle call
// builds a new one. The handle goes before the event so that a listener calling Handle already
// gets the new attributes. Setting an equal value leaves the handle alone and raises nothing.
uint32_t PenStyleCode(TPenStyle style) {
  switch (style) {
  case psSolid:
    return PS_SOLID;
  case psDash:
    return PS_DASH;
  case psDot:
    return PS_DOT;
  case psDashDot:
    return PS_DASHDOT;
  case psDashDotDot:
    return PS_DASHDOTDOT;
  case psClear:
    return PS_NULL;
  case psInsideFrame:
    return PS_INSIDEFRAME;
  }
  return PS_SOLID;
}

} // namespace

TPen::~TPen() {
  FreeHandle();
}

void TPen::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TPen::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  FreeHandle();
  Changed();
}

void TPen::SetWidth(int32_t width) {
  // Clamped before the comparison, so a width of 0 on a one-pixel pen counts as no change.
  width = std::max(width, 1);
  if (width == FWidth) return;
  FWidth = width;
  FreeHandle();
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  FreeHandle();
  Changed();
}

// The mode is not passed to CreatePen, so the cached handle stays valid and only the notice is
// needed.
void TPen::SetMode(TPenMode mode) {
  if (mode == FMode) return;
  FMode = mode;
  Changed();
}

void TPen::Assign(const TPen& source) {
  if (&source == this) return;
  if (FColor == source.FColor && FWidth == source.FWidth && FStyle == source.FStyle &&
      FMode == source.FMode)
    return;
  FColor = source.FColor;
  FWidth = source.FWidth;
  FStyle = source.FStyle;
  FMode = source.FMode;
  FreeHandle();
  Changed();
}

void TPen::Assign(const TPersistent& source) {
  if (const auto* same = dynamic_cast<const TPen*>(&source)) {
    Assign(*same);
    return;
  }
  TPersistent::Assign(source);
}

HPEN TPen::Handle() {
  if (!FHandle) FHandle = CreatePen(int(PenStyleCode(FStyle)), FWidth, FColor);
  return FHandle;
}

TBrush::~TBrush() {
  FreeHandle();
}

void TBrush::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TBrush::SetColor(TColor color) {
  // The style is tested too, because setting a clear brush to the colour it already holds must
  // still make it solid.
  if (color == FColor && FStyle == bsSolid) return;
  FColor = color;
  FStyle = bsSolid;
  FreeHandle();
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  FreeHandle();
  Changed();
}

void TBrush::Assign(const TBrush& source) {
  if (&source == this || (FColor == source.FColor && FStyle == source.FStyle)) return;
  FColor = source.FColor;
  FStyle = source.FStyle;
  FreeHandle();
  Changed();
}

void TBrush::Assign(const TPersistent& source) {
  if (const auto* same = dynamic_cast<const TBrush*>(&source)) {
    Assign(*same);
    return;
  }
  TPersistent::Assign(source);
}

HBRUSH TBrush::Handle() {
  // The stock brush is returned without being stored in FHandle, so FreeHandle does not try to
  // delete it.
  if (FStyle == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!FHandle) FHandle = CreateSolidBrush(FColor);
  return FHandle;
}

} // namespace lumora
