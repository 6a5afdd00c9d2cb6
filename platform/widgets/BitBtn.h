// TBitBtn: a push button with a picture.
//
// Kind picks a standard button: its picture, caption and modal result, and
// whether it is the default or the cancel button (bkOK and bkYes are
// default buttons, bkCancel and bkNo cancel ones; bkClose closes its form,
// bkHelp only raises OnClick). bkCustom shows the host's Glyph. Setting a
// Glyph makes the button custom. Glyph, NumGlyphs, Margin, Spacing and
// Layout work as described in ButtonGlyph.h.
//
// From a form file the kind gives its picture, and its caption and modal
// result where the file gives none (a file stores them only when they
// differ from the kind's); Default and Cancel are read as the file has them.
#pragma once

#include <string>

#include "platform/widgets/Button.h"
#include "platform/widgets/ButtonGlyph.h"

namespace lumora {

/// The standard kinds of a bitmap button, each with its caption, picture and modal result.
enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

/// A push button with a picture beside its caption; a Kind gives the standard ones.
class TBitBtn : public TButton {
public:
  /// Makes a custom-kind button; AOwner frees it.
  explicit TBitBtn(TComponent* AOwner);

  /// The kind; setting a standard one gives its caption, picture and modal result.
  ///@{
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind v);
  ///@}
  /// The picture shown (the kind's standard one unless custom).
  TBitmap* Glyph() { return FGlyph.Glyph(); }
  /// Copies the picture from Surface; the kind becomes bkCustom.
  void SetGlyph(const TSurface& Surface);
  /// How many images the picture holds side by side, 1 to 4.
  ///@{
  int32_t NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int32_t v);
  ///@}
  /// Pixels between the edge and the glyph (-1 centres glyph and caption together).
  ///@{
  int32_t Margin() const { return FGlyph.Margin(); }
  void SetMargin(int32_t v);
  ///@}
  /// Pixels between the glyph and the caption (-1 spreads the free room evenly).
  ///@{
  int32_t Spacing() const { return FGlyph.Spacing(); }
  void SetSpacing(int32_t v);
  ///@}
  /// Where the glyph stands beside the caption.
  ///@{
  TButtonLayout Layout() const { return FGlyph.Layout(); }
  void SetLayout(TButtonLayout v);
  ///@}

  /// Whether the caption, the modal result and the glyph differ from the
  /// kind's (only those are stored in a form file).
  ///@{
  bool IsCustomCaption() const;
  bool IsCustomModalResult() const;
  bool IsCustomGlyph() const { return FKind == bkCustom && !FGlyph.IsEmpty(); }
  ///@}

  void Click() override;
  /// Takes the kind's caption and modal result where the form file gave none.
  void Loaded() override;
  /// The caption and modal result a form file gives, which stand against
  /// the kind's (an empty caption is "#0" in the file).
  ///@{
  std::string FileCaption() const;
  void SetFileCaption(const std::string& v);
  void SetFileModalResult(TModalResult v);
  ///@}

protected:
  TRect PaintContent(const TRect& Content, const TButtonLook& Look) override;

private:
  TButtonGlyph FGlyph;
  TBitBtnKind FKind = bkCustom;
  bool FCaptionRead = false; ///< the form file being read gave the caption
  bool FModalResultRead = false;
};

/// The standard caption of a kind ("OK", "&Yes" ...); "" for bkCustom.
std::string BitBtnCaption(TBitBtnKind Kind);
/// The standard modal result of a kind (mrOk ...); mrNone for bkCustom.
TModalResult BitBtnModalResult(TBitBtnKind Kind);
/// The standard picture of a kind, read once from the pictures the build
/// embedded; an empty surface for bkCustom.
const TSurface& BitBtnGlyph(TBitBtnKind Kind);

} // namespace lumora
