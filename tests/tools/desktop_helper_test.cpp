// The pointer settings orvikctl writes through orvikctl-desktop: the same
// values the desktop's settings give in this process, and nothing at all
// outside a desktop session.
#include "desktop_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "models/q48317/class_device_q48317.h"
#include "platform/linux/desktop_pointer_settings.h"

namespace orvik::ctl {
namespace {

constexpr const char* kHelper = ORVIK_BUILD_DIR "/orvikctl-desktop";
constexpr PointerDeviceIdentity kMouse{Q48317_VENDOR_ID, Q48317_PRODUCT_ID};

TEST(OrvikctlDesktopPointer, OutsideADesktopSessionNothingIsAnsweredOrChanged) {
  const char* saved = std::getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  HelperPointerSettings pointer(kMouse, kHelper);
  EXPECT_FALSE(pointer.Speed());
  EXPECT_FALSE(pointer.Acceleration());
  EXPECT_FALSE(pointer.SetSpeed(10));
  EXPECT_FALSE(pointer.SetAcceleration(true));
  EXPECT_EQ(pointer.Scope(), PointerScope::NotApplied);
  if (saved) ::setenv("DISPLAY", display.c_str(), 1);
}

// Under the suite's X server: the helper reads what this process reads, and
// writing the value that holds goes through and changes nothing.
TEST(OrvikctlDesktopPointer, TheHelperAgreesWithTheDesktopSettings) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  // A plain X11 desktop, named, so neither side asks the session bus.
  const char* saved = std::getenv("XDG_CURRENT_DESKTOP");
  const std::string desktopName = saved ? saved : "";
  ::setenv("XDG_CURRENT_DESKTOP", "X-Orvik-Test", 1);
  const auto desktop = CreateDesktopPointerSettings(kMouse);
  HelperPointerSettings helper(kMouse, kHelper);
  const auto speed = desktop->Speed();
  EXPECT_EQ(helper.Speed(), speed);
  EXPECT_EQ(helper.Acceleration(), desktop->Acceleration());
  EXPECT_EQ(helper.WheelScrollLines(), desktop->WheelScrollLines());
  EXPECT_EQ(helper.DoubleClickTime(), desktop->DoubleClickTime());
  EXPECT_EQ(helper.Scope(), desktop->Scope());
  if (speed) {
    EXPECT_TRUE(helper.SetSpeed(*speed));
    EXPECT_EQ(CreateDesktopPointerSettings(kMouse)->Speed(), speed);
  }
  if (saved)
    ::setenv("XDG_CURRENT_DESKTOP", desktopName.c_str(), 1);
  else
    ::unsetenv("XDG_CURRENT_DESKTOP");
}

}  // namespace
}  // namespace orvik::ctl
