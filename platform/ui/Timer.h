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

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  /// Milliseconds between two events; 0 stops the timer.
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t v);
  /// Starts the current interval again from now (a caret shown after a key).
  void Restart();

  TNotifyEvent OnTimer;

  /// Called by the timer clock; public for FireDueTimers and AdvanceTime.
  uint32_t DueTime() const { return FDue; }
  bool Running() const { return FEnabled && FInterval > 0; }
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
