// Text measurement in a memory device context.
#include "platform/widgets/TextMeasure.h"

#include "platform/graphics/GdiHandle.h"

namespace {

class TMeasureDC {
public:
  explicit TMeasureDC(TFont* Font) : FDC(CreateCompatibleDC(nullptr)), FFont(FDC, Font->Handle()) {}
  HDC Get() const { return FDC; }

private:
  TDCHandle FDC;
  TSelectObject<HFONT> FFont; // released before the context
};

} // namespace

TSize MeasureText(TFont* Font, const std::string& Text, uint32_t Flags, int32_t Width) {
  TMeasureDC dc(Font);
  TRect r{0, 0, Width, 0};
  DrawText(dc.Get(), Text.c_str(), -1, &r, Flags | DT_CALCRECT);
  return {r.Width(), r.Height()};
}

int32_t FontCellHeight(TFont* Font) {
  TMeasureDC dc(Font);
  TEXTMETRIC tm;
  GetTextMetrics(dc.Get(), &tm);
  return tm.tmHeight;
}
