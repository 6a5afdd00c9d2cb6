// The one-line edit box (see Edit.h).
//
// Input: KeyDown -> NavigateKey or a command (Delete, clipboard keys);
// KeyPress -> ValidateKey -> Backspace or UserReplace; the mouse places the
// caret and drags the selection, a double click selects the word under it
// and a triple click the line (whole words or lines while dragging on).
// Every change of the model ends in ApplyTextChange (text into the control,
// Change) or CaretMoved (caret shown, scrolled into view, repainted).
#include "platform/widgets/Edit.h"

#include <algorithm>

#include "platform/base/TextUtils.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Input.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora {

TCustomEdit::TCustomEdit(TComponent* AOwner)
    : TCustomControl(AOwner), FCaretTimer(std::make_unique<TTimer>(nullptr)) {
  // The timer has no owner component; the unique_ptr alone destroys it. It is created stopped and
  // runs only between WMSetFocus and WMKillFocus.
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFramed};
  FWidth = 121;
  FHeight = 25;
  FParentColor = false;
  SetColor(clWindow);
  SetTabStop(true);
  SetCursor(crIBeam);
  FCaretTimer->SetEnabled(false);
  FCaretTimer->SetInterval(CaretBlinkTime);
  FCaretTimer->OnTimer = [this](TObject*) {
    FCaretOn = !FCaretOn;
    Invalidate();
  };
  AdjustHeight();
}

TCustomEdit::~TCustomEdit() = default;

// ---- Properties ------------------------------------------------------------------

void TCustomEdit::SetMaxLength(int32_t v) {
  // A negative value becomes 0, no limit. A text already longer than the new limit stays as it is.
  FMaxLength = std::max(v, 0);
}

void TCustomEdit::SetReadOnly(bool v) {
  FReadOnly = v;
}

void TCustomEdit::SetAutoSize(bool v) {
  if (FAutoSize == v) return;
  FAutoSize = v;
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle v) {
  // Every style other than bsNone is taken as bsSingle, so the comparison below sees only these
  // two.
  if (v != bsNone) v = bsSingle;
  if (FBorderStyle == v) return;
  FBorderStyle = v;
  // The border is a window style chosen in CreateParams, so an existing window has to be created
  // anew to show it. FBorderStyle must be set before that.
  if (HandleAllocated()) RecreateWnd();
  AdjustHeight();
}

void TCustomEdit::SetPasswordChar(char32_t v) {
  if (FPasswordChar == v) return;
  FPasswordChar = v;
  // Mask characters have other widths than the text, so the caret stops, and with them the scroll,
  // may change.
  CaretMoved();
}

void TCustomEdit::SetHideSelection(bool v) {
  if (FHideSelection == v) return;
  FHideSelection = v;
  Invalidate();
}

void TCustomEdit::SetSelStart(int32_t v) {
  FModel.MoveCaret(v, false);
  CaretMoved();
}

void TCustomEdit::SetSelLength(int32_t v) {
  int32_t start = FModel.SelStart();
  // The start stays and the caret goes to the selection's end: start 3 and length 4 give anchor 3
  // and caret 7. A negative length counts as 0.
  FModel.SetSelection(start, start + std::max(v, 0));
  CaretMoved();
}

void TCustomEdit::SetSelText(const std::string& v) {
  // Meant for code and EM_REPLACESEL: it does not ask CanModifyText, so it works in a read-only
  // box too, but it does keep MaxLength and marks the text as modified.
  if (FModel.ReplaceSelection(v, FMaxLength)) ApplyTextChange();
}

void TCustomEdit::SelectAll() {
  FModel.SelectAll();
  CaretMoved();
}

void TCustomEdit::ClearSelection() {
  if (FModel.HasSelection()) UserReplace("");
}

void TCustomEdit::CopyToClipboard() {
  // A masked text never reaches the clipboard from here.
  if (FModel.HasSelection() && !FPasswordChar) Clipboard()->SetAsText(FModel.SelText());
}

void TCustomEdit::CutToClipboard() {
  // All conditions are checked before the copy, so a refused cut leaves the clipboard as it was.
  if (!FModel.HasSelection() || FPasswordChar || !CanModifyText()) return;
  CopyToClipboard();
  UserReplace("");
}

