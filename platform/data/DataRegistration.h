// Form files of the data layer: the published properties of data sources
// and tables, so a form file can hold the non-visual components a window
// shows its data through, and the names of the alignment the data-aware
// controls share. RegisterDataClasses runs once; later calls do nothing.
//
// A table's Active is not published: a table opens in code once its alias
// is known (a form file cannot tell whether the alias exists on this machine).
#pragma once

namespace lumora {

/// Publishes the data sources' and tables' properties for form files; later calls do nothing.
void RegisterDataClasses();

} // namespace lumora
