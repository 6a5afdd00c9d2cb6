// PNG files of surfaces, through libpng. Errors throw EFileError with a
// message that names the file and what went wrong.
#pragma once

#include <string>

#include "platform/graphics/Surface.h"

void SaveSurfaceToPNG(const TSurface& surface, const std::string& path);
// Transparent pixels are composed over white.
TSurface LoadSurfaceFromPNG(const std::string& path);
