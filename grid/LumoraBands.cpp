// Behaviour of the band settings objects: fit checks for heights and gaps,
// relayout and invalidation after a change, and the selection field's
// record text.
#include "grid/LumoraBands.h"

#include "grid/Lumora.h"

namespace lumora {

namespace {

// A band's two fonts start from the platform's default font in their own colour.
std::unique_ptr<TFont> MakeBandFont(TColor Color, TFontStyles Style,
                                    std::function<void()> OnChange) {
  auto font = std::make_unique<TFont>();
  font->SetColor(Color);
  font->SetStyle(Style);
  // The handler is attached last, so the colour and style set above cannot call back into a
  // settings object whose constructor is still running.
  font->OnChange = [OnChange = std::move(OnChange)](TGraphicsObject*) { OnChange(); };
  return font;
}

} // namespace

// ---- TLumoraHeader -----------------------------------------------------------------

TLumoraHeader::TLumoraHeader(TCustomLumora* AGrid) : FGrid(AGrid) {
  // The underline here matches the initial true of FIndexUnderline. SetIndexUnderline returns
  // early on an equal value, so flag and font style have to start in agreement.
  FCurrIndexFont = MakeBandFont(clMaroon, {fsBold, fsUnderline}, [this] { FontChanged(); });
  FFont = MakeBandFont(clNavy, {}, [this] { FontChanged(); });
}

TLumoraHeader::~TLumoraHeader() {
  // Both handlers hold a bare this. Clearing them first keeps a font from calling FontChanged
  // while the object is being torn down.
  FCurrIndexFont->OnChange = nullptr;
  FFont->OnChange = nullptr;
}

void TLumoraHeader::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // Written straight to the field, because SetParentColor would also send CM_PARENTCOLORCHANGED to
  // the grid. Setting the colour the band already has returns above and leaves ParentColor as it
  // was.
  FParentColor = false;
  if (FGrid->CanPaint() && FGrid->Visible() && FShow)
    FGrid->InvalidateClientRect(&FGrid->HeaderRect(), false);
}

void TLumoraHeader::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (FGrid->Parent()) FGrid->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TLumoraHeader::SetHeight(uint16_t Value) {
  if (Value == FHeight) return;
  const TLumoraDistance* gaps = FGrid->Distance();
  // A hidden selection field counts as 0 here, but both gaps count in full. With the initial
  // settings a new height of 40 gives 44 + 40 + 4 + 4 = 92, so the grid must be at least 93 pixels
  // high to accept it.
  const int32_t total = FGrid->SelField()->ShownHeight() + int32_t(Value) + gaps->HeaderTable() +
                        gaps->TableSelField();
  if (total >= FGrid->Height()) return;
  FHeight = Value;
  Relayout();
}

void TLumoraHeader::SetShow(bool Value) {
  if (Value == FShow) return;
  FShow = Value;
  Relayout();
}

void TLumoraHeader::SetIndexUnderline(bool Value) {
  if (Value == FIndexUnderline) return;
  FIndexUnderline = Value;
  TFontStyles style = FCurrIndexFont->Style();
  // Only the underline is added or removed; bold and other styles set on the font stay.
  FCurrIndexFont->SetStyle(Value ? style + fsUnderline : style - fsUnderline);
  if (FGrid->CanPaint() && FShow) FGrid->InvalidateClientRect(&FGrid->HeaderRect(), false);
}

void TLumoraHeader::Relayout() {
  // Until the grid can paint, the new value is only stored, with no layout and no repaint.
  if (!FGrid->CanPaint()) return;
  FGrid->CalcLayout();
  // The whole client area is invalidated, since a changed header height also moves what lies below
  // it.
  if (FGrid->Visible()) FGrid->InvalidateClientRect(nullptr, false);
}

void TLumoraHeader::FontChanged() {
  // A header font does not affect the layout, so a repaint of the band is enough; the selection
  // field has to measure its info box again.
  if (FGrid->CanPaint() && FGrid->Visible() && FShow)
    FGrid->InvalidateClientRect(&FGrid->HeaderRect(), false);
}

