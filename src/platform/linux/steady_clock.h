#pragma once
#include "seams/clock.h"

namespace orvik {

// The real clock: a monotonic millisecond tick and waits that block in the Qt
// event loop (no spinning) until an event or the deadline wakes them.
class SteadyClock final : public Clock {
 public:
  std::uint32_t TickMs() const override;
  bool WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs) override;
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout) override;
};

}  // namespace orvik
