/*
 * Checks waiting and timers on two clocks. The fake one is held to exact tick counts; the real one
 * must run Qt's event loop while it waits, and its timeout gets only a lower bound.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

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
  // The clock's own timer must fire inside the wait, ending it at 40 rather than 5000.
  auto timer = clock.CreateTimer([&] { fired = true; });
  timer->Start(40);
  const std::uint32_t start = clock.TickMs();
  EXPECT_TRUE(clock.WaitUntil([&] { return fired; }, 5000));
  EXPECT_EQ(clock.TickMs() - start, 40u);
}

TEST(FakeClock, TimersRepeatAndStop) {
  FakeClock clock;
  int count = 0;
  // Declared before the callback exists, so that the callback can stop its own timer; 100 ms would
  // hold ten periods, yet the count ends at 3.
  std::unique_ptr<Timer> timer;
  timer = clock.CreateTimer([&] {
    if (++count == 3) timer->Stop();
  });
  timer->Start(10);
  clock.Advance(100);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(timer->IsActive());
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
