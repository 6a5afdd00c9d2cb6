// The header band: its 3-D frame, the double separators between the titles,
// each title box's background and its title, in a font that shows whether
// the column can sort the table and whether it holds the table's current
// index. A host may draw the titles itself (OnDrawHeader); the grid still
// paints the frame, separators and boxes.
#include "grid/Lumora.h"

#include "platform/data/Table.h"
#include "platform/graphics/GdiHandle.h"

namespace lumora {

// The first field of the table's current index, when the link shows a table
// that has one.
static TField* CurrentIndexField(TLumoraDataLink* Link) {
  if (!Link->Active()) return nullptr;
  auto* table = dynamic_cast<TTable*>(Link->DataSet());
  if (!table || table->IndexFieldCount() <= 0) return nullptr;
  return table->IndexFields(0);
}

void TCustomLumora::PaintHeader() {
  if (!HeaderShown()) return;
  FCanvas->Brush()->SetColor(FHeader->Color());
  HDC dc = FCanvas->Handle();
  if (FFramed)
    Draw3DFrame(dc, FHeaderRect, clBtnHighlight, clBtnShadow);
  else
    Draw3DFrame(dc, FHeaderRect, clBtnShadow, clBtnHighlight);
  const int32_t places = FColumnOrder[0];
  if (places == 0) {
    FCanvas->FillRect(
        {FHeaderRect.Left + 1, FHeaderRect.Top + 1, FHeaderRect.Right - 1, FHeaderRect.Bottom - 1});
    return;
  }
  {
    TPenHandle line1(CreateLumoraLinePen(FSeparation->ColorLine1()));
    TPenHandle line2(CreateLumoraLinePen(FSeparation->ColorLine2()));
    // Framed: dark then light, as in the table; else the other way round.
    HPEN left = FFramed ? line1.Get() : line2.Get();
    HPEN right = FFramed ? line2.Get() : line1.Get();
    for (int32_t place = 2; place <= places; ++place) {
      const int32_t x = FColumns[FColumnOrder[size_t(place)] - 1]->CellLeft() - 2;
      DrawDoubleVLine(dc, x, FHeaderRect.Top + 1, FHeaderRect.Bottom - 1, left, right);
    }
  }
  TField* indexField = CurrentIndexField(FDataLink.get());
  for (int32_t place = 1; place <= places; ++place) {
    TLumoraColumn* column = FColumns[FColumnOrder[size_t(place)] - 1].get();
    FCanvas->Brush()->SetColor(FHeader->Color());
    FCanvas->SetFont(*FHeader->Font());
    const TRect outer{column->CellLeft(), FHeaderRect.Top + 1, column->CellRight(),
                      FHeaderRect.Bottom - 1};
    const TRect inner{column->TextLeft(), outer.Top, column->TextRight(), outer.Bottom};
    FCanvas->FillRect(outer);
    TLumoraIndexStatus status = lmrIndexNone;
    if (indexField && column->Sortable() && column->BoundField(1) == indexField) {
      FCanvas->SetFont(*FHeader->CurrIndexFont());
      status = lmrIndexCurrent;
    } else if (column->Sortable()) {
      status = lmrIndexSortable;
      if (FHeader->IndexUnderline())
        FCanvas->Font()->SetStyle(FCanvas->Font()->Style() + fsUnderline);
    }
    DoDrawHeader(column, inner, outer, status);
  }
}

void TCustomLumora::DrawHeaderText(const TRect& R, TAlignment Alignment, const std::string& Text) {
  FCanvas->Brush()->SetStyle(bsClear);
  TRect box = R;
  uint32_t format = DT_WORDBREAK;
  if (Alignment == taRightJustify) format |= DT_RIGHT;
  if (Alignment == taCenter) format |= DT_CENTER;
  DrawText(FCanvas->Handle(), Text.c_str(), -1, &box, format);
}

} // namespace lumora
