// Text sizes in a font (see TextMeasure.h).
#include "platform/widgets/TextMeasure.h"

#include "platform/base/TextUtils.h"

namespace lumora {

// Measures text in a memory device context that has the font selected from construction until the
// destructor puts the previous font back. CaretStops adds up what Advances gives, and Advances
// asks Width for one character at a time.
TTextMeasure::TTextMeasure(TFont* Font) : FDC(CreateCompatibleDC(nullptr)) {
  FOld = SelectObject(FDC.Get(), Font->Handle());
}

TTextMeasure::~TTextMeasure() {
  if (FOld) SelectObject(FDC.Get(), FOld);
}

int32_t TTextMeasure::LineHeight() const {
  TEXTMETRIC tm;
  GetTextMetrics(FDC.Get(), &tm);
  return tm.tmHeight;
}

int32_t TTextMeasure::Width(std::string_view text) const {
  TSize size;
  GetTextExtentPoint32(FDC.Get(), text.data(), int(text.size()), &size);
  return size.cx;
}

std::vector<int> TTextMeasure::Advances(std::string_view text) const {
  std::vector<int> advances;
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    if (DecodeUtf8(text, pos) == U'\t') {
      advances.push_back(TabWidth * Width(" "));
      continue;
    }
    // Each character is measured alone, by its whole byte sequence, so a multi-byte character
    // yields one advance.
    advances.push_back(Width(text.substr(start, pos - start)));
  }
  return advances;
}

std::vector<int32_t> TTextMeasure::CaretStops(std::string_view text) const {
  std::vector<int32_t> stops{0};
  for (int advance : Advances(text))
    stops.push_back(stops.back() + advance);
  return stops;
}

TSize TTextMeasure::Extent(const std::string& text, uint32_t format, int32_t width) const {
  // DT_CALCRECT draws nothing and writes the needed size into r, so the height may start at 0.
  TRect r{0, 0, width, 0};
  DrawText(FDC.Get(), text.c_str(), -1, &r, format | DT_CALCRECT);
  return {r.Width(), r.Height()};
}

} // namespace lumora
