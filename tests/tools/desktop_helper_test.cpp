// The pointer settings orvikctl writes through orvikctl-desktop: the same
// values the X11 settings give in this process, and nothing at all without
// a display.
#include "desktop_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/linux/pointer_settings_x11.h"

namespace orvik::ctl {
namespace {

constexpr const char* kHelper = ORVIK_BUILD_DIR "/orvikctl-desktop";

TEST(OrvikctlDesktopPointer, WithoutADisplayNothingIsAnsweredOrChanged) {
  const char* saved = std::getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  ::unsetenv("DISPLAY");
  HelperPointerSettings pointer(kHelper);
  EXPECT_FALSE(pointer.Speed());
  EXPECT_FALSE(pointer.Acceleration());
  EXPECT_FALSE(pointer.SetSpeed(10));
  EXPECT_FALSE(pointer.SetAcceleration(true));
  if (saved) ::setenv("DISPLAY", display.c_str(), 1);
}

// Under the suite's X server: the helper reads what this process reads, and
// writing the value that holds goes through and changes nothing.
TEST(OrvikctlDesktopPointer, TheHelperAgreesWithTheX11Settings) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  PointerSettingsX11 x11;
  HelperPointerSettings helper(kHelper);
  const auto speed = x11.Speed();
  EXPECT_EQ(helper.Speed(), speed);
  EXPECT_EQ(helper.Acceleration(), x11.Acceleration());
  EXPECT_EQ(helper.WheelScrollLines(), x11.WheelScrollLines());
  EXPECT_EQ(helper.DoubleClickTime(), x11.DoubleClickTime());
  if (!speed) GTEST_SKIP() << "this X server has no pointer speed";
  EXPECT_TRUE(helper.SetSpeed(*speed));
  EXPECT_EQ(PointerSettingsX11().Speed(), speed);
}

}  // namespace
}  // namespace orvik::ctl
