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

/// A canvas that draws on a control: on the paint DC while painting, else on a DC it makes
/// when first drawn on and releases after the current message.
class TControlCanvas : public TCanvas {
public:
  /// A canvas for AControl, which owns it.
  explicit TControlCanvas(TControl* AControl) : FControl(AControl) {}
  ~TControlCanvas() override;
  /// The control drawn on.
  TControl* Control() const { return FControl; }
  /// Releases a DC the canvas made itself (not one bound by a paint handler).
  void FreeHandle();
  /// Releases the DCs of every control canvas; run after each message.
  static void FreeDeviceContexts();

protected:
  /// Makes a DC on the control's window (or its parent's, cut to the control's bounds);
  /// leaves the canvas without one when there is no window to draw on.
  void CreateHandle() override;

private:
  TControl* FControl;
  HDC FDeviceContext = nullptr; ///< made by CreateHandle, released by FreeHandle
};

/// Binds a canvas to a DC for one paint, locked, and unbinds it on every path out.
class TCanvasBinding {
public:
  /// Binds canvas to dc and locks it until the binding goes.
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

/// A windowed control that paints itself on a canvas in Paint.
class TCustomControl : public TWinControl {
public:
  /// Makes the control with its canvas; AOwner frees it.
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  /// The canvas bound to the window; owned by the control.
  TControlCanvas* Canvas() { return FCanvas.get(); }

protected:
  /// Draws the control on Canvas, which is bound to the paint DC.
  virtual void Paint();
  void PaintWindow(HDC DC) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

/// A control without a window: it paints on its parent's surface within its bounds and
/// gets the mouse through its parent.
class TGraphicControl : public TControl {
public:
  /// Makes the control with its canvas; AOwner frees it.
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  /// The canvas on the parent's surface within the control's bounds; owned by the control.
  TControlCanvas* Canvas() { return FCanvas.get(); }
  void Dispatch(TMessage& Message) override;

protected:
  /// Draws the control on Canvas, which is bound to the paint DC; nothing here.
  virtual void Paint();
  /// Paints the control on the parent's paint DC, given in the message.
  virtual void WMPaint(TWMPaint& Message);

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace lumora
