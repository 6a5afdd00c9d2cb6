// TClipboard: the system clipboard's text.
//
// The backend keeps the text: the SDL2 backend uses the desktop's clipboard,
// so text copied in a Lumora window can be pasted in any other program and
// back; the headless backend keeps an in-process clipboard that tests read.
#pragma once

#include <string>

namespace lumora {

class TClipboard {
public:
  std::string AsText() const;
  void SetAsText(const std::string& Text);
  bool HasText() const { return !AsText().empty(); }
  void Clear() { SetAsText(std::string()); }
};

TClipboard* Clipboard();

} // namespace lumora
