// The data bench over a primary and its standby (lumora-bench-data --pair):
// which server the table reads from, and the time from a post to the posted
// row shown, beside the engine's least for the same: the update committed on
// the primary and read back from the standby as soon as it replayed it.
#pragma once

#include <string>

namespace lumora::bench {

// Database names both servers, the standby preferred for reads
// ("host=a,b port=1,2 dbname=shop target_session_attrs=prefer-standby").
void RunPairFigures(const std::string& Database);

} // namespace lumora::bench
