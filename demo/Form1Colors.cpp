// Page 3 of the demo's window: choosing an area of the grid and giving it a
// colour from the list of named colours or from the colour dialog.
#include <memory>

#include "demo/Form1.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/ListBox.h"

namespace lumora::demo {

namespace {

// The colour list's items, in order.
constexpr TColor ListColors[] = {
    clBlack, clMaroon, clGreen,  clOlive, clNavy,    clPurple, clTeal,  clGray,      clSilver,
    clRed,   clLime,   clYellow, clBlue,  clFuchsia, clAqua,   clWhite, clHighlight,
};
constexpr int ListColorCount = int(std::size(ListColors));

// The grid setting each item of the area list stands for.
enum TColorArea {
  caHeaderBg,
  caHeaderText,
  caTableBg,
  caTableText,
  caSelectionBg,
  caSelectionText,
  caSelFieldBg,
  caSelFieldText,
  caGridLine1,
  caGridLine2,
};

TColor AreaColor(TLumora* Grid, int Area) {
  switch (Area) {
  case caHeaderText:
    return Grid->Header()->Font()->Color();
  case caTableBg:
    return Grid->Color();
  case caTableText:
    return Grid->Font()->Color();
  case caSelectionBg:
    return Grid->ColorSel();
  case caSelectionText:
    return Grid->ColorSelText();
  case caSelFieldBg:
    return Grid->SelField()->Color();
  case caSelFieldText:
    return Grid->SelField()->Font()->Color();
  case caGridLine1:
    return Grid->Separation()->ColorLine1();
  case caGridLine2:
    return Grid->Separation()->ColorLine2();
  default: // the header's background, also with no area chosen
    return Grid->Header()->Color();
  }
}

void SetAreaColor(TLumora* Grid, int Area, TColor Color) {
  switch (Area) {
  case caHeaderBg:
    return Grid->Header()->SetColor(Color);
  case caHeaderText:
    return Grid->Header()->Font()->SetColor(Color);
  case caTableBg:
    return Grid->SetColor(Color);
  case caTableText:
    return Grid->Font()->SetColor(Color);
  case caSelectionBg:
    return Grid->SetColorSel(Color);
  case caSelectionText:
    return Grid->SetColorSelText(Color);
  case caSelFieldBg:
    return Grid->SelField()->SetColor(Color);
  case caSelFieldText:
    return Grid->SelField()->Font()->SetColor(Color);
  case caGridLine1:
    return Grid->Separation()->SetColorLine1(Color);
  case caGridLine2:
    return Grid->Separation()->SetColorLine2(Color);
  default: // no area chosen
    return;
  }
}

} // namespace

void TForm1::ListBoxAreasClick(TObject*) {
  const int area = ListBoxAreas->ItemIndex();
  const TColor color = AreaColor(Lumora1, area);
  // A colour the list does not name leaves the list's selection as it is.
  for (int i = 0; i < ListColorCount; ++i) {
    if (ListColors[i] != color) continue;
    ListBoxColors->SetItemIndex(i);
    break;
  }
  ButtonColor->SetEnabled(area >= 0);
}

void TForm1::ListBoxColorsClick(TObject*) {
  const int area = ListBoxAreas->ItemIndex();
  if (area < 0) {
    ListBoxColors->SetItemIndex(-1);
    return;
  }
  const int index = ListBoxColors->ItemIndex();
  SetAreaColor(Lumora1, area, index >= 0 && index < ListColorCount ? ListColors[index] : clBlack);
}

void TForm1::ButtonColorClick(TObject*) {
  auto dialog = std::make_unique<TColorDialog>(this); // freed on every way out
  if (!dialog->Execute()) return;
  SetAreaColor(Lumora1, ListBoxAreas->ItemIndex(), dialog->Color());
  // The chosen colour need not be one of the list's.
  ListBoxColors->SetItemIndex(-1);
}

} // namespace lumora::demo
