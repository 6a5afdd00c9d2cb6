// PNG reading and writing with libpng's simplified interface, which reports
// errors in the image structure instead of jumping out of our frames.
#include "platform/graphics/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/base/Exception.h"

namespace lumora {

namespace {

std::string Describe(const png_image& image) {
  return image.message[0] ? std::string(image.message) : std::string("unknown error");
}

} // namespace

namespace {

// The image's pixels with the alpha byte set, as libpng writes them.
png_image OpaqueImage(const TSurface& surface, std::vector<TPixel>& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(surface.Width());
  image.height = png_uint_32(surface.Height());
  image.format = PNG_FORMAT_BGRA; // the bytes of a 0x00RRGGBB pixel, with the top byte as alpha
  pixels.assign(surface.Data(), surface.Data() + size_t(surface.Width()) * surface.Height());
  for (TPixel& p : pixels)
    p |= 0xFF000000;
  return image;
}

// Reads the pixels of an image whose header was read; `what` names the
// source in errors. Transparent pixels are composed over white; their alpha
// goes to `alpha` when asked for.
TSurface FinishRead(png_image& image, const std::string& what, std::vector<uint8_t>* alpha) {
  image.format = PNG_FORMAT_BGRA;
  TSurface surface(int32_t(image.width), int32_t(image.height));
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, surface.Data(), 0, nullptr)) {
    png_image_free(&image);
    throw EFileError("Cannot read " + what + ": " + Describe(image));
  }
  TPixel* p = surface.Data();
  const size_t n = size_t(surface.Width()) * surface.Height();
  if (alpha) alpha->resize(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = p[i] >> 24;
    if (alpha) (*alpha)[i] = uint8_t(a);
    TPixel out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t c = (p[i] >> shift) & 0xFF;
      out |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
    }
    p[i] = out;
  }
  return surface;
}

} // namespace

void SaveSurfaceToPNG(const TSurface& surface, const std::string& path) {
  if (surface.IsEmpty())
    throw EFileError("Cannot write PNG file '" + path + "': the image is empty");
  std::vector<TPixel> pixels;
  png_image image = OpaqueImage(surface, pixels);
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
    throw EFileError("Cannot write PNG file '" + path + "': " + Describe(image));
}

std::vector<uint8_t> SaveSurfaceToPNGData(const TSurface& surface) {
  if (surface.IsEmpty()) throw EFileError("Cannot write PNG data: the image is empty");
  std::vector<TPixel> pixels;
  png_image image = OpaqueImage(surface, pixels);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    throw EFileError("Cannot write PNG data: " + Describe(image));
  std::vector<uint8_t> data(size);
  if (!png_image_write_to_memory(&image, data.data(), &size, 0, pixels.data(), 0, nullptr))
    throw EFileError("Cannot write PNG data: " + Describe(image));
  data.resize(size);
  return data;
}

TSurface LoadSurfaceFromPNG(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw EFileError("Cannot read PNG file '" + path + "': " + Describe(image));
  return FinishRead(image, "PNG file '" + path + "'", nullptr);
}

TSurface LoadSurfaceFromPNGData(const void* data, size_t size, std::vector<uint8_t>* alpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!data || !png_image_begin_read_from_memory(&image, data, size))
    throw EFileError("Cannot read PNG data: " + Describe(image));
  return FinishRead(image, "PNG data", alpha);
}

} // namespace lumora
