// TScreen, cursors and the system metrics.
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/ui/Form.h"
#include "platform/ui/Window.h"

namespace lumora {

namespace {

// Keeps the cursor handles, the one shown now and the screen metrics, and answers which form and
// control are active. A handle points into one static table, so two handles for the same number
// compare equal. TScreen::SetCursor picks a handle through Cursors and passes it to the free
// SetCursor, which records it and tells the backend. Forms are held as plain pointers, so each
// must be removed before it goes away.
constexpr TCursor kFirstCursor = crHandPoint; // the lowest cursor number
// Covers -21 to 0, crDefault included: 22 entries.
constexpr int kCursorCount = 1 - kFirstCursor;

const TCursorShape* CursorTable() {
  static TCursorShape table[kCursorCount];
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < kCursorCount; ++i)
      table[i].Id = TCursor(kFirstCursor + i);
    filled = true;
  }
  return table;
}

HCURSOR GCurrentCursor = nullptr;

} // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = GCurrentCursor;
  GCurrentCursor = cursor;
  // The backend hears only of real changes; a null handle reaches it as crNone.
  if (cursor != old) CurrentBackend()->SetCursor(cursor ? cursor->Id : crNone);
  return old;
}

HCURSOR GetCursor() {
  return GCurrentCursor;
}

int GetSystemMetrics(int index) {
  switch (index) {
  case SM_CXSCREEN:
    return CurrentBackend()->ScreenSize().cx;
  case SM_CYSCREEN:
    return CurrentBackend()->ScreenSize().cy;
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CYVSCROLL:
  case SM_CYVTHUMB:
  case SM_CXHSCROLL:
  case SM_CXHTHUMB:
    return 16;
  case SM_CYCAPTION:
    return 19;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return 2;
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK:
    return 4;
  case SM_CXDRAG:
  case SM_CYDRAG:
    return 5;
  default:
    return 0;
  }
}

uint32_t GetDoubleClickTime() {
  return 500;
}

uint32_t GetWheelScrollLines() {
  return 3;
}

int32_t TScreen::Width() const {
  return GetSystemMetrics(SM_CXSCREEN);
}
int32_t TScreen::Height() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

HCURSOR TScreen::Cursors(TCursor index) const {
  // Out-of-range numbers end up as the arrow: 5 becomes 0, then -2, which is entry -2 + 21 = 19.
  if (index > 0 || index < kFirstCursor) index = crDefault;
  if (index == crDefault) index = crArrow;
  return &CursorTable()[index - kFirstCursor];
}

void TScreen::SetCursor(TCursor cursor) {
  if (FCursor == cursor) return;
  FCursor = cursor;
  // The qualifier is needed because the member function hides the free one. With crDefault the
  // cursor shown stays until another call changes it.
  if (cursor != crDefault) lumora::SetCursor(Cursors(cursor));
}

TCursor TScreen::CurrentCursor() const {
  return GCurrentCursor ? GCurrentCursor->Id : crNone;
}

TForm* TScreen::ActiveForm() const {
  return dynamic_cast<TForm*>(FindControl(GetActiveWindow()));
}

TWinControl* TScreen::ActiveControl() const {
  TForm* form = ActiveForm();
  return form ? form->ActiveControl() : nullptr;
}

TWinControl* TScreen::FocusedControl() const {
  return FindControl(GetFocus());
}

void TScreen::AddForm(TForm* form) {
  FForms.push_back(form);
}

void TScreen::RemoveForm(TForm* form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
}

TScreen* Screen() {
  // Never deleted, so it can still be used while other statics are destroyed.
  static TScreen* screen = new TScreen;
  return screen;
}

} // namespace lumora
