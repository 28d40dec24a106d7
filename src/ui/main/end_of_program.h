#pragma once
// The program's end once it was asked for (the tray's "Exit", "Destroy",
// SIGTERM/SIGINT/SIGHUP): a write to the mouse still under way (a report-rate
// restore included) finishes first, for a while at most; a second request
// ends it without waiting.
#include <cstdint>
#include <functional>
#include <memory>

#include "seams/clock.h"

namespace orvik {

class SlotView;

class EndOfProgram {
 public:
  // end: closes the window for good and ends the event loop.
  EndOfProgram(Clock& clock, const SlotView& slotView, std::function<void()> end);
  ~EndOfProgram();

  // Counts the request; the program ends now or once the write is over.
  void Request();

 private:
  void EndWhenSettled();

  Clock& clock_;
  const SlotView& slots_;
  std::function<void()> end_;
  int requests_ = 0;
  std::uint32_t firstRequestTick_ = 0;
  std::unique_ptr<Timer> timer_;  // looks again while a write holds the end
};

}  // namespace orvik
