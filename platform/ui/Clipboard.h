// TClipboard: the system clipboard's text.
//
// The backend keeps the text: the SDL2 backend uses the desktop's clipboard,
// so text copied in a Lumora window can be pasted in any other program and
// back; the headless backend keeps an in-process clipboard that tests read.
#pragma once

#include <string>

namespace lumora {

/// The clipboard's text: the system's with the SDL2 backend, in-process headless.
/// Clipboard() returns the one object.
class TClipboard {
public:
  /// The text on the clipboard ("" when there is none).
  std::string AsText() const;
  /// Puts Text on the clipboard.
  void SetAsText(const std::string& Text);
  /// Whether the clipboard holds any text.
  bool HasText() const { return !AsText().empty(); }
  /// Empties the clipboard.
  void Clear() { SetAsText(std::string()); }
};

/// The clipboard object.
TClipboard* Clipboard();

} // namespace lumora
