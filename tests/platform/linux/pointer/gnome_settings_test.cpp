// GNOME's mouse settings through GSettings, as GNOME Settings keeps them: the
// real schema (gsettings-desktop-schemas) compiled into a temporary folder and
// the key-file backend in a temporary config folder, so the file shows what
// was written and that nothing else was. Skipped without the schema.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/linux/pointer/profile_apply.h"
#include "platform/linux/pointer_settings_gnome.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;

class GnomePointerSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = std::make_unique<test::TempDir>();
    root_ = temp_->path();
    fs::create_directories(root_ / "schemas");
    for (const char* f : {"org.gnome.desktop.peripherals.gschema.xml", "org.gnome.desktop.enums.xml"}) {
      std::error_code ec;
      fs::copy_file(fs::path(ORVIK_GNOME_SCHEMAS) / f, root_ / "schemas" / f, ec);
      if (ec) return;
    }
    const std::string compile = "glib-compile-schemas " + (root_ / "schemas").string();
    if (std::system(compile.c_str()) != 0) return;
    // Before GLib's first look: it fixes schema source and backend then.
    ::setenv("GSETTINGS_SCHEMA_DIR", (root_ / "schemas").c_str(), 1);
    ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ready_ = true;
  }
  static void TearDownTestSuite() { temp_.reset(); }
  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "GNOME's schema or glib-compile-schemas is not installed";
  }

  static std::string KeyFile() {
    std::ifstream in(root_ / "config" / "glib-2.0" / "settings" / "keyfile");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static inline std::unique_ptr<test::TempDir> temp_;
  static inline fs::path root_;
  static inline bool ready_ = false;
};

TEST_F(GnomePointerSettings, TheProfileLandsInTheMouseKeysAndNowhereElse) {
  auto gnome = PointerSettingsGnome::Open();
  ASSERT_TRUE(gnome);
  EXPECT_EQ(gnome->Scope(), PointerScope::AllMiceGnome);
  // GNOME's defaults: speed 0, profile "default" (adaptive for mice), 400 ms.
  EXPECT_EQ(gnome->Speed(), 10);
  EXPECT_EQ(gnome->Acceleration(), true);
  EXPECT_EQ(gnome->DoubleClickTime(), 400);
  EXPECT_FALSE(gnome->WheelScrollLines());  // GNOME has none

  test::ProfileApply apply("gnome", *gnome);
  apply.Apply({.speed = 14, .precision = 0, .doubleClick = 620, .wheelLines = 5});
  EXPECT_EQ(gnome->Speed(), 14);
  EXPECT_EQ(gnome->Acceleration(), false);
  EXPECT_EQ(gnome->DoubleClickTime(), 620);

  // What any other GSettings reader sees, and the one group of the file.
  GSettings* mouse = g_settings_new("org.gnome.desktop.peripherals.mouse");
  EXPECT_DOUBLE_EQ(g_settings_get_double(mouse, "speed"), 0.4);
  gchar* profile = g_settings_get_string(mouse, "accel-profile");
  EXPECT_STREQ(profile, "flat");
  g_free(profile);
  g_object_unref(mouse);
  GSettings* touchpad = g_settings_new("org.gnome.desktop.peripherals.touchpad");
  EXPECT_DOUBLE_EQ(g_settings_get_double(touchpad, "speed"), 0.0);
  g_object_unref(touchpad);
  EXPECT_EQ(KeyFile(),
            "[org/gnome/desktop/peripherals/mouse]\n"
            "accel-profile='flat'\n"
            "speed=0.40000000000000002\n"
            "double-click=620\n");

  apply.Apply({.speed = 14, .precision = 1, .doubleClick = 620});
  EXPECT_EQ(gnome->Acceleration(), true);
  EXPECT_NE(KeyFile().find("accel-profile='adaptive'"), std::string::npos);
}

}  // namespace
}  // namespace orvik
