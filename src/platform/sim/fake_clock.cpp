/*
 * Moves simulated time in single milliseconds, each running the tick hooks, then the due timers,
 * then pending Qt events. Advance and WaitUntil both go through StepOneMs, so they keep the same
 * order. Timers and clock point at each other, and whichever is destroyed first unlinks itself
 * from the other.
 */
#include "platform/sim/fake_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace orvik {

class FakeClock::FakeTimer final : public Timer {
 public:
  FakeTimer(FakeClock& clock, std::function<void()> handler) : clock_(&clock), handler_(std::move(handler)) {
    clock_->timers_.push_back(this);
  }
  ~FakeTimer() override {
    if (clock_) std::erase(clock_->timers_, this);
  }
  void Start(std::uint32_t intervalMs) override {
    interval_ = intervalMs;
    // An interval of 0 counts as 1, so a timer started at tick 1000 fires at 1001 and never inside
    // Start.
    due_ = clock_->now_ + std::max<std::uint32_t>(intervalMs, 1);
    active_ = true;
  }
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }
  std::uint32_t Interval() const override { return interval_; }

  // Fires when due; re-arms before calling so the handler may stop or restart.
  void FireIfDue() {
    // The signed difference stays right when the tick wraps: now 0xFFFFFFF0 and due 4 give -20,
    // not yet due.
    if (!active_ || static_cast<std::int32_t>(clock_->now_ - due_) < 0) return;
    due_ = clock_->now_ + std::max<std::uint32_t>(interval_, 1);
    handler_();
  }
  void Detach() { clock_ = nullptr; }

 private:
  FakeClock* clock_;
  std::function<void()> handler_;
  std::uint32_t interval_ = 0;
  std::uint32_t due_ = 0;
  bool active_ = false;
};

FakeClock::FakeClock() = default;

FakeClock::~FakeClock() {
  for (FakeTimer* t : timers_) t->Detach();
}

void FakeClock::PumpEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void FakeClock::StepOneMs() {
  ++now_;
  // Copies: hooks and timer handlers may add or remove hooks and timers.
  const auto hooks = hooks_;
  // The lookup skips a hook that an earlier one removed in this step; one added now first runs in
  // the next millisecond.
  for (const auto& [id, hook] : hooks)
    if (hooks_.count(id)) hook();
  const auto timers = timers_;
  // A timer destroyed by an earlier handler is gone from timers_, so its stale pointer is compared
  // but not followed.
  for (FakeTimer* t : timers)
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->FireIfDue();
  PumpEvents();
}

void FakeClock::Advance(std::uint32_t ms) {
  PumpEvents();
  for (std::uint32_t i = 0; i < ms; ++i) StepOneMs();
}

bool FakeClock::WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs) {
  const std::uint32_t start = now_;
  PumpEvents();
  for (;;) {
    // Checked before the time-out, so a condition met in the last millisecond still counts, and a
    // time-out of 0 tests it once.
    if (done()) return true;
    if (IsTerminating()) return false;
    if (now_ - start >= timeoutMs) return false;
    StepOneMs();
  }
}

std::unique_ptr<Timer> FakeClock::CreateTimer(std::function<void()> onTimeout) {
  return std::make_unique<FakeTimer>(*this, std::move(onTimeout));
}

int FakeClock::AddTickHook(std::function<void()> hook) {
  hooks_[nextHook_] = std::move(hook);
  return nextHook_++;
}

void FakeClock::RemoveTickHook(int id) { hooks_.erase(id); }

}  // namespace orvik
