// TPen and TBrush: the canvas's line and fill attributes and their handles.
// Setting a brush colour makes the brush solid; a clear brush fills nothing
// and leaves text drawn through a canvas transparent.
#pragma once

#include <cstdint>

#include "platform/graphics/Color.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsObject.h"

namespace lumora {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
/// In the order of the R2_* codes: pmBlack is R2_BLACK (1) ... pmWhite R2_WHITE (16).
enum TPenMode {
  pmBlack,
  pmNotMerge,
  pmMaskNotPen,
  pmNotCopy,
  pmMaskPenNot,
  pmNot,
  pmXor,
  pmNotMask,
  pmMask,
  pmNotXor,
  pmNop,
  pmMergeNotPen,
  pmCopy,
  pmMergePenNot,
  pmMerge,
  pmWhite
};
constexpr int PenModeToROP2(TPenMode mode) {
  return int(mode) + 1;
}

class TPen : public TGraphicsObject {
public:
  TPen() = default;
  ~TPen() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t width); // values below 1 count as 1
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle style);
  /// The raster operation the canvas sets when it selects the pen.
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode mode);
  void Assign(const TPen& source);
  void Assign(const TPersistent& source) override;

  HPEN Handle();

private:
  void FreeHandle();

  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  HPEN FHandle = nullptr;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
public:
  TBrush() = default;
  ~TBrush() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor color); // a clear brush becomes solid
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle style);
  void Assign(const TBrush& source);
  void Assign(const TPersistent& source) override;

  HBRUSH Handle(); // NULL_BRUSH for a clear brush

private:
  void FreeHandle();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  HBRUSH FHandle = nullptr;
};

} // namespace lumora
