// Timers and the timer clock (see Timer.h).
#include "platform/ui/Timer.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/base/Ticker.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"

namespace lumora {

namespace {

// Keeps the live timers in one list and fires those whose due time has come. The constructor adds
// a timer and the destructor removes it, so membership in the list tells whether a pointer is
// still valid. FireDueTimers and AdvanceTime both end in Fire, which schedules the next event
// before raising this one. A backend must be current before a timer is made, since the constructor
// reads the clock.
std::vector<TTimer*>& Timers() {
  static std::vector<TTimer*> list;
  return list;
}

uint32_t GHeadlessClock = 0;

bool IsLive(TTimer* t) {
  const auto& list = Timers();
  return std::find(list.begin(), list.end(), t) != list.end();
}

// The running timer due first, if it is due by `limit`.
TTimer* NextDue(uint32_t limit) {
  TTimer* next = nullptr;
  // The strict comparison keeps the earlier list entry on equal due times, so the timer created
  // first fires first.
  for (TTimer* t : Timers())
    if (t->Running() && t->DueTime() <= limit && (!next || t->DueTime() < next->DueTime()))
      next = t;
  return next;
}

// The layers below the user interface repeat their calls on a timer.
class TTimerTicker : public TTicker {
public:
  // The timer gets no owner because it is a member: it dies with the ticker, and an owner would
  // free it too.
  TTimerTicker(uint32_t IntervalMs, std::function<void()> Tick) : FTimer(nullptr) {
    FTimer.SetInterval(IntervalMs);
    FTimer.OnTimer = [Tick = std::move(Tick)](TObject*) { Tick(); };
  }

private:
  TTimer FTimer;
};

const bool GTickerMakerInstalled = [] {
  SetTickerMaker([](uint32_t IntervalMs, std::function<void()> Tick) -> std::unique_ptr<TTicker> {
    return std::make_unique<TTimerTicker>(IntervalMs, std::move(Tick));
  });
  return true;
}();

} // namespace

uint32_t TimerClock() {
  TBackend* b = CurrentBackend();
  return b->IsHeadless() ? GHeadlessClock : b->Ticks();
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  Timers().push_back(this);
  Restart();
}

TTimer::~TTimer() {
  auto& list = Timers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TTimer::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Restart();
}

void TTimer::SetInterval(uint32_t v) {
  if (v == FInterval) return;
  FInterval = v;
  Restart();
}

void TTimer::Restart() {
  FDue = TimerClock() + FInterval;
}

void TTimer::Fire(uint32_t Now) {
  // Counted from Now, not from the old due time: a 100 ms timer due at 100 but fired at 130 is
  // next due at 230. Set before the handler runs, so a Restart or SetInterval made there stands.
  FDue = Now + FInterval;
  try {
    Timer();
  } catch (const std::exception& e) {
    Application()->HandleException(e);
  }
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void FireDueTimers() {
  uint32_t now = TimerClock();
  // A handler may free or start timers: pick one at a time.
  std::vector<TTimer*> due;
  for (TTimer* t : Timers())
    if (t->Running() && t->DueTime() <= now) due.push_back(t);
  // An earlier handler may have freed, stopped or restarted a timer picked above, so each is
  // checked again; IsLive compares the pointer without following it.
  for (TTimer* t : due)
    if (IsLive(t) && t->Running() && t->DueTime() <= now) t->Fire(now);
}

void AdvanceTime(uint32_t Ms) {
  if (!CurrentBackend()->IsHeadless()) {
    FireDueTimers();
    return;
  }
  uint32_t target = GHeadlessClock + Ms;
  // Searched afresh after each event, since handlers change the list. From 0, timers of 100 and
  // 250 ms under AdvanceTime(300) fire at 100, 200, 250 and 300, and each handler sees its own due
  // time on the clock.
  while (TTimer* t = NextDue(target)) {
    GHeadlessClock = t->DueTime();
    t->Fire(GHeadlessClock);
  }
  GHeadlessClock = target;
}

} // namespace lumora
