// The selection field band below the table: its 3-D frame, the information
// text right-aligned at its left, and the chosen record's text, word-wrapped
// to its right. In a direct paint the record text is drawn in the grid's
// OffscreenBitmap and copied in one step, so the screen never shows the
// filled box without its text.
#include "grid/Lumora.h"

namespace lumora {

namespace {

// The record text: left-aligned, wrapped, line breaks kept, "&" shown.
constexpr uint32_t RecordTextFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;

} // namespace

void TCustomLumora::PaintSelFieldFrame() {
  if (!SelFieldShown()) return;
  if (FFramed)
    Draw3DFrame(FCanvas->Handle(), FSelFieldRect, clBtnHighlight, clBtnShadow);
  else
    Draw3DFrame(FCanvas->Handle(), FSelFieldRect, clBtnShadow, clBtnHighlight);
}

void TCustomLumora::PaintSelFieldInfo() {
  if (!SelFieldShown()) return;
  FCanvas->Brush()->SetColor(FSelField->Color());
  FCanvas->SetFont(*FSelField->InfoFont());
  // The information box and the gap up to the record text.
  FCanvas->FillRect({FSelFieldRect.Left + 1, FSelFieldRect.Top + 1, FSelFieldTextRect.Left,
                     FSelFieldRect.Bottom - 1});
  HDC dc = FCanvas->Handle();
  SetTextAlign(dc, TA_LEFT); // a cell's single-line text may have left another one
  TRect box = FSelFieldInfoRect;
  DrawText(dc, FSelField->InfoText().c_str(), -1, &box, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS);
}

void TCustomLumora::PaintSelFieldText() {
  if (!SelFieldShown()) return;
  const std::string& text = FSelField->RecordText();
  if (FFullRepaintPending) {
    // The whole grid goes through a bitmap of its own already.
    FCanvas->Brush()->SetColor(FSelField->Color());
    FCanvas->SetFont(*FSelField->Font());
    FCanvas->FillRect(FSelFieldTextRect);
    TRect box = FSelFieldTextRect;
    DrawText(FCanvas->Handle(), text.c_str(), -1, &box, RecordTextFormat);
    return;
  }
  const int32_t w = FSelFieldTextRect.Width(), h = FSelFieldTextRect.Height();
  if (w <= 0 || h <= 0) return;
  FOffscreenBitmap->SetSize(w, h);
  TCanvas* canvas = FOffscreenBitmap->Canvas();
  canvas->SetFont(*FSelField->Font());
  canvas->Brush()->SetColor(FSelField->Color());
  canvas->Brush()->SetStyle(bsSolid);
  const TRect box{0, 0, w, h};
  canvas->FillRect(box);
  HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  TRect textBox = box;
  DrawText(dc, text.c_str(), -1, &textBox, RecordTextFormat);
  FCanvas->CopyRect(FSelFieldTextRect, canvas, box);
}

} // namespace lumora
