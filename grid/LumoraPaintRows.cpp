// The table's cells: each row of the page shows one record of the data
// link's window, reached by switching the link's active record (the data
// set's cursor stays). A cell gets its text and colours (with the host's
// hooks), its backgrounds and selection, its text (drawn here or by the
// host) and the focus frame. Also the grid's cell text drawing, the dither
// test that picks between its two ways, the wide focus test and the check
// mark that hosts may draw into their own cells.
#include "grid/Lumora.h"

#include "platform/graphics/GdiHandle.h"

namespace lumora {

namespace {

// Puts the data link's active record back on every path out of a paint.
class TActiveRecordRestore {
public:
  explicit TActiveRecordRestore(TDataLink* Link) : FLink(Link), FSaved(Link->ActiveRecord()) {}
  ~TActiveRecordRestore() { FLink->SetActiveRecord(FSaved); }
  TActiveRecordRestore(const TActiveRecordRestore&) = delete;
  TActiveRecordRestore& operator=(const TActiveRecordRestore&) = delete;

private:
  TDataLink* FLink;
  int FSaved;
};

uint32_t TextAlignFor(TAlignment Alignment) {
  switch (Alignment) {
  case taRightJustify:
    return TA_RIGHT;
  case taCenter:
    return TA_CENTER;
  default:
    return TA_LEFT;
  }
}

uint32_t DrawTextAlignFor(TAlignment Alignment) {
  switch (Alignment) {
  case taRightJustify:
    return DT_RIGHT;
  case taCenter:
    return DT_CENTER;
  default:
    return DT_LEFT;
  }
}

// What a cell is painted with: its selection and frame, its colours and text.
struct TCellLook {
  bool Selected = false;
  bool Frame = false;
  TColor TxtColor = 0, TxtColorSel = 0, BgndColor = 0;
  std::string Text;
};

// Selection and focus frame of a cell, from the current cell, the options
// and where the focus is. A row without a record has no current cell to
// mark: a closed or empty table keeps the row of its last current record.
void DecideSelection(TCustomLumora& Grid, const TLumoraColumn& Column, int32_t Place, int32_t Row,
                     bool ShowsRecord, TCellLook& Look) {
  const TLumoraOptions options = Grid.Options();
  const bool designing = Grid.ComponentState().Contains(csDesigning);
  const bool rowSelect = options.Contains(lmRowSelect);
  const bool currentRow = ShowsRecord && Row == Grid.CurrentCell().Y;
  const bool currentPlace = Place == Grid.CurrentCell().X;
  const bool focusWithin = Grid.HasFocusWithin();
  Look.Selected = currentRow && (rowSelect || currentPlace) &&
                  (focusWithin || options.Contains(lmAlwaysShowSelection) || designing);
  switch (Grid.ShowFocus()) {
  case lmrFocusYes:
    Look.Frame = rowSelect || currentPlace;
    break;
  case lmrFocusSingleCell:
    Look.Frame = currentPlace;
    break;
  case lmrFocusNo:
    Look.Frame = false;
    break;
  }
  Look.Frame = Look.Frame && !Grid.EditorShown() && Column.DefaultDrawing() && currentRow &&
               (focusWithin || designing);
}

// Fills a selected cell's margins in BgndColor; the pixels where the focus
// frame goes are left out.
void FillSelectedMargins(TCanvas* Canvas, const TRect& Cell, const TRect& Text, bool Frame,
                         bool RowSelect, uint16_t MarginVert) {
  const int32_t inset = Frame && MarginVert > 0 ? 1 : 0;
  Canvas->FillRect({Cell.Left, Cell.Top, Cell.Right, Text.Top - inset});
  Canvas->FillRect({Cell.Left, Text.Bottom + inset, Cell.Right, Cell.Bottom});
  if (RowSelect) return;
  const int32_t side = Frame ? 1 : 0;
  Canvas->FillRect({Cell.Left, Cell.Top, Text.Left - side, Cell.Bottom});
  Canvas->FillRect({Text.Right + side, Cell.Top, Cell.Right, Cell.Bottom});
}

// Each stroke pair gets its own pen of width PenWidth, deleted on every path.
void DrawStrokes(HDC DC, TColor Color, int32_t PenWidth, TPoint A0, TPoint A1, TPoint B0,
                 TPoint B1) {
  TPenHandle pen(CreatePen(PS_SOLID, PenWidth, ColorToRGB(Color)));
  TSelectObject<HPEN> selected(DC, pen.Get());
  MoveToEx(DC, A0.X, A0.Y, nullptr);
  LineTo(DC, A1.X, A1.Y);
  MoveToEx(DC, B0.X, B0.Y, nullptr);
  LineTo(DC, B1.X, B1.Y);
}

} // namespace

void TCustomLumora::PaintRows(HRGN Region) {
  const int32_t places = FColumnOrder[0];
  if (!FDataLink->Active()) {
    for (int32_t row = 1; row <= FPageRowCount; ++row)
      for (int32_t place = 1; place <= places; ++place)
        PaintCell(place, row, Region);
    return;
  }
  TActiveRecordRestore restore(FDataLink.get());
  for (int32_t row = 1; row <= FPageRowCount; ++row) {
    FDataLink->SetActiveRecord(row - 1);
    for (int32_t place = 1; place <= places; ++place)
      PaintCell(place, row, Region);
  }
}

void TCustomLumora::PaintCell(int32_t Place, int32_t Row, HRGN Region) {
  TRect cellBox, textBox;
  GetCellRects({Place, Row}, cellBox, textBox);
  if (Region && !RectInRegion(Region, &cellBox)) return;
  FCanvas->SetFont(*Font());
  const uint16_t number = FColumnOrder[size_t(Place)];
  TLumoraColumn* column = FColumns[number - 1].get();
  // Rows below the last record stay empty and raise no events.
  const bool showsRecord = FDataLink->Active() && FDataLink->RecordCount() >= Row;
  TCellLook look;
  DecideSelection(*this, *column, Place, Row, showsRecord, look);
  look.TxtColor = Font()->Color();
  look.TxtColorSel = FColorSelText;
  look.BgndColor = column->Color();
  if (showsRecord) {
    look.Text = BuildCellText(number, false);
    DoCellSetText(uint16_t(Place), look.Text);
    DoCellSetColor(uint16_t(Place), look.TxtColor, look.TxtColorSel, look.BgndColor);
  }

  const bool rowSelect = FOptions.Contains(lmRowSelect);
  FCanvas->Brush()->SetColor(look.BgndColor);
  if (look.Selected)
    FillSelectedMargins(FCanvas.get(), cellBox, textBox, look.Frame, rowSelect, FCellMarginVert);
  else
    FCanvas->FillRect(cellBox);
  FCanvas->Brush()->SetColor(look.Selected ? FColorSel : look.BgndColor);
  FCanvas->Font()->SetColor(look.Selected ? look.TxtColorSel : look.TxtColor);
  const TRect rowBand{cellBox.Left, textBox.Top, cellBox.Right, textBox.Bottom};
  if (column->DefaultDrawing()) {
    if (rowSelect)
      FCanvas->FillRect(rowBand);
    else if (FMultiLineRows || BrushIsDithered())
      FCanvas->FillRect(textBox);
  }
  if (column->OwnerDraw() && !ComponentState().Contains(csDesigning))
    DoDrawDataCell(column, textBox, look.Text, uint16_t(Row), uint16_t(Place), look.Selected);
  else
    DrawCellText(textBox, number, look.Text, look.Selected);
  if (!look.Frame) return;
  if (rowSelect && FShowFocus != lmrFocusSingleCell)
    DrawFocusFrame(rowBand, cellBox, Place);
  else
    DrawFocusFrame(textBox, cellBox, Place);
}

void TCustomLumora::DrawCellText(const TRect& TxtRect, uint16_t ColumnNumber,
                                 const std::string& Txt, bool) {
  const TAlignment alignment = Column(ColumnNumber)->Alignment();
  if (FMultiLineRows || BrushIsDithered()) {
    TRect box = TxtRect;
    uint32_t format = DT_NOPREFIX | DT_EXPANDTABS | DrawTextAlignFor(alignment);
    if (FMultiLineRows) format |= DT_WORDBREAK;
    if (FCellEllipsis) format |= DT_END_ELLIPSIS; // the cut shows
    DrawText(FCanvas->Handle(), Txt.c_str(), -1, &box, format);
    return;
  }
  // One line, opaque: the text box takes the brush colour and cuts the text.
  HDC dc = FCanvas->Handle();
  SetTextAlign(dc, TextAlignFor(alignment));
  int32_t x = TxtRect.Left;
  if (alignment == taRightJustify) x = TxtRect.Right;
  if (alignment == taCenter) x = TxtRect.Left + (TxtRect.Right - TxtRect.Left) / 2;
  const std::string shown = FCellEllipsis ? EllipsisText(dc, Txt, TxtRect.Width()) : Txt;
  ExtTextOut(dc, x, TxtRect.Top, ETO_CLIPPED | ETO_OPAQUE, &TxtRect, shown.c_str(),
             int(shown.size()));
}

bool TCustomLumora::BrushIsDithered() {
  // Stored colours: a system colour is not resolved first.
  if (IsPureColor(FCanvas->Brush()->Color())) return false;
  HDC dc = FCanvas->Handle();
  return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) < 15;
}

