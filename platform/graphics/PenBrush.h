// TPen and TBrush: the canvas's line and fill attributes and their handles.
// Setting a brush colour makes the brush solid; a clear brush fills nothing
// and leaves text drawn through a canvas transparent.
#pragma once

#include <cstdint>

#include "platform/graphics/Color.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GraphicsObject.h"

namespace lumora {

/// The kind of line a pen draws; psClear draws nothing.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
/// The raster operation a pen draws with, in the order of the R2_* codes: pmBlack is R2_BLACK (1)
/// ... pmWhite R2_WHITE (16).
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
/// The R2_* raster operation code of a pen mode.
constexpr int PenModeToROP2(TPenMode mode) {
  return int(mode) + 1;
}

/// The canvas's line attributes (colour, width, style, mode) and the HPEN made from them.
class TPen : public TGraphicsObject {
public:
  TPen() = default;
  ~TPen() override;

  /// The line colour.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  ///@}
  /// The line width in pixels; values below 1 count as 1.
  ///@{
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t width); // values below 1 count as 1
  ///@}
  /// Solid, dashed, dotted or clear.
  ///@{
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle style);
  ///@}
  /// The raster operation the canvas sets when it selects the pen.
  ///@{
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode mode);
  ///@}
  /// Copy every attribute of source (another pen; any other class is refused as by TPersistent)
  /// with one change notice.
  ///@{
  void Assign(const TPen& source);
  void Assign(const TPersistent& source) override;
  ///@}

  /// Made on first use, owned by the pen and freed when an attribute changes.
  HPEN Handle();

private:
  void FreeHandle();

  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  HPEN FHandle = nullptr;
};

/// Whether a brush fills (solid) or leaves what is below (clear).
enum TBrushStyle { bsSolid, bsClear };

/// The canvas's fill attributes (colour, style) and the HBRUSH made from them.
class TBrush : public TGraphicsObject {
public:
  TBrush() = default;
  ~TBrush() override;

  /// The fill colour; setting it makes a clear brush solid.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor color); // a clear brush becomes solid
  ///@}
  /// Solid or clear.
  ///@{
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle style);
  ///@}
  /// Copy every attribute of source (another brush; any other class is refused as by TPersistent)
  /// with one change notice.
  ///@{
  void Assign(const TBrush& source);
  void Assign(const TPersistent& source) override;
  ///@}

  /// Made on first use, owned by the brush; NULL_BRUSH for a clear brush.
  HBRUSH Handle(); // NULL_BRUSH for a clear brush

private:
  void FreeHandle();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  HBRUSH FHandle = nullptr;
};

} // namespace lumora
