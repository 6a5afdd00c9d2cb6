// The record navigator: its data link, the enabling rules, the buttons'
// layout, actions, hints and their pictures, and the focused button the
// keys move and press.
#include "platform/widgets/DBNavigator.h"

#include <algorithm>

#include "platform/data/DataSource.h"
#include "platform/ui/ClassicPainter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/accessibility/Accessible.h"

namespace lumora {

namespace {

// The buttons' pictures, drawn in code: '#' is a pixel of the button text
// colour. Each is 11 x 11 and centred on its button.
const char* const kGlyphs[NavigateButtonCount][11] = {
    // nbFirst: a bar and a triangle pointing left
    {"           ", "  #     #  ", "  #    ##  ", "  #   ###  ", "  #  ####  ", "  # #####  ",
     "  #  ####  ", "  #   ###  ", "  #    ##  ", "  #     #  ", "           "},
    // nbPrior
    {"           ", "      #    ", "     ##    ", "    ###    ", "   ####    ", "  #####    ",
     "   ####    ", "    ###    ", "     ##    ", "      #    ", "           "},
    // nbNext
    {"           ", "    #      ", "    ##     ", "    ###    ", "    ####   ", "    #####  ",
     "    ####   ", "    ###    ", "    ##     ", "    #      ", "           "},
    // nbLast
    {"           ", "  #     #  ", "  ##    #  ", "  ###   #  ", "  ####  #  ", "  ##### #  ",
     "  ####  #  ", "  ###   #  ", "  ##    #  ", "  #     #  ", "           "},
    // nbInsert: a plus
    {"           ", "    ###    ", "    ###    ", "    ###    ", " ######### ", " ######### ",
     " ######### ", "    ###    ", "    ###    ", "    ###    ", "           "},
    // nbDelete: a minus
    {"           ", "           ", "           ", "           ", " ######### ", " ######### ",
     " ######### ", "           ", "           ", "           ", "           "},
    // nbEdit: a triangle pointing up
    {"           ", "           ", "     #     ", "    ###    ", "   #####   ", "  #######  ",
     " ######### ", "           ", "           ", "           ", "           "},
    // nbPost: a check mark
    {"           ", "         # ", "        ## ", "       ##  ", " #    ##   ", " ##  ##    ",
     "  ####     ", "   ##      ", "           ", "           ", "           "},
    // nbCancel: a cross
    {"           ", " ##     ## ", "  ##   ##  ", "   ## ##   ", "    ###    ", "    ###    ",
     "   ## ##   ", "  ##   ##  ", " ##     ## ", "           ", "           "},
    // nbRefresh: a round arrow
    {"           ", "    ####   ", "   #    #  ", "  #      # ", "  #    ### ", "  #     #  ",
     "  #        ", "   #    #  ", "    ####   ", "           ", "           "},
};

// Indexed by TNavigateBtn, like kGlyphs, so the order must follow that enumeration. UpdateHints
// falls back on these texts.
const char* const kHints[NavigateButtonCount] = {
    "First record",  "Prior record", "Next record", "Last record", "Insert record",
    "Delete record", "Edit record",  "Post edit",   "Cancel edit", "Refresh data"};

// Sets only the '#' pixels and leaves the others alone, so the button face shows through and two
// calls can be layered.
void PaintGlyph(HDC dc, TNavigateBtn index, TPoint topLeft, TColor color) {
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x)
      if (kGlyphs[index][y][x] == '#') SetPixel(dc, topLeft.X + x, topLeft.Y + y, color);
}

} // namespace

const char* NavigateButtonHint(TNavigateBtn Index) {
  return kHints[Index];
}

// ---- The data link -------------------------------------------------------------

class TDBNavigator::TNavDataLink : public TDataLink {
public:
  // Each of the four overrides below ends in UpdateButtons, which works out all the button states
  // afresh, so none has to pass on what changed.
  explicit TNavDataLink(TDBNavigator* Navigator) : FNavigator(Navigator) {}

protected:
  void ActiveChanged() override { FNavigator->UpdateButtons(); }
  void DataSetChanged() override { FNavigator->UpdateButtons(); }
  void DataSetScrolled(int) override { FNavigator->UpdateButtons(); }
  void EditingChanged() override { FNavigator->UpdateButtons(); }

private:
  // Not owned: the navigator owns the link and ends it in its own destructor.
  TDBNavigator* FNavigator;
};

// ---- TNavButton ----------------------------------------------------------------

