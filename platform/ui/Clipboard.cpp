// The clipboard over the backend (see Clipboard.h).
#include "platform/ui/Clipboard.h"

#include "platform/ui/Backend.h"

namespace lumora {

std::string TClipboard::AsText() const {
  return CurrentBackend()->ClipboardText();
}

void TClipboard::SetAsText(const std::string& Text) {
  CurrentBackend()->SetClipboardText(Text);
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

} // namespace lumora
