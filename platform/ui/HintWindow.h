// Hints: the small window that shows a control's Hint when the pointer rests
// on it, and the application's part in showing and hiding it.
//
// The hint window is a top-level window that never becomes active, so a
// hint never takes the focus or deactivates a form. It appears after the
// pointer has rested HintPause milliseconds on a control whose ShowHint is
// set (needs a backend with a clock), or at once through
// TApplication::ActivateHint. Moving to another control hides it; a press,
// a key or a modal dialog opening hides it too, and resting on the same
// control does not bring it back. The text shown is the part of Hint before
// the first "|".
#pragma once

#include <string>

#include "platform/ui/CustomControl.h"

namespace lumora {

class THintWindow : public TCustomControl {
public:
  explicit THintWindow(TComponent* AOwner);
  // Shows `text` with its top-left corner at the screen point.
  void ActivateHint(TPoint screenPos, const std::string& text);
  void ReleaseHandle();
  // The size the text needs, frame and margins included.
  TSize CalcHintSize(const std::string& text);

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
};

// The part of a hint before the first "|".
std::string GetShortHint(const std::string& hint);

} // namespace lumora
