// System key names from xkbcommon: the scan-code mapping, safety without an
// X display, and real names when one is present (run under Xvfb in CI).
#include "platform/linux/key_names_xkb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvik {
namespace {

// One scan code with the Linux key code expected for it. An evdev value of 0 means that no key
// belongs to the scan code.
struct EvdevCase {
  std::uint32_t scan;
  bool extended;
  std::uint32_t evdev;
  const char* what;
};

class EvdevOfScanCodeTest : public ::testing::TestWithParam<EvdevCase> {};

// The mapping is a static function, so these cases need neither an XkbKeyNames object nor a
// display.
TEST_P(EvdevOfScanCodeTest, MapsCaptureScanCodesToLinuxKeyCodes) {
  EXPECT_EQ(XkbKeyNames::EvdevOfScanCode(GetParam().scan, GetParam().extended), GetParam().evdev)
      << GetParam().what;
}

// Many codes keep their number, such as 0x1E, which is 30 in both systems. Others depend on the
// extended flag: 0x45 gives 119 when plain and 69 when extended, and 0x36 gives 54 when plain but
// 0 when extended.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvdevOfScanCodeTest,
    ::testing::Values(EvdevCase{0x01, false, 1, "Esc"}, EvdevCase{0x1E, false, 30, "A"},
                      EvdevCase{0x1C, true, 96, "keypad Enter"}, EvdevCase{0x36, false, 54, "right Shift"},
                      EvdevCase{0x36, true, 0, "extended right Shift has no key"},
                      EvdevCase{0x45, false, 119, "Pause"}, EvdevCase{0x45, true, 69, "Num Lock"},
                      EvdevCase{0x58, false, 88, "F12"}, EvdevCase{0x64, false, 183, "F13"},
                      EvdevCase{0x76, false, 194, "F24"}, EvdevCase{0x73, false, 89, "Ro"},
                      EvdevCase{0xF2, true, 122, "Hangul"}, EvdevCase{0x5B, true, 125, "left Win"},
                      EvdevCase{0x54, false, 0, "unused"}, EvdevCase{0x200, false, 0, "out of range"}));

// Changes an environment variable for one scope and puts the earlier state back at its end. The
// environment belongs to the whole process, so without the restore later tests would see the
// changed DISPLAY.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may become invalid
    // once setenv or unsetenv runs.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object. String literals do.
  const char* name_;
  // Empty when the variable was not set at all, which is different from being set to an empty
  // text. The destructor uses this to choose between setenv and unsetenv.
  std::optional<std::string> old_;
};

TEST(XkbKeyNamesTest, WithoutAnXDisplayEveryNameIsEmpty) {
  // Must come before the XkbKeyNames object, so that the lookups already find DISPLAY removed.
  ScopedEnv noDisplay("DISPLAY", nullptr);
  XkbKeyNames names;
  EXPECT_EQ(names.NameOfScanCode(0x1E, false, true), u"");
  EXPECT_EQ(names.NameOfScanCode(0x1C, true, true), u"");  // asked twice: no retry storm, no crash
  EXPECT_EQ(names.ScanCodeOfVirtualKey(0xAD), 0u);
}

TEST(XkbKeyNamesTest, UnreachableDisplayIsLikeNone) {
  ScopedEnv badDisplay("DISPLAY", ":4711");
  XkbKeyNames names;
  EXPECT_EQ(names.NameOfScanCode(0x1E, false, true), u"");
}

TEST(XkbKeyNamesTest, NamesKeysOfTheCurrentLayout) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  XkbKeyNames names;
  const std::u16string a = names.NameOfScanCode(0x1E, false, true);
  // A server can be reachable and still have no keyboard map. That is a property of the machine,
  // so the test is skipped and does not fail.
  if (a.empty()) GTEST_SKIP() << "the X server has no keyboard map";
  EXPECT_EQ(a.size(), 1u) << "a letter key is named by its character";
  EXPECT_FALSE(names.NameOfScanCode(0x1C, true, true).empty());
  const std::u16string left = names.NameOfScanCode(0x2A, false, true);
  const std::u16string right = names.NameOfScanCode(0x36, false, true);
  EXPECT_NE(left, right);
  // The last argument decides whether left and right are told apart. With true the two Shift keys
  // have different names, with false they share one.
  EXPECT_EQ(names.NameOfScanCode(0x2A, false, false), names.NameOfScanCode(0x36, false, false));
  EXPECT_EQ(names.NameOfScanCode(0x54, false, true), u"") << "no key there";
}

}  // namespace
}  // namespace orvik
