// The controls' reports, forwarded to the bridge when one is installed.
#include "platform/ui/accessibility/AccessibleBridge.h"

namespace lumora {

namespace {
// Passes each report straight on through one pointer that it does not own. While the pointer is
// null, reports are dropped and AccessibilityActive answers false, so a bridge must be uninstalled
// before it is deleted.
TAccessibleBridge* GBridge = nullptr;
}

void SetAccessibleBridge(TAccessibleBridge* Bridge) {
  GBridge = Bridge;
}

bool AccessibilityActive() {
  return GBridge != nullptr;
}

void AccessibleNotify(TControl& Control, TAccessibleEvent Event) {
  if (GBridge) GBridge->Notify(Control, Event);
}

void AccessibleTableNotify(TControl& Control, TAccessibleTableEvent Event, int Row, int Column) {
  if (GBridge) GBridge->TableNotify(Control, Event, Row, Column);
}

void AccessibleControlGone(TControl& Control) {
  if (GBridge) GBridge->ControlGone(Control);
}

} // namespace lumora
