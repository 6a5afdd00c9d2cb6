// The colour dialog: its window (cells, preview, entries, buttons), the
// entries following one another, and Execute through the dialog machinery.
//
// Layout, in client pixels: the basic cells at (8, 24) and the custom slots
// below them on the left; the preview and the six entries on the right;
// "Add to Custom Colors" under the slots; OK and Cancel at the bottom right.
#include "platform/widgets/ColorDialog.h"

#include <memory>

#include "platform/ui/Dialogs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ColorSpace.h"
#include "platform/widgets/ColorSwatches.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpinEdit.h"

namespace lumora {

namespace {

// Keeps one current colour, FSelected, in step with the cells, the preview and six numeric
// entries. Choosing a cell or changing an entry leads to ShowColor, which stores the colour and
// rewrites the entries, while FUpdating stops those writes from coming back as user edits. The
// constructor must build the cells before the buttons, which take their width from them, and
// everything before the first SetSelectedColor. Execute fills a temporary form from the component,
// runs it, and copies the results back only on OK.
constexpr int32_t kLeft = 8;
constexpr int32_t kRight = 216; // the right-hand column
constexpr int32_t kEntryTop = 104;
constexpr int32_t kRowStep = 30;

struct TEntryKind {
  const char* Label;
  int32_t Max;
};
// Red, green, blue in the right half; hue, saturation, luminance in the left.
const TEntryKind kEntries[6] = {{"Red:", 255}, {"Green:", 255}, {"Blue:", 255},
                                {"Hue:", 359}, {"Sat:", 100},   {"Lum:", 100}};

// Entries 0 to 2 and 3 to 5 share the same three rows. Entry 1 is at x = 216 + 118 + 40 = 374 and
// entry 4 at x = 256, both at y = 104 + 30 = 134; the 40 pixels before each hold its label.
TPoint EntryPlace(int i) {
  bool rgb = i < 3;
  return {kRight + (rgb ? 118 : 0) + 40, kEntryTop + (i % 3) * kRowStep};
}

} // namespace

TColorDialogForm::TColorDialogForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("Color");
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  SetClientWidth(432);
  SetClientHeight(262);
  BuildCells();
  BuildEntries();
  BuildButtons();
  OnPaint = [this](TObject* sender) { PaintLabels(sender); };
  SetActiveControl(FBasic);
  SetSelectedColor(clBlack);
}

void TColorDialogForm::BuildCells() {
  FBasic = new TColorSwatches(this);
  FBasic->SetParent(this);
  const auto& basic = BasicColors();
  FBasic->SetColors({basic.begin(), basic.end()});
  TSize size = FBasic->GridSize();
  FBasic->SetBounds(kLeft, 24, size.cx, size.cy);
  FCustom = new TColorSwatches(this);
  FCustom->SetParent(this);
  FCustom->SetColors(std::vector<TColor>(16, clWhite));
  FCustom->SetBounds(kLeft, 172, size.cx, FCustom->GridSize().cy);
  FBasic->SetAccessibleCaption("Basic colors");
  FCustom->SetAccessibleCaption("Custom colors");
  FBasic->OnSelect = [this](TColorSwatches* s, int i) {
    FCustom->SetSelected(-1);
    ShowColor(s->Colors()[size_t(i)], false);
  };
  FCustom->OnSelect = [this](TColorSwatches* s, int i) {
    FBasic->SetSelected(-1);
    ShowColor(s->Colors()[size_t(i)], false);
  };
  for (TColorSwatches* cells : {FBasic, FCustom})
    cells->OnDblClick = [this](TObject*) { SetModalResult(mrOk); };
}

void TColorDialogForm::BuildEntries() {
  FPreview = new TPanel(this);
  FPreview->SetParent(this);
  FPreview->SetBounds(kRight, 24, 208, 64);
  FPreview->SetBevelOuter(bvLowered);
  FPreview->SetBevelWidth(2);
  FPreview->SetAccessibleCaption("Color");
  for (int i = 0; i < 6; ++i) {
    auto* entry = new TSpinEdit(this);
    entry->SetParent(this);
    TPoint at = EntryPlace(i);
    entry->SetBounds(at.X, at.Y, 56, 24);
    entry->SetMinValue(0);
    entry->SetMaxValue(kEntries[i].Max);
    std::string label = kEntries[i].Label;
    entry->SetAccessibleCaption(label.substr(0, label.size() - 1)); // without the colon
    entry->OnChange = [this, i](TObject*) { EntryChanged(i); };
    FEntries[size_t(i)] = entry;
  }
}

