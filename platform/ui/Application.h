// TApplication: the program's message loop and queue.
//
// PostMessage appends to the queue of posted messages; the user's input has
// a queue of its own. HandleMessage takes one entry and dispatches it,
// posted messages before input, as Win32 retrieves them (so a request posted
// while a mouse move is handled runs before the next mouse event);
// only when the queue is empty does it paint (one window per call, parents
// before children), and when nothing is left to paint it presents the
// painted surfaces. ProcessMessages runs until nothing is left to do. A
// handler's exception stops that handler only: the application shows it
// (HandleException) and goes on.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Component.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Messages.h"

namespace lumora {

class TForm;
class THintWindow;
class TControl;

/// An error escaped a handler: E is what was thrown.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

/// Help commands (HelpCommand): show the file's contents page, close the viewer.
enum : uint16_t { HELP_QUIT = 0x0002, HELP_CONTENTS = 0x0003 };
/// Carries out a help command on a help file; false when it cannot. The
/// widget layer installs its help viewer as the application's help system.
using THelpSystem =
    std::function<bool(const std::string& HelpFile, uint16_t Command, uintptr_t Data)>;

/// The program's single application object: its forms, the message queue and loop,
/// errors that escape handlers, help and hints. Application() returns it.
class TApplication : public TComponent {
public:
  /// Made once by Application(); it owns the forms made with CreateForm.
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  /// The program's name, the caption of its message boxes.
  ///@{
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& v) { FTitle = v; }
  ///@}
  /// The program file's full path (from the system), unless set.
  const std::string& ExeName() const { return FExeName; }
  /// Sets the program file's path.
  void SetExeName(const std::string& v) { FExeName = v; }
  /// The help file HelpCommand opens.
  ///@{
  const std::string& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const std::string& v) { FHelpFile = v; }
  ///@}
  /// Hands the command for HelpFile to the help system; false without one.
  bool HelpCommand(uint16_t Command, uintptr_t Data);
  /// Installs the help system (the widget layer's viewer); an empty one removes it.
  void SetHelpSystem(THelpSystem System) { FHelpSystem = std::move(System); }

  /// Makes a form owned by the application, scales it and raises its
  /// OnCreate; the first form made becomes the main form.
  template <typename T, typename... Args>
  T* CreateForm(Args&&... args) {
    T* form = new T(this, std::forward<Args>(args)...);
    form->AfterConstruction();
    if (!FMainForm) FMainForm = form;
    return form;
  }
  /// The form whose closing ends the program; not owned apart from the other forms.
  ///@{
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* f) { FMainForm = f; }
  ///@}
  /// Whether Run shows the main form first.
  bool ShowMainForm = true;

  /// Shows the main form and handles messages until Terminate. Headless,
  /// it returns once nothing is left to do, since no input can arrive.
  void Run();
  /// Handles everything pending: queued messages, then painting.
  void ProcessMessages();
  /// Handles one queued message, or paints one window when the queue is
  /// empty; false when there was nothing to do.
  bool HandleMessage();
  /// Waits for the backend's next input (returns at once headless).
  void WaitForInput(int timeoutMs = 50);
  /// Makes Run (and a modal loop) return once the current message is handled.
  void Terminate() { FTerminated = true; }
  /// Whether Terminate was called.
  bool Terminated() const { return FTerminated; }
  /// Tests run several sessions in one process.
  void ResetTerminated() { FTerminated = false; }

  /// Queues a message for a window; false when the window does not exist.
  bool PostMessage(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam);
  /// Queues an input event from the backend, handled after the posted messages.
  void PostInput(const TInputEvent& Event);
  /// Puts a message at the head of the queue (a translated key's character).
  void PostMessageFirst(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam);
  /// Whether no message and no input is queued.
  bool QueueEmpty() const { return FPosted.empty() && FInput.empty(); }
  /// Deletes a form once the messages already queued have been handled (TForm::Release).
  void ReleaseForm(TForm* Form);

  /// Shows the error in a message box (or raises OnException); EAbort is silent.
  void HandleException(const std::exception& E);
  /// Shows the error's text in an error message box titled with Title.
  void ShowException(const std::exception& E);
  /// Raised for an error that escapes a handler, instead of the message box.
  TExceptionEvent OnException;
  /// Raised each time the loop runs out of messages and painting.
  TNotifyEvent OnIdle;

  /// Makes the next window active after `closing` stops being so: its owner
  /// when that is visible and enabled, else the topmost such window.
  void ActivateNextWindow(HWND closing);
  /// A form is going away: forget it.
  void FormGoing(TForm* Form);

  /// Hints (HintWindow.h): whether they are shown at all, and after how long a rest.
  bool ShowHint = true;
  /// How long in milliseconds the pointer has to rest on a control before its hint shows.
  uint32_t HintPause = 500;
  /// Shows at once the hint of the control under the screen point, if it has one.
  void ActivateHint(TPoint ScreenPos);
  /// Hides the hint, and keeps it from coming back by itself until the
  /// pointer moves to another control: a press, a key and a modal dialog
  /// opening cancel it.
  void CancelHint();
  /// The hint window while a hint is shown, else nullptr.
  THintWindow* HintWindow() const;
  /// A control is going away: forget it, and hide its hint.
  void HintControlGoing(TControl* Control);

private:
  struct TQueueItem {
    HWND Wnd = nullptr;
    uint64_t Serial = 0;
    uint32_t Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    bool IsInput = false;
    TInputEvent Input;
  };
  /// The serial tells a message for a window from one for a later window at
  /// the same address.
  static TQueueItem MakeQueueItem(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam);
  void DispatchItem(const TQueueItem& Item);
  bool PaintNext();
  void UpdateHint();
  void HideHint();
  void ShowHintFor(TControl* Control, TPoint ScreenPos);

  std::string FTitle;
  std::string FExeName;
  std::string FHelpFile;
  THelpSystem FHelpSystem;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FPresentPending = false;
  std::unique_ptr<THintWindow> FHintWindow;
  TControl* FHintControl = nullptr;    // whose hint is shown
  TControl* FPointerControl = nullptr; // under the pointer at the last idle check
  uint32_t FHintRestStart = 0;         // backend ticks when the pointer came to it
  bool FHintCancelled = false;         // no hint from resting on it any more
  std::deque<TQueueItem> FPosted;
  std::deque<TQueueItem> FInput;
};

/// The application object, made on first use.
TApplication* Application();
/// The Win32 form of Application()->PostMessage.
bool PostMessage(HWND Wnd, uint32_t Msg, WPARAM WParam, LPARAM LParam);

} // namespace lumora
