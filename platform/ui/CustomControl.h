// Controls that paint themselves through a canvas.
//
// TControlCanvas draws on a control: bound by the paint handler to the paint
// DC, or, outside painting, on a DC it makes on demand (GetDC of the window,
// or of the parent window cut to the bounds of a windowless control); such a
// DC is released after the message being handled. TCustomControl is a window
// with a canvas and a virtual Paint; TGraphicControl has no window and paints
// on its parent's surface within its bounds, getting the mouse through the
// parent (TWinControl::IsControlMouseMsg).
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/ui/WinControl.h"

namespace lumora {

class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(TControl* AControl) : FControl(AControl) {}
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  /// Releases a DC the canvas made itself (not one bound by a paint handler).
  void FreeHandle();
  /// Releases the DCs of every control canvas; run after each message.
  static void FreeDeviceContexts();

protected:
  void CreateHandle() override;

private:
  TControl* FControl;
  HDC FDeviceContext = nullptr; ///< made by CreateHandle, released by FreeHandle
};

/// Binds a canvas to a DC for one paint, locked, and unbinds it on every path out.
class TCanvasBinding {
public:
  TCanvasBinding(TCanvas* canvas, HDC dc) : FCanvas(canvas) {
    FCanvas->Lock();
    FCanvas->SetHandle(dc);
  }
  ~TCanvasBinding() {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  }
  TCanvasBinding(const TCanvasBinding&) = delete;
  TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
  TCanvas* FCanvas;
};

class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TControlCanvas* Canvas() { return FCanvas.get(); }

protected:
  /// Draws the control on Canvas, which is bound to the paint DC.
  virtual void Paint();
  void PaintWindow(HDC DC) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

class TGraphicControl : public TControl {
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TControlCanvas* Canvas() { return FCanvas.get(); }
  void Dispatch(TMessage& Message) override;

protected:
  virtual void Paint();
  virtual void WMPaint(TWMPaint& Message);

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace lumora
