// The form-file classes of the controls the demo's window holds beyond those
// the widgets library registers: labels, buttons, bitmap and speed buttons
// and the memo, with the properties the window's form file sets. Each class
// is registered only when no one has registered it before, so the library's
// own registration, where it has one, is the one that holds.
#include <string>
#include <vector>

#include "demo/Form1.h"
#include "platform/graphics/Png.h"
#include "platform/streaming/Registration.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/SpeedButton.h"

namespace {

// A glyph as the bytes of a PNG file; an empty text for no glyph.
std::string GlyphData(TBitmap* Glyph) {
  if (Glyph->Empty()) return {};
  const std::vector<uint8_t> png = SaveSurfaceToPNGData(Glyph->Surface());
  return std::string(png.begin(), png.end());
}

TSurface GlyphFromData(const std::string& Data) {
  return Data.empty() ? TSurface() : LoadSurfaceFromPNGData(Data.data(), Data.size());
}

// The settings bitmap and speed buttons share.
template <class B>
void RegisterGlyphButton(TClassRegistration<B>& R) {
  R.Binary(
       "Glyph", [](const B& b) { return GlyphData(const_cast<B&>(b).Glyph()); },
       [](B& b, std::string Data) { b.SetGlyph(GlyphFromData(Data)); },
       Stored([](const B& b) { return !const_cast<B&>(b).Glyph()->Empty(); }))
      .Int("Margin", &B::Margin, &B::SetMargin, Default(-1))
      .Int("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs, Default(1))
      .Int("Spacing", &B::Spacing, &B::SetSpacing, Default(4));
}

void RegisterLabel() {
  using L = TLabel;
  RegisterClass<L, TControl>("TLabel")
      .Enum("Alignment", &L::Alignment, &L::SetAlignment, Default(taLeftJustify))
      .Bool("AutoSize", &L::AutoSize, &L::SetAutoSize, Default(true))
      .Bool("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, Default(true))
      .Bool("Transparent", &L::Transparent, &L::SetTransparent, Default(false))
      .Bool("WordWrap", &L::WordWrap, &L::SetWordWrap, Default(false));
}

void RegisterButtons() {
  RegisterClass<TButton, TCustomControl>("TButton").Bool("TabStop", &TButton::TabStop,
                                                         &TButton::SetTabStop, Default(true));
  TClassRegistration<TBitBtn> bitBtn = RegisterClass<TBitBtn, TButton>("TBitBtn");
  RegisterGlyphButton(bitBtn);
  TClassRegistration<TSpeedButton> speedButton =
      RegisterClass<TSpeedButton, TControl>("TSpeedButton");
  RegisterGlyphButton(speedButton);
}

void RegisterMemo() {
  using M = TMemo;
  RegisterEnum<TScrollStyle>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
  RegisterClass<M, TCustomControl>("TMemo")
      .Strings("Lines", [](const M& m) { return const_cast<M&>(m).Lines(); })
      .Enum("ScrollBars", &M::ScrollBars, &M::SetScrollBars, Default(ssNone))
      .Bool("TabStop", &M::TabStop, &M::SetTabStop, Default(true))
      .Bool("WordWrap", &M::WordWrap, &M::SetWordWrap, Default(true));
}

} // namespace

void RegisterDemoControlClasses() {
  if (!FindClass("TLabel")) RegisterLabel();
  if (!FindClass("TButton")) RegisterButtons();
  if (!FindClass("TMemo")) RegisterMemo();
}
