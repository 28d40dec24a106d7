// Recording from the program's own window with the real key capture: the key
// events the platform delivers to the window (native scan code = XKB key code)
// become macro lines; a held key is one press; keys software typed count only
// when extended (the media keys), and keys are held back from the window only
// where the recorder asks for it.
#include <linux/input-event-codes.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

#include "bindings/event_code.h"
#include "macro_manager_fixture.h"
#include "platform/linux/qt_key_capture.h"

namespace orvik::test {
namespace {

constexpr std::uint32_t kXkb = 8;

class MacroWindowKeysTest : public MacroManagerTest {
 protected:
  // What the platform plugin sends the window for a key.
  bool Send(std::uint32_t evdev, bool released, std::uint32_t timeMs, bool autoRepeat = false) {
    QWindow* target = window_.windowHandle();
    QKeyEvent event(released ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    evdev + kXkb, 0, 0, QString(), autoRepeat);
    event.setTimestamp(timeMs);
    return QCoreApplication::sendEvent(target, &event) && event.isAccepted();
  }
  std::vector<std::uint32_t> typedBySoftware_;
};

TEST_F(MacroWindowKeysTest, KeysReachingTheWindowAreRecorded) {
  QtKeyCapture capture([this](std::uint32_t keycode, bool, std::uint32_t) {
    return std::find(typedBySoftware_.begin(), typedBySoftware_.end(), keycode - kXkb) !=
           typedBySoftware_.end();
  });
  Start({{u"Keys", {}}}, u"Keys", &capture);
  window_.show();
  ASSERT_NE(window_.windowHandle(), nullptr);
  Click("BUTTON_Delay_ON");
  Click("BUTTON_Start_Record");
  ASSERT_TRUE(capture.IsCapturing());
  typedBySoftware_ = {KEY_C, KEY_MUTE};
  Send(KEY_A, false, 1000);
  Send(KEY_A, true, 1000, true);  // the held key repeats
  Send(KEY_A, false, 1030, true);
  Send(KEY_A, true, 1120);
  Send(KEY_C, false, 1200);  // typed by software: not a key the user pressed
  Send(KEY_C, true, 1250);
  Send(KEY_RIGHTCTRL, false, 1300);
  Send(KEY_RIGHTCTRL, true, 1400);
  Send(KEY_MUTE, false, 1500);  // a media key typed by software still counts
  Send(KEY_MUTE, true, 1550);
  Click("BUTTON_Start_Record");
  EXPECT_FALSE(capture.IsCapturing());
  const std::vector<std::uint16_t> expected = {0x0004,
                                               EventCode::Delay(120),
                                               0x4004,  // A, held 120 ms
                                               EventCode::Delay(180),
                                               0x00E4,
                                               EventCode::Delay(100),
                                               0x40E4,  // right Ctrl
                                               EventCode::Delay(100),
                                               0x10E2,
                                               EventCode::Delay(50),
                                               0x50E2};  // Mute
  EXPECT_EQ(Lines(), expected);
  manager_.reset();  // it holds the capture, which goes first
}

}  // namespace
}  // namespace orvik::test
