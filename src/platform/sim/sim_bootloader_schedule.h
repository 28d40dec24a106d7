#pragma once
// One-shot actions on the clock for the simulated bootloaders: a restart that
// leaves the bus now and comes back later, a device switching into its
// bootloader. Actions run from the clock's timers, never inside the report
// that caused them, as with a real device.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "seams/clock.h"

namespace orvik {

class SimSchedule {
 public:
  explicit SimSchedule(Clock& clock) : clock_(clock) {}

  void After(std::uint32_t ms, std::function<void()> action) {
    Entry& entry = entries_.emplace_back();
    entry.action = std::move(action);
    entry.timer = clock_.CreateTimer([&entry] {
      entry.timer->Stop();
      if (!entry.action) return;
      const std::function<void()> action = std::move(entry.action);
      entry.action = nullptr;
      action();
    });
    entry.timer->Start(ms);
  }

  // Drops every action not run yet.
  void CancelAll() {
    for (Entry& entry : entries_) {
      entry.timer->Stop();
      entry.action = nullptr;
    }
  }

 private:
  struct Entry {
    std::unique_ptr<Timer> timer;
    std::function<void()> action;
  };
  Clock& clock_;
  std::list<Entry> entries_;  // entries stay put: a running action may add more
};

}  // namespace orvik