void TCustomEdit::PasteFromClipboard() {
  std::string text = PasteText(Clipboard()->AsText());
  // CanModifyText is asked last because overrides may do work of their own; a paste with nothing
  // to insert does not reach it.
  if (text.empty() || !CanModifyText()) return;
  UserReplace(text);
}

std::string TCustomEdit::PasteText(const std::string& Clip) const {
  // "ab\r\ncd" gives "ab", and a text starting with a line break gives "". Without a break,
  // find_first_of returns npos and the whole text is taken.
  return Clip.substr(0, Clip.find_first_of("\r\n"));
}

TEditLook TCustomEdit::EditLook() const {
  TEditLook look;
  look.Enabled = Enabled();
  look.Focused = const_cast<TCustomEdit*>(this)->Focused();
  look.CaretShown = look.Focused && look.Enabled && FCaretOn;
  look.SelectionShown = FModel.HasSelection() && (look.Focused || !FHideSelection);
  return look;
}

// ---- Changes ---------------------------------------------------------------------

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

bool TCustomEdit::CanModifyText() {
  return !FReadOnly;
}

bool TCustomEdit::UserReplace(const std::string& Text) {
  // False means the model changed nothing, so no Change is raised. Typing, cut and paste ask
  // CanModifyText before they come here.
  if (!FModel.ReplaceSelection(Text, FMaxLength)) return false;
  ApplyTextChange();
  return true;
}

void TCustomEdit::ApplyTextChange() {
  // SetText comes back through CMTextChanged. The flag makes that handler stop early; otherwise it
  // would reload the model, reset the scroll and clear FModified. It is cleared on an exception
  // too, or later texts set in code would never reach the model.
  FSettingText = true;
  try {
    SetText(FModel.Text());
  } catch (...) {
    FSettingText = false;
    throw;
  }
  FSettingText = false;
  FModified = true;
  CaretMoved();
  // Raised last, so a handler sees the new text, the modified flag and the scroll already settled.
  Change();
}

void TCustomEdit::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  if (FSettingText) return;
  // Reached only for texts set from outside the model: the model takes the new text over, the view
  // goes back to the start and the text counts as unmodified.
  FModel.SetText(FText);
  FScrollX = 0;
  FModified = false;
  CaretMoved();
  Change();
}

void TCustomEdit::CaretMoved() {
  FCaretOn = true;
  if (FCaretTimer->Enabled()) FCaretTimer->Restart();
  ScrollToCaret();
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::CaretMoved);
}

// ---- Geometry --------------------------------------------------------------------

void TCustomEdit::AdjustHeight() {
  // While the control is being loaded its properties may still change; Loaded makes up for the
  // skipped call.
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  int32_t frame = FBorderStyle == bsNone ? 0 : FCtl3D ? 2 : 1;
  int32_t padding = FBorderStyle == bsNone ? 0 : 2;
  // Frame and padding count twice, above and below. A line height of 15 gives 15 + 2 * (2 + 2) =
  // 23 with the 3D border, 21 with the flat one and 15 without a border.
  SetHeight(LineHeight() + 2 * (frame + padding));
}

int32_t TCustomEdit::LineHeight() {
  return TTextMeasure(Font()).LineHeight();
}

std::string TCustomEdit::DisplayText(int32_t Start, int32_t Count) const {
  if (!FPasswordChar) return FModel.Range(Start, Count);
  std::string mask, one = EncodeUtf8(FPasswordChar);
  // One mask character for each text character, so caret positions are the same in both. The count
  // stops at the text's end: with 5 characters, Start 3 and Count 10 give two masks.
  for (int32_t i = std::min(Count, FModel.Length() - Start); i > 0; --i)
    mask += one;
  return mask;
}

std::vector<int32_t> TCustomEdit::RowStops(int32_t Start, int32_t Count) {
  // Measured on the displayed text, so a password box gets the stops of its mask. The first stop
  // is the row's start and the last one its end.
  return TTextMeasure(Font()).CaretStops(DisplayText(Start, Count));
}

TRect TCustomEdit::TextRect() const {
  TRect r = ClientRect();
  r.Left += 1;
  r.Right -= 1;
  return r;
}

