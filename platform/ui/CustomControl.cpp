// TControlCanvas, TCustomControl and TGraphicControl.
#include "platform/ui/CustomControl.h"

#include <algorithm>
#include <vector>

#include "platform/base/Exception.h"

namespace lumora {

namespace {
// Canvases holding a DC of their own, released after the current message.
std::vector<TControlCanvas*>& CanvasesWithDC() {
  // Holds raw pointers: CreateHandle adds a canvas and FreeHandle takes it out, so an entry must
  // not outlast its canvas.
  static std::vector<TControlCanvas*> list;
  return list;
}
} // namespace

TControlCanvas::~TControlCanvas() {
  // Also takes the canvas off the list, where FreeDeviceContexts would otherwise find a dangling
  // pointer.
  FreeHandle();
}

void TControlCanvas::CreateHandle() {
  HDC dc = nullptr;
  if (auto* w = dynamic_cast<TWinControl*>(FControl)) {
    try {
      w->HandleNeeded();
    } catch (const EInvalidOperation&) {
      return; // no window to draw on: the canvas refuses to draw
    }
    dc = GetDC(w->Handle());
  } else if (FControl->Parent()) {
    dc = GetDC(FControl->Parent()->Handle());
    // The origin moves before the clip is set, because the clip rectangle is given in the shifted
    // coordinates. With Left 10 and Top 20, the control's (0, 0) lands on the parent's (10, 20).
    SetViewportOrgEx(dc, FControl->Left(), FControl->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
  }
  if (!dc) return;
  FDeviceContext = dc;
  SetHandle(dc);
  CanvasesWithDC().push_back(this);
}

void TControlCanvas::FreeHandle() {
  // A DC bound by TCanvasBinding leaves this field null, so it is not touched here.
  if (!FDeviceContext) return;
  SetHandle(nullptr);
  DeleteDC(FDeviceContext);
  FDeviceContext = nullptr;
  auto& list = CanvasesWithDC();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TControlCanvas::FreeDeviceContexts() {
  // Works on a copy, as FreeHandle erases from the shared list during the loop. A locked canvas
  // keeps its DC and stays listed for a later call.
  std::vector<TControlCanvas*> list = CanvasesWithDC();
  for (TControlCanvas* c : list)
    if (c->LockCount() == 0) c->FreeHandle();
}

// ---- TCustomControl ------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() {
  // The window goes while FCanvas still exists, since messages sent during its destruction can
  // still reach this class.
  Destroying();
  DestroyHandle();
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC) {
  // Gives up a DC made on demand first, since the binding is about to replace the canvas's handle.
  FCanvas->FreeHandle();
  TCanvasBinding binding(FCanvas.get(), DC);
  Paint();
}

// ---- TGraphicControl -----------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Paint() {}

void TGraphicControl::WMPaint(TWMPaint& Message) {
  if (!Message.DC()) return;
  FCanvas->FreeHandle();
  TCanvasBinding binding(FCanvas.get(), Message.DC());
  Paint();
}

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    WMPaint(static_cast<TWMPaint&>(Message));
    return;
  }
  TControl::Dispatch(Message);
}

} // namespace lumora
