// The widgets' published properties (see WidgetRegistration.h).
//
// A picture button's glyph is stored as PNG bytes in a binary property; its
// caption and modal result only when they differ from its kind's.
//
// A control whose look does not follow its parent's colour (list, panel,
// page control) registers ParentColor with its own default, and a control
// that is a tab stop from the start registers TabStop with true. Tab sheets
// take their place from the page control and their visibility from its
// active page, so neither is recorded. A check box reads Checked as well as
// State; a spin edit's text is its Value; an image keeps its PNG bytes.
#include "platform/widgets/WidgetRegistration.h"

#include "platform/base/TextUtils.h"
#include "platform/data/DataRegistration.h"
#include "platform/graphics/Png.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/UiRegistration.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SpinEdit.h"

namespace lumora {

namespace {

// Tells the streaming registry which properties each widget class has, how to read and set them,
// and when a value is worth recording. Each registration names a class and its parent and then
// chains properties, where Default gives the value that need not be written and Stored gives a
// test on the object. A property that the parent also has is registered again where the widget
// needs another default or test. RegisterWidgetClasses runs it all once, in an order that puts
// parents before the classes built on them. Small helpers turn pictures and password characters
// into storable values and back.
void RegisterEnums() {
  // Only names are given, so a name's place in the list is what ties it to its enumerator. Adding
  // or moving an enumerator means doing the same here.
  RegisterEnum<TTextLayout>({"tlTop", "tlCenter", "tlBottom"});
  RegisterEnum<TScrollStyle>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
  RegisterEnum<TBitBtnKind>({"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
                             "bkAbort", "bkRetry", "bkIgnore", "bkAll"});
  RegisterEnum<TButtonLayout>({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
  RegisterEnum<TCheckBoxState>({"cbUnchecked", "cbChecked", "cbGrayed"});
  RegisterEnum<TPanelBevel>({"bvNone", "bvLowered", "bvRaised"});
  RegisterEnum<TNavigateBtn>({"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete",
                              "nbEdit", "nbPost", "nbCancel", "nbRefresh"});
}

// Serves as the Stored test of a property that is not to be written; its getter and setter stay
// registered, so a stored value can still be read.
template <class T>
bool Never(const T&) {
  return false;
}

// A picture as PNG bytes, and back; no bytes is no picture.
std::vector<uint8_t> PictureBytes(const TBitmap* Glyph) {
  if (Glyph->Empty()) return {};
  return SaveSurfaceToPNGData(Glyph->Surface());
}
TSurface PictureOf(const std::vector<uint8_t>& Bytes) {
  // Empty data is answered with an empty surface before the PNG decoder is reached, mirroring what
  // PictureBytes writes for an empty bitmap.
  return Bytes.empty() ? TSurface() : LoadSurfaceFromPNGData(Bytes.data(), Bytes.size());
}

// No password character (0) becomes an empty text, the default registered for PasswordChar, so an
// unmasked box records nothing.
std::string PasswordText(char32_t c) {
  return c ? EncodeUtf8(c) : std::string();
}
// Only the first character counts: "*#" gives '*'. It is decoded as UTF-8, so a character outside
// ASCII survives the round trip with PasswordText.
char32_t PasswordCharOf(const std::string& Text) {
  size_t pos = 0;
  return Text.empty() ? 0 : DecodeUtf8(Text, pos);
}

void RegisterLabel() {
  using L = TLabel;
  // Each Default has to equal what a newly built label holds. If the two drift apart, a label with
  // the default value is left out of the record and loads with the other one.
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
  // Turns off the recording of the Caption that edit boxes inherit, as their text is recorded
  // under another name.
  auto never = [](const E&) { return false; };
  // Registered as a class of its own so that TEdit, TMemo, TDBEdit and TSpinEdit can name it as
  // parent and need not repeat these settings. Ctl3D has no fixed default: it is recorded only
  // when the box does not follow its parent, so a box that does follow takes up the parent's
  // setting after loading.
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

// Shared by TEdit and TDBEdit. These settings are kept out of TCustomEdit's registration because
// TMemo and TSpinEdit inherit that one and would get them too.
template <class E>
void RegisterOneLineSettings(TClassRegistration<E>& R) {
  // PasswordChar is a single character in the control but a text in the record, so a pair of
  // lambdas converts it each way.
  R.Bool("AutoSelect", &E::AutoSelect, &E::SetAutoSelect, Default(true))
      .Bool("AutoSize", &E::AutoSize, &E::SetAutoSize, Default(true))
      .Str(
          "PasswordChar", [](const E& e) { return PasswordText(e.PasswordChar()); },
          [](E& e, std::string v) { e.SetPasswordChar(PasswordCharOf(v)); }, Default(""));
}

void RegisterEdits() {
  // Comes first because the three classes below name TCustomEdit as their parent.
  RegisterEditBase();
  using E = TEdit;
  // The registration is held in a variable so that the shared helper can add to it before this
  // class's own properties follow.
  TClassRegistration<E> edit = RegisterClass<E, TCustomEdit>("TEdit");
  RegisterOneLineSettings(edit);
  // ReadOnly is registered class by class and not on the shared parent, so a spin edit does not
  // publish it.
  edit.Bool("ReadOnly", &E::ReadOnly, &E::SetReadOnly, Default(false))
      .Str("Text", &E::Text, &E::SetText, Default(""));

  using M = TMemo;
  // Lines has a getter and no setter: loading has to fill the very list the getter returns. The
  // const_cast is needed because the getter receives a const memo while Lines() is not const.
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
  // Unlike TEdit, this class registers no Text, so what the box shows is not recorded; the field
  // name and the data source are.
  db.Str("DataField", &D::DataField, &D::SetDataField, Default(""))
      .Ref("DataSource", &D::DataSource, &D::SetDataSource)
      .Bool("ReadOnly", &D::ReadOnly, &D::SetReadOnly, Default(false));
}

void RegisterButtons() {
  using B = TButton;
  // Color and ParentColor are registered again with a button's own defaults, so a plain button in
  // clBtnFace records neither.
  RegisterClass<B, TCustomControl>("TButton")
      .IdentInt("Color", &B::Color, &B::SetColor, ColorIdents(), Default(clBtnFace))
      .Bool("ParentColor", &B::ParentColor, &B::SetParentColor, Default(false))
      .Bool("TabStop", &B::TabStop, &B::SetTabStop, Default(true))
      .Bool("Cancel", &B::Cancel, &B::SetCancel, Default(false))
      .Bool("Default", &B::Default, &B::SetDefault, Default(false))
      .Int("ModalResult", &B::ModalResult, &B::SetModalResult, Default(mrNone));

  using K = TBitBtn;
  // Caption and ModalResult replace the entries inherited from TButton and go through accessors
  // meant for the record. The three IsCustom tests leave out what follows from Kind, so a bkOK
  // button left as it is records its kind and no caption, result or glyph of its own. A new
  // property that Kind also sets needs such a test too.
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
  // Its parent is TControl and not TButton, so nothing registered for TButton reaches it and the
  // shared settings are listed again. Glyph has no Stored test here, as a speed button has no kind
  // to supply a picture.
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

void RegisterChoices() {
  using L = TListBox;
  // The selected item is not among these properties, so a list's items are recorded but not which
  // of them is chosen. Items is filled through the list the getter returns, as the memo's Lines
  // are.
  RegisterClass<L, TCustomControl>("TListBox")
      .Enum("BorderStyle", &L::BorderStyle, &L::SetBorderStyle, Default(bsSingle))
      .Int("Columns", &L::Columns, &L::SetColumns, Default(0))
      .Int("ItemHeight", &L::ItemHeight, &L::SetItemHeight, Default(16))
      .Strings("Items", [](const L& l) { return const_cast<L&>(l).Items(); })
      .Bool("ParentColor", &L::ParentColor, &L::SetParentColor, Default(false))
      .Bool("Sorted", &L::Sorted, &L::SetSorted, Default(false))
      .Bool("TabStop", &L::TabStop, &L::SetTabStop, Default(true));

  using C = TCheckBox;
  // Checked and State describe the same thing. Only State is written, because a Boolean cannot
  // carry cbGrayed; Checked can still be set from a record that has it.
  RegisterClass<C, TCustomControl>("TCheckBox")
      .Enum("Alignment", &C::Alignment, &C::SetAlignment, Default(taRightJustify))
      .Bool("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed, Default(false))
      .Bool("Checked", &C::Checked, &C::SetChecked, Stored(&Never<C>))
      .Enum("State", &C::State, &C::SetState, Default(cbUnchecked))
      .Bool("TabStop", &C::TabStop, &C::SetTabStop, Default(true));

  // The text is the value: recorded once, as Value.
  using S = TSpinEdit;
  // The edit settings come from TCustomEdit, and AutoSelect is the one one-line setting added.
  // MinValue and MaxValue both at 0 stand for no limits, so an unlimited spin edit records
  // neither.
  RegisterClass<S, TCustomEdit>("TSpinEdit")
      .Bool("AutoSelect", &S::AutoSelect, &S::SetAutoSelect, Default(true))
      .Bool("EditorEnabled", &S::EditorEnabled, &S::SetEditorEnabled, Default(true))
      .Int("Increment", &S::Increment, &S::SetIncrement, Default(1))
      .Int("MaxValue", &S::MaxValue, &S::SetMaxValue, Default(0))
      .Int("MinValue", &S::MinValue, &S::SetMinValue, Default(0))
      .Int("Value", &S::Value, &S::SetValue, Default(0));
}

void RegisterContainers() {
  using T = TTabSheet;
  // The page control decides a sheet's place and visibility, so recorded values would only compete
  // with it. Never is given for each of these inherited properties, while the sheet's other
  // properties keep their usual rules.
  RegisterClass<T, TCustomControl>("TTabSheet")
      .Int("Left", &T::Left, &T::SetLeft, Stored(&Never<T>))
      .Int("Top", &T::Top, &T::SetTop, Stored(&Never<T>))
      .Int("Width", &T::Width, &T::SetWidth, Stored(&Never<T>))
      .Int("Height", &T::Height, &T::SetHeight, Stored(&Never<T>))
      .Bool("Visible", &T::Visible, &T::SetVisible, Stored(&Never<T>));

  using P = TPageControl;
  // As sheets do not record Visible, ActivePage is what brings the right sheet back after loading.
  // It is a reference to a sheet, not a copy of it.
  RegisterClass<P, TCustomControl>("TPageControl")
      .Ref("ActivePage", &P::ActivePage, &P::SetActivePage)
      .Bool("ParentColor", &P::ParentColor, &P::SetParentColor, Default(false))
      .Int("TabWidth", &P::TabWidth, &P::SetTabWidth, Default(0))
      .Bool("TabStop", &P::TabStop, &P::SetTabStop, Default(true))
      .Event("OnChange", &P::OnChange)
      .Event("OnChanging", &P::OnChanging);

  using N = TPanel;
  // The defaults describe a plain panel: centred caption, one raised outer bevel of width 1 and no
  // border. A panel that keeps them records none of these properties.
  RegisterClass<N, TCustomControl>("TPanel")
      .Enum("Alignment", &N::Alignment, &N::SetAlignment, Default(taCenter))
      .Enum("BevelInner", &N::BevelInner, &N::SetBevelInner, Default(bvNone))
      .Enum("BevelOuter", &N::BevelOuter, &N::SetBevelOuter, Default(bvRaised))
      .Int("BevelWidth", &N::BevelWidth, &N::SetBevelWidth, Default(1))
      .Int("BorderWidth", &N::BorderWidth, &N::SetBorderWidth, Default(0))
      .Enum("BorderStyle", &N::BorderStyle, &N::SetBorderStyle, Default(bsNone))
      .Bool("ParentColor", &N::ParentColor, &N::SetParentColor, Default(false));

  // Adds no properties of its own but still has to be registered, so that the class is known by
  // its name and takes over its parent's properties.
  RegisterClass<TGroupBox, TCustomControl>("TGroupBox");

  using I = TImage;
  // Picture passes through PictureData as bytes, without the surface conversion the button glyphs
  // go through, so no decoding or encoding takes place in this registration.
  RegisterClass<I, TControl>("TImage")
      .Bool("Center", &I::Center, &I::SetCenter, Default(false))
      .Binary("Picture", &I::PictureData, &I::SetPictureData)
      .Bool("Stretch", &I::Stretch, &I::SetStretch, Default(false))
      .Bool("Transparent", &I::Transparent, &I::SetTransparent, Default(false));
}

// The colour dialog records its colour; custom colours live as long as the component.
void RegisterColorDialog() {
  using D = TColorDialog;
  // The parent is TComponent and not a control class, so the dialog publishes no position, size or
  // tab settings.
  RegisterClass<D, TComponent>("TColorDialog")
      .IdentInt("Color", &D::Color, &D::SetColor, ColorIdents(), Default(clBlack));
}

void RegisterNavigator() {
  using D = TDBNavigator;
  // The default for VisibleButtons is the full set, so only a navigator with some buttons hidden
  // records it. The members of the set are written by the names given for TNavigateBtn in
  // RegisterEnums.
  RegisterClass<D, TCustomControl>("TDBNavigator")
      .Bool("ConfirmDelete", &D::ConfirmDelete, &D::SetConfirmDelete, Default(true))
      .Ref("DataSource", &D::DataSource, &D::SetDataSource)
      .Strings("Hints", [](const D& d) { return const_cast<D&>(d).Hints(); })
      .Bool("ParentColor", &D::ParentColor, &D::SetParentColor, Default(false))
      .Set("VisibleButtons", &D::VisibleButtons, &D::SetVisibleButtons, Default(AllNavigateButtons))
      .Event("BeforeAction", &D::BeforeAction)
      .Event("OnClick", &D::OnClick);
}

} // namespace

void RegisterWidgetClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from within one of the registrations below returns
  // at once and does not start over.
  done = true;
  // The UI classes go first, as the widgets name TControl and TCustomControl as their parents.
  RegisterUiClasses();
  RegisterDataClasses();
  // The enumerators' names have to be in place before the classes whose Enum and Set properties
  // use them.
  RegisterEnums();
  RegisterLabel();
  // Has to stay ahead of RegisterChoices, where TSpinEdit names the TCustomEdit registered here as
  // its parent.
  RegisterEdits();
  RegisterButtons();
  RegisterChoices();
  RegisterContainers();
  RegisterNavigator();
  RegisterColorDialog();
  InstallHelpViewer();
}

} // namespace lumora
