// The memo (see Memo.h).
//
// Rows are built from the text when it, the width, the font or the wrap
// changed (BuildRows); caret places, painting and scrolling all go through
// them. The scroll bars show rows (vertical) and pixels (horizontal).
#include "platform/widgets/Memo.h"

#include <algorithm>
#include <cstddef>

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"

#include "platform/widgets/TextMeasure.h"

namespace lumora {

namespace {

// The memo's lines as a list: each change writes the whole text back.
class TMemoStrings : public TStrings {
public:
  explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}
  // Nothing is cached: this and Get split the memo's current text on every call, so a loop over
  // all lines splits the whole text at each step.
  int Count() const override { return int(Split().size()); }
  std::string Get(int index) const override {
    auto lines = Split();
    return lines[Checked(index, lines)];
  }
  void Put(int index, const std::string& s) override {
    auto lines = Split();
    lines[Checked(index, lines)] = s;
    Join(lines);
  }
  void Insert(int index, const std::string& s) override {
    auto lines = Split();
    // Unlike Get, Put and Delete, a bad index does not throw here: with 3 lines, 9 appends after
    // the last and -1 inserts before the first.
    index = std::clamp(index, 0, int(lines.size()));
    lines.insert(lines.begin() + index, s);
    Join(lines);
  }
  void Delete(int index) override {
    auto lines = Split();
    lines.erase(lines.begin() + std::ptrdiff_t(Checked(index, lines)));
    Join(lines);
  }
  void Clear() override { FMemo->SetText(""); }

private:
  // Tests the signed index before converting it, so -1 cannot turn into a huge size_t. Put and
  // Delete call it before Join, so a bad index throws with the memo's text unchanged.
  static size_t Checked(int index, const std::vector<std::string>& lines) {
    if (index < 0 || index >= int(lines.size()))
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return size_t(index);
  }
  std::vector<std::string> Split() const { return SplitLines(FMemo->Text()); }
  void Join(const std::vector<std::string>& lines) { FMemo->SetText(JoinLines(lines)); }
  TCustomMemo* FMemo;
};

} // namespace

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
  FAutoSize = false;
  FAutoSelect = false;
  FWidth = 185;
  FHeight = 89;
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetScrollBars(TScrollStyle v) {
  if (v == FScrollBars) return;
  FScrollBars = v;
  // The bars are window styles that CreateParams chooses, so an existing window must be made
  // again. Without a window the new value simply waits for the first one.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool v) {
  if (v == FWordWrap) return;
  FWordWrap = v;
  // Wrapped rows do not scroll sideways, so an offset left from unwrapped text would shift them
  // out of view.
  FScrollX = 0;
  if (HandleAllocated()) RecreateWnd();
  CaretMoved();
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
  // Wrapping drops the horizontal bar even for ssBoth, which is why SetWordWrap also remakes the
  // window.
  if ((FScrollBars == ssHorizontal || FScrollBars == ssBoth) && !FWordWrap)
    Params.Style |= WS_HSCROLL;
}

TRect TCustomMemo::TextRect() const {
  TRect r = ClientRect();
  InflateRect(r, -1, -1);
  return r;
}

std::string TCustomMemo::PasteText(const std::string& Clip) const {
  std::string text;
  // A carriage return standing alone is dropped as well: "a\rb" becomes "ab", not two lines.
  for (char ch : Clip)
    if (ch != '\r') text += ch; // CR LF from other programs becomes one line feed
  return text;
}

// ---- Rows ------------------------------------------------------------------------

const std::vector<TCustomMemo::TRow>& TCustomMemo::Rows() {
  // Without wrapping the width counts as 0, so resizing the box does not rebuild rows that cannot
  // change.
  int32_t width = FWordWrap ? std::max(TextRect().Width() - 1, 1) : 0;
  // The empty test forces the first build. The reference returned is to FRows itself, which a
  // later call refills in place, so do not hold a row across a change of text, width or font.
  if (FRowsText != FModel.Text() || FRowsWidth != width || FRowsWrap != FWordWrap ||
      FRowsFont != Font()->Height() || FRows.empty()) {
    FRowsText = FModel.Text();
    FRowsWidth = width;
    FRowsWrap = FWordWrap;
    FRowsFont = Font()->Height();
    BuildRows();
  }
  return FRows;
}

