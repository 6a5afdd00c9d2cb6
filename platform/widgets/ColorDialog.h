// TColorDialog: the modal dialog in which the user picks a colour.
//
// Execute shows "Color" with the 48 basic colours, 16 custom colour slots,
// a preview of the current colour, and entry of red, green and blue (0 to
// 255) and of hue (0 to 359), saturation and luminance (0 to 100); each
// entry follows the others. A click on a cell takes its colour, a double
// click takes it and closes with OK; "Add to Custom Colors" puts the current
// colour into the selected custom slot, or else into the next one in turn.
// Execute returns true with Color the chosen colour after OK (or Enter), and
// false, Color unchanged, after Cancel, Escape or closing the window. The
// custom colours are kept by the component from one Execute to the next
// when the dialog ends with OK.
//
// The dialog runs through the dialog machinery (Dialogs.h): a test hook
// sees it like a message box (caption "Color", buttons OK and Cancel) with
// Info.Form the TColorDialogForm, and answers it; headless without a hook it
// is answered with OK.
#pragma once

#include <array>

#include "platform/base/Component.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Form.h"

namespace lumora {

class TColorSwatches;
class TPanel;
class TSpinEdit;
class TButton;

/// The dialog's window while it is shown.
class TColorDialogForm : public TForm {
public:
  /// Builds the dialog's controls; AOwner frees it.
  explicit TColorDialogForm(TComponent* AOwner);

  /// The colour chosen so far.
  TColor SelectedColor() const { return FSelected; }
  /// Shows the colour in the preview and the entries, and selects its basic cell.
  void SetSelectedColor(TColor v);
  /// Fills the 16 custom colour cells.
  void SetCustomColors(const std::array<TColor, 16>& v);
  /// The 16 custom colours as the cells show them now.
  std::array<TColor, 16> CustomColors() const;

  /// The 48 basic colours.
  TColorSwatches* BasicCells() const { return FBasic; }
  /// The 16 custom colour slots.
  TColorSwatches* CustomCells() const { return FCustom; }
  /// The preview of the current colour.
  TPanel* Preview() const { return FPreview; }
  /// Red, green, blue, hue, saturation, luminance.
  TSpinEdit* Entry(int Index) const { return FEntries[size_t(Index)]; }
  /// The OK button.
  TButton* OkButton() const { return FOk; }
  /// The Cancel button.
  TButton* CancelButton() const { return FCancel; }
  /// The "Add to Custom Colors" button.
  TButton* AddCustomButton() const { return FAddCustom; }

private:
  void BuildCells();
  void BuildEntries();
  void BuildButtons();
  void ShowColor(TColor v, bool FromHsl);
  void EntryChanged(int Index);
  void AddCustomColor();
  void PaintLabels(TObject* Sender);

  TColor FSelected = clBlack;
  bool FUpdating = false; ///< the entries are being set from FSelected
  int FNextCustom = 0;    ///< the custom slot "Add" fills when none is selected
  TColorSwatches* FBasic = nullptr;
  TColorSwatches* FCustom = nullptr;
  TPanel* FPreview = nullptr;
  std::array<TSpinEdit*, 6> FEntries{};
  TButton* FOk = nullptr;
  TButton* FCancel = nullptr;
  TButton* FAddCustom = nullptr;
};

/// The colour dialog as a component: Execute shows it and Color holds the answer; the
/// custom colours stay from one Execute to the next.
class TColorDialog : public TComponent {
public:
  /// Makes a dialog with black as its colour and white custom colours; AOwner frees it.
  explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) { FCustomColors.fill(clWhite); }

  /// The colour the dialog starts with and, after OK, the one chosen.
  ///@{
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  ///@}
  /// The 16 custom colours.
  const std::array<TColor, 16>& CustomColors() const { return FCustomColors; }
  /// Sets custom colour Index (0 to 15; std::out_of_range otherwise).
  void SetCustomColor(int Index, TColor v) { FCustomColors.at(size_t(Index)) = v; }
  /// Shows the dialog modally; true with Color the chosen colour after OK, false (Color
  /// unchanged) after Cancel, Escape or closing.
  bool Execute();

private:
  TColor FColor = clBlack;
  std::array<TColor, 16> FCustomColors;
};

} // namespace lumora
