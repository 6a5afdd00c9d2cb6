// The widgets' published properties (see WidgetRegistration.h).
//
// A picture button's glyph is stored as PNG bytes in a binary property; its
// caption and modal result only when they differ from its kind's.
#include "platform/widgets/WidgetRegistration.h"

#include "platform/base/TextUtils.h"
#include "platform/data/DataRegistration.h"
#include "platform/graphics/Png.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/UiRegistration.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/SpeedButton.h"

namespace {

void RegisterEnums() {
  RegisterEnum<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
  RegisterEnum<TTextLayout>({"tlTop", "tlCenter", "tlBottom"});
  RegisterEnum<TScrollStyle>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
  RegisterEnum<TBitBtnKind>({"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
                             "bkAbort", "bkRetry", "bkIgnore", "bkAll"});
  RegisterEnum<TButtonLayout>({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
}

// A picture as PNG bytes, and back; no bytes is no picture.
std::vector<uint8_t> PictureBytes(const TBitmap* Glyph) {
  if (Glyph->Empty()) return {};
  return SaveSurfaceToPNGData(Glyph->Surface());
}
TSurface PictureOf(const std::vector<uint8_t>& Bytes) {
  return Bytes.empty() ? TSurface() : LoadSurfaceFromPNGData(Bytes.data(), Bytes.size());
}

std::string PasswordText(char32_t c) {
  return c ? EncodeUtf8(c) : std::string();
}
char32_t PasswordCharOf(const std::string& Text) {
  size_t pos = 0;
  return Text.empty() ? 0 : DecodeUtf8(Text, pos);
}

void RegisterLabel() {
  using L = TLabel;
  RegisterClass<L, TControl>("TLabel")
      .Enum("Alignment", &L::Alignment, &L::SetAlignment, Default(taLeftJustify))
      .Bool("AutoSize", &L::AutoSize, &L::SetAutoSize, Default(true))
      .Ref("FocusControl", &L::FocusControl, &L::SetFocusControl)
      .Enum("Layout", &L::Layout, &L::SetLayout, Default(tlTop))
      .Bool("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, Default(true))
      .Bool("Transparent", &L::Transparent, &L::SetTransparent, Default(false))
      .Bool("WordWrap", &L::WordWrap, &L::SetWordWrap, Default(false));
}

// The settings every edit box shares; the text is Text (or Lines), never Caption.
void RegisterEditBase() {
  using E = TCustomEdit;
  auto never = [](const E&) { return false; };
  RegisterClass<E, TCustomControl>("TCustomEdit")
      .Str("Caption", &E::Caption, &E::SetCaption, Stored(never))
      .IdentInt("Color", &E::Color, &E::SetColor, ColorIdents(), Default(clWindow))
      .IdentInt("Cursor", &E::Cursor, &E::SetCursor, CursorIdents(), Default(crIBeam))
      .Bool("ParentColor", &E::ParentColor, &E::SetParentColor, Default(false))
      .Bool("TabStop", &E::TabStop, &E::SetTabStop, Default(true))
      .Enum("BorderStyle", &E::BorderStyle, &E::SetBorderStyle, Default(bsSingle))
      .Bool("Ctl3D", &E::Ctl3D, &E::SetCtl3D, Stored([](const E& e) { return !e.ParentCtl3D(); }))
      .Bool("HideSelection", &E::HideSelection, &E::SetHideSelection, Default(true))
      .Int("MaxLength", &E::MaxLength, &E::SetMaxLength, Default(0))
      .Event("OnChange", &E::OnChange);
}

template <class E>
void RegisterOneLineSettings(TClassRegistration<E>& R) {
  R.Bool("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, Default(true))
      .Bool("AutoSize", &E::AutoSize, &E::SetAutoSize, Default(true))
      .Str(
          "PasswordChar", [](const E& e) { return PasswordText(e.PasswordChar()); },
          [](E& e, std::string v) { e.SetPasswordChar(PasswordCharOf(v)); }, Default(""));
}

void RegisterEdits() {
  RegisterEditBase();
  using E = TEdit;
  TClassRegistration<E> edit = RegisterClass<E, TCustomEdit>("TEdit");
  RegisterOneLineSettings(edit);
  edit.Bool("ReadOnly", &E::ReadOnly, &E::SetReadOnly, Default(false))
      .Str("Text", &E::Text, &E::SetText, Default(""));

  using M = TMemo;
  RegisterClass<M, TCustomEdit>("TMemo")
      .Strings("Lines", [](const M& m) { return const_cast<M&>(m).Lines(); })
      .Bool("ReadOnly", &M::ReadOnly, &M::SetReadOnly, Default(false))
      .Enum("ScrollBars", &M::ScrollBars, &M::SetScrollBars, Default(ssNone))
      .Bool("WantReturns", &M::WantReturns, &M::SetWantReturns, Default(true))
      .Bool("WantTabs", &M::WantTabs, &M::SetWantTabs, Default(false))
      .Bool("WordWrap", &M::WordWrap, &M::SetWordWrap, Default(true));

  using D = TDBEdit;
  TClassRegistration<D> db = RegisterClass<D, TCustomEdit>("TDBEdit");
  RegisterOneLineSettings(db);
  db.Str("DataField", &D::DataField, &D::SetDataField, Default(""))
      .Ref("DataSource", &D::DataSource, &D::SetDataSource)
      .Bool("ReadOnly", &D::ReadOnly, &D::SetReadOnly, Default(false));
}

void RegisterButtons() {
  using B = TButton;
  RegisterClass<B, TCustomControl>("TButton")
      .IdentInt("Color", &B::Color, &B::SetColor, ColorIdents(), Default(clBtnFace))
      .Bool("ParentColor", &B::ParentColor, &B::SetParentColor, Default(false))
      .Bool("TabStop", &B::TabStop, &B::SetTabStop, Default(true))
      .Bool("Cancel", &B::Cancel, &B::SetCancel, Default(false))
      .Bool("Default", &B::Default, &B::SetDefault, Default(false))
      .Int("ModalResult", &B::ModalResult, &B::SetModalResult, Default(mrNone));

  using K = TBitBtn;
  RegisterClass<K, TButton>("TBitBtn")
      .Str("Caption", &K::FileCaption, &K::SetFileCaption,
           Stored([](const K& k) { return k.IsCustomCaption(); }))
      .Int("ModalResult", &K::ModalResult, &K::SetFileModalResult,
           Stored([](const K& k) { return k.IsCustomModalResult(); }))
      .Enum("Kind", &K::Kind, &K::SetKind, Default(bkCustom))
      .Binary(
          "Glyph", [](const K& k) { return PictureBytes(const_cast<K&>(k).Glyph()); },
          [](K& k, std::vector<uint8_t> v) { k.SetGlyph(PictureOf(v)); },
          Stored([](const K& k) { return k.IsCustomGlyph(); }))
      .Enum("Layout", &K::Layout, &K::SetLayout, Default(blGlyphLeft))
      .Int("Margin", &K::Margin, &K::SetMargin, Default(-1))
      .Int("NumGlyphs", &K::NumGlyphs, &K::SetNumGlyphs, Default(1))
      .Int("Spacing", &K::Spacing, &K::SetSpacing, Default(4));

  using S = TSpeedButton;
  RegisterClass<S, TControl>("TSpeedButton")
      .IdentInt("Color", &S::Color, &S::SetColor, ColorIdents(), Default(clBtnFace))
      .Bool("ParentColor", &S::ParentColor, &S::SetParentColor, Default(false))
      .Bool("AllowAllUp", &S::AllowAllUp, &S::SetAllowAllUp, Default(false))
      .Int("GroupIndex", &S::GroupIndex, &S::SetGroupIndex, Default(0))
      .Bool("Down", &S::Down, &S::SetDown, Default(false))
      .Bool("Flat", &S::Flat, &S::SetFlat, Default(false))
      .Binary(
          "Glyph", [](const S& s) { return PictureBytes(const_cast<S&>(s).Glyph()); },
          [](S& s, std::vector<uint8_t> v) { s.SetGlyph(PictureOf(v)); })
      .Enum("Layout", &S::Layout, &S::SetLayout, Default(blGlyphLeft))
      .Int("Margin", &S::Margin, &S::SetMargin, Default(-1))
      .Int("NumGlyphs", &S::NumGlyphs, &S::SetNumGlyphs, Default(1))
      .Int("Spacing", &S::Spacing, &S::SetSpacing, Default(4));
}

} // namespace

void RegisterWidgetClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUiClasses();
  RegisterDataClasses();
  RegisterEnums();
  RegisterLabel();
  RegisterEdits();
  RegisterButtons();
}
