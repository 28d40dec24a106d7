#include "platform/sim/fake_clock.h"

#include <QCoreApplication>
#include <QPointer>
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
    due_ = clock_->now_ + std::max<std::uint32_t>(intervalMs, 1);
    active_ = true;
  }
  void Stop() override { active_ = false; }
  // Milliseconds until it fires; a timer overdue (the tick was set past it)
  // fires at the next one.
  std::uint32_t MsUntilDue() const {
    const auto left = static_cast<std::int32_t>(due_ - clock_->now_);
    return left > 0 ? static_cast<std::uint32_t>(left) : 1;
  }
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

// Counts the events the application delivers, to tell whether handling the
// pending ones did anything.
class FakeClock::EventCounter final : public QObject {
 public:
  void WatchApplication() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == app_) return;
    app_ = app;
    if (app) app->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent*) override {
    ++count_;
    return false;
  }
  std::uint64_t Count() const { return count_; }

 private:
  QPointer<QCoreApplication> app_;
  std::uint64_t count_ = 0;
};

FakeClock::FakeClock() : events_(std::make_unique<EventCounter>()) {}

FakeClock::~FakeClock() {
  for (FakeTimer* t : timers_) t->Detach();
}

void FakeClock::PumpEvents() {
  eventsHandled_ = false;
  if (!QCoreApplication::instance()) return;
  events_->WatchApplication();
  const std::uint64_t before = events_->Count();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  eventsHandled_ = events_->Count() != before;
}

// How far time may jump (at most `left`) before anything could happen.
std::uint32_t FakeClock::StepsToNext(std::uint32_t left) const {
  if (!hooks_.empty() || eventsHandled_) return 1;
  std::uint32_t steps = left;
  for (const FakeTimer* t : timers_)
    if (t->IsActive()) steps = std::min(steps, t->MsUntilDue());
  return std::max<std::uint32_t>(steps, 1);
}

void FakeClock::Step(std::uint32_t ms) {
  now_ += ms;
  // Copies: hooks and timer handlers may add or remove hooks and timers.
  const auto hooks = hooks_;
  for (const auto& [id, hook] : hooks)
    if (hooks_.count(id)) hook();
  const auto timers = timers_;
  for (FakeTimer* t : timers)
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->FireIfDue();
  PumpEvents();
}

void FakeClock::Advance(std::uint32_t ms) {
  PumpEvents();
  while (ms > 0) {
    const std::uint32_t steps = StepsToNext(ms);
    Step(steps);
    ms -= steps;
  }
}

bool FakeClock::WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs) {
  const std::uint32_t start = now_;
  PumpEvents();
  for (;;) {
    if (done()) return true;
    if (IsTerminating()) return false;
    const std::uint32_t elapsed = now_ - start;
    if (elapsed >= timeoutMs) return false;
    Step(StepsToNext(timeoutMs - elapsed));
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
