#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/linux/steady_clock.h"
#include "platform/sim/fake_clock.h"

namespace orvik {
namespace {

TEST(FakeClock, TimeOutCostsNoRealTimeAndEndsOnTime) {
  FakeClock clock;
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(clock.WaitUntil([] { return false; }, 5000));
  EXPECT_EQ(clock.TickMs() - start, 5000u);
}

TEST(FakeClock, WaitEndsWhenConditionTurnsTrue) {
  FakeClock clock;
  bool fired = false;
  auto timer = clock.CreateTimer([&] { fired = true; });
  timer->Start(40);
  const std::uint32_t start = clock.TickMs();
  EXPECT_TRUE(clock.WaitUntil([&] { return fired; }, 5000));
  EXPECT_EQ(clock.TickMs() - start, 40u);
}

TEST(FakeClock, TimersRepeatAndStop) {
  FakeClock clock;
  int count = 0;
  std::unique_ptr<Timer> timer;
  timer = clock.CreateTimer([&] {
    if (++count == 3) timer->Stop();
  });
  timer->Start(10);
  clock.Advance(100);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(timer->IsActive());
}

TEST(FakeClock, TimeGoesFromTimerToTimerAsIfItWentInSteps) {
  FakeClock clock;
  const std::uint32_t start = clock.TickMs();
  std::vector<std::uint32_t> fired;
  auto seven = clock.CreateTimer([&] { fired.push_back(clock.TickMs() - start); });
  std::unique_ptr<Timer> ten;
  ten = clock.CreateTimer([&] {
    fired.push_back(clock.TickMs() - start);
    ten->Start(1);  // restarted from its handler: due one millisecond on
  });
  seven->Start(7);
  ten->Start(10);
  clock.Advance(13);
  EXPECT_EQ(fired, (std::vector<std::uint32_t>{7, 10, 11, 12, 13}));
  EXPECT_EQ(clock.TickMs() - start, 13u);
  ten->Stop();
  clock.SetTick(clock.TickMs() + 100);  // past the seven's next due time
  fired.clear();
  clock.Advance(2);
  EXPECT_EQ(fired, std::vector<std::uint32_t>{114}) << "an overdue timer fires at the next millisecond";
}

TEST(FakeClock, EventsPostedByEventsAreHandledBeforeTimeJumps) {
  FakeClock clock;
  int handled = 0;
  std::function<void()> next = [&] {
    if (++handled < 3) QMetaObject::invokeMethod(QCoreApplication::instance(), next, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(QCoreApplication::instance(), next, Qt::QueuedConnection);
  const std::uint32_t start = clock.TickMs();
  EXPECT_TRUE(clock.WaitUntil([&] { return handled == 3; }, 5000));
  EXPECT_LT(clock.TickMs() - start, 5000u) << "the chain is seen at once, not at the end of the wait";
}

TEST(FakeClock, TerminatingEndsEveryWait) {
  FakeClock clock;
  clock.SetTerminating(true);
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(clock.WaitUntil([] { return false; }, 5000));
  EXPECT_EQ(clock.TickMs(), start);
}

TEST(SteadyClock, WaitHandlesEventsAndReturnsOnCondition) {
  SteadyClock clock;
  bool fired = false;
  QTimer::singleShot(5, [&] { fired = true; });
  EXPECT_TRUE(clock.WaitUntil([&] { return fired; }, 2000));
}

TEST(SteadyClock, WaitTimesOutWithoutEvents) {
  SteadyClock clock;
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(clock.WaitUntil([] { return false; }, 30));
  EXPECT_GE(clock.TickMs() - start, 30u);
}

}  // namespace
}  // namespace orvik
