// TCustomMemo and TMemo: the edit box of several lines.
//
// It edits the same model as the edit box (its text's lines are separated
// by line feeds) and shows it in rows: one row a line, or, with WordWrap,
// each line broken at spaces to the width of the box. Lines is a TStrings
// view of the text: reading it splits the text, changing it changes the
// text (and raises OnChange). The window's own scroll bars (ScrollBars)
// scroll by rows and pixels; the horizontal one has nothing to do while the
// text wraps. Enter and Tab are text when WantReturns / WantTabs.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/Strings.h"
#include "platform/widgets/Edit.h"

namespace lumora {

/// Which of its own scroll bars a memo has.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

/// An edit box of several lines, shown in rows (each line, or broken at spaces with
/// WordWrap), with its own scroll bars. TMemo publishes it.
class TCustomMemo : public TCustomEdit {
public:
  /// Makes an empty memo that wraps; AOwner frees it.
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  /// The text as lines: reading splits it, changing it changes the text (and raises
  /// OnChange). Owned by the memo.
  ///@{
  TStrings* Lines() { return FLines.get(); }
  void SetLines(const TStrings& v) { FLines->Assign(v); }
  ///@}
  /// Which scroll bars the memo has; a change remakes the window.
  ///@{
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v);
  ///@}
  /// Whether lines break at spaces to the memo's width.
  ///@{
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  ///@}
  /// Whether Enter types a line break (else it goes to the form, to a default button).
  ///@{
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool v) { FWantReturns = v; }
  ///@}
  /// Whether Tab types a tab (else it moves the focus).
  ///@{
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v) { FWantTabs = v; }
  ///@}

  /// One shown row: the characters [Start, Start + Length) of the text.
  struct TRow {
    /// Where the row starts in the text, in characters.
    int32_t Start = 0;
    /// The row's length in characters.
    int32_t Length = 0;
    bool EndsLine = true; ///< the last row of its line (not broken by the wrap)
  };
  /// The rows as shown now, built again when the text, width, wrap or font changed.
  const std::vector<TRow>& Rows();
  /// The first row shown.
  int32_t TopRow() const { return FTopRow; }
  /// Rows that fit in the box.
  int32_t VisibleRows();
  /// The row the caret is on.
  int32_t CaretRow();

  void Dispatch(TMessage& Message) override;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleStates AccessibleStates() const override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  std::string KeyText(char32_t Key) const override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMHScroll(TWMScroll& Message) override;
  bool NavigateKey(uint16_t Key, TShiftState Shift) override;
  TPoint CaretPoint(int32_t Pos) override;
  int32_t PosAtPoint(TPoint P) override;
  void ScrollToCaret() override;
  TRect TextRect() const override;
  std::string PasteText(const std::string& Clip) const override;

private:
  int32_t RowOf(int32_t Pos);
  /// The place in row `Row` nearest to the x (text coordinates, unscrolled).
  int32_t PosInRow(int32_t Row, int32_t X);
  void BuildRows();
  void UpdateScrollBars();
  int32_t WidestRow();
  void ScrollTo(int32_t TopRow, int32_t ScrollX);

  std::unique_ptr<TStrings> FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
  int32_t FTopRow = 0;
  std::vector<TRow> FRows;
  // What FRows was built from.
  std::string FRowsText;
  int32_t FRowsWidth = -1;
  bool FRowsWrap = false;
  int32_t FRowsFont = 0;
};

/// A memo for forms and form files.
class TMemo : public TCustomMemo {
public:
  /// Makes an empty memo; AOwner frees it.
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

} // namespace lumora
