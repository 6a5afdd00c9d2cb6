// Drag and drop: the pending and running drag, targets and drop.
#include "platform/ui/DragDrop.h"

#include <cstdlib>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/Window.h"

namespace lumora {

namespace {

// Keeps the one drag of the program in GDrag, from the request to the drop or cancel. DragInit
// records the source, and DragHandleMouse calls Start once the pointer has gone far enough, then
// feeds Move and Finish. A null Source means no drag at all, and a Source without Running means a
// pending one. The pointers to controls are not owned, so DragControlGoing has to be told before a
// source or target goes away.
struct TDragSession {
  TControl* Source = nullptr;
  bool Running = false;
  TPoint Start; // screen position where the drag was asked for
  int32_t Threshold = 5;
  std::unique_ptr<TDragObject> Object;
} GDrag;

// The deepest control under a screen point, windowless ones included.
TControl* ControlAtScreen(TPoint pt) {
  TWinControl* w = FindControl(WindowFromPoint(pt));
  if (!w) return nullptr;
  if (TControl* g = w->ControlAtPos(w->ScreenToClient(pt), false)) return g;
  return w;
}

void Leave(TDragObject& d) {
  if (!d.DragTarget) return;
  // The target is cleared before its handler runs, so a nested Leave finds nothing to do. The
  // answer in accept is not used.
  TControl* t = d.DragTarget;
  d.DragTarget = nullptr;
  TPoint p = t->ScreenToClient(d.DragPos);
  bool accept = false;
  t->DragOver(d.Control(), p.X, p.Y, dsDragLeave, accept);
}

void Move(TPoint pt) {
  TDragObject& d = *GDrag.Object;
  d.DragPos = pt;
  TControl* target = ControlAtScreen(pt);
  TDragState state = dsDragMove;
  if (target != d.DragTarget) {
    Leave(d);
    d.DragTarget = target;
    state = dsDragEnter;
  }
  // Reset on each move, so an earlier yes cannot outlive a change of target or a move over no
  // control.
  d.Accepted = false;
  if (target) {
    TPoint p = target->ScreenToClient(pt);
    target->DragOver(d.Control(), p.X, p.Y, state, d.Accepted);
  }
  TCursor c = d.Accepted ? d.Control()->DragCursor() : crNoDrop;
  SetCursor(Screen()->Cursors(c));
}

void Start() {
  GDrag.Running = true;
  GDrag.Object = std::make_unique<TDragObject>(GDrag.Source);
  // The drag machinery keeps the pointer; the source never sees the release.
  TControl* src = GDrag.Source;
  src->SetControlState(src->ControlState() - csLButtonDown - csClicked);
  if (GetCapture()) ReleaseCapture();
  TPoint pt;
  GetCursorPos(&pt);
  // Enters the target already under the pointer without waiting for the next mouse move.
  Move(pt);
}

void Finish(bool drop) {
  if (!GDrag.Source) return;
  TControl* src = GDrag.Source;
  // The session is emptied before any handler runs: a handler may start a new drag, and a nested
  // DragDone finds no source.
  std::unique_ptr<TDragObject> obj = std::move(GDrag.Object);
  bool running = GDrag.Running;
  GDrag = {};
  if (!running) return;
  TControl* target = obj->DragTarget;
  bool accepted = drop && target && obj->Accepted;
  SetCursor(Screen()->Cursors(crArrow));
  if (accepted) {
    TPoint p = target->ScreenToClient(obj->DragPos);
    target->DragDrop(src, p.X, p.Y);
    src->DoEndDrag(target, p.X, p.Y);
    return;
  }
  Leave(*obj);
  src->DragCanceled();
  src->DoEndDrag(nullptr, 0, 0);
}

} // namespace

void DragInit(TControl* Source, bool Immediate, int32_t Threshold) {
  if (GDrag.Source) return;
  GDrag.Source = Source;
  GDrag.Running = false;
  GetCursorPos(&GDrag.Start);
  // A negative threshold takes the system's drag distance; 0 starts the drag at the first mouse
  // move.
  GDrag.Threshold = Threshold < 0 ? GetSystemMetrics(SM_CXDRAG) : Threshold;
  if (Immediate) Start();
}

void DragDone(TControl* Source, bool Drop) {
  if (GDrag.Source == Source) Finish(Drop);
}

TControl* DragSource() {
  return GDrag.Source;
}
TDragObject* DragObject() {
  return GDrag.Running ? GDrag.Object.get() : nullptr;
}

bool DragHandleMouse(const TInputEvent& Event) {
  if (!GDrag.Source) return false;
  if (!GDrag.Running) {
    if (Event.Kind == TInputEvent::ikMouseUp) {
      GDrag = {}; // never started: the release goes to the control as usual
      return false;
    }
    if (Event.Kind != TInputEvent::ikMouseMove) return false;
    int32_t dx = std::abs(Event.ScreenPos.X - GDrag.Start.X);
    int32_t dy = std::abs(Event.ScreenPos.Y - GDrag.Start.Y);
    // Either axis is enough: with a threshold of 5, a move of (4, 4) stays pending and (0, 5)
    // starts the drag.
    if (dx < GDrag.Threshold && dy < GDrag.Threshold) return false;
    Start();
    return true;
  }
  if (Event.Kind == TInputEvent::ikMouseMove) Move(Event.ScreenPos);
  if (Event.Kind == TInputEvent::ikMouseUp) {
    // Asks again at the release point, so the drop does not rest on an older position's answer.
    Move(Event.ScreenPos);
    Finish(true);
  }
  return true;
}

bool DragCancelByKey() {
  if (!GDrag.Source || !GDrag.Running) return false;
  Finish(false);
  return true;
}

void DragControlGoing(TControl* Control) {
  if (GDrag.Source == Control) {
    GDrag = {};
    return;
  }
  // Leave and Finish would otherwise call into the departed control; the next Move enters whatever
  // is there now.
  if (GDrag.Object && GDrag.Object->DragTarget == Control) GDrag.Object->DragTarget = nullptr;
}

} // namespace lumora
