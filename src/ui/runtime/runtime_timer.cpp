#include "ui/runtime/runtime_timer.h"

#include "seams/clock.h"

namespace orvik {

TRuntimeTimer::TRuntimeTimer(Clock& clock, QObject* owner)
    : QObject(owner), timer_(clock.CreateTimer([this] { emit tick(); })) {}

TRuntimeTimer::~TRuntimeTimer() = default;

void TRuntimeTimer::SetInterval(std::uint32_t ms) {
  interval_ = ms;
  // Applies the interval at once; 0 stops the timer but leaves it enabled.
  SetEnabled(enabled_);
}

bool TRuntimeTimer::IsEnabled() const { return enabled_; }

void TRuntimeTimer::SetEnabled(bool on) {
  enabled_ = on;
  if (on && interval_ > 0)
    timer_->Start(interval_);
  else
    timer_->Stop();
}

}  // namespace orvik
