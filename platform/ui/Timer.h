// TTimer: a component that raises OnTimer every Interval milliseconds while
// it is Enabled.
//
// Timers fire on the user-interface thread, from the application's idle
// step, by the timer clock: the SDL2 backend's real clock, or, headless, a
// clock that only moves when a test calls AdvanceTime, so a test decides
// exactly when a caret blinks or a repeat happens. An exception from a
// handler goes to the application's error box and the timer keeps running.
#pragma once

#include <cstdint>

#include "platform/base/Component.h"

namespace lumora {

/// Raises OnTimer every Interval milliseconds while Enabled, from the application's idle
/// step on the user-interface thread.
class TTimer : public TComponent {
public:
  /// Makes an enabled timer of 1000 ms; AOwner frees it.
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  /// Whether the timer runs; enabling starts the interval from now.
  ///@{
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  ///@}
  /// Milliseconds between two events; 0 stops the timer.
  ///@{
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t v);
  ///@}
  /// Starts the current interval again from now (a caret shown after a key).
  void Restart();

  /// Raised each time the interval has passed; an error it throws goes to the application's
  /// error box and the timer keeps running.
  TNotifyEvent OnTimer;

  // Called by the timer clock; public for FireDueTimers and AdvanceTime.
  /// When the next event is due, in timer-clock milliseconds.
  uint32_t DueTime() const { return FDue; }
  /// Whether the timer is enabled with an interval above 0.
  bool Running() const { return FEnabled && FInterval > 0; }
  /// Raises the event for the clock time Now and schedules the next one.
  void Fire(uint32_t Now);

protected:
  /// Raises OnTimer.
  virtual void Timer();

private:
  bool FEnabled = true;
  uint32_t FInterval = 1000;
  uint32_t FDue = 0; ///< timer-clock time of the next event
};

/// The timer clock in milliseconds.
uint32_t TimerClock();
/// Raises the events of the timers due by now (the application's idle step).
void FireDueTimers();
/// Headless: moves the timer clock on by Ms, raising on the way, in time
/// order, every event that falls due (a timer of 100 ms fires five times in
/// AdvanceTime(500)). With the SDL2 backend the clock is real and this only
/// fires what is due.
void AdvanceTime(uint32_t Ms);

} // namespace lumora
