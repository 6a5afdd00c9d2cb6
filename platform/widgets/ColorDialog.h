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
  explicit TColorDialogForm(TComponent* AOwner);

  TColor SelectedColor() const { return FSelected; }
  /// Shows the colour in the preview and the entries, and selects its basic cell.
  void SetSelectedColor(TColor v);
  void SetCustomColors(const std::array<TColor, 16>& v);
  std::array<TColor, 16> CustomColors() const;

  TColorSwatches* BasicCells() const { return FBasic; }
  TColorSwatches* CustomCells() const { return FCustom; }
  TPanel* Preview() const { return FPreview; }
  /// Red, green, blue, hue, saturation, luminance.
  TSpinEdit* Entry(int Index) const { return FEntries[size_t(Index)]; }
  TButton* OkButton() const { return FOk; }
  TButton* CancelButton() const { return FCancel; }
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

class TColorDialog : public TComponent {
public:
  explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) { FCustomColors.fill(clWhite); }

  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  const std::array<TColor, 16>& CustomColors() const { return FCustomColors; }
  void SetCustomColor(int Index, TColor v) { FCustomColors.at(size_t(Index)) = v; }
  bool Execute();

private:
  TColor FColor = clBlack;
  std::array<TColor, 16> FCustomColors;
};

} // namespace lumora
