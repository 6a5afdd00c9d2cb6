// The vertical scroll bar: it shows where the data set's current record
// lies and moves the data set's cursor when the user works it. The bar
// scrolls no pixels; the grid follows the data set through its data link,
// whose reactions repaint and call UpdateScrollBar again.
//
// Models: a sequenced data set gets a proportional bar (range 1 to
// RecordCount + PageRowCount - 1, page PageRowCount, position RecNo); any
// other data set a five-step bar (0 first, 2 somewhere between, 4 last).
#include "grid/Lumora.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Application.h"

namespace lumora {

namespace {

// The grid's own scroll code: the thumb position of a drag step, handled
// once the window system's handling of that step has returned.
constexpr uint16_t DeferredThumbCode = 32000;

// Where the five-step bar puts its thumb.
int32_t FiveStepPosition(const TDataSet& DataSet) {
  if (DataSet.Bof()) return 0;
  if (DataSet.Eof()) return 4;
  return 2;
}

bool SameBar(const SCROLLINFO& A, const SCROLLINFO& B) {
  return A.nMin == B.nMin && A.nMax == B.nMax && A.nPage == B.nPage && A.nPos == B.nPos;
}

int32_t TrackPosition(HWND Wnd) {
  SCROLLINFO info;
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(Wnd, SB_VERT, &info);
  return info.nTrackPos;
}

} // namespace

void TCustomLumora::UpdateScrollBar() {
  if (!FOptions.Contains(lmScrollBarV) || !HandleAllocated()) return;
  HWND wnd = Handle();
  if (!FDataLink->Active()) {
    SCROLLINFO disabled;
    disabled.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    SetScrollInfo(wnd, SB_VERT, &disabled, true);
    return;
  }
  SCROLLINFO present;
  present.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  GetScrollInfo(wnd, SB_VERT, &present);
  SCROLLINFO next = present;
  next.fMask = present.fMask | SIF_DISABLENOSCROLL;

  const TDataSet& dataSet = *FDataLink->DataSet();
  if (dataSet.IsSequenced()) {
    next.nMin = 1;
    next.nPage = uint32_t(FPageRowCount);
    next.nMax = dataSet.RecordCount() + FPageRowCount - 1;
    // While a record is being inserted it has no number yet: the thumb stays.
    const TDataSetState state = dataSet.State();
    if (state == dsInactive || state == dsBrowse || state == dsEdit) next.nPos = dataSet.RecNo();
  } else {
    next.nMin = 0;
    next.nPage = 0;
    next.nMax = 4;
    next.nPos = FiveStepPosition(dataSet);
  }
  // Setting equal values again would only make the bar flicker.
  if (SameBar(next, present)) return;
  SetScrollInfo(wnd, SB_VERT, &next, true);
}

void TCustomLumora::WMVScroll(TWMScroll& Message) {
  if (CanFocus() && !ComponentState().Contains(csDesigning)) {
    SetFocus();
    // Another control's exit handler kept the focus.
    if (!Focused()) return;
  }
  if (!FDataLink->Active()) return;
  ScrollByCode(Message);
}

// Acts on the data set; the link's notices then repaint and set the bar.
void TCustomLumora::ScrollByCode(const TWMScroll& Message) {
  TDataSet& dataSet = *FDataLink->DataSet();
  const bool sequenced = dataSet.IsSequenced();
  switch (Message.ScrollCode()) {
  case SB_LINEUP: // to the record just above the page
    dataSet.MoveBy(-(FDataLink->ActiveRecord() + 1));
    return;
  case SB_LINEDOWN: // to the record just below the page
    dataSet.MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord());
    return;
  case SB_PAGEUP:
    dataSet.MoveBy(-FPageRowCount);
    return;
  case SB_PAGEDOWN:
    dataSet.MoveBy(FPageRowCount);
    return;
  case SB_THUMBPOSITION:
    if (sequenced) return;
    switch (Message.Pos()) {
    case 0:
      dataSet.First();
      return;
    case 1:
      dataSet.MoveBy(-FPageRowCount);
      return;
    case 3:
      dataSet.MoveBy(FPageRowCount);
      return;
    case 4:
      dataSet.Last();
      return;
    default:
      return;
    }
  case SB_THUMBTRACK: {
    if (!sequenced) return;
    const int32_t track = TrackPosition(Handle());
    if (track <= 1) {
      dataSet.First();
      return;
    }
    if (track >= dataSet.RecordCount()) {
      dataSet.Last();
      return;
    }
    PostMessage(Handle(), WM_VSCROLL, WPARAM(MakeLong(DeferredThumbCode, HiWord(Message.WParam))),
                Message.LParam);
    return;
  }
  case SB_TOP:
    dataSet.First();
    return;
  case SB_BOTTOM:
    dataSet.Last();
    return;
  case DeferredThumbCode:
    dataSet.SetRecNo(TrackPosition(Handle()));
    RequestFullRepaint();
    return;
  default: // SB_ENDSCROLL and unknown codes
    return;
  }
}

} // namespace lumora
