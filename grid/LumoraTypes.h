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

/// One switch of the grid's behaviour and looks (see TLumoraOptions).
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
/// The grid's option set, stored in 16 bits (bit n for the n-th option).
using TLumoraOptions = TSet<TLumoraOption, uint16_t>;

/// The options of a new grid: the 16-bit value 0x01FC.
constexpr TLumoraOptions LumoraDefaultOptions{lmAllowInsert, lmAlwaysShowSelection, lmConfirmDelete,
                                              lmColLines,    lmColResize,           lmRowLines,
                                              lmRowResize};

/// The focus frame of the current cell: around the cell (the row under lmRowSelect), none,
/// or around the cell alone even under lmRowSelect.
enum TLumoraShowFocusState { lmrFocusYes, lmrFocusNo, lmrFocusSingleCell };
/// Where the grid's own search looks: the table's current index or the current column's field.
enum TLumoraSearchOn { lmrSearchOnIndex, lmrSearchOnColumn };
/// What the table's indexes give a column: none starts with its first field, one does, or
/// the current one does.
enum TLumoraIndexStatus { lmrIndexNone, lmrIndexSortable, lmrIndexCurrent };

/// The area of the grid a client point lies in.
enum TLumoraHitArea : uint8_t { lmhHeader, lmhTable, lmhSelField, lmhNone };

/// Where a client point lies: the area, the column place and the row, and
/// whether it is near an edge of its box.
struct TLumoraHitInfo {
  /// The band the point lies in.
  TLumoraHitArea Area = lmhNone;
  /// The column place (1-based), or 0.
  int32_t Place = 0;
  /// The page row (1-based), or 0.
  int32_t Row = 0;
  /// Whether the point is near that edge of its box (where borders can be dragged).
  ///@{
  bool NearLeft = false;
  bool NearTop = false;
  bool NearRight = false;
  bool NearBottom = false;
  ///@}
};

/// A click at a client point (place and row meaning per event).
using TLumoraClickEvent = std::function<void(int32_t X, int32_t Y)>;
/// Lets the host change a cell's text, selected text and background colours before it is painted.
using TLumoraCellSetColorEvent = std::function<void(
    TObject* Sender, uint16_t ColIndex, TColor& TxtColor, TColor& TxtColorSel, TColor& BgndColor)>;
/// Lets the host change a cell's text before it is painted (ColIndex: place, or column number
/// for the selection field).
using TLumoraCellSetTextEvent =
    std::function<void(TObject* Sender, uint16_t ColIndex, std::string& Txt)>;
/// A change of the current column: LastCol and NewCol are places; the handler may change NewCol.
using TLumoraColEnterExitEvent =
    std::function<void(TObject* Sender, uint16_t LastCol, uint16_t& NewCol)>;
/// Paints an owner-drawn cell into TxtRect on the grid's canvas.
using TLumoraDrawCellEvent = std::function<void(
    TLumoraColumn* Column, TCustomLumora* Grid, const TRect& TxtRect, const std::string& Txt,
    uint16_t Row, uint16_t Col, bool Selected, bool Focused)>;
/// Paints a column title; IndexStatus tells whether the column's index is current or exists.
using TLumoraDrawHeaderEvent =
    std::function<void(TLumoraColumn* Column, TCustomLumora* Grid, const TRect& InnerRect,
                       const TRect& OuterRect, TLumoraIndexStatus IndexStatus)>;
/// A search request; set AutoSearch false to keep the grid's own search from running.
using TLumoraSearch =
    std::function<void(TObject* Sender, bool ReturnKey, const std::string& SearchText,
                       TDataSet* DataSet, bool& AutoSearch)>;
/// Lets the host change the selection field's record text.
using TLumoraSelFieldSetText = std::function<void(TObject* Sender, std::string& Txt)>;
/// The table now runs on the index of the column at place Col.
using TLumoraSwitchedIndex = std::function<void(TObject* Sender, TDataSet* DataSet, int32_t Col)>;

} // namespace lumora