// ---- TLumoraSelField ---------------------------------------------------------------

TLumoraSelField::TLumoraSelField(TCustomLumora* AGrid) : FGrid(AGrid) {
  FFont = MakeBandFont(clMaroon, {}, [this] { FontChanged(); });
  FInfoFont = MakeBandFont(clWindowText, {}, [this] { FontChanged(); });
}

TLumoraSelField::~TLumoraSelField() {
  FFont->OnChange = nullptr;
  FInfoFont->OnChange = nullptr;
}

void TLumoraSelField::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  FParentColor = false;
  if (FGrid->CanPaint() && FGrid->Visible() && FShow)
    FGrid->InvalidateClientRect(&FGrid->SelFieldRect(), false);
}

void TLumoraSelField::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (FGrid->Parent()) FGrid->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TLumoraSelField::SetDelimiter(const std::string& Value) {
  if (Value == FDelimiter) return;
  FDelimiter = Value;
  // The record text keeps the old delimiter until it is next rebuilt.
  if (FGrid->CanPaint() && FGrid->Visible() && FShow)
    FGrid->InvalidateClientRect(&FGrid->SelFieldTextRect(), false);
}

void TLumoraSelField::SetHeight(uint16_t Value) {
  if (Value == FHeight) return;
  const TLumoraDistance* gaps = FGrid->Distance();
  const int32_t total =
      int32_t(Value) + FGrid->Header()->ShownHeight() + gaps->HeaderTable() + gaps->TableSelField();
  if (total >= FGrid->Height()) return;
  FHeight = Value;
  Relayout();
}

void TLumoraSelField::SetInfoText(const std::string& Value) {
  FInfoText = Value;
  if (!FGrid->CanPaint()) return;
  // The layout is redone even while the band is hidden, so the info box already fits the new text
  // when the band is shown again.
  FGrid->LayoutSelField();
  if (FGrid->Visible() && FShow) FGrid->InvalidateClientRect(&FGrid->SelFieldRect(), false);
}

void TLumoraSelField::SetShow(bool Value) {
  if (Value == FShow) return;
  FShow = Value;
  Relayout();
}

void TLumoraSelField::Relayout() {
  if (FGrid->CanPaint()) {
    FGrid->CalcLayout();
    if (FGrid->Visible()) {
      FGrid->InvalidateClientRect(nullptr, false);
      // A change to this band leaves the header where it is, so the header's part is taken back
      // out of the area just invalidated. This has to follow the invalidation.
      if (FGrid->HeaderShown()) FGrid->ValidateClientRect(&FGrid->HeaderRect());
    }
  }
  // Runs even when the grid cannot paint. After hiding the band it leaves RecordText empty, and
  // after showing it the text is built afresh.
  RefreshText(false);
}

void TLumoraSelField::FontChanged() {
  if (!FGrid->CanPaint()) return;
  // The info box is measured in InfoFont.
  FGrid->LayoutSelField();
  if (FGrid->Visible() && FShow) FGrid->InvalidateClientRect(&FGrid->SelFieldRect(), false);
}

std::string TLumoraSelField::BuildRecordText() {
  const TLumoraColumnOrder& order = FGrid->ColumnOrder();
  // Entry 0 holds the number of shown columns and entries 1 up to that number hold their column
  // numbers in display order, so {2, 3, 1} shows column 3 and then column 1.
  const int32_t shown = order[0];
  std::string text;
  if (FGrid->Options().Contains(lmRowSelect)) {
    // The delimiter goes before every column once the text is not empty,
    // so an empty column text leaves two delimiters side by side.
    for (int32_t place = 1; place <= shown; ++place) {
      // With the delimiter ", " the texts "A", "" and "C" give "A, , C", while "" and "B" give
      // just "B", because the text is still empty when "B" is added.
      if (!text.empty()) text += FDelimiter;
      std::string cell = FGrid->BuildCellText(order[size_t(place)], true);
      FGrid->DoCellSetText(order[size_t(place)], cell);
      text += cell;
    }
    return text;
  }
  const int32_t place = FGrid->CurrentCell().X;
  // A current cell outside the shown places, or a grid with no shown columns, gives an empty text
  // instead of reading past the used entries of the order.
  if (place < 1 || place > shown) return text;
  text = FGrid->BuildCellText(order[size_t(place)], true);
  FGrid->DoCellSetText(order[size_t(place)], text);
  return text;
}

