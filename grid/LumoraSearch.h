// The grid's incremental search, apart from the pop-up that types it: one
// search for a text in the grid's data set, on the table's current index or
// in the current column, with the host's OnSearch first.
#pragma once

#include <string>

namespace lumora {

class TCustomLumora;
class TDataSource;

// Searches Text in the data set of Source. ReturnKey: the user confirmed
// (Enter or the pop-up's button), which searches only when OnSearch asks
// for it. Errors of the host or of the data layer are swallowed: the data
// set stays where it is. When nothing moved and no repaint was pending,
// whatever the search invalidated is dropped again.
void LumoraSearch(TCustomLumora& Grid, TDataSource* Source, const std::string& Text,
                  bool ReturnKey);

} // namespace lumora