void TCustomMemo::BuildRows() {
  FRows.clear();
  TTextMeasure measure(Font());
  for (int32_t line = 0, count = FModel.LineCount(); line < count; ++line) {
    int32_t start = FModel.LineStart(line), length = FModel.LineLength(line);
    if (!FWordWrap) {
      FRows.push_back({start, length, true});
      continue;
    }
    std::string text = FModel.LineText(line);
    std::vector<int32_t> stops = measure.CaretStops(text);
    // Break where the next character would pass the width: after the last
    // space that fits, else (one long word) at the edge itself.
    int32_t from = 0;
    // stops[i] is the x before character i. With characters 10 wide and FRowsWidth 35, "ab cd"
    // first gets end = 3; the space at index 2 makes cut 3, so the rows are "ab " and "cd". The
    // space stays on the row it ends.
    while (length - from > 0 && stops[size_t(length)] - stops[size_t(from)] > FRowsWidth) {
      // A row takes at least one character even if that is wider than the box; otherwise the loop
      // would never advance.
      int32_t end = from + 1;
      while (end < length && stops[size_t(end + 1)] - stops[size_t(from)] <= FRowsWidth)
        ++end;
      int32_t cut = end;
      TTextEditModel row;
      row.SetText(text);
      for (int32_t i = end; i > from; --i)
        if (row.Range(i - 1, 1) == " ") {
          cut = i;
          break;
        }
      FRows.push_back({start + from, cut - from, false});
      from = cut;
    }
    // The rest of the line, or all of it when it fits. An empty line gets a row of length 0, so
    // the caret has a row to stand on.
    FRows.push_back({start + from, length - from, true});
  }
}

// The place between two wrapped rows counts as the start of the second. With rows {0,3,false} and
// {3,2,true}, place 3 is on row 1, while place 5, the line's end, stays on row 1. A place beyond
// all rows gives the last one.
int32_t TCustomMemo::RowOf(int32_t Pos) {
  const std::vector<TRow>& rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRow& r = rows[i];
    if (Pos < r.Start + r.Length || (Pos == r.Start + r.Length && r.EndsLine)) return int32_t(i);
  }
  return int32_t(rows.size()) - 1;
}

int32_t TCustomMemo::CaretRow() {
  return RowOf(FModel.Caret());
}

// Counts whole rows only, and at least 1, so that Page Up and Page Down still move in a very low
// box.
int32_t TCustomMemo::VisibleRows() {
  return std::max(TextRect().Height() / std::max(LineHeight(), 1), 1);
}

int32_t TCustomMemo::PosInRow(int32_t Row, int32_t X) {
  const TRow& r = Rows()[size_t(Row)];
  std::vector<int32_t> stops = RowStops(r.Start, r.Length);
  int32_t i = 0;
  // Passes a character once X reaches its middle, rounded up: for one from 0 to 10, X = 4 stays
  // before it and X = 5 goes after it.
  while (i < r.Length && X >= (stops[size_t(i)] + stops[size_t(i + 1)] + 1) / 2)
    ++i;
  // A wrapped row's end is the next row's start: stay on this row.
  if (i == r.Length && !r.EndsLine && i > 0) --i;
  return r.Start + i;
}

TPoint TCustomMemo::CaretPoint(int32_t Pos) {
  int32_t row = RowOf(Pos);
  const TRow& r = Rows()[size_t(row)];
  std::vector<int32_t> stops = RowStops(r.Start, r.Length);
  TRect text = TextRect();
  int32_t x = stops[size_t(std::clamp(Pos - r.Start, 0, r.Length))];
  return {text.Left + x - FScrollX, text.Top + (row - FTopRow) * LineHeight()};
}

int32_t TCustomMemo::PosAtPoint(TPoint P) {
  TRect text = TextRect();
  int32_t row = FTopRow + (P.Y - text.Top) / std::max(LineHeight(), 1);
  // Integer division rounds toward zero, so a point 5 pixels above the text would still give
  // FTopRow. Taking the row above instead lets a drag past the top edge reach earlier rows.
  if (P.Y < text.Top) row = FTopRow - 1;
  row = std::clamp(row, 0, int32_t(Rows().size()) - 1);
  return PosInRow(row, P.X - text.Left + FScrollX);
}

// ---- Scrolling -------------------------------------------------------------------

int32_t TCustomMemo::WidestRow() {
  int32_t widest = 0;
  for (const TRow& r : Rows())
    widest = std::max(widest, RowStops(r.Start, r.Length).back());
  return widest;
}

void TCustomMemo::ScrollTo(int32_t TopRow, int32_t ScrollX) {
  int32_t rows = int32_t(Rows().size());
  // The last page stays full: with 20 rows and 5 visible, the top row is at most 15. Callers may
  // therefore pass places out of range.
  TopRow = std::clamp(TopRow, 0, std::max(rows - VisibleRows(), 0));
  int32_t width = std::max(TextRect().Width() - 1, 0);
  ScrollX = FWordWrap ? 0 : std::clamp(ScrollX, 0, std::max(WidestRow() - width, 0));
  if (TopRow != FTopRow || ScrollX != FScrollX) {
    FTopRow = TopRow;
    FScrollX = ScrollX;
    Invalidate();
  }
  // Done even when nothing moved, since the number of rows or their width may have changed.
  UpdateScrollBars();
}

void TCustomMemo::ScrollToCaret() {
  int32_t row = CaretRow(), top = FTopRow, visible = VisibleRows();
  if (row < top) top = row;
  // Scrolls just far enough: with top 0 and 5 rows visible, a caret on row 7 gives top 3, which
  // puts it on the bottom row.
  if (row >= top + visible) top = row - visible + 1;
  const TRow& r = Rows()[size_t(row)];
  int32_t x =
      RowStops(r.Start, r.Length)[size_t(std::clamp(FModel.Caret() - r.Start, 0, r.Length))];
  int32_t width = std::max(TextRect().Width() - 1, 0), scroll = FScrollX;
  if (x - scroll < 0) scroll = x;
  if (x - scroll > width) scroll = x - width;
  ScrollTo(top, scroll);
}

