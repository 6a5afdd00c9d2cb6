// TFont attributes, the Height/Size rule and the font's HFONT.
#include "platform/graphics/Font.h"

#include <cstring>

#include "platform/base/TextUtils.h"

namespace lumora {

TFont::~TFont() {
  FreeHandle();
}

// Clearing the pointer makes the next Handle call build a new HFONT from the current attributes.
void TFont::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TFont::SetName(const std::string& name) {
  // An empty name is ignored and the current face stays.
  if (name == FName || name.empty()) return;
  FName = name;
  // The old handle goes before Changed, so a listener asking for Handle gets one with the new
  // name. The other setters keep this order.
  FreeHandle();
  Changed();
}

void TFont::SetHeight(int32_t height) {
  if (height == FHeight) return;
  FHeight = height;
  FreeHandle();
  Changed();
}

int32_t TFont::Size() const {
  // Height -11 gives 792 / 96 = 8.25, so 8 points. A positive cell height gives a negative size:
  // 16 becomes -12.
  return -MulDiv(FHeight, 72, PixelsPerInch);
}

void TFont::SetSize(int32_t points) {
  // 8 points give 10.67, rounded to 11, so Height -11. A size that rounds to the present height
  // changes nothing and raises no event.
  SetHeight(-MulDiv(points, PixelsPerInch, 72));
}

void TFont::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color; // not part of the HFONT: the canvas sets it as the text colour
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == FStyle) return;
  FStyle = style;
  FreeHandle();
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == FPitch) return;
  FPitch = pitch;
  FreeHandle();
  Changed();
}

bool TFont::SameAs(const TFont& other) const {
  return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
         FStyle == other.FStyle && FPitch == other.FPitch;
}

void TFont::Assign(const TFont& source) {
  if (&source == this || SameAs(source)) return;
  // Must be worked out before the copying below, after which the attributes would always match.
  const bool handleChanges = !(FName == source.FName && FHeight == source.FHeight &&
                               FStyle == source.FStyle && FPitch == source.FPitch);
  // FHandle is not copied: each font deletes its own, so sharing one would delete it twice.
  FName = source.FName;
  FHeight = source.FHeight;
  FColor = source.FColor;
  FStyle = source.FStyle;
  FPitch = source.FPitch;
  if (handleChanges) FreeHandle();
  Changed();
}

LOGFONT TFont::LogFont() const {
  LOGFONT log;
  log.lfHeight = FHeight;
  log.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  log.lfItalic = FStyle.Contains(fsItalic);
  log.lfUnderline = FStyle.Contains(fsUnderline);
  log.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  log.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                         : FPitch == fpVariable ? VARIABLE_PITCH
                                                : DEFAULT_PITCH;
  // Longer names are cut to LF_FACESIZE - 1 bytes.
  std::strncpy(log.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
  return log;
}

void TFont::Assign(const TPersistent& source) {
  if (const auto* same = dynamic_cast<const TFont*>(&source)) {
    // Picks the TFont overload, so this does not call itself.
    Assign(*same);
    return;
  }
  TPersistent::Assign(source);
}

HFONT TFont::Handle() {
  // A failed creation leaves FHandle null, and the next call tries again.
  if (!FHandle) {
    const LOGFONT log = LogFont();
    FHandle = CreateFontIndirect(&log);
  }
  return FHandle;
}

} // namespace lumora
