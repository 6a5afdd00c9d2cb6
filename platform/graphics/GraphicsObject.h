// TGraphicsObject: the common base of TFont, TPen and TBrush. Each keeps its
// attributes and a GDI handle made from them on demand; changing an
// attribute frees the handle and raises OnChange, which a canvas uses to
// select the new handle before it next draws. They are persistent objects,
// so a form file can hold a control's font as a sub-object and Assign can
// copy one from any persistent source of the same kind.
#pragma once

#include <functional>

#include "platform/base/Component.h"

namespace lumora {

class TGraphicsObject;
/// The handler type of TGraphicsObject::OnChange.
using TGraphicsChangeEvent = std::function<void(TGraphicsObject* Sender)>;

/// The base of TFont, TPen and TBrush: attributes, a GDI handle made from them on demand, and a
/// change event.
class TGraphicsObject : public TPersistent {
public:
  TGraphicsObject() = default;
  ~TGraphicsObject() override = default;
  TGraphicsObject(const TGraphicsObject&) = delete;
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;

  /// Fires after an attribute changed (a canvas selects the new handle).
  TGraphicsChangeEvent OnChange;

protected:
  /// Frees nothing itself: raises OnChange for a subclass whose attribute changed.
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

} // namespace lumora
