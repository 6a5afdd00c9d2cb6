// The layout engine: turns the settings, the fonts and the window's size into
// the band areas, the rows per page, the column edges and ColumnOrder, and
// keeps the control's height on whole rows.
//
// CalcLayout -> (SetHeight for the bands) -> SetLayoutRows -> LayoutSelField
//            -> SetColumnEdges -> SetColumnOrder
#include "grid/Lumora.h"

#include <cmath>

#include "platform/base/TextUtils.h"
#include "platform/graphics/GdiHandle.h"

namespace lumora {

namespace {

// A device context to measure text in: the screen's metrics, no drawing.
class TMeasureDC {
public:
  TMeasureDC(TFont* Font) : FDC(CreateCompatibleDC(nullptr)), FFont(FDC, Font->Handle()) {}
  HDC Get() const { return FDC; }

private:
  TDCHandle FDC;
  TSelectObject<HFONT> FFont; // released before the context
};

bool AlignedToParentHeight(TAlign Align) {
  return Align == alLeft || Align == alRight || Align == alClient;
}

} // namespace

void TCustomLumora::NormalizeWidths(uint16_t ChangedColumn) {
  TLumoraWidths widths;
  for (int i = 0; i < LumoraColumnCount; ++i)
    widths[size_t(i)] = FColumns[size_t(i)]->WidthValue();
  NormalizeWidthValues(widths, ChangedColumn);
  for (int i = 0; i < LumoraColumnCount; ++i)
    FColumns[size_t(i)]->StoreWidthValue(widths[size_t(i)]);
}

int32_t TCustomLumora::TextLineHeight(TFont* Font) {
  TMeasureDC dc(Font);
  TSize size;
  if (!dc.Get() || !GetTextExtentPoint(dc.Get(), "W", 1, &size)) return 20;
  return size.cy;
}

void TCustomLumora::ApplyRowAutoHeight() {
  if (FRowAutoHeight == 0) return;
  SetRowHeight(uint16_t(TextLineHeight(Font()) * FRowAutoHeight));
}

void TCustomLumora::CalcLayout() {
  if (!CanPaint()) return;
  SetEditorMode(false);

  // Room for the bands: a control too low for them grows; the size change
  // runs a nested layout and records the new height as requested.
  const int32_t needed =
      (HeaderShown() ? FHeader->ShownHeight() + FDistance->HeaderTable() : 0) +
      (SelFieldShown() ? FSelField->ShownHeight() + FDistance->TableSelField() : 0);
  if (needed > Height()) SetHeight(needed);

  const TRect client = ClientRect();
  if (HeaderShown()) {
    FHeaderRect = client;
    FHeaderRect.Bottom = FHeaderRect.Top + FHeader->ShownHeight();
    FHeaderGapRect = FHeaderRect;
    FHeaderGapRect.Top = FHeaderRect.Bottom;
    FHeaderGapRect.Bottom = FHeaderRect.Bottom + FDistance->HeaderTable();
  } else {
    FHeaderRect = TRect();
    FHeaderGapRect = TRect();
  }
  SetLayoutRows();

  FInLayout = true;
  try {
    LayoutSelField();
  } catch (...) {
    FInLayout = false;
    throw;
  }
  FInLayout = false;

  SetColumnEdges();
  SetColumnOrder();
}

// The table is cut from the requested height, in whole rows.
void TCustomLumora::SetLayoutRows() {
  FTableRect = ClientRect();
  FTableRect.Top = FHeaderGapRect.Bottom;
  FTableRect.Bottom = FRequestedHeight;
  if (SelFieldShown()) FTableRect.Bottom -= FDistance->TableSelField() + FSelField->ShownHeight();

  const int32_t pitch = int32_t(FRowHeight) + 2 * int32_t(FCellMarginVert) + 2;
  const int32_t oldRowCount = FPageRowCount;
  FPageRowCount = (FTableRect.Bottom - FTableRect.Top) / pitch;
  if (FPageRowCount < 0) FPageRowCount = 0;
  FTableRect.Bottom = FTableRect.Top + FPageRowCount * pitch;
  // The record window holds one record per row on the page.
  if (FPageRowCount != oldRowCount && FDataLink->Active()) {
    FDataLink->SetBufferCount(FPageRowCount);
    FCurrentCell.Y = FDataLink->ActiveRecord() + 1;
  }
}

void TCustomLumora::LayoutSelField() {
  if (!CanPaint()) return;
  const bool snapHeight = !AlignedToParentHeight(Align());
  if (!SelFieldShown()) {
    FSelFieldGapRect = FSelFieldRect = FSelFieldTextRect = FSelFieldInfoRect = TRect();
    if (snapHeight) SetHeight(FTableRect.Bottom);
    return;
  }
  const TRect client = ClientRect();
  FSelFieldGapRect = {client.Left, FTableRect.Bottom, client.Right,
                      FTableRect.Bottom + FDistance->TableSelField()};
  FSelFieldRect = {client.Left, FSelFieldGapRect.Bottom, client.Right,
                   FSelFieldGapRect.Bottom + FSelField->ShownHeight()};
  if (snapHeight && Height() != FSelFieldRect.Bottom) SetHeight(FSelFieldRect.Bottom);

  FSelFieldInfoRect = {FSelFieldRect.Left, FSelFieldRect.Top + 1, FSelFieldRect.Right,
                       FSelFieldRect.Bottom - 1};
  FSelFieldTextRect = FSelFieldInfoRect;
  FSelFieldInfoRect.Left += 1;
  if (!FSelField->InfoText().empty()) {
    // The text is drawn up to its first NUL, so it is measured that way too.
    TMeasureDC dc(FSelField->InfoFont());
    DrawText(dc.Get(), FSelField->InfoText().c_str(), -1, &FSelFieldInfoRect,
             DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_RIGHT);
    FSelFieldInfoRect.Right += 5;
    FSelFieldTextRect.Left = FSelFieldInfoRect.Right + 12;
  } else {
    FSelFieldInfoRect.Right = FSelFieldInfoRect.Left;
    FSelFieldTextRect.Left = FSelFieldInfoRect.Left;
  }
  FSelFieldTextRect.Right -= 1;
}

// Column edges from the percentages: each column's cells end two pixels
// before the next column starts; the last shown column reaches the right edge.
void TCustomLumora::SetColumnEdges() {
  const int32_t clientWidth = ClientWidth();
  int32_t x = 1;
  TLumoraColumn* last = nullptr;
  for (auto& column : FColumns) {
    if (column->WidthValue() == 0) {
      column->SetEdges(0, 0, 0, 0);
      continue;
    }
    last = column.get();
    // Halves round to the even neighbour (the default rounding mode).
    const int32_t w = int32_t(
        std::nearbyintl(static_cast<long double>(clientWidth) * column->WidthValue() * 0.01L));
    if (w <= 0) {
      column->SetEdges(x, x, x, x);
      continue;
    }
    const int32_t cellLeft = x, cellRight = x + w - 2;
    x += w;
    if (cellRight > cellLeft + FCellMarginLeft + FCellMarginRight)
      column->SetEdges(cellLeft, cellRight, cellLeft + FCellMarginLeft,
                       cellRight - FCellMarginRight);
    else
      column->SetEdges(cellLeft, cellRight, cellLeft, cellLeft);
  }
  if (!last || last->CellRight() <= 1) return;
  const int32_t cellRight = clientWidth - 1;
  const int32_t textRight = clientWidth - 1 - FCellMarginRight > last->TextLeft()
                                ? cellRight - FCellMarginRight
                                : last->TextRight();
  last->SetEdges(last->CellLeft(), cellRight, last->TextLeft(), textRight);
}

// A column is shown when its width is at least 1; field names play no part.
TLumoraColumnOrder TCustomLumora::ShownColumns() const {
  TLumoraColumnOrder order{};
  uint16_t n = 0;
  for (uint16_t i = 1; i <= LumoraColumnCount; ++i)
    if (std::truncl(FColumns[i - 1]->WidthValue()) > 0) order[++n] = i;
  order[0] = n;
  return order;
}

void TCustomLumora::SetColumnOrder() {
  const TLumoraColumnOrder order = ShownColumns();
  if (order == FColumnOrder) return;
  FColumnOrder = order;
  AccessibleTableNotify(*this, TAccessibleTableEvent::ColumnsChanged);
}

void TCustomLumora::WMSize(TWMSize& Message) {
  TWinControl::WMSize(Message);
  // The layout's own height snap is no request from outside.
  if (FInLayout) return;
  FRequestedHeight = Height();
  if (!CanPaint()) return;
  CalcLayout();
  if (Visible()) InvalidateClientRect(nullptr, true);
  UpdateScrollBar();
}

void TCustomLumora::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  if (CanPaint()) ApplyRowAutoHeight();
}

