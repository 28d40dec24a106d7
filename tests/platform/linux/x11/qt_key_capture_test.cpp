// Keys taken from the program's own windows: the toolkit's native scan code
// (the XKB key code, Linux key code + 8, on X11 and Wayland) becomes the
// set-1 scan code with the extended flag the key tables expect; releases,
// keys software typed and a held key's repeats are told apart.
#include "platform/linux/qt_key_capture.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/linux/x11_injected_keys.h"

namespace orvik {
namespace {

constexpr std::uint32_t kXkb = 8;
constexpr std::uint32_t E0 = CAPTURED_KEY_EXTENDED;
constexpr std::uint32_t MEDIA = CAPTURED_KEY_EXTENDED | CAPTURED_KEY_INJECTED;
constexpr std::uint32_t UP = CAPTURED_KEY_RELEASED;

QKeyEvent KeyEvent(std::uint32_t evdev, bool released = false, bool autoRepeat = false,
                   std::uint32_t keysym = 0) {
  return QKeyEvent(released ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, evdev + kXkb,
                   keysym, 0, QString(), autoRepeat);
}

struct Case {
  const char* what;
  std::uint32_t evdev;
  bool released;
  bool injected;
  std::uint32_t scanCode;
  std::uint32_t flags;
};

const Case kCases[] = {
    {"A", KEY_A, false, false, 0x1E, 0},
    {"A released", KEY_A, true, false, 0x1E, UP},
    {"A typed by software", KEY_A, false, true, 0x1E, CAPTURED_KEY_INJECTED},
    {"Z", KEY_Z, false, false, 0x2C, 0},
    {"Enter", KEY_ENTER, false, false, 0x1C, 0},
    {"keypad Enter", KEY_KPENTER, false, false, 0x1C, E0},
    {"keypad Enter released", KEY_KPENTER, true, false, 0x1C, E0 | UP},
    {"left Ctrl", KEY_LEFTCTRL, false, false, 0x1D, 0},
    {"right Ctrl", KEY_RIGHTCTRL, false, false, 0x1D, E0},
    {"left Alt", KEY_LEFTALT, false, false, 0x38, 0},
    {"right Alt", KEY_RIGHTALT, false, false, 0x38, E0},
    {"Up", KEY_UP, false, false, 0x48, E0},
    {"Down", KEY_DOWN, false, false, 0x50, E0},
    {"Left", KEY_LEFT, false, false, 0x4B, E0},
    {"Right released", KEY_RIGHT, true, false, 0x4D, E0 | UP},
    {"keypad 8 (not an arrow)", KEY_KP8, false, false, 0x48, 0},
    {"Mute", KEY_MUTE, false, false, 0x20, MEDIA},
    {"Mute released", KEY_MUTE, true, false, 0x20, MEDIA | UP},
    {"Volume-", KEY_VOLUMEDOWN, false, false, 0x2E, MEDIA},
    {"Play/Pause", KEY_PLAYPAUSE, false, false, 0x22, MEDIA},
    {"next track", KEY_NEXTSONG, false, false, 0x19, MEDIA},
    {"browser Home", KEY_HOMEPAGE, false, false, 0x32, MEDIA},
};

TEST(CapturedKeyOfQt, MapsNativeScanCodesToSet1WithTheirFlags) {
  for (const Case& c : kCases) {
    const QKeyEvent event = KeyEvent(c.evdev, c.released);
    const std::optional<CapturedKey> key = CapturedKeyOfQt(event, c.injected);
    ASSERT_TRUE(key.has_value()) << c.what;
    EXPECT_EQ(key->ScanCode, c.scanCode) << c.what;
    EXPECT_EQ(key->Flags, c.flags) << c.what;
  }
}

TEST(CapturedKeyOfQt, DropsKeysWithoutScanCodeAndRepeatedReleases) {
  const struct {
    const char* what;
    QKeyEvent event;
  } dropped[] = {
      {"no native scan code (synthesized key)", QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier)},
      {"key without a set-1 scan code", KeyEvent(KEY_PROG1)},
      {"beyond the XKB key codes", KeyEvent(400)},
      {"the release of a held key's repeat", KeyEvent(KEY_A, true, true)},
  };
  for (const auto& d : dropped) EXPECT_FALSE(CapturedKeyOfQt(d.event, false).has_value()) << d.what;
  // A repeated press is passed on: the recorder drops it as the same key again.
  EXPECT_TRUE(CapturedKeyOfQt(KeyEvent(KEY_A, false, true), false).has_value());
}

// The key code names the place of a key, whatever the layout puts there; the
// symbol decides only for keys that have one place on every layout, which
// is what a virtual keyboard's own keymap (wtype numbers its keys from 1)
// gets right.
TEST(CapturedKeyOfQt, KeysWithAFixedPlaceAreTakenByTheirSymbol) {
  const struct {
    const char* what;
    std::uint32_t evdev;
    std::uint32_t keysym;
    std::uint32_t scanCode;
    std::uint32_t flags;
  } cases[] = {
      {"a on the Q key (AZERTY): the place counts", KEY_Q, XKB_KEY_a, 0x10, 0},
      {"y on the Z key (German): the place counts", KEY_Z, XKB_KEY_y, 0x2C, 0},
      {"keypad 8 with Num Lock off stays the keypad", KEY_KP8, XKB_KEY_KP_Up, 0x48, 0},
      {"right Ctrl as virtual key 1", 1, XKB_KEY_Control_R, 0x1D, E0},
      {"Mute as virtual key 2", 2, XKB_KEY_XF86AudioMute, 0x20, MEDIA},
      {"keypad Enter as virtual key 3", 3, XKB_KEY_KP_Enter, 0x1C, E0},
      {"Up as virtual key 4", 4, XKB_KEY_Up, 0x48, E0},
      {"F5 as virtual key 5", 5, XKB_KEY_F5, 0x3F, 0},
      {"Caps Lock that the layout makes Escape", KEY_CAPSLOCK, XKB_KEY_Escape, 0x01, 0},
  };
  for (const auto& c : cases) {
    const QKeyEvent event = KeyEvent(c.evdev, false, false, c.keysym);
    const std::optional<CapturedKey> key = CapturedKeyOfQt(event, false);
    ASSERT_TRUE(key.has_value()) << c.what;
    EXPECT_EQ(key->ScanCode, c.scanCode) << c.what;
    EXPECT_EQ(key->Flags, c.flags) << c.what;
  }
}

// The capture takes keys as they reach a window of the program, once each,
// only while installed, and holds back the ones the handler asks for.
TEST(QtKeyCapture, TakesKeysAtTheWindowWhileInstalledAndSwallowsOnRequest) {
  QWindow window;
  std::vector<CapturedKey> seen;
  bool swallow = false;
  std::vector<std::tuple<std::uint32_t, bool>> asked;
  bool watching = false;
  QtKeyCapture capture(
      [&](std::uint32_t keycode, bool released, std::uint32_t) {
        asked.emplace_back(keycode, released);
        return keycode == KEY_B + kXkb;
      },
      [&](bool on) { watching = on; });
  capture.SetHandler([&](const CapturedKey& k) {
    seen.push_back(k);
    return swallow;
  });
  QKeyEvent before = KeyEvent(KEY_A);
  QCoreApplication::sendEvent(&window, &before);
  EXPECT_TRUE(seen.empty());

  capture.SetCapture(true);
  EXPECT_TRUE(watching);
  QKeyEvent a = KeyEvent(KEY_A);
  QCoreApplication::sendEvent(&window, &a);
  QObject notAWindow;
  QKeyEvent ignored = KeyEvent(KEY_A);
  QCoreApplication::sendEvent(&notAWindow, &ignored);  // a widget down the focus chain
  swallow = true;
  QKeyEvent b = KeyEvent(KEY_B, true);
  EXPECT_TRUE(QCoreApplication::sendEvent(&window, &b));  // held back: the window never sees it
  QKeyEvent repeat = KeyEvent(KEY_B, true, true);
  EXPECT_TRUE(QCoreApplication::sendEvent(&window, &repeat));  // as the last key was
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (CapturedKey{0, 0x1E, 0, 0}));
  EXPECT_EQ(seen[1], (CapturedKey{0, 0x30, CAPTURED_KEY_INJECTED | UP, 0}));
  EXPECT_EQ(asked,
            (std::vector<std::tuple<std::uint32_t, bool>>{{KEY_A + kXkb, false}, {KEY_B + kXkb, true}}));

  capture.SetCapture(false);
  EXPECT_FALSE(watching);
  QKeyEvent after = KeyEvent(KEY_A);
  QCoreApplication::sendEvent(&window, &after);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(RawKeyLog, MatchesByKeyDirectionAndTimeNewestFirst) {
  RawKeyLog log;
  log.Add({38, false, 100, true});
  log.Add({38, true, 150, false});
  log.Add({38, false, 100, false});  // same key and time again: the newest counts
  EXPECT_FALSE(log.WasInjected(38, false, 100));
  EXPECT_FALSE(log.WasInjected(38, true, 150));
  log.Add({56, true, 200, true});
  EXPECT_TRUE(log.WasInjected(56, true, 200));
  EXPECT_FALSE(log.WasInjected(56, false, 200));  // other direction
  EXPECT_FALSE(log.WasInjected(56, true, 201));   // other time
  EXPECT_FALSE(log.WasInjected(99, false, 0));    // never seen: typed by hand
  for (std::uint32_t t = 0; t < 200; ++t) log.Add({10, false, 1000 + t, false});
  EXPECT_FALSE(log.WasInjected(56, true, 200));  // long gone from the log
}

}  // namespace
}  // namespace orvik
