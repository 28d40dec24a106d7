/*
 * Supplies a millisecond tick, repeating timers and a wait that keeps the Qt event loop running.
 * The wait measures time with the tick and uses a one-shot timer only to wake the loop. Other
 * event handlers can therefore run before it returns.
 */
#include "platform/linux/steady_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace orvik {
namespace {

class QtTimer final : public Timer {
 public:
  explicit QtTimer(std::function<void()> onTimeout) : handler_(std::move(onTimeout)) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { handler_(); });
  }
  void Start(std::uint32_t intervalMs) override { timer_.start(static_cast<int>(intervalMs)); }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }
  std::uint32_t Interval() const override { return static_cast<std::uint32_t>(timer_.interval()); }

 private:
  QTimer timer_;
  std::function<void()> handler_;
};

}  // namespace

std::uint32_t SteadyClock::TickMs() const {
  using namespace std::chrono;
  // Keeps the low 32 bits, so the tick wraps after about 49.7 days and only differences are
  // meaningful.
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool SteadyClock::WaitUntil(const std::function<bool()>& done, std::uint32_t timeoutMs) {
  const std::uint32_t start = TickMs();
  if (done()) return true;
  if (IsTerminating() || !QCoreApplication::instance()) return false;
  // The wake-up timer makes the blocking event wait return at the deadline.
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.setSingleShot(true);
  wake.start(static_cast<int>(timeoutMs));
  for (;;) {
    // Unsigned subtraction survives the wrap: start 4294967290 and now 10 give 16.
    const std::uint32_t elapsed = TickMs() - start;
    if (elapsed >= timeoutMs) return done();
    // A timer that fired before the tick reached the deadline is rearmed for the remainder;
    // without it the next blocking call might have nothing to wake it.
    if (!wake.isActive()) wake.start(static_cast<int>(timeoutMs - elapsed));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (done()) return true;
    if (IsTerminating() || QCoreApplication::closingDown()) return false;
  }
}

std::unique_ptr<Timer> SteadyClock::CreateTimer(std::function<void()> onTimeout) {
  return std::make_unique<QtTimer>(std::move(onTimeout));
}

}  // namespace orvik
