// Pages 2 and 4 of the demo's window, and the page control: each control
// writes one grid setting through that setting's own setter, so the grid
// lays out and repaints as it does for any program.
#include "demo/Form1.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SpinEdit.h"

namespace lumora::demo {

// Options() is read into a local set, one member is changed and the whole set is written back, so
// the other options keep their values. Nothing reaches the grid before SetOptions.
void TForm1::SetOption(TLumoraOption Option, bool On) {
  TLumoraOptions options = Lumora1->Options();
  if (On)
    options.Include(Option);
  else
    options.Exclude(Option);
  Lumora1->SetOptions(options);
}

void TForm1::CheckBoxOnOffClick(TObject*) {
  // This opens or closes the dataset itself, not just the grid's view of it, and it needs a
  // dataset assigned to DataSource1.
  DataSource1->DataSet()->SetActive(CheckBoxOnOff->Checked());
}

void TForm1::CheckBoxFramedClick(TObject*) {
  Lumora1->SetFramed(CheckBoxFramed->Checked());
}

void TForm1::CheckBoxColLinesClick(TObject*) {
  SetOption(lmColLines, CheckBoxColLines->Checked());
}

void TForm1::CheckBoxRowLinesClick(TObject*) {
  SetOption(lmRowLines, CheckBoxRowLines->Checked());
}

void TForm1::CheckBoxRowSelectClick(TObject*) {
  SetOption(lmRowSelect, CheckBoxRowSelect->Checked());
}

void TForm1::CheckBoxShowHeaderClick(TObject*) {
  Lumora1->Header()->SetShow(CheckBoxShowHeader->Checked());
}

void TForm1::CheckBoxShowSelFieldClick(TObject*) {
  Lumora1->SelField()->SetShow(CheckBoxShowSelField->Checked());
}

void TForm1::CheckBoxScrollBarClick(TObject*) {
  SetOption(lmScrollBarV, CheckBoxScrollBar->Checked());
}

void TForm1::CheckBoxRowAutoHeightClick(TObject*) {
  const bool on = CheckBoxRowAutoHeight->Checked();
  SpinEditLinesPerRow->SetVisible(on);
  LabelLines->SetVisible(on);
  // Zero switches automatic height off. The hidden spin edit is not reset, so with 3 in it the
  // grid gets 3, then 0, then 3 again as the box is toggled.
  Lumora1->SetRowAutoHeight(on ? uint16_t(SpinEditLinesPerRow->Value()) : 0);
}

void TForm1::SpinEditLinesPerRowChange(TObject*) {
  // The check box is not consulted here: CheckBoxRowAutoHeightClick hides the spin edit while the
  // option is off.
  Lumora1->SetRowAutoHeight(uint16_t(SpinEditLinesPerRow->Value()));
}

void TForm1::CMarginVChange(TObject*) {
  // The cast keeps only 16 bits, so the spin edit's value must stay within 0 to 65535; the other
  // margins follow the same rule.
  Lumora1->SetCellMarginVert(uint16_t(CMarginV->Value()));
}

void TForm1::CMarginLChange(TObject*) {
  Lumora1->SetCellMarginLeft(uint16_t(CMarginL->Value()));
}

void TForm1::CMarginRChange(TObject*) {
  Lumora1->SetCellMarginRight(uint16_t(CMarginR->Value()));
}

void TForm1::CheckBoxResizeColClick(TObject*) {
  SetOption(lmColResize, CheckBoxResizeCol->Checked());
}

void TForm1::CheckBoxResizeRowClick(TObject*) {
  SetOption(lmRowResize, CheckBoxResizeRow->Checked());
}

// Page 5 is where the grid's cells are dragged to the memo.
void TForm1::PageControl1Change(TObject*) {
  // The index counts from 0, so 4 is page 5. Main.cpp calls this handler itself after choosing a
  // page from the command line.
  const bool dragPage = PageControl1->ActivePageIndex() == 4;
  Lumora1->SetDragMode(dragPage ? dmAutomatic : dmManual);
}

} // namespace lumora::demo
