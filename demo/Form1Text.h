// The text of the main window's form file demo/Form1.lfm, embedded into the
// program by the build (EmbedFormText.cmake), so the program needs no file
// beside it to build its window.
#pragma once

#include <string_view>

namespace lumora::demo {

std::string_view Form1FormText();

} // namespace lumora::demo
