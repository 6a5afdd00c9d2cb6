// PNG loading: any file gives a surface or EFileError naming the file; a
// loaded surface saves and loads again to the same pixels.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/graphics/Png.h"

using namespace lumora;
using namespace lumora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // The destructor removes both PNG files on every return, but FuzzFailure aborts without
  // unwinding, so a failing run leaves the folder behind.
  TFuzzFolder folder;
  const std::string file = folder.Write("input.png", InputText(Data, Size));
  TSurface surface;
  try {
    surface = LoadSurfaceFromPNG(file);
  } catch (const EFileError& e) {
    if (std::string(e.what()).find(file) == std::string::npos)
      FuzzFailure(std::string("a PNG error does not name the file: ") + e.what());
    return 0;
  }
  // The cast makes the product 64-bit; 5000 by 4000 is 20,000,000 pixels, over the 16,777,216
  // limit, and skips the round trip.
  if (int64_t(surface.Width()) * surface.Height() > 4096 * 4096) return 0;
  const std::string copy = (folder.Path() / "copy.png").string();
  // Outside the try, so an exception from saving or reloading ends the run as a failure.
  SaveSurfaceToPNG(surface, copy);
  const TSurface again = LoadSurfaceFromPNG(copy);
  // Checked first because the loop indexes both surfaces by the first one's bounds.
  if (again.Width() != surface.Width() || again.Height() != surface.Height())
    FuzzFailure("a saved PNG loads with another size");
  for (int32_t y = 0; y < surface.Height(); ++y)
    for (int32_t x = 0; x < surface.Width(); ++x)
      if (again.Pixel(x, y) != surface.Pixel(x, y))
        FuzzFailure("a saved PNG loads with other pixels");
  return 0;
}
