// What TControl, TWinControl and TForm tell a screen reader by default:
// roles from the kind of control, names from captions or the label that
// names a control, states from the control's properties. Widgets override
// what differs (Accessible.h).
#include "platform/ui/Control.h"

#include "platform/base/TextUtils.h"
#include "platform/ui/Form.h"
#include "platform/ui/WinControl.h"

namespace lumora {

namespace {

// The label among Root's descendants that names Control, or nullptr.
const TControl* FindLabelOf(const TWinControl& Root, const TControl* Control) {
  for (int i = 0; i < Root.ControlCount(); ++i) {
    const TControl* child = Root.Controls(i);
    if (child->AccessibleLabelFor() == Control) return child;
    auto* win = dynamic_cast<const TWinControl*>(child);
    if (!win) continue;
    if (const TControl* found = FindLabelOf(*win, Control)) return found;
  }
  return nullptr;
}

} // namespace

TAccessibleRole TControl::AccessibleRole() const {
  return TAccessibleRole::Filler;
}

std::string TControl::AccessibleName() const {
  if (!FText.empty() && FControlStyle.Contains(csSetCaption)) return WithoutAccelerators(FText);
  return LabelledName();
}

std::string TControl::LabelledName() const {
  if (!FAccessibleCaption.empty()) return FAccessibleCaption;
  const TForm* form = GetParentForm(this);
  const TControl* label = form ? FindLabelOf(*form, this) : nullptr;
  return label ? label->AccessibleName() : std::string();
}

TAccessibleStates TControl::AccessibleStates() const {
  TAccessibleStates states;
  if (FEnabled) states.Include(TAccessibleState::Enabled);
  if (FVisible) states.Include(TAccessibleState::Visible);
  if (Showing()) states.Include(TAccessibleState::Showing);
  return states;
}

TAccessibleRole TWinControl::AccessibleRole() const {
  return TAccessibleRole::Panel;
}

TAccessibleStates TWinControl::AccessibleStates() const {
  TAccessibleStates states = TControl::AccessibleStates();
  if (FTabStop) states.Include(TAccessibleState::Focusable);
  if (Focused()) states.Include(TAccessibleState::Focused);
  return states;
}

TAccessibleRole TForm::AccessibleRole() const {
  return FFormState.Contains(fsModal) ? TAccessibleRole::Dialog : TAccessibleRole::Frame;
}

TAccessibleStates TForm::AccessibleStates() const {
  TAccessibleStates states = TWinControl::AccessibleStates();
  if (FActive) states.Include(TAccessibleState::Active);
  if (FFormState.Contains(fsModal)) states.Include(TAccessibleState::Modal);
  return states;
}

} // namespace lumora
