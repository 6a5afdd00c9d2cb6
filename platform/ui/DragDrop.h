// Drag and drop between controls.
//
// BeginDrag(Immediate) starts a drag at once, or marks one as pending: it
// begins when the pointer has moved by the threshold while the button is
// held, and is dropped silently if the button comes up first (the control
// then sees its release as usual). While a drag runs the window system
// keeps the pointer: each move asks the control under it (DragOver, with
// dsDragEnter / dsDragMove / dsDragLeave) whether it accepts the source, and
// the cursor shows the source's DragCursor (crDrag) or crNoDrop. Releasing
// over a control that accepts drops there (DragDrop) and ends the drag
// (the source's DoEndDrag with the target); releasing anywhere else, or
// Escape, cancels it: the source's DragCanceled, then DoEndDrag with no
// target.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/ui/Backend.h"

namespace lumora {

class TControl;

/// What is being dragged.
class TDragObject {
public:
  /// A drag of source (the control that started it).
  explicit TDragObject(TControl* source) : FControl(source) {}
  virtual ~TDragObject() = default;
  /// The control being dragged.
  TControl* Control() const { return FControl; }
  TPoint DragPos;                 ///< screen position of the pointer
  TControl* DragTarget = nullptr; ///< the control under the pointer
  bool Accepted = false;          ///< the target accepted the last DragOver

private:
  TControl* FControl;
};

/// Starts a drag of Source now (Immediate) or once the pointer has moved Threshold pixels
/// (TControl::BeginDrag calls it).
void DragInit(TControl* Source, bool Immediate, int32_t Threshold);
/// Ends the drag of Source: dropped on the target under the pointer (Drop) or cancelled.
void DragDone(TControl* Source, bool Drop);
/// The source of the running or pending drag, or nullptr.
TControl* DragSource();
/// The running drag (nullptr while none runs or it is still pending).
TDragObject* DragObject();

/// Called by the input routing: true when the drag machinery used the event.
bool DragHandleMouse(const TInputEvent& Event);
/// Cancels the running drag (Escape); false when none runs.
bool DragCancelByKey();
/// A control is going away: the drag forgets it as its source or target.
void DragControlGoing(TControl* Control);

} // namespace lumora
