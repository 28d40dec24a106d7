// Without an X11 display (Wayland without XWayland, offscreen tests) every X11
// seam says so once and then does nothing, and nothing crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/linux/x11_foreground_watch.h"
#include "platform/linux/x11_injected_keys.h"
#include "platform/linux/x11_raw_mouse_input.h"
#include "platform/linux/x11_shell_actions.h"

namespace orvik {
namespace {

class NoDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* d = std::getenv("DISPLAY")) saved_ = d;
    ::unsetenv("DISPLAY");
  }
  void TearDown() override {
    if (saved_) ::setenv("DISPLAY", saved_->c_str(), 1);
  }

 private:
  std::optional<std::string> saved_;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

TEST_F(NoDisplayTest, EverySeamIsUnavailableSaysSoOnceAndIgnoresRequests) {
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    RawMouseInputX11 mouse;
    EXPECT_FALSE(mouse.IsAvailable());
    mouse.SetHandler([](const RawMouseRecord&) { ADD_FAILURE(); });
    mouse.SetActive(true);
    EXPECT_TRUE(mouse.IsActive());  // the state is kept; nothing ever arrives

    InjectedKeysX11 injected;
    EXPECT_FALSE(injected.IsAvailable());
    injected.SetWatching(true);
    EXPECT_FALSE(injected.WasInjected(38, false, 0));  // every key counts as typed by hand
    injected.SetWatching(false);

    ForegroundWatchX11 watch;
    EXPECT_FALSE(watch.IsAvailable());
    watch.SetActive(true);
    watch.SetActive(false);

    DesktopShellActions shell;
    EXPECT_FALSE(shell.TypeText(u"gg"));
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(log, "raw mouse input is off"), 1) << log;
  EXPECT_EQ(Count(log, "telling typed keys from real ones is off"), 1) << log;
  EXPECT_EQ(Count(log, "foreground-program watch is off"), 1) << log;
  EXPECT_EQ(Count(log, "typing text is off"), 1) << log;
}

}  // namespace
}  // namespace orvik
