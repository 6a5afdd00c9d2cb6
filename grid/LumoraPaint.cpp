// The paint pipeline: the paint and erase messages, the choice between
// painting directly (area by area, only where the update region needs it)
// and painting everything into a bitmap made for one paint, and the
// background that no band painter covers: the gaps between the bands, in
// the parent's brush, and the space below the last band.
//
// Paint: WMPaint -> PaintGrid -> PaintHeader, PaintHeaderGap, PaintTableLines,
// PaintRows, PaintSelFieldGap, PaintSelFieldFrame, PaintSelFieldInfo,
// PaintSelFieldText (through a bitmap: WM_ERASEBKGND first, then all of them).
#include "grid/Lumora.h"

#include "platform/graphics/GdiHandle.h"
#include "platform/ui/CustomControl.h"

namespace lumora {

namespace {

// Holds the canvas lock for one paint, so no other drawing interleaves.
class TCanvasLock {
public:
  explicit TCanvasLock(TCanvas* Canvas) : FCanvas(Canvas) { FCanvas->Lock(); }
  ~TCanvasLock() { FCanvas->Unlock(); }
  TCanvasLock(const TCanvasLock&) = delete;
  TCanvasLock& operator=(const TCanvasLock&) = delete;

private:
  TCanvas* FCanvas;
};

// Ends a paint begun with BeginPaint on every path out.
class TPaintGuard {
public:
  TPaintGuard(HWND Wnd, const PAINTSTRUCT& Paint) : FWnd(Wnd), FPaint(Paint) {}
  ~TPaintGuard() { EndPaint(FWnd, &FPaint); }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;

private:
  HWND FWnd;
  const PAINTSTRUCT& FPaint;
};

void FillWithColor(HDC DC, const TRect& R, TColor Color) {
  TBrushHandle brush(CreateSolidBrush(ColorToRGB(Color)));
  FillRect(DC, &R, brush);
}

bool MeetsRegion(HRGN Region, const TRect& R) {
  return Region == nullptr || RectInRegion(Region, &R);
}

// The gaps show the parent's background; its brush pattern lines up with the
// parent's own painting through the brush origin.
void FillGapWithParentBrush(TCustomLumora* Grid, HDC DC, const TRect& Gap) {
  TWinControl* parent = Grid->Parent();
  if (!parent) return;
  SetBrushOrgEx(DC, Grid->Left() % 8, Grid->Top() % 8, nullptr);
  FillRect(DC, &Gap, parent->Brush()->Handle());
}

} // namespace

void TCustomLumora::WMPaint(TWMPaint& Message) {
  if (Message.DC()) {
    PaintGrid(Message.DC(), nullptr);
    return;
  }
  // BeginPaint validates the update region, so it is copied first.
  TRegionHandle region(CreateRectRgn(0, 0, 1, 1));
  GetUpdateRgn(Handle(), region, false);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  if (!dc) return;
  TPaintGuard ended(Handle(), paint);
  PaintGrid(dc, region);
}

void TCustomLumora::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  Message.Result = 1;
  if (FInLayout) return;
  HDC dc = Message.DC();
  if (HeaderShown()) {
    if (FFullRepaint) FillWithColor(dc, FHeaderRect, FHeader->Color());
    PaintHeaderGap(dc);
  }
  if (FColumnOrder[0] == 0 || FFullRepaint) FillWithColor(dc, FTableRect, Color());
  const TRect client = ClientRect();
  if (SelFieldShown()) {
    if (FFullRepaint) FillWithColor(dc, FSelFieldRect, FSelField->Color());
    PaintSelFieldGap(dc);
    if (client.Bottom > FSelFieldRect.Bottom)
      FillWithColor(dc, {client.Left, FSelFieldRect.Bottom, client.Right, client.Bottom},
                    FSelField->Color());
    return;
  }
  if (client.Bottom > FTableRect.Bottom)
    FillWithColor(dc, {client.Left, FTableRect.Bottom, client.Right, client.Bottom}, Color());
}

void TCustomLumora::PaintHeaderGap(HDC DC) {
  FillGapWithParentBrush(this, DC, FHeaderGapRect);
}

void TCustomLumora::PaintSelFieldGap(HDC DC) {
  FillGapWithParentBrush(this, DC, FSelFieldGapRect);
}

void TCustomLumora::PaintGrid(HDC DC, HRGN Region) {
  SetBkMode(DC, TRANSPARENT);
  TCanvasLock locked(FCanvas.get());
  if (!FFullRepaintPending) {
    TCanvasBinding bound(FCanvas.get(), DC);
    FCanvas->Brush()->SetStyle(bsClear);
    if (MeetsRegion(Region, FHeaderRect)) PaintHeader();
    if (MeetsRegion(Region, FHeaderGapRect)) PaintHeaderGap(DC);
    if (MeetsRegion(Region, FTableRect)) {
      PaintTableLines();
      PaintRows(Region);
    }
    if (MeetsRegion(Region, FSelFieldGapRect)) PaintSelFieldGap(DC);
    if (MeetsRegion(Region, FSelFieldRect)) {
      PaintSelFieldFrame();
      PaintSelFieldInfo();
    }
    if (MeetsRegion(Region, FSelFieldTextRect)) PaintSelFieldText();
    return;
  }
  // Everything goes into a bitmap made for this paint and reaches the screen
  // in one copy, which the target's clipping keeps to what was invalidated.
  struct TClearPending {
    bool& Flag;
    ~TClearPending() { Flag = false; }
  } cleared{FFullRepaintPending};
  const TRect client = ClientRect();
  TBitmapHandle bitmap(CreateCompatibleBitmap(DC, client.Width(), client.Height()));
  TDCHandle memory(CreateCompatibleDC(DC));
  TSelectObject<HBITMAP> selected(memory, bitmap.Get());
  TCanvasBinding bound(FCanvas.get(), memory);
  FCanvas->Brush()->SetStyle(bsClear);
  SetBkMode(memory, TRANSPARENT);
  Perform(WM_ERASEBKGND, WPARAM(memory.Get()), 0);
  PaintHeader();
  PaintHeaderGap(memory);
  PaintSelFieldGap(memory);
  PaintTableLines();
  PaintRows(Region);
  PaintSelFieldFrame();
  PaintSelFieldInfo();
  PaintSelFieldText();
  BitBlt(DC, 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
}

void TCustomLumora::InvalidateFull() {
  if (!CanPaint()) return;
  FFullRepaintPending = true;
  InvalidateClientRect(nullptr, false);
}

} // namespace lumora