TNavButton::TNavButton(TDBNavigator* Navigator, TNavigateBtn Index)
    : TGraphicControl(Navigator), FNavigator(Navigator), FIndex(Index) {
  // With csDoubleClicks off, the second of two quick presses is an ordinary press, so fast
  // clicking on Next moves one record per click.
  FControlStyle.Exclude(csDoubleClicks);
}

// Mouse, Space and Enter all arrive here, and BtnClick then decides whether the data set can be
// acted on.
void TNavButton::Click() {
  TGraphicControl::Click();
  FNavigator->BtnClick(FIndex);
}

void TNavButton::Paint() {
  HDC dc = Canvas()->Handle();
  TButtonLook look;
  look.Pressed = Pressed();
  look.Enabled = Enabled();
  TRect content = ClassicPainter::PaintButton(dc, ClientRect(), look);
  TPoint at{content.Left + (content.Width() - 11) / 2, content.Top + (content.Height() - 11) / 2};
  if (!Enabled()) {
    // The highlight goes first, one pixel down and right, so that the shadow copy covers it where
    // they overlap and an engraved look remains.
    PaintGlyph(dc, FIndex, {at.X + 1, at.Y + 1}, ColorToRGB(clBtnHighlight));
    PaintGlyph(dc, FIndex, at, ColorToRGB(clBtnShadow));
    return;
  }
  PaintGlyph(dc, FIndex, at, ColorToRGB(clBtnText));
  if (FNavigator->Focused() && FNavigator->FocusedButton() == FIndex) {
    TRect focus = content; // as a picture-only button marks its focus
    InflateRect(focus, -2, -2);
    ClassicPainter::PaintFocusRect(dc, focus);
  }
}

void TNavButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FPressed = true;
  FMouseInside = true;
  FNavigator->SetFocusedButton(FIndex); // the mark shows only if the navigator has the focus
  Invalidate();
}

void TNavButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FPressed) return;
  bool inside = PtInRect(ClientRect(), {X, Y});
  if (inside == FMouseInside) return;
  FMouseInside = inside;
  Invalidate();
}

void TNavButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Cleared before the inherited call, because that call may click, and a click on Delete may open
  // a dialog while the button should no longer count as pressed.
  FPressed = false;
  Invalidate();
  TGraphicControl::MouseUp(Button, Shift, X, Y); // a release inside clicks
}

// ---- TDBNavigator --------------------------------------------------------------

TDBNavigator::TDBNavigator(TComponent* AOwner)
    : TCustomControl(AOwner), FDataLink(std::make_unique<TNavDataLink>(this)) {
  FColor = clBtnFace;
  FParentColor = false;
  FControlStyle.Exclude(csAcceptsControls);
  // UpdateHints, the layout and UpdateButtons go through every FButtons slot, so all the buttons
  // must exist before the calls below.
  for (int i = 0; i < NavigateButtonCount; ++i) {
    auto* button = new TNavButton(this, TNavigateBtn(i));
    button->SetParent(this);
    FButtons[size_t(i)] = button;
  }
  FHints.OnChange = [this] { UpdateHints(); };
  UpdateHints();
  SetBounds(0, 0, 241, 25);
  UpdateButtons();
}

TDBNavigator::~TDBNavigator() {
  // Ends the link before the rest is torn down, since its events call UpdateButtons on this
  // object.
  FDataLink.reset();
}

TDataSource* TDBNavigator::DataSource() const {
  return FDataLink->DataSource();
}

void TDBNavigator::SetDataSource(TDataSource* v) {
  FDataLink->SetDataSource(v);
  if (v) v->FreeNotification(this);
  UpdateButtons();
}

void TDBNavigator::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent && AComponent == DataSource())
    SetDataSource(nullptr);
}

void TDBNavigator::SetVisibleButtons(TButtonSet v) {
  if (v == FVisibleButtons) return;
  FVisibleButtons = v;
  for (TNavButton* b : FButtons)
    b->SetVisible(v.Contains(b->Index()));
  LayoutButtons();
  KeepFocusedButtonUsable();
  Invalidate();
}

void TDBNavigator::Resize() {
  TCustomControl::Resize();
  LayoutButtons();
}

