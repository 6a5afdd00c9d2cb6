// What a user waits for when a shown grid's table opens: opening and the
// first paint after it, beside its floor, SQLite opening the file and
// reading the rows of a page plus a later paint of the same grid.
#pragma once

#include <string>

namespace lumora::bench {

// Prints open_first_paint_ms and its parts, each opening the first of a
// process of its own; call it before the process starts any threads.
void PrintOpenFirstPaint(const std::string& DatabaseFile);

} // namespace lumora::bench
