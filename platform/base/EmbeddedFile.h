// A file the build put inside the program (cmake/EmbedFiles.cmake writes the
// tables): its name without the extension and its bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumora {

struct TEmbeddedFile {
  const char* Name; // nullptr ends a table
  const unsigned char* Data;
  size_t Size;
};

// The entry of a table with that name, or nullptr.
inline const TEmbeddedFile* FindEmbeddedFile(const TEmbeddedFile* Table, std::string_view Name) {
  for (; Table->Name; ++Table)
    if (Name == Table->Name) return Table;
  return nullptr;
}

} // namespace lumora
