// What the keys ask of the in-place editor before the editor itself is
// built: it has no text while there is none.
#include "grid/Lumora.h"

std::string TCustomLumora::EditorText() const {
  return std::string();
}
