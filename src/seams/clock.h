#pragma once
// Time and the one cooperative wait of the program. Everything runs on the main
// thread; a wait keeps handling events (timers, HID input, hot-plug, the user)
// until its condition holds, its time runs out or the program is ending, and
// leaves the processor idle meanwhile.
#include <cstdint>
#include <functional>
#include <memory>

namespace orvik {

// A timer that calls its handler on the main thread every interval until
// stopped. Handlers may stop or restart their own timer.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void Start(std::uint32_t intervalMs) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
  virtual std::uint32_t Interval() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since an arbitrary start; wraps like a 32-bit tick count, so
  // compare with unsigned differences.
  virtual std::uint32_t TickMs() const = 0;

  // Handles events until done() is true (result true), timeoutMs have passed or
  // the program is terminating (result false). done() is checked first.
  virtual bool WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs) = 0;

  // Handles events for ms milliseconds (ends early when terminating).
  void Sleep(std::uint32_t ms) {
    WaitUntil([] { return false; }, ms);
  }

  virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) = 0;

  // The program is ending: every wait returns false at once from now on.
  void SetTerminating(bool terminating) { terminating_ = terminating; }
  bool IsTerminating() const { return terminating_; }

 private:
  bool terminating_ = false;
};

}  // namespace orvik