// Shares the client width among the visible buttons in order, so that they fill it without a gap.
// At 241 pixels ten buttons get 24 each and one pixel is left over, so the first is 25 wide and
// the second starts at x = 25.
void TDBNavigator::LayoutButtons() {
  int count = 0;
  for (TNavButton* b : FButtons)
    count += FVisibleButtons.Contains(b->Index());
  if (count == 0) return;
  TRect client = ClientRect();
  int32_t width = client.Width() / count;
  int32_t extra = client.Width() % count; // one more pixel for each of the first ones
  int32_t x = 0;
  for (TNavButton* b : FButtons) {
    if (!FVisibleButtons.Contains(b->Index())) continue;
    int32_t w = width + (extra-- > 0 ? 1 : 0);
    b->SetBounds(x, 0, w, client.Height());
    x += w;
  }
}

void TDBNavigator::UpdateHints() {
  // A missing or empty entry in FHints keeps the default, so a caller can replace single hints by
  // leaving the others blank.
  for (int i = 0; i < NavigateButtonCount; ++i)
    FButtons[size_t(i)]->SetHint(i < FHints.Count() && !FHints[i].empty() ? FHints[i] : kHints[i]);
}

// Recomputes each button's state from the data set; BtnClick relies on the result, since it
// refuses disabled buttons. With no active data set, or with the navigator disabled, open is false
// and all the buttons go off.
void TDBNavigator::UpdateButtons() {
  TDataSet* ds = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  bool open = ds && Enabled();
  bool editing = open && (ds->State() == dsEdit || ds->State() == dsInsert);
  bool canModify = open && ds->CanModify();
  // An empty data set is at its beginning and its end at once, so Delete and Edit go off while
  // Insert needs only canModify.
  bool hasRecord = open && !(ds->Bof() && ds->Eof());
  // In the order of TNavigateBtn, from First to Refresh. At Eof, Next and Last go off; while
  // editing, Post and Cancel come on and Edit and Refresh go off.
  bool enabled[NavigateButtonCount] = {open && !ds->Bof(),
                                       open && !ds->Bof(),
                                       open && !ds->Eof(),
                                       open && !ds->Eof(),
                                       canModify,
                                       canModify && hasRecord,
                                       canModify && hasRecord && !editing,
                                       editing,
                                       editing,
                                       open && !editing};
  for (int i = 0; i < NavigateButtonCount; ++i)
    FButtons[size_t(i)]->SetEnabled(enabled[i]);
  KeepFocusedButtonUsable();
}

