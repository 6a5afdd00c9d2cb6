// The grid's option set, enumerations, hit information and event types.
//
// Events are std::function values a host assigns and clears with nullptr;
// the grid raises each one through a virtual Do... operation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Component.h"
#include "platform/base/Geometry.h"
#include "platform/base/Set.h"
#include "platform/data/Alignment.h"
#include "platform/graphics/Color.h"

namespace lumora {

class TCustomLumora;
class TLumoraColumn;
class TDataSet;

enum TLumoraOption {
  lmAllowAppend,         ///< moving past the last record appends one
  lmAllowDelete,         ///< Ctrl+Delete deletes the current record
  lmAllowInsert,         ///< Insert inserts a record
  lmAlwaysShowSelection, ///< the current cell stays marked without focus
  lmConfirmDelete,       ///< deleting asks first
  lmColLines,            ///< vertical lines between columns
  lmColResize,           ///< column borders can be dragged
  lmRowLines,            ///< horizontal lines between rows
  lmRowResize,           ///< the row height can be dragged
  lmRowSelect,           ///< the whole current row is marked
  lmScrollBarV,          ///< the grid has a vertical scroll bar
  lmTabs                 // Tab moves between columns
};
using TLumoraOptions = TSet<TLumoraOption, uint16_t>;

/// The options of a new grid: the 16-bit value 0x01FC.
constexpr TLumoraOptions LumoraDefaultOptions{lmAllowInsert, lmAlwaysShowSelection, lmConfirmDelete,
                                              lmColLines,    lmColResize,           lmRowLines,
                                              lmRowResize};

enum TLumoraShowFocusState { lmrFocusYes, lmrFocusNo, lmrFocusSingleCell };
enum TLumoraSearchOn { lmrSearchOnIndex, lmrSearchOnColumn };
enum TLumoraIndexStatus { lmrIndexNone, lmrIndexSortable, lmrIndexCurrent };

enum TLumoraHitArea : uint8_t { lmhHeader, lmhTable, lmhSelField, lmhNone };

/// Where a client point lies: the area, the column place and the row, and
/// whether it is near an edge of its box.
struct TLumoraHitInfo {
  TLumoraHitArea Area = lmhNone;
  int32_t Place = 0;
  int32_t Row = 0;
  bool NearLeft = false;
  bool NearTop = false;
  bool NearRight = false;
  bool NearBottom = false;
};

using TLumoraClickEvent = std::function<void(int32_t X, int32_t Y)>;
using TLumoraCellSetColorEvent = std::function<void(
    TObject* Sender, uint16_t ColIndex, TColor& TxtColor, TColor& TxtColorSel, TColor& BgndColor)>;
using TLumoraCellSetTextEvent =
    std::function<void(TObject* Sender, uint16_t ColIndex, std::string& Txt)>;
using TLumoraColEnterExitEvent =
    std::function<void(TObject* Sender, uint16_t LastCol, uint16_t& NewCol)>;
using TLumoraDrawCellEvent = std::function<void(
    TLumoraColumn* Column, TCustomLumora* Grid, const TRect& TxtRect, const std::string& Txt,
    uint16_t Row, uint16_t Col, bool Selected, bool Focused)>;
using TLumoraDrawHeaderEvent =
    std::function<void(TLumoraColumn* Column, TCustomLumora* Grid, const TRect& InnerRect,
                       const TRect& OuterRect, TLumoraIndexStatus IndexStatus)>;
using TLumoraSearch =
    std::function<void(TObject* Sender, bool ReturnKey, const std::string& SearchText,
                       TDataSet* DataSet, bool& AutoSearch)>;
using TLumoraSelFieldSetText = std::function<void(TObject* Sender, std::string& Txt)>;
using TLumoraSwitchedIndex = std::function<void(TObject* Sender, TDataSet* DataSet, int32_t Col)>;

} // namespace lumora
