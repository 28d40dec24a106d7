#pragma once
#include <map>
#include <vector>

#include "seams/clock.h"

namespace orvik {

// A clock for tests: time stands still until a wait or Advance moves it. A wait
// handles pending events, then moves time on and fires the timers that fall
// due, so a five-second time-out costs no real time. Time goes straight to the
// next timer due or the end of the wait; it goes one millisecond at a time only
// while tick hooks are set or Qt is still handling events (one event may post
// the next), so a wait sees everything at the millisecond it would see it if
// time went in single steps. A condition that watches the tick alone (not a
// timer or an event) is seen only where time stops: stand-ins for outside
// events raise them through a timer.
class FakeClock final : public Clock {
 public:
  FakeClock();
  ~FakeClock() override;

  std::uint32_t TickMs() const override { return now_; }
  bool WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs) override;
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override;

  // Moves time on by ms, firing due timers (and handling pending Qt events, when
  // there is an application object) at every millisecond where anything is due.
  void Advance(std::uint32_t ms);
  void SetTick(std::uint32_t now) { now_ = now; }

  // Called at every simulated millisecond before timers fire; simulated devices
  // hook in here to deliver delayed answers. Returns an id for RemoveTickHook.
  int AddTickHook(std::function<void()> hook);
  void RemoveTickHook(int id);

 private:
  class FakeTimer;
  class EventCounter;
  friend class FakeTimer;
  std::uint32_t StepsToNext(std::uint32_t left) const;
  void Step(std::uint32_t ms);
  void PumpEvents();

  std::uint32_t now_ = 1000;
  std::vector<FakeTimer*> timers_;
  std::map<int, std::function<void()>> hooks_;
  int nextHook_ = 1;
  std::unique_ptr<EventCounter> events_;
  bool eventsHandled_ = false;  // the last PumpEvents delivered any event
};

}  // namespace orvik