void TCustomMemo::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  SCROLLINFO si;
  // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, so the client
  // width, and with it the wrap, does not jump.
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  if (GetWindowStyle(FHandle) & WS_VSCROLL) {
    si.nMin = 0;
    // nMax is inclusive, and Windows lets the thumb reach nMax - nPage + 1: 20 rows with a page of
    // 5 give 19 - 5 + 1 = 15, the same limit as in ScrollTo.
    si.nMax = std::max(int32_t(Rows().size()) - 1, 0);
    si.nPage = uint32_t(VisibleRows());
    si.nPos = FTopRow;
    SetScrollInfo(FHandle, SB_VERT, &si, true);
  }
  if (GetWindowStyle(FHandle) & WS_HSCROLL) {
    si.nMin = 0;
    si.nMax = std::max(WidestRow(), 0);
    si.nPage = uint32_t(std::max(TextRect().Width(), 0));
    si.nPos = FScrollX;
    SetScrollInfo(FHandle, SB_HORZ, &si, true);
  }
}

void TCustomMemo::WMVScroll(TWMScroll& Message) {
  ScrollTo(ScrollPlace(Message.ScrollCode(), FTopRow, 1, VisibleRows(), Message.Pos()), FScrollX);
}

void TCustomMemo::WMHScroll(TWMScroll& Message) {
  ScrollTo(FTopRow,
           ScrollPlace(Message.ScrollCode(), FScrollX, 8, TextRect().Width(), Message.Pos()));
}

// ---- Painting and input ----------------------------------------------------------

void TCustomMemo::Paint() {
  TEditLook look = EditLook();
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  const std::vector<TRow>& rows = Rows();
  int32_t h = LineHeight(), top = TextRect().Top;
  // One row more than VisibleRows, to fill the strip at the bottom where a row fits only in part.
  int32_t last = std::min(int32_t(rows.size()), FTopRow + VisibleRows() + 1);
  for (int32_t i = FTopRow; i < last; ++i)
    PaintRow(rows[size_t(i)].Start, rows[size_t(i)].Length, top + (i - FTopRow) * h, FScrollX,
             look);
  if (look.CaretShown) PaintCaret(CaretPoint(FModel.Caret()));
  UpdateScrollBars();
}

bool TCustomMemo::NavigateKey(uint16_t Key, TShiftState Shift) {
  bool extend = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  int32_t row = CaretRow(), rows = int32_t(Rows().size());
  int32_t target = -1;
  switch (Key) {
  case VK_UP:
    target = row - 1;
    break;
  case VK_DOWN:
    target = row + 1;
    break;
  case VK_PRIOR:
    target = std::max(row - VisibleRows(), 0);
    break;
  case VK_NEXT:
    target = std::min(row + VisibleRows(), rows - 1);
    break;
  case VK_HOME:
  case VK_END: {
    if (ctrl) return TCustomEdit::NavigateKey(Key, Shift);
    const TRow& r = Rows()[size_t(row)];
    // The place after a wrapped row's last character belongs to the next row, so End stops one
    // before it: on row {0,3,false} it goes to 2.
    int32_t end = r.Start + r.Length - (r.EndsLine || r.Length == 0 ? 0 : 1);
    FModel.MoveCaret(Key == VK_HOME ? r.Start : end, extend);
    CaretMoved();
    return true;
  }
  default:
    return TCustomEdit::NavigateKey(Key, Shift);
  }
  if (target < 0 || target >= rows) return true; // at the first or last row
  TPoint now = CaretPoint(FModel.Caret());
  // Up, Down and the page keys keep the caret's x rather than its character index. Undoing the
  // margin and the scroll turns the client x back into the text x that PosInRow expects.
  FModel.MoveCaret(PosInRow(target, now.X - TextRect().Left + FScrollX), extend);
  CaretMoved();
  return true;
}

std::string TCustomMemo::KeyText(char32_t Key) const {
  if ((Key == 13 || Key == 10) && FWantReturns) return "\n";
  if (Key == 9 && FWantTabs) return "\t";
  return TCustomEdit::KeyText(Key);
}

void TCustomMemo::WMGetDlgCode(TWMGetDlgCode& Message) {
  TCustomEdit::WMGetDlgCode(Message);
  // Without these codes dialog handling would take Enter and Tab for itself, and KeyText would not
  // get to turn them into text.
  if (FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
  if (FWantTabs) Message.Result |= DLGC_WANTTAB;
}

void TCustomMemo::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_MOUSEWHEEL) {
    // The wheel's distance is the signed high word: one notch is 120 or -120, which scrolls 3 rows
    // up or down.
    int32_t delta = int16_t(HiWord(Message.WParam));
    ScrollTo(FTopRow - delta / 120 * 3, FScrollX);
    Message.Result = 1;
    return;
  }
  TCustomEdit::Dispatch(Message);
}

} // namespace lumora