void TLumoraSelField::RefreshText(bool Force) {
  // Cleared before the check, so a hidden band does not keep the text of an earlier record. Force
  // builds the text even then.
  FRecordText.clear();
  if (!Force && ShownHeight() <= 0) return;
  FRecordText = ShownRecordText();
  InvalidateText();
}

void TLumoraSelField::RefreshChangedText() {
  std::string text = ShownHeight() > 0 ? ShownRecordText() : std::string();
  // The comparison is made after the handlers have run, so a change they make counts, and an
  // unchanged text causes no repaint.
  if (text == FRecordText) return;
  FRecordText = std::move(text);
  InvalidateText();
}

std::string TLumoraSelField::ShownRecordText() {
  std::string text = BuildRecordText();
  // This handler sees the finished text, after DoCellSetText has already run for each cell in it.
  FGrid->DoSelFieldSetText(text);
  return text;
}

void TLumoraSelField::InvalidateText() {
  if (FGrid->CanPaint() && FGrid->Visible())
    FGrid->InvalidateClientRect(&FGrid->SelFieldTextRect(), false);
}

// ---- TLumoraDistance ---------------------------------------------------------------

void TLumoraDistance::SetHeaderTable(int32_t Value) {
  // While loading, the fit check would see half-read settings.
  if (FGrid->ComponentState().Contains(csLoading)) {
    FHeaderTable = Value;
    return;
  }
  if (Value == FHeaderTable) return;
  // The new gap stands in for the old one in the sum. With the initial settings and a grid 200
  // pixels high, 128 gives 23 + 128 + 4 + 44 = 199 and is taken, while 129 gives 200 and is
  // refused.
  const int32_t total =
      FGrid->Header()->ShownHeight() + Value + FTableSelField + FGrid->SelField()->ShownHeight();
  if (total >= FGrid->Height()) return;
  FHeaderTable = Value;
  AfterGapChange(FGrid->HeaderShown());
}

void TLumoraDistance::SetTableSelField(int32_t Value) {
  if (FGrid->ComponentState().Contains(csLoading)) {
    FTableSelField = Value;
    return;
  }
  if (Value == FTableSelField) return;
  const int32_t total =
      FGrid->Header()->ShownHeight() + FHeaderTable + Value + FGrid->SelField()->ShownHeight();
  if (total >= FGrid->Height()) return;
  FTableSelField = Value;
  AfterGapChange(FGrid->SelFieldShown());
}

void TLumoraDistance::AfterGapChange(bool BandShown) {
  if (!FGrid->CanPaint()) return;
  FGrid->CalcLayout();
  // The layout is updated in either case, but a gap whose band is hidden takes no space, so
  // nothing on screen needs repainting.
  if (FGrid->Visible() && BandShown) FGrid->InvalidateClientRect(nullptr, false);
}

// ---- TLumoraSeparation -------------------------------------------------------------

void TLumoraSeparation::SetColorLine1(TColor Value) {
  if (Value == FColorLine1) return;
  FColorLine1 = Value;
  LinesChanged();
}

void TLumoraSeparation::SetColorLine2(TColor Value) {
  if (Value == FColorLine2) return;
  FColorLine2 = Value;
  LinesChanged();
}

void TLumoraSeparation::LinesChanged() {
  if (!FGrid->CanPaint() || !FGrid->Visible()) return;
  // Raised before the areas are invalidated, so the flag is already set when the resulting paint
  // runs.
  FGrid->SetFullRepaintPending(true);
  if (FGrid->HeaderShown()) FGrid->InvalidateClientRect(&FGrid->HeaderRect(), false);
  FGrid->InvalidateClientRect(&FGrid->TableRect(), false);
}

} // namespace lumora