void TColorDialogForm::BuildButtons() {
  FAddCustom = new TButton(this);
  FAddCustom->SetParent(this);
  FAddCustom->SetBounds(kLeft, 222, FBasic->Width(), 25);
  FAddCustom->SetCaption("&Add to Custom Colors");
  FAddCustom->OnClick = [this](TObject*) { AddCustomColor(); };
  FOk = new TButton(this);
  FOk->SetParent(this);
  FOk->SetBounds(kRight + 52, 222, 75, 25);
  FOk->SetCaption("OK");
  FOk->SetDefault(true);
  FOk->SetModalResult(mrOk);
  FCancel = new TButton(this);
  FCancel->SetParent(this);
  FCancel->SetBounds(kRight + 133, 222, 75, 25);
  FCancel->SetCaption("Cancel");
  FCancel->SetCancel(true);
  FCancel->SetModalResult(mrCancel);
}

void TColorDialogForm::SetSelectedColor(TColor v) {
  // A system colour is resolved first because the entries need real channel values and the search
  // for a basic cell compares exact values.
  ShowColor(ColorToRGB(v), false);
  FBasic->SelectColor(FSelected);
}

// Sets the colour and writes it into every entry but those it came from
// (an HSL entry keeps the hue the user typed even where RGB loses it).
void TColorDialogForm::ShowColor(TColor v, bool FromHsl) {
  FSelected = v;
  FPreview->SetColor(v);
  FUpdating = true;
  try {
    FEntries[0]->SetValue(GetRValue(v));
    FEntries[1]->SetValue(GetGValue(v));
    FEntries[2]->SetValue(GetBValue(v));
    // Hue 200, saturation 0, luminance 50 gives the grey 128, 128, 128, which converts back to hue
    // 0. Skipping the HSL entries here keeps the 200, so raising the saturation afterwards still
    // starts from that hue.
    if (!FromHsl) {
      THsl hsl = RgbToHsl(v);
      FEntries[3]->SetValue(hsl.Hue);
      FEntries[4]->SetValue(hsl.Saturation);
      FEntries[5]->SetValue(hsl.Luminance);
    }
  } catch (...) {
    // Left set, the flag would make EntryChanged ignore all later typing.
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TColorDialogForm::EntryChanged(int Index) {
  // Without this check, the first SetValue in ShowColor would start a new conversion from a
  // mixture of new and old entries.
  if (FUpdating) return;
  // A typed colour comes from no cell, so neither grid may go on showing one as its source.
  FBasic->SetSelected(-1);
  FCustom->SetSelected(-1);
  if (Index < 3) {
    ShowColor(RGB(uint8_t(FEntries[0]->Value()), uint8_t(FEntries[1]->Value()),
                  uint8_t(FEntries[2]->Value())),
              false);
    return;
  }
  ShowColor(HslToRgb({FEntries[3]->Value(), FEntries[4]->Value(), FEntries[5]->Value()}), true);
}

void TColorDialogForm::AddCustomColor() {
  int slot = FCustom->Selected();
  if (slot < 0) {
    slot = FNextCustom;
    // Only an add without a selected slot moves the counter, which wraps from 15 to 0. Overwriting
    // a selected slot leaves the turn where it was.
    FNextCustom = (FNextCustom + 1) % 16;
  }
  FCustom->SetCellColor(slot, FSelected);
}

void TColorDialogForm::SetCustomColors(const std::array<TColor, 16>& v) {
  FCustom->SetColors({v.begin(), v.end()});
}

std::array<TColor, 16> TColorDialogForm::CustomColors() const {
  std::array<TColor, 16> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = FCustom->Colors()[i];
  return out;
}

void TColorDialogForm::PaintLabels(TObject*) {
  TCanvas* c = Canvas();
  c->Font()->Assign(*Font());
  c->Brush()->SetStyle(bsClear);
  c->TextOut(kLeft, 6, "Basic colors:");
  c->TextOut(kLeft, 154, "Custom colors:");
  c->TextOut(kRight, 6, "Color:");
  for (int i = 0; i < 6; ++i) {
    TPoint at = EntryPlace(i);
    c->TextOut(at.X - 40, at.Y + 4, kEntries[i].Label);
  }
}

bool TColorDialog::Execute() {
  // The form has no owner, so the unique_ptr frees it on each way out, together with the controls
  // it owns.
  auto form = std::make_unique<TColorDialogForm>(nullptr);
  form->AfterConstruction();
  form->SetCustomColors(FCustomColors);
  form->SetSelectedColor(FColor);
  TDialogInfo info;
  info.DlgType = mtCustom;
  info.Caption = form->Caption();
  info.Buttons = {"OK", "Cancel"};
  // Results pairs with Buttons by position: OK gives mrOk and Cancel gives mrCancel.
  info.Results = {mrOk, mrCancel};
  info.DefaultResult = mrOk;
  // Leaving here discards the custom colours added in this run as well as the chosen colour.
  if (RunDialogForm(info, *form) != mrOk) return false;
  FColor = form->SelectedColor();
  FCustomColors = form->CustomColors();
  return true;
}

} // namespace lumora
