// PNG reading and writing with libpng's simplified interface, which reports
// errors in the image structure instead of jumping out of our frames.
#include "platform/graphics/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/base/Exception.h"

namespace {

std::string Describe(const png_image& image) {
  return image.message[0] ? std::string(image.message) : std::string("unknown error");
}

} // namespace

void SaveSurfaceToPNG(const TSurface& surface, const std::string& path) {
  if (surface.IsEmpty())
    throw EFileError("Cannot write PNG file '" + path + "': the image is empty");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(surface.Width());
  image.height = png_uint_32(surface.Height());
  image.format = PNG_FORMAT_BGRA; // the bytes of a 0x00RRGGBB pixel, with the top byte as alpha
  std::vector<TPixel> opaque(surface.Data(),
                             surface.Data() + size_t(surface.Width()) * surface.Height());
  for (TPixel& p : opaque)
    p |= 0xFF000000;
  if (!png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr))
    throw EFileError("Cannot write PNG file '" + path + "': " + Describe(image));
}

TSurface LoadSurfaceFromPNG(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw EFileError("Cannot read PNG file '" + path + "': " + Describe(image));
  image.format = PNG_FORMAT_BGRA;
  TSurface surface(int32_t(image.width), int32_t(image.height));
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, surface.Data(), 0, nullptr)) {
    png_image_free(&image);
    throw EFileError("Cannot read PNG file '" + path + "': " + Describe(image));
  }
  // Compose transparent pixels over white and drop the alpha byte.
  TPixel* p = surface.Data();
  for (size_t i = 0, n = size_t(surface.Width()) * surface.Height(); i < n; ++i) {
    const uint32_t a = p[i] >> 24;
    TPixel out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t c = (p[i] >> shift) & 0xFF;
      out |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
    }
    p[i] = out;
  }
  return surface;
}
