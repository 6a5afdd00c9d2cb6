// TTextMeasure: text sizes in a font, outside painting.
//
// Controls need sizes before and between paints (an edit box's height from
// its font, where a click lands in its text), so this holds a memory device
// context with the font selected for as long as it lives.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/GdiHandle.h"

namespace lumora {

/// Text sizes in a font outside painting: holds a memory device context with the font
/// selected for as long as it lives.
class TTextMeasure {
public:
  /// How many spaces wide a tab is.
  static constexpr int TabWidth = 4;
  /// Selects Font into a new memory context; the font must outlive the measure.
  explicit TTextMeasure(TFont* Font);
  ~TTextMeasure();
  TTextMeasure(const TTextMeasure&) = delete;
  TTextMeasure& operator=(const TTextMeasure&) = delete;

  /// The context, for the drawing calls that measure.
  HDC DC() const { return FDC.Get(); }
  /// The font's cell height (ascent + descent).
  int32_t LineHeight() const;
  /// The width in pixels of the UTF-8 text.
  int32_t Width(std::string_view text) const;
  /// The advance of each character of the UTF-8 text, for ExtTextOut; a tab
  /// is TabWidth spaces wide.
  std::vector<int> Advances(std::string_view text) const;
  /// The x of each caret place: 0 before the first character, then after
  /// each one (size: characters + 1).
  std::vector<int32_t> CaretStops(std::string_view text) const;
  /// The size DrawText gives the text with DT_CALCRECT and the format's
  /// other flags ("&" prefixes, word breaks at `width`).
  TSize Extent(const std::string& text, uint32_t format, int32_t width = 0) const;

private:
  TDCHandle FDC;
  HFONT FOld = nullptr;
};

} // namespace lumora
