// Form files of the grid: the published properties of TLumora, its columns
// and its settings objects, registered with the platform's streaming.
#pragma once

#include <string>

#include "platform/base/Component.h"
#include "platform/graphics/Font.h"

// The attributes of a font as a form file holds them (Font.Name,
// Font.Height ...). The platform's fonts are no persistent objects, so each
// owner of a published font keeps one of these beside it.
class TLumoraFontProperties : public TPersistent {
public:
  explicit TLumoraFontProperties(TFont* AFont) : FFont(AFont) {}
  TFont* Font() const { return FFont; }

private:
  TFont* FFont;
};

// Registers the grid's classes once; later calls do nothing.
void RegisterLumoraClasses();
