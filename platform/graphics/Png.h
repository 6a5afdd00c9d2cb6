// PNG files of surfaces, through libpng. Errors throw EFileError with a
// message that names the file and what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"

namespace lumora {

/// Writes surface to a PNG file at path (opaque RGB).
void SaveSurfaceToPNG(const TSurface& surface, const std::string& path);
/// Reads a PNG file; transparent pixels are composed over white.
TSurface LoadSurfaceFromPNG(const std::string& path);
/// The PNG bytes of a surface, for a picture embedded in the program or stored in a form file.
std::vector<uint8_t> SaveSurfaceToPNGData(const TSurface& surface);
/// Reads PNG bytes; the pixels' alpha (0 transparent, 255 opaque) to `alpha`,
/// row by row, when asked for.
TSurface LoadSurfaceFromPNGData(const void* data, size_t size,
                                std::vector<uint8_t>* alpha = nullptr);

} // namespace lumora