TPoint TCustomEdit::CaretPoint(int32_t Pos) {
  TRect text = TextRect();
  std::vector<int32_t> stops = RowStops(0, FModel.Length());
  // The line is centred in the text area; in a box lower than the line it starts at the top.
  int32_t y = std::max((text.Height() - LineHeight()) / 2, 0);
  return {text.Left + stops[size_t(std::clamp(Pos, 0, int32_t(stops.size()) - 1))] - FScrollX,
          text.Top + y};
}

// The caret place nearest to x among the stops (x relative to the text).
static int32_t NearestStop(const std::vector<int32_t>& stops, int32_t x) {
  // The border between two places is the middle of the character. With stops 0, 7 and 15, x = 3
  // gives place 0 and x = 4 gives place 1. Points left of the text give 0, points beyond it the
  // last place.
  for (size_t i = 1; i < stops.size(); ++i)
    if (x < (stops[i - 1] + stops[i] + 1) / 2) return int32_t(i - 1);
  return int32_t(stops.size()) - 1;
}

int32_t TCustomEdit::PosAtPoint(TPoint P) {
  return NearestStop(RowStops(0, FModel.Length()), P.X - TextRect().Left + FScrollX);
}

// The caret place nearest to the point lies after the character under it
// when the point is on that character's right half or past its row's end.
int32_t TCustomEdit::CharAtPoint(TPoint P) {
  int32_t pos = PosAtPoint(P);
  if (pos == 0) return 0;
  TPoint at = CaretPoint(pos);
  if (CaretPoint(pos - 1).Y != at.Y) return pos; // the place begins its row
  bool rowEnd = pos == FModel.Length() || FModel.Range(pos, 1) == "\n";
  return P.X < at.X || rowEnd ? pos - 1 : pos;
}

void TCustomEdit::ScrollToCaret() {
  std::vector<int32_t> stops = RowStops(0, FModel.Length());
  int32_t width = std::max(TextRect().Width() - 1, 0); // one pixel for the caret
  int32_t caret = stops[size_t(std::min(FModel.Caret(), int32_t(stops.size()) - 1))];
  int32_t scroll = FScrollX;
  // Scrolls just far enough: with a width of 100 and no scroll yet, a caret at 130 gives 30. A
  // caret left of the view becomes its left edge.
  if (caret - scroll < 0) scroll = caret;
  if (caret - scroll > width) scroll = caret - width;
  // No empty room after the text's end while the text is scrolled.
  scroll = std::clamp(scroll, 0, std::max(stops.back() - width, 0));
  if (scroll == FScrollX) return;
  FScrollX = scroll;
  Invalidate();
}

void TCustomEdit::WMSize(TWMSize& Message) {
  // A wider box can show more of a scrolled text, so the scroll is worked out again for the new
  // width.
  TCustomControl::WMSize(Message);
  ScrollToCaret();
}

// ---- Painting --------------------------------------------------------------------

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle != bsSingle) return;
  if (FCtl3D)
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}

void TCustomEdit::Paint() {
  TEditLook look = EditLook();
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  PaintRow(0, FModel.Length(), CaretPoint(0).Y, FScrollX, look);
  // The caret comes last because it inverts the pixels already there; painted earlier, it would be
  // covered by the text.
  if (look.CaretShown) PaintCaret(CaretPoint(FModel.Caret()));
}

void TCustomEdit::PaintRow(int32_t Start, int32_t Count, int32_t Y, int32_t ScrollX,
                           const TEditLook& Look) {
  TCanvas* c = Canvas();
  // Drawn in the font it is measured in: the canvas keeps its own font.
  c->Font()->Assign(*Font());
  c->Brush()->SetStyle(bsClear);
  HDC dc = c->Handle();
  std::string text = DisplayText(Start, Count);
  TTextMeasure measure(Font());
  std::vector<int> advances = measure.Advances(text);
  std::vector<int32_t> stops = measure.CaretStops(text);
  TRect clip = TextRect();
  int32_t x0 = clip.Left - ScrollX, h = measure.LineHeight();
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetTextColor(dc, Look.Enabled ? Font()->Color() : clGrayText);
  std::string drawn = text; // a tab is room, not a glyph
  std::replace(drawn.begin(), drawn.end(), '\t', ' ');
  ExtTextOut(dc, x0, Y, ETO_CLIPPED, &clip, drawn.data(), int(drawn.size()), advances.data());
  c->Brush()->SetStyle(bsSolid);
  if (!Look.SelectionShown) return;
  // The part of the selection in this row, in characters of the row.
  int32_t count = int32_t(advances.size());
  int32_t a = std::clamp(FModel.SelStart() - Start, 0, count);
  int32_t b = std::clamp(FModel.SelStart() + FModel.SelLength() - Start, 0, count);
  if (a >= b) return;
  TRect sel{x0 + stops[size_t(a)], Y, x0 + stops[size_t(b)], Y + h};
  IntersectRect(sel, sel, clip);
  FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, clHighlightText);
  TTextEditModel line;
  line.SetText(text);
  size_t from = line.ByteOffset(a), to = line.ByteOffset(b);
  ExtTextOut(dc, sel.Left, Y, ETO_CLIPPED, &sel, drawn.data() + from, int(to - from),
             advances.data() + a);
}