void TDBNavigator::DoAction(TNavigateBtn Index, TDataSet* DataSet) {
  switch (Index) {
  case nbFirst:
    DataSet->First();
    return;
  case nbPrior:
    DataSet->Prior();
    return;
  case nbNext:
    DataSet->Next();
    return;
  case nbLast:
    DataSet->Last();
    return;
  case nbInsert:
    DataSet->Insert();
    return;
  case nbDelete:
    // Without FConfirmDelete the test stops early and no dialog is shown; otherwise any answer but
    // OK keeps the record.
    if (FConfirmDelete && MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
      return;
    DataSet->Delete();
    return;
  case nbEdit:
    DataSet->Edit();
    return;
  case nbPost:
    DataSet->Post();
    return;
  case nbCancel:
    DataSet->Cancel();
    return;
  case nbRefresh:
    DataSet->Refresh();
    return;
  }
}

// Runs a button's action between the two events. OnClick follows also when the user declines the
// deletion, since DoAction merely returns, but an exception from the data set, say from Post,
// skips it.
void TDBNavigator::BtnClick(TNavigateBtn Index) {
  TDataSet* ds = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  if (!ds || !FButtons[size_t(Index)]->Enabled()) return;
  if (BeforeAction) BeforeAction(this, Index);
  DoAction(Index, ds);
  if (OnClick) OnClick(this, Index);
}

// ---- The focused button --------------------------------------------------------

bool TDBNavigator::CanTakeFocus(TNavigateBtn Index) const {
  return FVisibleButtons.Contains(Index) && FButtons[size_t(Index)]->Enabled();
}

void TDBNavigator::SetFocusedButton(TNavigateBtn Index) {
  if (Index == FFocusedButton) return;
  TNavButton* before = FButtons[size_t(FFocusedButton)];
  TNavButton* now = FButtons[size_t(Index)];
  // Must come before FFocusedButton changes, as ReleaseSpace works on the current button. A Space
  // held on the old button is thereby dropped, and its release clicks nothing.
  ReleaseSpace();
  FFocusedButton = Index;
  before->Invalidate();
  now->Invalidate();
  if (!Focused()) return;
  AccessibleNotify(*before, TAccessibleEvent::StateChanged);
  AccessibleNotify(*now, TAccessibleEvent::FocusChanged);
}

// Searches from the neighbour of From, so From itself is not tested and may lie one outside the
// range: MoveFocus passes -1 for Home and the button count for End. Returns -1 when no button in
// that direction is usable.
int TDBNavigator::UsableFrom(int From, int Step) const {
  for (int i = From + Step; i >= 0 && i < NavigateButtonCount; i += Step)
    if (CanTakeFocus(TNavigateBtn(i))) return i;
  return -1;
}

// A button that was pressed into disabling itself (Next on the last record,
// Edit, Post) hands the focus to a usable one before it, else after it: a
// second press of the same key then steps back rather than on to a button
// further along (Last must not hand Space over to Insert).
void TDBNavigator::KeepFocusedButtonUsable() {
  if (CanTakeFocus(FFocusedButton)) return;
  int i = UsableFrom(FFocusedButton, -1);
  if (i < 0) i = UsableFrom(FFocusedButton, 1);
  // With no usable button, as when the data set is closed, the mark stays where it is, and the
  // next UpdateButtons tries again.
  if (i >= 0) SetFocusedButton(TNavigateBtn(i));
}

// Hidden and disabled buttons are skipped, and there is no wrapping: Right on the last usable
// button finds nothing and leaves the mark.
void TDBNavigator::MoveFocus(uint16_t Key) {
  int from = Key == VK_HOME ? -1 : Key == VK_END ? NavigateButtonCount : int(FFocusedButton);
  int i = UsableFrom(from, Key == VK_LEFT || Key == VK_END ? -1 : 1);
  if (i >= 0) SetFocusedButton(TNavigateBtn(i));
}

void TDBNavigator::ReleaseSpace() {
  TNavButton* button = FButtons[size_t(FFocusedButton)];
  if (!button->FSpaceDown) return;
  button->FSpaceDown = false;
  button->Invalidate();
}

// ---- Keys and focus ------------------------------------------------------------

void TDBNavigator::WMGetDlgCode(TWMGetDlgCode& Message) {
  Message.Result = DLGC_WANTARROWS;
}

void TDBNavigator::Dispatch(TMessage& Message) {
  // Enter presses the focused button rather than the form's default one
  // (while there is one to press).
  if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == VK_RETURN &&
      CanTakeFocus(FFocusedButton)) {
    Message.Result = 1;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TDBNavigator::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  switch (Key) {
  case VK_LEFT:
  case VK_RIGHT:
  case VK_HOME:
  case VK_END:
    MoveFocus(Key);
    break;
  case VK_SPACE: {
    TNavButton* button = FButtons[size_t(FFocusedButton)];
    // A held key repeats, so a further Space press while the first is down does nothing; a hidden
    // or disabled button cannot be pressed at all. Key is left as it was in both cases.
    if (button->FSpaceDown || !CanTakeFocus(FFocusedButton)) return;
    button->FSpaceDown = true; // held down until the key comes up, as a button is
    button->Invalidate();
    break;
  }
  case VK_RETURN:
    if (CanTakeFocus(FFocusedButton)) FButtons[size_t(FFocusedButton)]->Click();
    break;
  default:
    return;
  }
  Key = 0;
}

void TDBNavigator::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  TNavButton* button = FButtons[size_t(FFocusedButton)];
  // A release counts only if the press was made here: FSpaceDown is false when the focus or the
  // mark moved in between.
  if (Key != VK_SPACE || !button->FSpaceDown) return;
  // The button is let up first because Click may open the delete confirmation or move the mark;
  // the local pointer still names the button that was pressed.
  ReleaseSpace();
  button->Click();
  Key = 0;
}

void TDBNavigator::WMSetFocus(TWMSetFocus& Message) {
  TCustomControl::WMSetFocus(Message);
  KeepFocusedButtonUsable();
  TNavButton* button = FButtons[size_t(FFocusedButton)];
  button->Invalidate();
  AccessibleNotify(*button, TAccessibleEvent::FocusChanged); // the reader follows the button
}

void TDBNavigator::WMKillFocus(TWMKillFocus& Message) {
  TCustomControl::WMKillFocus(Message);
  // The key's release would go to another window, so a held Space is cancelled here without a
  // click.
  ReleaseSpace();
  TNavButton* button = FButtons[size_t(FFocusedButton)];
  button->Invalidate();
  AccessibleNotify(*button, TAccessibleEvent::StateChanged);
}

// ---- Painting ------------------------------------------------------------------

void TDBNavigator::Paint() {
  // Only the background: the buttons paint themselves, and cover it unless none is visible.
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

} // namespace lumora
