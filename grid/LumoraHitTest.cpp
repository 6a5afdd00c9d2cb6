// Which part of the grid lies under a client point, and what follows from
// that without a press: the resize zones of column borders and of the row
// height, the mouse cursor, the designer's question whether the grid wants
// a click, the keys the grid asks the dialog manager for, and the cell under
// the pointer for hosts. Nothing here changes the grid's state.
//
// Boxes: a column box runs from CellLeft - 1 to CellRight + 1 (exclusive),
// so the column line right of a cell belongs to the next column. Edge
// zones in a box: left 4 px, right 3 px, top 4 px, bottom 3 px.
#include "grid/Lumora.h"

#include "platform/ui/Input.h"

namespace lumora {

namespace {

constexpr int32_t EdgeZone = 3;          // distance to an edge that counts as near it
constexpr int32_t HiddenHeaderZone = 10; // client y of the column zone without a header
constexpr int32_t RowZoneWidth = 15;     // client x of the row-height zone

// The edge flags of a point in the box L, T, R, B (R, B exclusive).
void SetNearFlags(TLumoraHitInfo& Info, int32_t X, int32_t Y, const TRect& Box, bool FirstPlace,
                  bool TopRow) {
  Info.NearLeft = X - Box.Left <= EdgeZone && !FirstPlace;
  Info.NearTop = Y - Box.Top <= EdgeZone && !TopRow;
  Info.NearRight = Box.Right - X <= EdgeZone;
  Info.NearBottom = Box.Bottom - Y <= EdgeZone;
}

} // namespace

TLumoraHitInfo TCustomLumora::HitTest(int32_t X, int32_t Y) const {
  TLumoraHitInfo info;
  const int32_t count = FColumnOrder[0];
  if (count == 0) return info;
  const TPoint point{X, Y};
  for (int32_t place = 1; place <= count; ++place) {
    const TLumoraColumn* column = FColumns[FColumnOrder[size_t(place)] - 1].get();
    const int32_t left = column->CellLeft() - 1, right = column->CellRight() + 1;
    if (HeaderShown()) {
      const TRect box{left, FHeaderRect.Top, right, FHeaderRect.Bottom};
      if (box.Contains(point)) {
        info.Area = lmhHeader;
        info.Place = place;
        SetNearFlags(info, X, Y, box, place == 1, false);
        return info;
      }
    }
    for (int32_t row = 1; row <= FPageRowCount; ++row) {
      const int32_t top = (row - 1) * FRowPitch + FTableRect.Top;
      const TRect box{left, top, right, top + FRowPitch};
      if (!box.Contains(point)) continue;
      info.Area = lmhTable;
      info.Place = place;
      info.Row = row;
      SetNearFlags(info, X, Y, box, place == 1, row == 1);
      return info;
    }
  }
  if (!SelFieldShown()) return info;
  const int32_t box = FSelFieldInfoRect.Contains(point)   ? 1
                      : FSelFieldTextRect.Contains(point) ? 2
                                                          : 0;
  if (box == 0) return info;
  info.Area = lmhSelField;
  info.Place = box;
  info.Row = -1;
  return info;
}

// The left edge of the first shown column and the right edge of the last
// one are no column borders.
bool TCustomLumora::InColResizeZone(const TLumoraHitInfo& Info, int32_t Y) {
  const bool allowed = ComponentState().Contains(csDesigning) || FOptions.Contains(lmColResize);
  const bool edge = allowed && (Info.NearLeft || (Info.NearRight && Info.Place < FColumnOrder[0]));
  if (HeaderShown()) return edge && Info.Row == 0;
  return edge && Y <= HiddenHeaderZone && Info.Row == 1;
}

bool TCustomLumora::InRowResizeZone(const TLumoraHitInfo& Info, int32_t X) {
  const bool allowed = ComponentState().Contains(csDesigning) || FOptions.Contains(lmRowResize);
  return allowed && X <= RowZoneWidth && Info.Place == 1 && Info.Row > 0 &&
         (Info.NearTop || Info.NearBottom);
}

TPoint TCustomLumora::PointerClientPos() const {
  TPoint p;
  GetCursorPos(&p);
  return ScreenToClient(p);
}

void TCustomLumora::GetCellAtMouse(TPoint& Point) {
  if (!HandleAllocated()) return;
  const TPoint p = PointerClientPos();
  const TLumoraHitInfo info = HitTest(p.X, p.Y);
  Point = {info.Place, info.Row};
}

// ---- Messages ---------------------------------------------------------------------

// The split cursors while a border is dragged or the pointer is over one;
// otherwise the control's own cursor.
void TCustomLumora::WMSetCursor(TWMSetCursor& Message) {
  if (Message.HitTest() != HTCLIENT) {
    TWinControl::WMSetCursor(Message);
    return;
  }
  TCursor cursor = crDefault;
  if (FResizeMode == 1) {
    cursor = crVSplit;
  } else if (FResizeMode == 2) {
    cursor = crHSplit;
  } else {
    const TPoint p = PointerClientPos();
    const TLumoraHitInfo info = HitTest(p.X, p.Y);
    if (InRowResizeZone(info, p.X)) cursor = crVSplit;
    if (InColResizeZone(info, p.Y)) cursor = crHSplit;
  }
  if (cursor == crDefault) {
    TWinControl::WMSetCursor(Message);
    return;
  }
  lumora::SetCursor(Screen()->Cursors(cursor));
  Message.Result = 1;
}

void TCustomLumora::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DESIGNHITTEST) {
    CMDesignHitTest(static_cast<TCMDesignHitTest&>(Message));
    return;
  }
  TWinControl::Dispatch(Message);
}

// At design time the grid takes the presses on its borders from the designer.
void TCustomLumora::CMDesignHitTest(TCMDesignHitTest& Message) {
  DefaultHandler(Message);
  if (FResizeMode == 1 || FResizeMode == 2) {
    Message.Result = 1;
    return;
  }
  if (Message.Result != 0) return;
  const TPoint p = Message.Pos();
  const TLumoraHitInfo info = HitTest(p.X, p.Y);
  if (InRowResizeZone(info, p.X) || InColResizeZone(info, p.Y)) Message.Result = 1;
}

// Arrows, Tab and characters, whatever the options: without lmTabs the grid
// passes Tab on to the form itself.
void TCustomLumora::WMGetDlgCode(TWMGetDlgCode& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

} // namespace lumora
