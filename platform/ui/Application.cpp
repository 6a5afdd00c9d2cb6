// TApplication: queue, message loop, paint cycle and error reporting.
#include "platform/ui/Application.h"

#include <algorithm>

#include <unistd.h>

#include "platform/base/Exception.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Window.h"

namespace lumora {

// readlink adds no terminating zero, so the string is built from the returned length. On failure n
// is -1 and the name stays empty.
TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // The program's own file, as the class library reports it.
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n > 0) FExeName.assign(path, size_t(n));
}

// Defined here because destroying the unique_ptr needs the complete THintWindow, which the header
// only forward-declares.
TApplication::~TApplication() = default;

// ---- Hints ---------------------------------------------------------------------

THintWindow* TApplication::HintWindow() const {
  return FHintWindow && FHintWindow->Visible() ? FHintWindow.get() : nullptr;
}

// Releases only the window handle; the THintWindow object is kept for the next hint.
void TApplication::HideHint() {
  if (FHintWindow && FHintWindow->Visible()) FHintWindow->ReleaseHandle();
}

void TApplication::CancelHint() {
  HideHint();
  FHintCancelled = true;
}

// Both pointers are compared and cleared separately: the control under the pointer need not be the
// one whose hint is showing.
void TApplication::HintControlGoing(TControl* Control) {
  if (FPointerControl == Control) FPointerControl = nullptr;
  if (FHintControl != Control) return;
  FHintControl = nullptr;
  HideHint();
}

void TApplication::ShowHintFor(TControl* Control, TPoint ScreenPos) {
  if (!ShowHint || !Control || !Control->ShowHint()) return;
  std::string text = GetShortHint(Control->Hint());
  if (text.empty()) return;
  // Created on first need and without an owner, so FHintWindow alone deletes it.
  if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>(nullptr);
  FHintControl = Control;
  // Below the pointer, clear of the arrow.
  FHintWindow->ActivateHint({ScreenPos.X, ScreenPos.Y + 20}, text);
}

// Skips the rest period and ignores an earlier CancelHint. Where no child control lies under the
// point, the window's own control supplies the hint.
void TApplication::ActivateHint(TPoint ScreenPos) {
  TWinControl* w = FindControl(WindowFromPoint(ScreenPos));
  TControl* c = w ? w->ControlAtPos(w->ScreenToClient(ScreenPos), false) : nullptr;
  ShowHintFor(c ? c : w, ScreenPos);
}

void TApplication::UpdateHint() {
  TControl* c = ControlUnderPointer();
  uint32_t now = CurrentBackend()->Ticks();
  // Moving to another control restarts the rest period and lifts a cancellation, so CancelHint
  // lasts only while the pointer stays on the same control.
  if (c != FPointerControl) {
    FPointerControl = c;
    FHintRestStart = now;
    FHintCancelled = false;
    HideHint();
    return;
  }
  // The unsigned difference survives a wrap of the tick counter: from 0xFFFFFF00 to 0x100 it gives
  // 512, which exceeds the default pause of 500. A tick value of 0 never shows a hint.
  if (!now || FHintCancelled || HintWindow() || !c || now - FHintRestStart < HintPause) return;
  TPoint p;
  GetCursorPos(&p);
  ShowHintFor(c, p);
}

TApplication* Application() {
  // Never destroyed: forms may outlive the other statics at program exit.
  static TApplication* app = new TApplication(nullptr);
  return app;
}

bool PostMessage(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  return Application()->PostMessage(Wnd, Msg, WParam, LParam);
}

TApplication::TQueueItem TApplication::MakeQueueItem(HWND Wnd, uint32_t Msg, WPARAM WParam,
                                                     LPARAM LParam) {
  TApplication::TQueueItem item;
  item.Wnd = Wnd;
  // Recorded at posting time and compared again in DispatchItem, so a message to a window
  // destroyed meanwhile is dropped. Wnd must be a live window here; both callers check it first.
  item.Serial = Wnd->Serial;
  item.Msg = Msg;
  item.WParam = WParam;
  item.LParam = LParam;
  return item;
}

bool TApplication::PostMessage(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  if (!IsWindow(Wnd)) return false;
  FPosted.push_back(MakeQueueItem(Wnd, Msg, WParam, LParam));
  return true;
}

void TApplication::PostMessageFirst(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  if (!IsWindow(Wnd)) return;
  FPosted.push_front(MakeQueueItem(Wnd, Msg, WParam, LParam));
}

void TApplication::PostInput(const TInputEvent& Event) {
  TQueueItem item;
  item.IsInput = true;
  item.Input = Event;
  FInput.push_back(item);
}

// Deletion goes through the queue so that a form can be released from within its own handler. It
// runs after the messages posted so far but before waiting input, since posted messages are taken
// first.
void TApplication::ReleaseForm(TForm* Form) {
  HWND wnd = Form->Handle();
  PostMessage(wnd, CM_RELEASE, 0, 0);
}