void TCustomLumora::ChangeScale(int32_t M, int32_t D) {
  TWinControl::ChangeScale(M, D);
  SetRowHeight(uint16_t(MulDiv(FRowHeight, M, D)));
  ApplyRowAutoHeight();
  FHeader->Font()->SetSize(MulDiv(FHeader->Font()->Size(), M, D));
  FSelField->Font()->SetSize(MulDiv(FSelField->Font()->Size(), M, D));
  FHeader->SetHeight(uint16_t(MulDiv(FHeader->Height(), M, D)));
  FSelField->SetHeight(uint16_t(MulDiv(FSelField->Height(), M, D)));
  // The gaps are scaled without their setters' fit checks.
  FDistance->FHeaderTable = MulDiv(FDistance->FHeaderTable, M, D);
  FDistance->FTableSelField = MulDiv(FDistance->FTableSelField, M, D);
  CalcLayout();
}

std::string TCustomLumora::CheckInvariants() const {
  if (FHeaderGapRect.Top != FHeaderRect.Bottom) return "HeaderGapRect starts where HeaderRect ends";
  if (FTableRect.Top != FHeaderGapRect.Bottom) return "TableRect starts where HeaderGapRect ends";
  if (FPageRowCount < 0) return "PageRowCount is not negative";
  if (FTableRect.Height() != FPageRowCount * FRowPitch) return "TableRect holds whole rows";
  if (FRowPitch != FRowHeight + 2 * FCellMarginVert + 2)
    return "RowPitch follows RowHeight and CellMarginVert";
  if (SelFieldShown()) {
    if (FSelFieldGapRect.Top != FTableRect.Bottom)
      return "SelFieldGapRect starts where TableRect ends";
    if (FSelFieldRect.Top != FSelFieldGapRect.Bottom)
      return "SelFieldRect starts where SelFieldGapRect ends";
  }
  if (std::string broken = CheckRecordWindow(); !broken.empty()) return broken;
  // ColumnOrder is made by the layout, which runs only while the grid can paint.
  if (!CanPaint()) return "";
  uint16_t n = 0;
  for (uint16_t i = 1; i <= LumoraColumnCount; ++i) {
    if (std::truncl(FColumns[i - 1]->WidthValue()) <= 0) continue;
    if (FColumnOrder[++n] != i) return "ColumnOrder lists the columns of width 1 or more";
  }
  if (FColumnOrder[0] != n) return "ColumnOrder's count matches the shown columns";
  for (size_t k = size_t(n) + 1; k < FColumnOrder.size(); ++k)
    if (FColumnOrder[k] != 0) return "ColumnOrder's entries after the count are 0";
  return "";
}

} // namespace lumora
