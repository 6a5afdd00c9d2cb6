// What a user waits for when a shown grid's table opens: opening and the
// first paint after it, beside its floor, SQLite opening the file and
// reading the rows of a page plus a later paint of the same grid.
#pragma once

#include <string>

namespace lumora::bench {

// Prints open_first_paint_ms and its parts; call it before anything else in
// the process opens the table, so that it is the program's first opening.
void PrintOpenFirstPaint(const std::string& DatabaseFile);

} // namespace lumora::bench
