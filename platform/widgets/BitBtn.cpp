// The picture button and its standard kinds (see BitBtn.h).
#include "platform/widgets/BitBtn.h"

#include <map>

#include "platform/base/EmbeddedFile.h"
#include "platform/graphics/Png.h"

namespace lumora {

// Gives a button the looks and behaviour of its kind, all taken from the table in Info. SetKind
// applies them at once, except during loading, when it sets just the picture. The file setters
// then note what the form file gave, and Loaded fills in the rest and clears the notes. Decoded
// pictures are kept in one cache that the buttons share.
extern const TEmbeddedFile StandardGlyphFiles[]; // made by the build from glyphs/*.png

namespace {

struct TKindInfo {
  const char* Caption;
  const char* Picture; // the file name in glyphs/
  TModalResult Result;
};

const TKindInfo& Info(TBitBtnKind kind) {
  static const TKindInfo table[] = {
      {"", "", mrNone},                // bkCustom
      {"OK", "ok", mrOk},              // bkOK
      {"Cancel", "cancel", mrCancel},  // bkCancel
      {"&Help", "help", mrNone},       // bkHelp
      {"&Yes", "ok", mrYes},           // bkYes
      {"&No", "no", mrNo},             // bkNo
      {"&Close", "close", mrNone},     // bkClose
      {"Abort", "abort", mrAbort},     // bkAbort
      {"&Retry", "retry", mrRetry},    // bkRetry
      {"&Ignore", "ignore", mrIgnore}, // bkIgnore
      {"&All", "all", mrAll},          // bkAll
  };
  // The kind is the index, so the rows must follow the order of TBitBtnKind: bkYes is 4 and finds
  // the fifth row. A new kind needs its row at the same place.
  return table[kind];
}

} // namespace

std::string BitBtnCaption(TBitBtnKind Kind) {
  return Info(Kind).Caption;
}

TModalResult BitBtnModalResult(TBitBtnKind Kind) {
  return Info(Kind).Result;
}

const TSurface& BitBtnGlyph(TBitBtnKind Kind) {
  static std::map<TBitBtnKind, TSurface> cache;
  auto it = cache.find(Kind);
  if (it != cache.end()) return it->second;
  // The entry is made before the search, so a kind whose picture is not found keeps an empty
  // surface and is not searched for again. References into a std::map survive later insertions, so
  // the one returned stays valid.
  TSurface& s = cache[Kind];
  if (const TEmbeddedFile* f = FindEmbeddedFile(StandardGlyphFiles, Info(Kind).Picture))
    s = LoadSurfaceFromPNGData(f->Data, f->Size);
  return s;
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetKind(TBitBtnKind v) {
  // Setting the same kind again does not restore a caption or modal result changed since.
  if (v == FKind) return;
  FKind = v;
  // While a form file is read the rest waits for Loaded, which knows what
  // the file gave.
  if (v != bkCustom && ComponentState().Contains(csLoading)) {
    FGlyph.SetGlyph(BitBtnGlyph(v));
    FGlyph.SetNumGlyphs(1);
  } else if (v != bkCustom) {
    // Goes to FGlyph directly, as the button's own SetGlyph would turn the kind back to bkCustom.
    FGlyph.SetGlyph(BitBtnGlyph(v));
    FGlyph.SetNumGlyphs(1);
    SetCaption(BitBtnCaption(v));
    SetModalResult(BitBtnModalResult(v));
    // Set for each standard kind, so going from bkOK to bkCancel also takes Default away. A change
    // to bkCustom leaves all of these as they were.
    SetDefault(v == bkOK || v == bkYes);
    SetCancel(v == bkCancel || v == bkNo);
  }
  Invalidate();
}

void TBitBtn::SetGlyph(const TSurface& Surface) {
  FGlyph.SetGlyph(Surface);
  FKind = bkCustom;
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int32_t v) {
  FGlyph.SetNumGlyphs(v);
  Invalidate();
}

void TBitBtn::SetMargin(int32_t v) {
  // Repaints only when FGlyph reports a change, as do the spacing and layout setters.
  if (FGlyph.SetMargin(v)) Invalidate();
}

void TBitBtn::SetSpacing(int32_t v) {
  if (FGlyph.SetSpacing(v)) Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout v) {
  if (FGlyph.SetLayout(v)) Invalidate();
}

bool TBitBtn::IsCustomCaption() const {
  // A custom button has no standard caption to fall back on, so its own always counts as custom.
  return FKind == bkCustom || Caption() != BitBtnCaption(FKind);
}

bool TBitBtn::IsCustomModalResult() const {
  return FKind == bkCustom || ModalResult() != BitBtnModalResult(FKind);
}

std::string TBitBtn::FileCaption() const {
  // One NUL character stands for a caption deliberately left empty, which differs from a file that
  // gives none; SetFileCaption turns it back.
  return Caption().empty() ? std::string(1, '\0') : Caption();
}

void TBitBtn::SetFileCaption(const std::string& v) {
  SetCaption(v == std::string(1, '\0') ? std::string() : v);
  FCaptionRead = true;
}

// The flag is set even if the value equals the kind's, since what counts is that the file gave
// one.
void TBitBtn::SetFileModalResult(TModalResult v) {
  SetModalResult(v);
  FModalResultRead = true;
}

void TBitBtn::Loaded() {
  TButton::Loaded();
  // Waiting until the file is read makes the order of kind and caption in it irrelevant.
  if (FKind != bkCustom && !FCaptionRead) SetCaption(BitBtnCaption(FKind));
  if (FKind != bkCustom && !FModalResultRead) SetModalResult(BitBtnModalResult(FKind));
  // Cleared so that a later load starts afresh.
  FCaptionRead = FModalResultRead = false;
}

void TBitBtn::Click() {
  if (FKind == bkClose) {
    // Once the form is told to close, TButton::Click is not reached; without a parent form the
    // button acts as an ordinary one.
    if (TForm* form = GetParentForm(this)) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

TRect TBitBtn::PaintContent(const TRect& Content, const TButtonLook& Look) {
  // Disabled wins over pressed.
  TButtonState state = !Look.Enabled ? bsDisabled : Look.Pressed ? bsDown : bsUp;
  TRect text = FGlyph.Draw(Canvas()->Handle(), Content, Caption(), state);
  // With no caption to frame, the focus rectangle follows the content, 2 pixels in on each side: 0
  // to 100 becomes 2 to 98.
  if (Caption().empty()) {
    TRect focus = Content;
    InflateRect(focus, -2, -2);
    return focus;
  }
  InflateRect(text, 1, 1); // the focus frame round the caption
  return text;
}

} // namespace lumora