void TCustomEdit::PaintCaret(const TPoint& At) {
  TRect r{At.X, At.Y, At.X + 1, At.Y + LineHeight()};
  TRect clip = TextRect();
  clip.Right += 1; // the caret after the last visible pixel still shows
  IntersectRect(r, r, clip);
  InvertRect(Canvas()->Handle(), &r);
}

// ---- Keyboard --------------------------------------------------------------------

bool TCustomEdit::NavigateKey(uint16_t Key, TShiftState Shift) {
  // With Shift the anchor stays and the selection grows; without it the caret moves alone. Keys
  // not listed return false, and KeyDown goes on to its commands.
  bool extend = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
  case VK_LEFT:
  case VK_UP: // a one-line box moves along its line, as Win32's does
    FModel.Move(ctrl ? cmWordLeft : cmCharLeft, extend);
    break;
  case VK_RIGHT:
  case VK_DOWN:
    FModel.Move(ctrl ? cmWordRight : cmCharRight, extend);
    break;
  case VK_HOME:
    FModel.Move(ctrl ? cmTextStart : cmLineStart, extend);
    break;
  case VK_END:
    FModel.Move(ctrl ? cmTextEnd : cmLineEnd, extend);
    break;
  default:
    return false;
  }
  CaretMoved();
  return true;
}

void TCustomEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Key 0 means the inherited handling used the key up.
  if (Key == 0 || NavigateKey(Key, Shift)) return;
  // Ctrl together with Alt is not a command, because AltGr arrives as that pair and types
  // characters on many keyboards.
  bool ctrl = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt), shift = Shift.Contains(ssShift);
  switch (Key) {
  case VK_DELETE:
    if (shift) {
      CutToClipboard();
      return;
    }
    if (CanModifyText() && FModel.DeleteForward()) ApplyTextChange();
    return;
  case VK_INSERT:
    if (ctrl) CopyToClipboard();
    if (shift) PasteFromClipboard();
    return;
  case 'A':
    if (ctrl) SelectAll();
    return;
  case 'C':
    if (ctrl) CopyToClipboard();
    return;
  case 'X':
    if (ctrl) CutToClipboard();
    return;
  case 'V':
    if (ctrl) PasteFromClipboard();
    return;
  default:
    return;
  }
}

void TCustomEdit::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 0) return;
  ValidateKey(Key);
  // Tested again because ValidateKey can refuse the character by clearing it.
  if (Key == 0) return;
  // Backspace arrives as character 8 and is handled here rather than in KeyDown, so ValidateKey
  // sees it as well.
  if (Key == 8) {
    if (CanModifyText() && FModel.DeleteBackward()) ApplyTextChange();
    return;
  }
  std::string text = KeyText(Key);
  if (!text.empty() && CanModifyText()) UserReplace(text);
}

std::string TCustomEdit::KeyText(char32_t Key) const {
  if (Key < 32 || Key == 127) return ""; // control characters (Ctrl+C ...) edit nothing
  return EncodeUtf8(Key);
}

void TCustomEdit::WMGetDlgCode(TWMGetDlgCode& Message) {
  // Asks the dialog handling for arrow keys and characters. Tab is not asked for, so it still
  // moves the focus on.
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
}

