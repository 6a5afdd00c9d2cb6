// The figures of lumora-bench-input for the search pop-up, sorting by a
// title press and the in-place editor (EditSearchBench.cpp).
#pragma once

namespace lumora::bench {

class TBenchGrid;

// Prints search_key_us, search_column_ms with SQLite's own scan of the
// column beside it, sort_switch_ms and edit_post_us. Writes the database
// only with values it already holds.
void RunEditSearchFigures(TBenchGrid& Bench);

} // namespace lumora::bench