void TApplication::DispatchItem(const TQueueItem& Item) {
  // Tested first because an input item carries no window, and the serial check below would have
  // nothing to compare.
  if (Item.IsInput) {
    RouteInput(Item.Input);
    return;
  }
  if (!IsWindowSerial(Item.Wnd, Item.Serial)) return; // the window is gone
  if (Item.Msg == CM_RELEASE) {
    delete FindControl(Item.Wnd);
    return;
  }
  if (Item.Msg == WM_CHAR || Item.Msg == WM_SYSCHAR) {
    DeliverChar(Item.Wnd, char32_t(Item.WParam), Item.LParam, Item.Msg == WM_SYSCHAR);
    return;
  }
  SendMessage(Item.Wnd, Item.Msg, Item.WParam, Item.LParam);
}

bool TApplication::PaintNext() {
  HWND w = FindWindowToPaint();
  if (!w) return false;
  if (w->NonClientDirty) PaintNonClient(w);
  if (!w->Update.IsEmpty()) {
    // A copy, to be compared after WM_PAINT: an unchanged region means the handler validated
    // nothing.
    TRegion before = w->Update;
    try {
      SendMessage(w, WM_PAINT, 0, 0);
    } catch (const std::exception& e) {
      // Validated before the error is reported, so that painting done while the report is on
      // screen does not call the failing handler again. IsWindow comes first because the handler
      // may have destroyed the window.
      if (IsWindow(w) && w->Update == before) ValidateRect(w, nullptr);
      HandleException(e);
    }
    // A handler that never began painting would be asked again forever.
    if (IsWindow(w) && w->Update == before) ValidateRect(w, nullptr);
  }
  // Presentation waits until no window is left to paint, so several painted windows reach the
  // screen together.
  FPresentPending = true;
  return true;
}

bool TApplication::HandleMessage() {
  if (QueueEmpty()) CurrentBackend()->PumpInput(false, 0);
  if (!QueueEmpty()) {
    // Posted messages come before input, as Win32 retrieves them.
    std::deque<TQueueItem>& queue = FPosted.empty() ? FInput : FPosted;
    // Copied and removed before dispatch: a handler may post more messages or run HandleMessage
    // itself, and must not meet this item again.
    TQueueItem item = queue.front();
    queue.pop_front();
    try {
      DispatchItem(item);
    } catch (const std::exception& e) {
      HandleException(e);
    }
    TControlCanvas::FreeDeviceContexts();
    return true;
  }
  FireDueTimers(); // before painting, so what a timer changed shows at once
  if (PaintNext()) {
    TControlCanvas::FreeDeviceContexts();
    return true;
  }
  if (FPresentPending) {
    FPresentPending = false;
    CurrentBackend()->Present();
  }
  ScrollBarIdle();
  UpdateHint();
  if (OnIdle) OnIdle(this);
  // Idle work may have queued something; returning true then makes the caller loop at once instead
  // of waiting.
  return !QueueEmpty();
}

void TApplication::ProcessMessages() {
  // HandleMessage comes first in the condition, so one step is handled even when the application
  // is already terminated.
  while (HandleMessage() && !FTerminated) {
  }
}

void TApplication::WaitForInput(int timeoutMs) {
  CurrentBackend()->PumpInput(true, timeoutMs);
}

void TApplication::Run() {
  if (FMainForm && ShowMainForm) FMainForm->Show();
  while (!FTerminated) {
    // Waits only once a pass finds nothing to do. The wait is limited to 50 ms by default, so
    // timers and hints are looked at again without input.
    if (HandleMessage()) continue;
    if (CurrentBackend()->IsHeadless()) return;
    WaitForInput();
  }
}

void TApplication::HandleException(const std::exception& E) {
  // Tested before OnException, so a silent abort does not reach that handler either.
  if (dynamic_cast<const EAbort*>(&E)) return;
  if (OnException) {
    OnException(this, E);
    return;
  }
  ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
  // A message ending in a letter or digit gets a full stop; "?" or "!" stay.
  std::string text = E.what();
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  MessageBox(GetActiveWindow(), text.c_str(), FTitle.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::ActivateNextWindow(HWND closing) {
  // The closing window is excluded explicitly because it may still exist and be visible at this
  // point.
  auto usable = [closing](HWND w) {
    return IsWindow(w) && w != closing && IsWindowVisible(w) && IsWindowEnabled(w) &&
           !(w->ExStyle & WS_EX_TRANSPARENT); // hints never become active
  };
  HWND owner = IsWindow(closing) ? closing->Owner : nullptr;
  if (usable(owner)) {
    SetActiveWindow(owner);
    return;
  }
  const std::vector<HWND>& tops = TopLevelWindows();
  // Walks from the back, where the topmost window is, and takes the first usable one. If none is
  // found, no window stays active.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if (!usable(*it)) continue;
    SetActiveWindow(*it);
    return;
  }
  SetActiveWindow(nullptr);
}

void TApplication::FormGoing(TForm* Form) {
  // With the pointer cleared, the next form made by CreateForm becomes the main form.
  if (FMainForm == Form) FMainForm = nullptr;
}

bool TApplication::HelpCommand(uint16_t Command, uintptr_t Data) {
  // An empty std::function would throw when called, so it is tested first and a missing help
  // system gives false.
  return FHelpSystem && FHelpSystem(FHelpFile, Command, Data);
}

} // namespace lumora
