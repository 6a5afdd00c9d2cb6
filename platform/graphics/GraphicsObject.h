// TGraphicsObject: the common base of TFont, TPen and TBrush. Each keeps its
// attributes and a GDI handle made from them on demand; changing an
// attribute frees the handle and raises OnChange, which a canvas uses to
// select the new handle before it next draws.
#pragma once

#include <functional>

class TGraphicsObject;
using TGraphicsChangeEvent = std::function<void(TGraphicsObject* Sender)>;

class TGraphicsObject {
public:
  TGraphicsObject() = default;
  virtual ~TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject&) = delete;
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;

  TGraphicsChangeEvent OnChange;

protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};
