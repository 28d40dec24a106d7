// Recording from the real keyboard capture of an X server: run under
//   xvfb-run -a ui_macro_x11_tests
// Skips without DISPLAY. XTest keys arrive marked as injected, and injected
// keys count only when extended (the media keys), so the test types those.
#include "macro_manager_fixture.h"
#include "platform/linux/x11_key_capture.h"
#include "x11_test_support.h"

// Xlib last: its macros break Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik::test {
namespace {

// X key codes are the Linux key codes + 8.
constexpr unsigned kXKeyMute = 113 + 8;
constexpr unsigned kXKeyPlayPause = 164 + 8;

class MacroX11Test : public MacroManagerTest {
 protected:
  void SetUp() override {
    const XTestDisplay x = OpenXTestDisplay();
    if (!x.skip.empty()) GTEST_SKIP() << x.skip;
    ASSERT_NE(x.display, nullptr);
    d_ = x.display;
  }
  void TearDown() override {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  void Press(unsigned keycode) {
    XTestFakeKeyEvent(d_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(d_, keycode, False, CurrentTime);
    XSync(d_, False);
  }
  Display* d_ = nullptr;
};

TEST_F(MacroX11Test, RecordsKeysTypedOnTheDesktop) {
  KeyCaptureX11 capture;
  ASSERT_TRUE(capture.IsAvailable());
  Start({{u"Media", {}}}, u"Media", &capture);
  Click("BUTTON_Delay_OFF");
  Click("BUTTON_Start_Record");
  ASSERT_TRUE(capture.IsCapturing());
  Press(kXKeyMute);
  Press(kXKeyPlayPause);
  ASSERT_TRUE(RunEventsUntil([&] { return manager_->Events().Count() >= 4; })) << manager_->Events().Count();
  Click("BUTTON_Start_Record");
  EXPECT_FALSE(capture.IsCapturing());
  const std::vector<std::uint16_t> expected = {0x10E2, 0x50E2, 0x10CD, 0x50CD};  // Mute, Play/Pause
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(manager_->EventList()->item(0)->text(), "Mute");
  manager_.reset();  // it holds the capture, which goes first
}

}  // namespace
}  // namespace orvik::test
