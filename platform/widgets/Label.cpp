// The caption control (see Label.h).
#include "platform/widgets/Label.h"

#include "platform/base/TextUtils.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora {

// Draws a caption and, with auto size on, fits its bounds to the text. Changes of text, font,
// wrapping or accelerator display go through AdjustBounds, which measures with the same TextFlags
// that Paint draws with, so size and drawing agree. An accelerator message arriving through
// Dispatch passes the focus to FFocusControl.
TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FControlStyle = {csSetCaption, csClickEvents, csDoubleClicks, csReplicatable};
  FWidth = 65;
  FHeight = 17;
}

void TLabel::SetAlignment(TAlignment v) {
  if (v == FAlignment) return;
  FAlignment = v;
  Invalidate();
}

void TLabel::SetAutoSize(bool v) {
  if (v == FAutoSize) return;
  FAutoSize = v;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  if (v == FWordWrap) return;
  FWordWrap = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool v) {
  if (v == FTransparent) return;
  FTransparent = v;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout v) {
  if (v == FLayout) return;
  FLayout = v;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == FShowAccelChar) return;
  FShowAccelChar = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetFocusControl(TWinControl* v) {
  if (v == FFocusControl) return;
  if (FFocusControl) RemoveFreeNotification(FFocusControl);
  FFocusControl = v;
  // Asks for the opRemove notification with which Notification clears the pointer; without it the
  // label would keep pointing at a destroyed control.
  if (v) FreeNotification(v);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

uint32_t TLabel::TextFlags() const {
  // Indexed by the TAlignment value, so the entries must stay in the order of that enum.
  static const uint32_t align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  uint32_t flags = DT_EXPANDTABS | align[FAlignment];
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  return flags;
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  TTextMeasure measure(Font());
  // With word wrap the current width is fixed and only the height is measured; otherwise the
  // rectangle starts at zero width and grows to the text.
  TRect r{0, 0, FWordWrap ? FWidth : 0, 0};
  if (FText.empty())
    r.Bottom = measure.LineHeight();
  else
    DrawText(measure.DC(), FText.c_str(), int(FText.size()), &r, TextFlags() | DT_CALCRECT);
  int32_t width = FWordWrap ? FWidth : r.Width();
  // Right-justified text keeps its right edge: a label at 100, 65 wide, that shrinks to 40 moves
  // to 125, and both end at 165.
  int32_t left = FAlignment == taRightJustify && !FWordWrap ? FLeft + FWidth - width : FLeft;
  SetBounds(left, FTop, width, r.Height());
}

void TLabel::Paint() {
  TCanvas* c = Canvas();
  TRect client = ClientRect();
  if (!FTransparent) {
    c->Brush()->SetColor(Color());
    c->FillRect(client);
  }
  c->SetFont(*Font());
  HDC dc = c->Handle();
  uint32_t flags = TextFlags();
  // Vertical place: measure the text's height for centred and bottom layouts.
  TRect text = client;
  if (FLayout != tlTop) {
    TRect m = client;
    DrawText(dc, FText.c_str(), int(FText.size()), &m, flags | DT_CALCRECT);
    // With a client height of 50 and text 20 high, 30 is free: the centred layout starts 15 down,
    // the bottom one 30 down.
    int32_t free = client.Height() - m.Height();
    text.Top += FLayout == tlCenter ? free / 2 : free;
  }
  if (!Enabled()) {
    ClassicPainter::PaintDisabledText(dc, FText, text, flags);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, FText.c_str(), int(FText.size()), &text, flags);
}

void TLabel::CMTextChanged(TMessage& Message) {
  TGraphicControl::CMTextChanged(Message);
  AdjustBounds();
  Invalidate();
}

void TLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
  Invalidate();
}

void TLabel::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  Invalidate();
}

void TLabel::CMDialogChar(TCMDialogChar& Message) {
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(Message.CharCode(), FText))
    return;
  // Leaves Result unset when the focus cannot move, so the key is not reported as used.
  if (!FFocusControl->CanFocus()) return;
  FFocusControl->SetFocus();
  Message.Result = 1;
}

void TLabel::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR) {
    CMDialogChar(static_cast<TCMDialogChar&>(Message));
    return;
  }
  TGraphicControl::Dispatch(Message);
}

} // namespace lumora
