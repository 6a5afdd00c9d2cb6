// What the widgets tell a screen reader: each widget's role, the name it
// goes by, its states, and the text, value, action and list interfaces of
// the widgets that have them (Accessible.h). The widgets' own files report
// the changes (caret moves, a check box's state, a list's selection).
#include "platform/base/TextUtils.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ColorSwatches.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/HelpPage.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SpinEdit.h"

namespace lumora {

// ---- Labels, panels, group boxes, pictures ----

TAccessibleRole TLabel::AccessibleRole() const {
  // Answers a screen reader from each widget's current fields, so nothing here is cached. Names
  // come from the caption without its accelerator marks, from LabelledName or from the hint, and
  // states start from the base class's set and are then adjusted. Text offsets are the edit
  // model's character positions. Requests to act, select or change a value are tested first,
  // return false when refused, and otherwise go through the widget's own methods.
  return TAccessibleRole::Label;
}

std::string TLabel::AccessibleName() const {
  // Marks are removed only while the label treats them as accelerators; otherwise the caption is
  // passed on unchanged.
  return FShowAccelChar ? WithoutAccelerators(Caption()) : Caption();
}

TControl* TLabel::AccessibleLabelFor() const {
  return FFocusControl;
}

std::string TCustomPanel::AccessibleName() const {
  // A panel without a caption falls back on the name its label gives it.
  return Caption().empty() ? LabelledName() : WithoutAccelerators(Caption());
}

TAccessibleRole TCustomGroupBox::AccessibleRole() const {
  return TAccessibleRole::GroupBox;
}

std::string TCustomGroupBox::AccessibleName() const {
  return WithoutAccelerators(Caption());
}

TAccessibleRole TImage::AccessibleRole() const {
  return TAccessibleRole::Image;
}

// ---- Edit boxes and memos: text with a caret ----

TAccessibleRole TCustomEdit::AccessibleRole() const {
  return FPasswordChar ? TAccessibleRole::PasswordText : TAccessibleRole::Text;
}

std::string TCustomEdit::AccessibleName() const {
  return LabelledName(); // the text is the contents, not the name
}

TAccessibleStates TCustomEdit::AccessibleStates() const {
  TAccessibleStates states = TCustomControl::AccessibleStates();
  // Exactly one of the two is reported, so a reader can tell whether typing will have an effect.
  states.Include(FReadOnly ? TAccessibleState::ReadOnly : TAccessibleState::Editable);
  states.Include(TAccessibleState::SingleLine);
  return states;
}

std::string TCustomEdit::TextContents() {
  if (!FPasswordChar) return FModel.Text();
  std::string mask; // a password reads as its mask, as it shows
  // Length() counts characters, not bytes, so the mask has one sign for each and the model's caret
  // and selection offsets still fit it: "héllo" is 6 bytes but gives 5 signs.
  for (int32_t i = 0; i < FModel.Length(); ++i)
    mask += EncodeUtf8(FPasswordChar);
  return mask;
}

int TCustomEdit::CaretOffset() {
  return FModel.Caret();
}

bool TCustomEdit::Selection(int& Start, int& End) {
  // Start and End are left untouched when nothing is selected, so a caller may read them only
  // after true.
  if (!FModel.HasSelection()) return false;
  Start = FModel.SelStart();
  // End is exclusive: a start of 2 and a length of 3 give 5.
  End = Start + FModel.SelLength();
  return true;
}

bool TCustomEdit::SetCaretOffset(int Offset) {
  // An offset outside the text is refused here, where the model would clamp it. The length itself
  // is allowed, as the place after the last character.
  if (Offset < 0 || Offset > FModel.Length()) return false;
  SetSelStart(Offset);
  return true;
}

bool TCustomEdit::SetSelection(int Start, int End) {
  if (Start < 0 || End < Start || End > FModel.Length()) return false;
  SetSelStart(Start);
  // The length counts from the start, so it is set second: Start 2 and End 5 become start 2,
  // length 3.
  SetSelLength(End - Start);
  return true;
}

TAccessibleStates TCustomMemo::AccessibleStates() const {
  TAccessibleStates states = TCustomEdit::AccessibleStates();
  // The inherited set already holds SingleLine, so it has to come out or a memo would report both.
  states.Exclude(TAccessibleState::SingleLine);
  states.Include(TAccessibleState::MultiLine);
  return states;
}

// ---- Spin edits: a value ----

TAccessibleRole TSpinEdit::AccessibleRole() const {
  return TAccessibleRole::SpinButton;
}

// Without limits (both 0) the range is what the value can hold.
double TSpinEdit::MinimumValue() {
  // Both limits must be 0 to mean no limits. With 0 and 10 the minimum really is 0, and with -5
  // and 0 the maximum really is 0, which is why each method tests both fields.
  return FMinValue == 0 && FMaxValue == 0 ? INT32_MIN : FMinValue;
}

double TSpinEdit::MaximumValue() {
  return FMinValue == 0 && FMaxValue == 0 ? INT32_MAX : FMaxValue;
}

bool TSpinEdit::SetCurrentValue(double Value) {
  if (ReadOnly() || Value < MinimumValue() || Value > MaximumValue()) return false;
  // The cast drops any fraction: 2.7 sets 2 and -2.7 sets -2.
  SetValue(int32_t(Value));
  return true;
}

// ---- Buttons and check boxes: an action ----

TAccessibleRole TButton::AccessibleRole() const {
  return TAccessibleRole::PushButton;
}

TAccessibleStates TButton::AccessibleStates() const {
  TAccessibleStates states = TCustomControl::AccessibleStates();
  if (FDefault) states.Include(TAccessibleState::Default);
  return states;
}

std::string TButton::ActionName(int) {
  return "click";
}

bool TButton::DoAction(int) {
  // The action's index is ignored, as there is one action. A disabled button refuses, since Click
  // is called directly here and not by way of the mouse or keyboard.
  if (!Enabled()) return false;
  Click();
  return true;
}

TAccessibleRole TSpeedButton::AccessibleRole() const {
  return TAccessibleRole::PushButton;
}

// A picture-only button goes by its given name, else its hint.
std::string TSpeedButton::AccessibleName() const {
  if (!Caption().empty()) return WithoutAccelerators(Caption());
  std::string name = LabelledName();
  // The hint comes last, so a name given by a label wins over it.
  return name.empty() ? Hint() : name;
}

TAccessibleStates TSpeedButton::AccessibleStates() const {
  TAccessibleStates states = TGraphicControl::AccessibleStates();
  if (FDown) states.Include(TAccessibleState::Pressed);
  return states;
}

std::string TSpeedButton::ActionName(int) {
  return "click";
}

bool TSpeedButton::DoAction(int) {
  if (!Enabled()) return false;
  Click();
  return true;
}

TAccessibleRole TNavButton::AccessibleRole() const {
  return TAccessibleRole::PushButton;
}

std::string TNavButton::AccessibleName() const {
  return Hint();
}

// The focused button holds the keyboard for its navigator: that is where a reader is.
TAccessibleStates TNavButton::AccessibleStates() const {
  TAccessibleStates states = TGraphicControl::AccessibleStates();
  // The button is a graphic control, so its ability to take the focus is read from the navigator's
  // TabStop. It counts as focused only when the navigator has the focus and this button's index is
  // the current one.
  if (FNavigator->TabStop()) states.Include(TAccessibleState::Focusable);
  if (FNavigator->Focused() && FNavigator->FocusedButton() == FIndex)
    states.Include(TAccessibleState::Focused);
  return states;
}

std::string TNavButton::ActionName(int) {
  return "click";
}

bool TNavButton::DoAction(int) {
  if (!Enabled()) return false;
  Click();
  return true;
}

TAccessibleRole TDBNavigator::AccessibleRole() const {
  return TAccessibleRole::ToolBar;
}

std::string TDBNavigator::AccessibleName() const {
  std::string name = LabelledName();
  // The fixed text keeps the bar from being nameless when no label names it.
  return name.empty() ? "Record navigator" : name;
}

// The focus is its button's (above), not the bar's.
TAccessibleStates TDBNavigator::AccessibleStates() const {
  TAccessibleStates states = TCustomControl::AccessibleStates();
  states.Exclude(TAccessibleState::Focused);
  return states;
}

TAccessibleRole TCustomCheckBox::AccessibleRole() const {
  return TAccessibleRole::CheckBox;
}

TAccessibleStates TCustomCheckBox::AccessibleStates() const {
  TAccessibleStates states = TCustomControl::AccessibleStates();
  states.Include(TAccessibleState::Checkable);
  // A grayed box does not add Checked, so it reads as an unchecked one does.
  if (FState == cbChecked) states.Include(TAccessibleState::Checked);
  return states;
}

std::string TCustomCheckBox::ActionName(int) {
  return "click";
}

bool TCustomCheckBox::DoAction(int) {
  if (!Enabled()) return false;
  Toggle();
  return true;
}

// ---- List boxes: items ----

TAccessibleRole TCustomListBox::AccessibleRole() const {
  return TAccessibleRole::List;
}

int TCustomListBox::ItemCount() {
  return FItems.Count();
}

std::string TCustomListBox::ItemText(int Index) {
  // An index outside the list gives an empty text, which an empty item gives too; ItemCount tells
  // them apart.
  return Index >= 0 && Index < FItems.Count() ? FItems[Index] : std::string();
}

bool TCustomListBox::ItemSelected(int Index) {
  // The test for 0 or more keeps a negative index from matching a negative FItemIndex.
  return Index == FItemIndex && Index >= 0;
}

bool TCustomListBox::ItemBounds(int Index, TRect& Bounds) {
  if (Index < 0 || Index >= FItems.Count()) return false;
  TRect r = ItemRect(Index);
  TRect client = ClientRect();
  // Touching an edge counts as outside, while a partly visible item is reported whole and not
  // clipped. In a client area from 0 to 100, an item from 90 to 106 is given in full and one from
  // 100 to 116 is refused.
  if (r.Right <= client.Left || r.Left >= client.Right || r.Bottom <= client.Top ||
      r.Top >= client.Bottom)
    return false; // scrolled away
  Bounds = r;
  return true;
}

bool TCustomListBox::SelectItem(int Index) {
  // A disabled list can still be read item by item, but its selection cannot be changed from here.
  if (Index < 0 || Index >= FItems.Count() || !Enabled()) return false;
  SetItemIndex(Index);
  return true;
}

// ---- Page controls: a tab list of sheets ----

TAccessibleRole TPageControl::AccessibleRole() const {
  return TAccessibleRole::PageTabList;
}

TAccessibleRole TTabSheet::AccessibleRole() const {
  return TAccessibleRole::PageTab;
}

std::string TTabSheet::AccessibleName() const {
  return WithoutAccelerators(Caption());
}

TAccessibleStates TTabSheet::AccessibleStates() const {
  TAccessibleStates states = TCustomControl::AccessibleStates();
  states.Include(TAccessibleState::Selectable);
  // The page control is tested for null first, as a sheet may have none; such a sheet is
  // selectable but not selected.
  if (FPageControl && FPageControl->ActivePage() == this)
    states.Include(TAccessibleState::Selected);
  return states;
}

// ---- The colour dialog's cells ----

std::string TColorSwatches::ItemText(int Index) {
  if (Index < 0 || Index >= int(FColors.size())) return {};
  TColor c = FColors[size_t(Index)];
  // A colour has no name of its own, so its parts are spelled out: RGB(255, 128, 0) reads "Red
  // 255, green 128, blue 0".
  return "Red " + std::to_string(GetRValue(c)) + ", green " + std::to_string(GetGValue(c)) +
         ", blue " + std::to_string(GetBValue(c));
}

bool TColorSwatches::ItemBounds(int Index, TRect& Bounds) {
  if (Index < 0 || Index >= int(FColors.size())) return false;
  Bounds = CellRect(Index);
  return true;
}

bool TColorSwatches::SelectItem(int Index) {
  if (Index < 0 || Index >= int(FColors.size()) || !Enabled()) return false;
  // The cell is selected before OnSelect runs, so a handler that looks at the selection finds the
  // new one.
  SetSelected(Index);
  if (OnSelect) OnSelect(this, Index); // as a click on the cell
  return true;
}

// ---- The help viewer's page ----

std::string THelpPage::AccessibleName() const {
  // Without a topic the page has no name, though TextContents still gives the message it shows.
  return FTopic ? FTopic->Title : std::string();
}

TAccessibleStates THelpPage::AccessibleStates() const {
  TAccessibleStates states = TCustomControl::AccessibleStates();
  states.Include(TAccessibleState::ReadOnly);
  states.Include(TAccessibleState::MultiLine);
  return states;
}

std::string THelpPage::TextContents() {
  if (!FTopic) return FMessage;
  std::string text = FTopic->Title;
  for (const THelpParagraph& paragraph : FTopic->Paragraphs) {
    // The line feed goes before each paragraph, so the title is the first line and the text has no
    // feed added at its end: title "A" with paragraphs "b" and "c" gives "A\nb\nc".
    text += '\n';
    for (const THelpSpan& span : paragraph.Spans)
      text += span.Text;
  }
  return text;
}

} // namespace lumora
