// System key names from xkbcommon: the scan-code mapping, safety without an
// X display, and real names when one is present (run under Xvfb in CI).
#include "platform/linux/key_names_xkb.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "text/core/current_language.h"

namespace orvik {
namespace {

struct EvdevCase {
  std::uint32_t scan;
  bool extended;
  std::uint32_t evdev;
  const char* what;
};

class EvdevOfScanCodeTest : public ::testing::TestWithParam<EvdevCase> {};

TEST_P(EvdevOfScanCodeTest, MapsCaptureScanCodesToLinuxKeyCodes) {
  EXPECT_EQ(XkbKeyNames::EvdevOfScanCode(GetParam().scan, GetParam().extended), GetParam().evdev)
      << GetParam().what;
}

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

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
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
  const char* name_;
  std::optional<std::string> old_;
};

TEST(XkbKeyNamesTest, WithoutAnXDisplayEveryNameIsEmpty) {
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
  if (a.empty()) GTEST_SKIP() << "the X server has no keyboard map";
  EXPECT_EQ(a.size(), 1u) << "a letter key is named by its character";
  EXPECT_FALSE(names.NameOfScanCode(0x1C, true, true).empty());
  const std::u16string left = names.NameOfScanCode(0x2A, false, true);
  const std::u16string right = names.NameOfScanCode(0x36, false, true);
  EXPECT_NE(left, right);
  EXPECT_EQ(names.NameOfScanCode(0x2A, false, false), names.NameOfScanCode(0x36, false, false));
  EXPECT_EQ(names.NameOfScanCode(0x54, false, true), u"") << "no key there";
}

// Keys that print nothing read as people know them, in the current language,
// not as X11 symbols ("Shift R", "BackSpace", "KP Enter").
TEST(XkbKeyNamesTest, KeysThatPrintNothingAreNamedInWords) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  XkbKeyNames names;
  if (names.NameOfScanCode(0x1E, false, true).empty()) GTEST_SKIP() << "the X server has no keyboard map";
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  EXPECT_EQ(names.NameOfScanCode(0x36, false, true), u"Right Shift");
  EXPECT_EQ(names.NameOfScanCode(0x36, false, false), u"Shift");
  EXPECT_EQ(names.NameOfScanCode(0x1D, true, true), u"Right Ctrl");
  EXPECT_EQ(names.NameOfScanCode(0x0E, false, true), u"Backspace");
  EXPECT_EQ(names.NameOfScanCode(0x1C, true, true), u"Keypad Enter");
  EXPECT_EQ(names.NameOfScanCode(0x49, true, true), u"Page Up");
  CurrentLanguage().SetLanguageSetting(3);  // German
  CurrentLanguage().SelectLanguageTable();
  EXPECT_EQ(names.NameOfScanCode(0x1D, true, true), u"Strg rechts");
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
}

// An X server of this test alone, so changing its layout disturbs no other
// test on the shared display. Empty display when Xvfb cannot start.
class PrivateXServer {
 public:
  PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    // Xvfb writes its display number once it accepts clients; EOF when it failed.
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    readEnd_ = fds[0];  // open while the server runs: it may write again, and dies of a closed pipe
    if (n > 0) display_ = ":" + std::string(number, static_cast<std::size_t>(n - (number[n - 1] == '\n')));
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (readEnd_ >= 0) close(readEnd_);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int readEnd_ = -1;
  std::string display_;
};

bool SetLayout(const std::string& display, const char* layout) {
  const std::string command = "setxkbmap -display " + display + " " + layout + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(XkbKeyNamesTest, NamesFollowALayoutChange) {
  PrivateXServer server;
  if (server.Display().empty()) GTEST_SKIP() << "Xvfb cannot start";
  if (!SetLayout(server.Display(), "us")) GTEST_SKIP() << "setxkbmap is missing";
  ScopedEnv display("DISPLAY", server.Display().c_str());
  // A server that has only just started may not hand out its keymap at once;
  // a names object that found none keeps none, so ask with a fresh one.
  std::unique_ptr<XkbKeyNames> names;
  std::u16string usQ, usA;
  for (int attempt = 0; attempt < 40 && (usQ.empty() || usA.empty()); ++attempt) {
    if (attempt > 0) usleep(50 * 1000);
    names = std::make_unique<XkbKeyNames>();
    usQ = names->NameOfScanCode(0x10, false, true);
    usA = names->NameOfScanCode(0x1E, false, true);
  }
  if (usQ.empty() || usA.empty()) GTEST_SKIP() << "the new X server names no keys";
  ASSERT_NE(usQ, usA);
  // French AZERTY puts A where US has Q.
  ASSERT_TRUE(SetLayout(server.Display(), "fr"));
  EXPECT_EQ(names->NameOfScanCode(0x10, false, true), usA);
  ASSERT_TRUE(SetLayout(server.Display(), "us"));
  EXPECT_EQ(names->NameOfScanCode(0x10, false, true), usQ);
}

}  // namespace
}  // namespace orvik
