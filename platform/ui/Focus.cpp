// TWinControl: keyboard focus, tab order and the key messages.
//
// Focus: SetFocus asks the control's form (TForm::FocusControl), which
// moves the window focus; the WM_SETFOCUS that follows lets the form send
// CM_EXIT to the controls being left and CM_ENTER to those being entered.
#include "platform/ui/WinControl.h"

#include <algorithm>

#include "platform/ui/Form.h"

namespace lumora {

// Implements keyboard focus, tab order and key handling for windowed controls. A focus request
// goes through the enclosing form when there is one, and the focus message that comes back reaches
// the default handler only if the form accepts the move. Tab order is the position in the parent's
// FTabList, and the search for the next control flattens these lists recursively. A key message is
// offered to a previewing form first and then to the control's own handler; a key set to zero
// counts as used and the default handler is skipped.
bool TWinControl::CanFocus() const {
  TForm* form = GetParentForm(this);
  if (!form) return false;
  // The form itself may still be hidden: its active control is then set
  // now and focused when the form is shown.
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  return FHandle && GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
  if (TForm* form = GetParentForm(this)) {
    form->FocusControl(this);
    return;
  }
  if (FHandle) lumora::SetFocus(FHandle);
}

void TWinControl::SetTabStop(bool v) {
  if (FTabStop == v) return;
  FTabStop = v;
  if (FHandle) {
    uint32_t style = FHandle->Style;
    SetWindowStyle(FHandle, v ? style | WS_TABSTOP : style & ~WS_TABSTOP, FHandle->ExStyle);
  }
}

// Returns -1 both without a parent and when the parent's list does not hold this control.
int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  const auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int v) {
  // Applied one by one while reading, an early place would be pushed along
  // by the controls read after it, so the places wait for the whole form.
  if (ComponentState().Contains(csLoading)) {
    FStoredTabOrder = std::max(v, 0);
    return;
  }
  if (!FParent) return;
  auto& list = FParent->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  v = std::clamp(v, 0, int(list.size()));
  list.insert(list.begin() + v, this);
}

// The parent's Loaded comes before its children's: it orders all of them at
// once by their stored places (ties and controls without one keep their
// reading order); a control read into a parent that was not read places
// itself.
void TWinControl::Loaded() {
  TControl::Loaded();
  ApplyStoredTabOrders();
  if (FStoredTabOrder < 0) return;
  int place = FStoredTabOrder;
  FStoredTabOrder = -1;
  SetTabOrder(place);
}

void TWinControl::ApplyStoredTabOrders() {
  std::vector<std::pair<int, TWinControl*>> keyed;
  for (TWinControl* c : FTabList) {
    keyed.push_back({c->FStoredTabOrder >= 0 ? c->FStoredTabOrder : int(keyed.size()), c});
    c->FStoredTabOrder = -1;
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i)
    FTabList[i] = keyed[i].second;
}

// Each control comes directly before its own descendants, so a panel's children follow the panel
// and precede its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* c : FTabList) {
    List.push_back(c);
    c->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int n = int(list.size());
  auto it = std::find(list.begin(), list.end(), CurControl);
  // An unknown CurControl starts where the first step wraps to the right end. With four entries,
  // forward starts at 3 and tries 0; backward starts at 0 and tries 3.
  int start = it == list.end() ? (GoForward ? n - 1 : 0) : int(it - list.begin());
  for (int step = 1; step <= n; ++step) {
    int i = GoForward ? (start + step) % n : (start - step + n) % n;
    TWinControl* c = list[i];
    if (c == CurControl) continue;
    if (CheckTabStop && !c->TabStop()) continue;
    // The list holds descendants at every depth; this keeps direct children only.
    if (CheckParent && c->Parent() != this) continue;
    if (c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, false);
  if (next) next->SetFocus();
}

// ---- Focus messages ------------------------------------------------------------

void TWinControl::WMSetFocus(TWMSetFocus& Message) {
  if (TForm* form = GetParentForm(this)) {
    // A refusal means a CM_EXIT or CM_ENTER handler raised or moved the focus, so default handling
    // must not go on with this move.
    if (!form->SetFocusedControl(this)) return;
  }
  DefaultHandler(Message);
}

void TWinControl::WMKillFocus(TWMKillFocus& Message) {
  DefaultHandler(Message);
}

void TWinControl::CMEnter(TCMEnter&) {
  DoEnter();
}
void TWinControl::CMExit(TCMExit&) {
  DoExit();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- Keys ----------------------------------------------------------------------

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

bool TWinControl::DoKeyDown(TWMKey& Message) {
  TForm* form = GetParentForm(this);
  // The test against this stops endless recursion, because the form's DoKeyDown forwards to this
  // same method.
  if (form && form != this && form->KeyPreview() && form->DoKeyDown(Message)) return true;
  uint16_t key = Message.CharCode();
  KeyDown(key, KeyDataToShiftState(Message.KeyData()));
  // Written back so that the default handler sees a key the event handler replaced.
  Message.SetCharCode(key);
  return key == 0;
}

bool TWinControl::DoKeyPress(TWMChar& Message) {
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyPress(Message)) return true;
  char32_t key = Message.CharCode();
  KeyPress(key);
  Message.SetCharCode(key);
  return key == 0;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
  TForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyUp(Message)) return true;
  uint16_t key = Message.CharCode();
  KeyUp(key, KeyDataToShiftState(Message.KeyData()));
  Message.SetCharCode(key);
  return key == 0;
}

void TWinControl::WMKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TWMChar& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::CMDialogChar(TCMDialogChar& Message) {
  Broadcast(Message);
}
void TWinControl::CMDialogKey(TCMDialogKey& Message) {
  Broadcast(Message);
}

} // namespace lumora
