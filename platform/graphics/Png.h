// PNG files of surfaces, through libpng. Errors throw EFileError with a
// message that names the file and what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"

void SaveSurfaceToPNG(const TSurface& surface, const std::string& path);
// Transparent pixels are composed over white.
TSurface LoadSurfaceFromPNG(const std::string& path);
// The same from the bytes of a PNG file in memory; the pixels' alpha (0
// transparent, 255 opaque) goes to `alpha`, row by row, when given.
TSurface LoadSurfaceFromPNGData(const void* data, size_t size,
                                std::vector<uint8_t>* alpha = nullptr);
