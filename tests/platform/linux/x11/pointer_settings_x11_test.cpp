// The X11 pointer settings: the speed scale mapping, and a session without a
// display, which answers nothing and changes nothing.
#include "platform/linux/pointer_settings_x11.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orvik {
namespace {

TEST(PointerSettingsX11, SpeedScaleMapsNeutralToNeutralAndRoundTrips) {
  EXPECT_DOUBLE_EQ(SpeedToLibinput(10), 0.0);
  EXPECT_DOUBLE_EQ(SpeedToLibinput(20), 1.0);
  EXPECT_DOUBLE_EQ(SpeedToLibinput(1), -0.9);
  EXPECT_DOUBLE_EQ(SpeedToLibinput(0), -1.0);  // held at libinput's end
  for (int speed = 1; speed <= 20; ++speed) EXPECT_EQ(SpeedFromLibinput(SpeedToLibinput(speed)), speed);
  // Values another tool set land on the nearest step, inside 1..20.
  EXPECT_EQ(SpeedFromLibinput(-1.0), 1);
  EXPECT_EQ(SpeedFromLibinput(0.24), 12);
  EXPECT_EQ(SpeedFromLibinput(5.0), 20);
}

// Against a live X server, named by ORVIK_X11_TEST_DISPLAY (for example an
// Xvfb started for the purpose); skipped otherwise. It changes the server's
// pointer settings and puts them back.
TEST(PointerSettingsX11, LiveServerTakesSpeedAndAcceleration) {
  const char* display = std::getenv("ORVIK_X11_TEST_DISPLAY");
  if (display == nullptr) GTEST_SKIP() << "no ORVIK_X11_TEST_DISPLAY";
  ::setenv("DISPLAY", display, 1);
  PointerSettingsX11 settings({0x12C9, 0x1225});
  const auto speed = settings.Speed();
  const auto acceleration = settings.Acceleration();
  ASSERT_TRUE(speed && acceleration);

  EXPECT_TRUE(settings.SetAcceleration(false));
  EXPECT_TRUE(settings.SetSpeed(14));
  EXPECT_EQ(settings.Speed(), 14);
  EXPECT_EQ(settings.Acceleration(), false);
  EXPECT_TRUE(settings.SetAcceleration(true));
  EXPECT_EQ(settings.Acceleration(), true);
  EXPECT_EQ(settings.Speed(), 14);
  EXPECT_TRUE(settings.SetSpeed(3));
  EXPECT_EQ(settings.Speed(), 3);
  EXPECT_EQ(settings.Acceleration(), true);

  settings.SetSpeed(*speed);
  settings.SetAcceleration(*acceleration);
}

TEST(PointerSettingsX11, WithoutADisplayEverythingAnswersNothing) {
  ::setenv("DISPLAY", ":9876", 1);  // no server there
  PointerSettingsX11 settings({0x12C9, 0x1225});
  EXPECT_FALSE(settings.Speed());
  EXPECT_FALSE(settings.Acceleration());
  EXPECT_FALSE(settings.SetSpeed(12));
  EXPECT_FALSE(settings.SetAcceleration(true));
  EXPECT_FALSE(settings.WheelScrollLines());
  EXPECT_FALSE(settings.SetWheelScrollLines(3));
  EXPECT_FALSE(settings.DoubleClickTime());
  EXPECT_FALSE(settings.SetDoubleClickTime(500));
}

}  // namespace
}  // namespace orvik
