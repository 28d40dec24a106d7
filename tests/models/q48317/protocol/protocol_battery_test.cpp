// Battery readings: the percentage scale and the smoothing that keeps the shown
// level from jumping up and down.
#include "models/q48317/core/protocol_battery.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(BatteryPercent, ScaleAndEnds) {
  struct Case {
    int raw, percent;
  };
  const Case cases[] = {
      {0, 0},    {131, 0},  {132, 2},  // (13200 - 13100) / 41
      {150, 46}, {171, 97}, {172, 100}, {173, 100}, {255, 100}, {-5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BatteryPercent(c.raw), c.percent) << c.raw;
}

class Smoother : public ::testing::Test {
 protected:
  // Feeds a reading; the charge hold is simulated as a flag the test controls.
  int Feed(int raw) {
    bool start = false;
    const int shown = smoother.Smooth(raw, hold, start);
    if (start) {
      hold = true;
      ++holdStarts;
    }
    return shown;
  }
  BatterySmoother smoother;
  bool hold = false;
  int holdStarts = 0;
};

TEST_F(Smoother, FirstReadingIsShownAndLowReadingsCountAsEmpty) {
  EXPECT_EQ(Feed(150), 150);
  EXPECT_EQ(Feed(134), (150 + 131) / 2);  // 134 is below the cut and counts as 131
}

TEST_F(Smoother, ShownLevelOnlyFallsExceptForLargeRises) {
  EXPECT_EQ(Feed(140), 140);
  EXPECT_EQ(Feed(150), 140);  // average 145: a small rise is not shown
  EXPECT_EQ(Feed(160), 150);  // average 150: 46 % against 21 %, a rise of 25 points
}

TEST_F(Smoother, ARiseOfTwentyPointsIsShownAndOneOfNineteenIsNot) {
  EXPECT_EQ(Feed(141), 141);  // 24 %
  EXPECT_EQ(Feed(157), 141);  // average 149: 43 %, 19 points up
  smoother.Reset();
  EXPECT_EQ(Feed(140), 140);  // 21 %
  EXPECT_EQ(Feed(156), 148);  // average 148: 41 %, 20 points up
}

TEST_F(Smoother, AveragesTheLastFiveReadings) {
  for (int raw : {150, 150, 150, 150, 150}) Feed(raw);
  EXPECT_EQ(Feed(140), (150 * 4 + 140) / 5);
  EXPECT_EQ(Feed(140), (150 * 3 + 140 * 2) / 5);
}

TEST_F(Smoother, ThreeFullReadingsThenChargeHoldReadsFull) {
  EXPECT_EQ(Feed(140), 140);
  for (int i = 0; i < 3; ++i) EXPECT_LT(Feed(171), 172);  // counted, hold not yet
  EXPECT_EQ(holdStarts, 0);
  EXPECT_EQ(Feed(171), 172);  // fourth full reading starts the hold
  EXPECT_EQ(holdStarts, 1);
  EXPECT_EQ(Feed(140), 172);  // while the hold runs everything reads full
  EXPECT_EQ(holdStarts, 1);   // a running hold is not started again
  hold = false;               // the hold ran out
  const int after = Feed(140);
  EXPECT_LT(after, 172);
  EXPECT_EQ(smoother.LastResult(), after);
}

TEST_F(Smoother, LowReadingResetsTheHighCounter) {
  Feed(172);
  Feed(172);
  Feed(172);
  Feed(150);  // resets the count
  Feed(172);
  Feed(172);
  Feed(172);
  EXPECT_EQ(holdStarts, 0);
  Feed(172);
  EXPECT_EQ(holdStarts, 1);
}

TEST_F(Smoother, ResetAndForgetShown) {
  Feed(140);
  smoother.ForgetShown();
  EXPECT_EQ(smoother.Shown(), BATTERY_SHOWN_NONE);
  EXPECT_EQ(Feed(140), 140);
  smoother.Reset();
  EXPECT_EQ(smoother.LastResult(), -1);
  EXPECT_EQ(Feed(160), 160);  // no earlier readings left in the average
}

}  // namespace
}  // namespace orvik
