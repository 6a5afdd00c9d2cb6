// The hook between the controls' reports and the bridge to the accessibility
// bus. AccessibleNotify and AccessibleTableNotify forward to the installed
// bridge; none is installed until StartAccessibility connects one, so the
// reports of a program without a bus stop at a null test.
#pragma once

#include "platform/ui/accessibility/Accessible.h"

namespace lumora {

/// What receives the controls' reports (the ATK bridge).
class TAccessibleBridge {
public:
  virtual ~TAccessibleBridge() = default;
  virtual void Notify(TControl& Control, TAccessibleEvent Event) = 0;
  virtual void TableNotify(TControl& Control, TAccessibleTableEvent Event, int Row, int Column) = 0;
  /// The control is being destroyed: forget it.
  virtual void ControlGone(TControl& Control) = 0;
};

/// Installs the bridge (nullptr: none); the caller keeps it alive while installed.
void SetAccessibleBridge(TAccessibleBridge* Bridge);
/// Tells the bridge, if any, that Control is being destroyed.
void AccessibleControlGone(TControl& Control);
/// Does the actions clients asked for (a form receives CM_ACCESSIBLEACTION when one waits).
void RunQueuedAccessibleActions();

} // namespace lumora
