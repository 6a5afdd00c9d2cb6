// The figures of lumora-bench-input for the search pop-up, sorting by a
// title press and the in-place editor (EditSearchBench.cpp).
#pragma once

namespace lumora::bench {

class TBenchGrid;

// Prints search_key_us, search_column_ms with SQLite's own scan of the
// column beside it, sort_switch_ms and edit_post_us with its floor. The
// edits change records; the floor writes their values back, so the
// database ends as it began.
void RunEditSearchFigures(TBenchGrid& Bench);

} // namespace lumora::bench