bool TCustomLumora::HasFocusWithin() {
  if (!HandleAllocated()) return false;
  const HWND focus = GetFocus();
  if (focus != nullptr && focus == Handle()) return true;
  if (TLumoraSearchForm* popUp = FSearchBox->SearchForm();
      popUp && popUp->HandleAllocated() && GetActiveWindow() == popUp->Handle())
    return true;
  return FEditorShown && FInplaceEditor != nullptr && FInplaceEditor->HandleAllocated() &&
         IsWindowVisible(FInplaceEditor->Handle()) && focus == FInplaceEditor->Handle();
}

void TCustomLumora::DoDrawDataCell(TLumoraColumn* Column, const TRect& TxtRect,
                                   const std::string& Txt, uint16_t Row, uint16_t Col,
                                   bool Selected) {
  if (!OnDrawDataCell) return;
  if (!FMultiLineRows && !BrushIsDithered())
    SetTextAlign(FCanvas->Handle(), TextAlignFor(Column->Alignment()));
  const bool focused = Selected && HandleAllocated() && GetFocus() == Handle();
  OnDrawDataCell(Column, this, TxtRect, Txt, Row, Col, Selected, focused);
}

void TCustomLumora::DrawFocusFrame(const TRect& Box, const TRect& Bound, int32_t Place) {
  const TRect frame{std::max(Box.Left - 1, Bound.Left), std::max(Box.Top - 1, Bound.Top),
                    std::min(Box.Right + 1, Bound.Right), std::min(Box.Bottom + 1, Bound.Bottom)};
  const bool wholeRow = FShowFocus == lmrFocusYes && FOptions.Contains(lmRowSelect);
  TPen* pen = FCanvas->Pen();
  const TColor savedPenColor = pen->Color();
  const bool inverting = FColorSelFocus == clNone;
  struct TRestore {
    TCanvas* Canvas;
    TColor PenColor;
    bool Inverting;
    ~TRestore() {
      if (Inverting) SetROP2(Canvas->Handle(), R2_COPYPEN);
      Canvas->Pen()->SetColor(PenColor);
    }
  } restore{FCanvas.get(), savedPenColor, inverting};
  if (inverting) {
    // Each frame pixel becomes the inverse of the pen: black on mid grey.
    const TColor brush = FCanvas->Brush()->Color();
    pen->SetColor(ColorToRGB(brush) == 0x808080 ? clWhite : brush);
    SetROP2(FCanvas->Handle(), R2_NOTCOPYPEN);
  } else {
    pen->SetColor(FColorSelFocus);
  }
  const int32_t l = frame.Left, t = frame.Top, r = frame.Right, b = frame.Bottom;
  FCanvas->MoveTo(l, t);
  FCanvas->LineTo(r, t);
  FCanvas->MoveTo(l, b - 1);
  FCanvas->LineTo(r, b - 1);
  if (!wholeRow || Place == 1) {
    FCanvas->MoveTo(l, t);
    FCanvas->LineTo(l, b);
  }
  if (!wholeRow || Place == FColumnOrder[0]) {
    FCanvas->MoveTo(r - 1, t);
    FCanvas->LineTo(r - 1, b);
  }
}

void TCustomLumora::DrawCheckMark(const TRect& R, TColor FrontColor, TColor BackColor) {
  const int32_t w = R.Width(), h = R.Height();
  const int32_t d = std::min(w, h - 2);
  int32_t top = R.Top + (h - d) / 2, left = R.Left + (w - d) / 2;
  int32_t bottom = top + d, right = left + d;
  int32_t penWidth = 1;
  if (d > 6) {
    penWidth = d / 6;
    const int32_t half = penWidth / 2;
    top += half;
    left += half;
    bottom -= half;
    right -= half;
  }
  HDC dc = FCanvas->Handle();
  DrawStrokes(dc, BackColor, penWidth, {left, top + d / 2 - 1}, {left, bottom}, {left, bottom - 1},
              {right, top - 1});
  DrawStrokes(dc, FrontColor, penWidth, {left + 1, top + d / 2 - 2}, {left + 1, bottom - 1},
              {left, bottom}, {right, top});
}

} // namespace lumora
