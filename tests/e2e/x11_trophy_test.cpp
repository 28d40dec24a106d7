// Against a real X server (the tests run under xvfb-run; without DISPLAY this
// skips): XTest plays the user's hand, the program's real XInput 2 raw-mouse
// input hears it on the root window, and the mouse model's trophy counters
// move. Everything else is the simulated mouse and fake time as elsewhere.
#include "platform/linux/x11_raw_mouse_input.h"
#include "ui/main/shell_fixture.h"
#include "x11_test_support.h"

// Xlib last: its macros (Bool, Status, None) break Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik::test {
namespace {

class X11TrophyTest : public ShellFixture {
 protected:
  void SetUp() override {
    const XTestDisplay x = OpenXTestDisplay();
    if (!x.skip.empty()) GTEST_SKIP() << x.skip;
    ASSERT_NE(x.display, nullptr);
    d = x.display;
    x11Input = std::make_unique<RawMouseInputX11>();
    ASSERT_TRUE(x11Input->IsAvailable());
    rawSeam = x11Input.get();
  }
  ~X11TrophyTest() override {
    // The windows let go of the raw input's handler before it goes.
    EndProgram();
    hint = nullptr;  // goes with the window
    form.reset();
    x11Input.reset();
    if (d != nullptr) XCloseDisplay(d);
  }

  void Click(unsigned button, int times) {
    for (int i = 0; i < times; ++i) {
      XTestFakeButtonEvent(d, button, True, CurrentTime);
      XTestFakeButtonEvent(d, button, False, CurrentTime);
    }
  }

  Display* d = nullptr;
  std::unique_ptr<RawMouseInputX11> x11Input;
};

TEST_F(X11TrophyTest, XTestClicksWheelAndTravelMoveTheTrophyCounters) {
  ASSERT_TRUE(Start());
  Plug();
  ASSERT_TRUE(Mouse()->IsPresent(true));
  const TrophyRecord before = Mouse()->Trophies();

  XTestFakeMotionEvent(d, -1, 10, 10, CurrentTime);
  Click(1, 3);  // left
  Click(3, 2);  // right
  Click(2, 1);  // middle
  Click(4, 1);  // wheel up one notch
  Click(5, 2);  // wheel down two notches
  // Far enough that the travel passes several hundred raw counts.
  for (int i = 0; i < 10; ++i) XTestFakeRelativeMotionEvent(d, 40, 30, CurrentTime);
  XSync(d, False);

  const TrophyRecord& now = Mouse()->Trophies();
  ASSERT_TRUE(RunEventsUntil([&] {
    return now.LeftClicks == before.LeftClicks + 3 && now.RightClicks == before.RightClicks + 2 &&
           now.MiddleClicks == before.MiddleClicks + 1 && now.WheelUp == before.WheelUp + 1 &&
           now.WheelDown == before.WheelDown + 2 && now.Distance >= before.Distance + 5;
  })) << "left "
      << now.LeftClicks << " right " << now.RightClicks << " middle " << now.MiddleClicks << " up "
      << now.WheelUp << " down " << now.WheelDown << " distance " << now.Distance;
}

}  // namespace
}  // namespace orvik::test
