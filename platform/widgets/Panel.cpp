// The panel: its bevels, border and caption, and the area its aligned
// children fill.
#include "platform/widgets/Panel.h"

#include <algorithm>

#include "platform/ui/ClassicPainter.h"
#include "platform/ui/Window.h"

namespace lumora {

namespace {

// Draws a bevel of `width` rings inside r; returns what is left inside.
TRect PaintBevel(HDC dc, TRect r, TPanelBevel bevel, int32_t width) {
  if (bevel == bvNone) return r;
  // Each ring is painted in what the previous one left, so the rings nest inwards. A bevel too
  // wide for the panel stops once a side is down to one pixel.
  for (int32_t i = 0; i < width && r.Width() > 1 && r.Height() > 1; ++i)
    r = ClassicPainter::PaintFrame(dc, r, fsSingle, bevel == bvRaised ? fshRaised : fshSunken);
  return r;
}

} // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 185, 41);
  FColor = clBtnFace;
  FParentColor = false;
  FControlStyle.Include(csAcceptsControls);
}

void TCustomPanel::BordersChanged() {
  // Aligned children sit inside InnerRect, which depends on the bevels and BorderWidth, so they
  // must be laid out again as well as the face repainted.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel v) {
  if (v == FBevelInner) return;
  FBevelInner = v;
  BordersChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel v) {
  if (v == FBevelOuter) return;
  FBevelOuter = v;
  BordersChanged();
}

void TCustomPanel::SetBevelWidth(int32_t v) {
  // The clamp comes before the comparison, so setting 0 on a width of 1 changes nothing.
  v = std::max(v, 1);
  if (v == FBevelWidth) return;
  FBevelWidth = v;
  BordersChanged();
}

void TCustomPanel::SetBorderWidth(int32_t v) {
  v = std::max(v, 0);
  if (v == FBorderWidth) return;
  FBorderWidth = v;
  BordersChanged();
}

void TCustomPanel::SetBorderStyle(TFormBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  // The border is a window style that only CreateParams sets, so an existing window has to be made
  // anew before the children are realigned.
  RecreateWnd();
  BordersChanged();
}

void TCustomPanel::SetAlignment(TAlignment v) {
  if (v == FAlignment) return;
  FAlignment = v;
  Invalidate();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsNone) return;
  if (Ctl3D())
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}

TRect TCustomPanel::InnerRect() const {
  TRect r = ClientRect();
  // The sum must match the insets Paint makes. With only the outer bevel, BevelWidth 2 and
  // BorderWidth 3 the inset is 5, so a 185 by 41 client area leaves 175 by 31.
  int32_t inset = FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) +
                  (FBevelInner != bvNone ? FBevelWidth : 0);
  InflateRect(r, -inset, -inset);
  return r;
}

void TCustomPanel::AlignControls(TControl* AControl, TRect& Rect) {
  // The rectangle passed in is replaced, so the inherited alignment starts from the area inside
  // the bevels.
  Rect = InnerRect();
  TCustomControl::AlignControls(AControl, Rect);
}

void TCustomPanel::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

void TCustomPanel::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  HDC dc = c->Handle();
  TRect r = PaintBevel(dc, ClientRect(), FBevelOuter, FBevelWidth);
  InflateRect(r, -FBorderWidth, -FBorderWidth);
  r = PaintBevel(dc, r, FBevelInner, FBevelWidth);
  if (Caption().empty()) return;
  c->Font()->Assign(*Font());
  c->Brush()->SetStyle(bsClear);
  static const uint32_t align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  // FAlignment is the index into the table, so the table's order must follow the values of
  // TAlignment.
  const uint32_t format = DT_SINGLELINE | DT_VCENTER | align[FAlignment];
  dc = c->Handle();
  if (Enabled())
    DrawText(dc, Caption().c_str(), -1, &r, format);
  else
    ClassicPainter::PaintDisabledText(dc, Caption(), r, format);
}

} // namespace lumora
