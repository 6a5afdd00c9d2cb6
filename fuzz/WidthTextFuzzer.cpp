// The width text of a column: what parses formats to a text that parses
// back to a value of the same text, and normalising widths read from the
// input keeps every width a finite percentage (up to rounding).
#include "fuzz/FuzzSupport.h"
#include "grid/LumoraWidths.h"

#include <cmath>
#include <cstring>

using namespace lumora;
using namespace lumora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text = InputText(Data, Size);
  long double value = 0;
  if (TryParseWidthPercent(text, value)) {
    const std::string formatted = FormatWidthPercent(value);
    long double again = 0;
    if (!TryParseWidthPercent(formatted, again))
      FuzzFailure("a formatted width does not parse: " + formatted);
    if (FormatWidthPercent(again) != formatted)
      FuzzFailure("a formatted width formats differently: " + formatted);
  }

  // Fifteen widths from the input's bytes, then one column changed.
  TLumoraWidths widths{};
  for (size_t i = 0; i < widths.size() && (i + 1) * 2 <= Size; ++i) {
    uint16_t raw = 0;
    std::memcpy(&raw, Data + i * 2, 2);
    widths[i] = raw / 655.35L; // 0 to 100
  }
  NormalizeWidthValues(widths, Size > 0 ? Data[Size - 1] % (LumoraColumnCount + 1) : 0);
  for (long double w : widths)
    if (!std::isfinite(w) || w < 0 || w > 100 + 1e-9L)
      FuzzFailure("a normalised width is out of range");
  return 0;
}
