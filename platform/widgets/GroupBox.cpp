// The group box: frame, caption and the area for its children.
#include "platform/widgets/GroupBox.h"

#include "platform/base/TextUtils.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora {

namespace {
constexpr int32_t kCaptionLeft = 8;
constexpr uint32_t kCaptionFormat = DT_SINGLELINE | DT_LEFT | DT_TOP;
} // namespace

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 185, 105);
  FColor = clBtnFace;
  FControlStyle.Include(csAcceptsControls);
}

TRect TCustomGroupBox::CaptionRect() {
  // Without a caption the rectangle has neither width nor height.
  if (Caption().empty()) return {kCaptionLeft, 0, kCaptionLeft, 0};
  TSize text = TTextMeasure(Font()).Extent(Caption(), kCaptionFormat);
  // The two extra pixels leave one on each side of the text, which Paint starts at Left + 1. Text
  // 40 by 13 gives {8, 0, 50, 13} and is drawn from x = 9.
  return {kCaptionLeft, 0, kCaptionLeft + text.cx + 2, text.cy};
}

TRect TCustomGroupBox::FrameRect() {
  int32_t height = TTextMeasure(Font()).LineHeight();
  TRect c = ClientRect();
  // A line height of 13 puts the frame's top at 6, halfway down the caption.
  return {0, height / 2, c.Right, c.Bottom};
}

void TCustomGroupBox::AlignControls(TControl* AControl, TRect& Rect) {
  TRect frame = FrameRect();
  // With a caption 13 high in a client area of 185 by 105, the children get {2, 15, 183, 103}.
  Rect = {frame.Left + 2, CaptionRect().Bottom + 2, frame.Right - 2, frame.Bottom - 2};
  TCustomControl::AlignControls(AControl, Rect);
}

void TCustomGroupBox::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  HDC dc = c->Handle();
  ClassicPainter::PaintFrame(dc, FrameRect(), fsEtched, fshSunken);
  if (Caption().empty()) return;
  TRect caption = CaptionRect();
  c->Brush()->SetColor(Color());
  // This must come after the frame and before the text, since it paints over both alike.
  c->FillRect(caption); // the frame's line stops at the caption
  c->Font()->Assign(*Font());
  c->Brush()->SetStyle(bsClear);
  // Asked for again because the font and brush have changed since the last call.
  dc = c->Handle();
  TRect text{caption.Left + 1, caption.Top, caption.Right, caption.Bottom};
  if (Enabled())
    DrawText(dc, Caption().c_str(), -1, &text, kCaptionFormat);
  else
    ClassicPainter::PaintDisabledText(dc, Caption(), text, kCaptionFormat);
}

void TCustomGroupBox::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  // The caption's height sets where the aligned children start, so they are placed again before
  // the repaint.
  Realign();
  Invalidate();
}

void TCustomGroupBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  Realign();
  Invalidate();
}

// Alt and the caption's letter moves the focus to the group's first control.
void TCustomGroupBox::CMDialogChar(TCMDialogChar& Message) {
  if (IsAccel(Message.CharCode(), Caption())) {
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
      first->SetFocus();
      // A result of 1 marks the key as handled. When the letter differs or no control is found,
      // the base class gets the message instead.
      Message.Result = 1;
      return;
    }
  }
  TCustomControl::CMDialogChar(Message);
}

} // namespace lumora