// ---- Mouse -----------------------------------------------------------------------

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (!Focused() && CanFocus()) SetFocus();
  if (!Focused()) return; // the focus was refused
  bool triple = !Shift.Contains(ssDouble) && LastPressCount() == 3;
  FUnitSelecting = Shift.Contains(ssDouble) || triple;
  if (triple)
    FModel.SelectLineAt(PosAtPoint({X, Y}));
  else if (FUnitSelecting)
    FModel.SelectWordAt(CharAtPoint({X, Y}));
  else
    FModel.MoveCaret(PosAtPoint({X, Y}), Shift.Contains(ssShift));
  FUnitStart = FModel.SelStart();
  FUnitEnd = FModel.SelStart() + FModel.SelLength();
  FMouseSelecting = true;
  CaretMoved();
}

void TCustomEdit::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FMouseSelecting || !Shift.Contains(ssLeft)) return;
  int32_t pos = PosAtPoint({X, Y});
  int32_t anchor = FModel.Anchor(), caret = pos;
  if (FUnitSelecting) {
    bool before = pos < FUnitStart;
    anchor = before ? FUnitEnd : FUnitStart;
    caret = before ? pos : std::max(pos, FUnitEnd);
  }
  if (anchor == FModel.Anchor() && caret == FModel.Caret()) return;
  FModel.SetSelection(anchor, caret);
  CaretMoved();
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FMouseSelecting = false;
}

// ---- Focus and notices -----------------------------------------------------------

void TCustomEdit::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  // The inherited handler may have moved the focus on; the caret must not start blinking in a box
  // that no longer has it.
  if (!HandleAllocated() || GetFocus() != Handle()) return;
  FCaretTimer->SetEnabled(true);
  CaretMoved();
}

void TCustomEdit::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  FCaretTimer->SetEnabled(false);
  FCaretOn = false;
  // Losing the focus also ends a drag, so later mouse moves do not change the selection.
  FMouseSelecting = false;
  Invalidate();
}

void TCustomEdit::CMEnter(TCMEnter& Message) {
  // Entering by a mouse press skips this, since the press places the caret itself.
  if (FAutoSelect && !FControlState.Contains(csLButtonDown)) SelectAll();
  TCustomControl::CMEnter(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  AdjustHeight();
  CaretMoved();
}

void TCustomEdit::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TCustomEdit::CMCtl3DChanged(TMessage& Message) {
  TCustomControl::CMCtl3DChanged(Message);
  // CreateParams picks the border from FCtl3D, so the window is created anew, and the other frame
  // width changes the height.
  if (HandleAllocated()) RecreateWnd();
  AdjustHeight();
}

// ---- Messages --------------------------------------------------------------------

void TCustomEdit::WMSetSel(TMessage& Message) {
  int32_t start = int32_t(Message.WParam), end = int32_t(Message.LParam);
  int32_t length = FModel.Length();
  // In a text of 10 characters, 0 and -1 select everything, while -2 and -2 put the caret at 10. A
  // start of -1 is handled apart, before this mapping.
  auto place = [length](int32_t v) { return v < 0 || v > length ? length : v; };
  if (start == -1)
    FModel.MoveCaret(FModel.Caret(), false);
  else
    FModel.SetSelection(place(start), place(end));
  CaretMoved();
}

void TCustomEdit::WMGetSel(TMessage& Message) {
  uint32_t start = uint32_t(FModel.SelStart());
  uint32_t end = start + uint32_t(FModel.SelLength());
  // Either pointer may be null. They receive full 32-bit values, while the result holds the low 16
  // bits of each: start 2 and end 5 give 0x00050002.
  if (auto* p = reinterpret_cast<uint32_t*>(Message.WParam)) *p = start;
  if (auto* p = reinterpret_cast<uint32_t*>(Message.LParam)) *p = end;
  Message.Result = LRESULT(MakeLong(uint16_t(start), uint16_t(end)));
}

void TCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case EM_SETSEL:
    WMSetSel(Message);
    return;
  case EM_GETSEL:
    WMGetSel(Message);
    return;
  case EM_REPLACESEL:
    // A null text is ignored, while an empty string deletes the selection.
    if (Message.LParam) SetSelText(reinterpret_cast<const char*>(Message.LParam));
    return;
  case WM_CUT:
    CutToClipboard();
    return;
  case WM_COPY:
    CopyToClipboard();
    return;
  case WM_PASTE:
    PasteFromClipboard();
    return;
  case WM_CLEAR:
    ClearSelection();
    return;
  default:
    TCustomControl::Dispatch(Message);
    return;
  }
}

} // namespace lumora
