// The pointer settings orvikctl writes through orvikctl-desktop: the same
// values the desktop's settings give in this process, and nothing at all
// outside a desktop session.
#include "desktop_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "models/q48317/class_device_q48317.h"
#include "platform/linux/desktop_pointer_settings.h"
#include "support/temp_dir.h"

namespace orvik::ctl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelper = ORVIK_BUILD_DIR "/orvikctl-desktop";

// Sets a variable for one test and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};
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

// A GNOME session: the helper, which loads gio only there, reads and writes
// GNOME's mouse keys (the real schema compiled into a temporary folder, the
// key-file backend in a temporary config folder).
TEST(OrvikctlDesktopPointer, OnGnomeTheHelperLoadsGioAndWritesTheMouseKeys) {
  test::TempDir temp;
  const fs::path schemas = temp.path() / "schemas";
  fs::create_directories(schemas);
  for (const char* f : {"org.gnome.desktop.peripherals.gschema.xml", "org.gnome.desktop.enums.xml"}) {
    std::error_code ec;
    fs::copy_file(fs::path(ORVIK_GNOME_SCHEMAS) / f, schemas / f, ec);
    if (ec) GTEST_SKIP() << "GNOME's schema is not installed";
  }
  if (std::system(("glib-compile-schemas " + schemas.string()).c_str()) != 0)
    GTEST_SKIP() << "glib-compile-schemas is not installed";
  // A session (the helper answers nothing outside one) whose display is never
  // opened: GNOME's settings are not the display's.
  const ScopedEnv session("WAYLAND_DISPLAY", "orvik-test-no-display");
  const ScopedEnv desktop("XDG_CURRENT_DESKTOP", "GNOME");
  const ScopedEnv schemaDir("GSETTINGS_SCHEMA_DIR", schemas.c_str());
  const ScopedEnv backend("GSETTINGS_BACKEND", "keyfile");
  const ScopedEnv config("XDG_CONFIG_HOME", (temp.path() / "config").c_str());

  HelperPointerSettings helper(kMouse, kHelper);
  EXPECT_EQ(helper.Scope(), PointerScope::AllMiceGnome);
  EXPECT_EQ(helper.Speed(), 10);  // GNOME's default, 0
  EXPECT_TRUE(helper.SetSpeed(14));
  EXPECT_TRUE(helper.SetAcceleration(false));
  EXPECT_EQ(helper.Speed(), 14);
  EXPECT_EQ(helper.Acceleration(), false);
  std::ifstream in(temp.path() / "config" / "glib-2.0" / "settings" / "keyfile");
  std::stringstream keys;
  keys << in.rdbuf();
  EXPECT_NE(keys.str().find("accel-profile='flat'"), std::string::npos) << keys.str();
  EXPECT_NE(keys.str().find("speed=0.4"), std::string::npos) << keys.str();
}

}  // namespace
}  // namespace orvik::ctl
