// The demo window's show pieces beyond the option pages: colouring and
// marking of the orders below 500 through the grid's hooks, the sort switch,
// the automatic scrolling through all records, the search button and the
// keeping of the focus away from a spin edit; and dragging the chosen
// record's text into the memo.
#include <functional>

#include "demo/Form1.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"

namespace lumora::demo {

namespace {

// Rows whose price (the first field of the third shown column) is below this
// are coloured and marked.
constexpr double MarkedPriceLimit = 500.0;

bool PriceBelowLimit(TObject* Sender) {
  auto* grid = dynamic_cast<TCustomLumora*>(Sender);
  TField* price = grid ? grid->GetColumnField(3, 1) : nullptr;
  return price && price->AsFloat() < MarkedPriceLimit;
}

} // namespace

void TForm1::CheckBoxCustomizedClick(TObject*) {
  using namespace std::placeholders;
  if (CheckBoxCustomized->Checked()) {
    Lumora1->OnCellSetColor = std::bind(&TForm1::Lumora1CellSetColor, this, _1, _2, _3, _4, _5);
    Lumora1->OnCellSetText = std::bind(&TForm1::Lumora1CellSetText, this, _1, _2, _3);
  } else {
    Lumora1->OnCellSetColor = nullptr;
    Lumora1->OnCellSetText = nullptr;
  }
  Lumora1->SelField()->RefreshText(false);
  Lumora1->InvalidateFull();
}

void TForm1::Lumora1CellSetColor(TObject* Sender, uint16_t, TColor& TxtColor, TColor& TxtColorSel,
                                 TColor& BgndColor) {
  if (!PriceBelowLimit(Sender)) return;
  TxtColor = clRed;
  TxtColorSel = clHighlightText;
  BgndColor = clYellow;
}

void TForm1::Lumora1CellSetText(TObject* Sender, uint16_t ColIndex, std::string& Txt) {
  if (ColIndex != 1 || !PriceBelowLimit(Sender)) return;
  Txt = "!! " + Txt + " !!";
}

void TForm1::CheckBoxSortClick(TObject*) {
  const bool on = CheckBoxSort->Checked();
  TLumoraHeader* header = Lumora1->Header();
  if (on) {
    header->CurrIndexFont()->SetStyle(header->CurrIndexFont()->Style() + TFontStyles{fsBold});
  } else {
    header->SetCurrIndexFont(*header->Font());
  }
  header->SetSortOnLClick(on);
  header->SetSortOnRClick(on);
  // The ampersands make O and C the titles' accelerator letters.
  Lumora1->Column01()->SetHeader(on ? "&Order\nNo" : "Order\nNo");
  Lumora1->Column08()->SetHeader(on ? "&Custom\nNo" : "Custom\nNo");
  if (on) MessageDlg(SortMessage, mtInformation, {mbOK}, 0);
}

void TForm1::MemoFieldDragOver(TObject*, TObject* Source, int32_t, int32_t, TDragState,
                               bool& Accept) {
  Accept = dynamic_cast<TLumora*>(Source) != nullptr;
}

void TForm1::MemoFieldDragDrop(TObject* Sender, TObject* Source, int32_t, int32_t) {
  auto* grid = dynamic_cast<TLumora*>(Source);
  if (!grid || Sender != MemoField) return;
  // Built even while the selection field band is hidden.
  grid->SelField()->RefreshText(true);
  MemoField->Lines()->Add(grid->SelField()->RecordText());
}

void TForm1::SpeedButtonGoClick(TObject*) {
  ScrollAllRecords(true);
}

void TForm1::SpeedButtonBackClick(TObject*) {
  ScrollAllRecords(false);
}

// Clears the other direction's flag, so a loop that is running ends at its
// next test. Also ends when the program is being closed, so closing the
// window does not wait for the last record of a large table.
void TForm1::ScrollAllRecords(bool Forward) {
  bool& running = Forward ? ScrollingForward : ScrollingBackward;
  (Forward ? ScrollingBackward : ScrollingForward) = false;
  running = true;
  TDataSet* data = Table1;
  while (!(Forward ? data->Eof() : data->Bof()) && running && !Application()->Terminated()) {
    if (Forward)
      data->Next();
    else
      data->Prior();
    Application()->ProcessMessages();
  }
}

void TForm1::SpeedButtonStopClick(TObject*) {
  ScrollingForward = false;
  ScrollingBackward = false;
}

void TForm1::SpeedButton1Click(TObject*) {
  if (FirstSearch) {
    Lumora1->OpenSearch("1003");
    FirstSearch = false;
  } else {
    Lumora1->OpenSearch("");
  }
}

void TForm1::DoNotFocus(TObject*) {
  if (Lumora1->CanFocus()) Lumora1->SetFocus();
}

} // namespace lumora::demo
