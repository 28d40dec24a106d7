#include "platform/linux/evdev_scan_codes.h"

#include <gtest/gtest.h>

#include "platform/linux/key_names_xkb.h"

#ifdef ORVIK_HAVE_KEY_TABLES
#include "bindings/scan_code_table.h"
#endif

namespace orvik {
namespace {

constexpr std::uint8_t E0 = CAPTURED_KEY_EXTENDED;
constexpr std::uint8_t MEDIA = CAPTURED_KEY_EXTENDED | CAPTURED_KEY_INJECTED;

struct Case {
  const char* key;
  std::uint32_t evdev;
  Set1Key expected;
};

const Case kCases[] = {
    {"A", KEY_A, {0x1E, 0}},
    {"Q", KEY_Q, {0x10, 0}},
    {"Z", KEY_Z, {0x2C, 0}},
    {"Esc", KEY_ESC, {0x01, 0}},
    {"Enter", KEY_ENTER, {0x1C, 0}},
    {"keypad Enter", KEY_KPENTER, {0x1C, E0}},
    {"left Ctrl", KEY_LEFTCTRL, {0x1D, 0}},
    {"right Ctrl", KEY_RIGHTCTRL, {0x1D, E0}},
    {"right Shift", KEY_RIGHTSHIFT, {0x36, E0}},
    {"left Shift", KEY_LEFTSHIFT, {0x2A, 0}},
    {"right Alt", KEY_RIGHTALT, {0x38, E0}},
    {"Up", KEY_UP, {0x48, E0}},
    {"Down", KEY_DOWN, {0x50, E0}},
    {"Left", KEY_LEFT, {0x4B, E0}},
    {"Right", KEY_RIGHT, {0x4D, E0}},
    {"keypad 8 (not an arrow)", KEY_KP8, {0x48, 0}},
    {"Delete", KEY_DELETE, {0x53, E0}},
    {"keypad .", KEY_KPDOT, {0x53, 0}},
    {"keypad /", KEY_KPSLASH, {0x35, E0}},
    {"Pause", KEY_PAUSE, {0x45, 0}},
    {"Num Lock", KEY_NUMLOCK, {0x45, E0}},
    {"Print Screen", KEY_SYSRQ, {0x37, E0}},
    {"keypad *", KEY_KPASTERISK, {0x37, 0}},
    {"left logo", KEY_LEFTMETA, {0x5B, E0}},
    {"menu", KEY_COMPOSE, {0x5D, E0}},
    {"non-US backslash", KEY_102ND, {0x56, 0}},
    {"F11", KEY_F11, {0x57, 0}},
    {"F12", KEY_F12, {0x58, 0}},
    {"F13", KEY_F13, {0x64, 0}},
    {"F24", KEY_F24, {0x76, 0}},
    {"Hanja", KEY_HANJA, {0xF1, E0}},
    {"Hangul", KEY_HANGEUL, {0xF2, E0}},
    {"Mute", KEY_MUTE, {0x20, MEDIA}},
    {"Volume+", KEY_VOLUMEUP, {0x30, MEDIA}},
    {"Play/Pause", KEY_PLAYPAUSE, {0x22, MEDIA}},
    {"Calculator", KEY_CALC, {0x21, MEDIA}},
    {"browser Back", KEY_BACK, {0x6A, MEDIA}},
    {"no key", 0, {0, 0}},
    {"beyond X key codes", 300, {0, 0}},
    {"unmapped (KEY_PROG1)", KEY_PROG1, {0, 0}},
};

TEST(EvdevScanCodes, MapsKeysToTheScanCodesAKeyboardHookReports) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Set1OfEvdev(c.evdev), c.expected) << c.key;
  }
}

// The key names look keys up the other way; both tables must agree on every
// key that is not a consumer key, or a recorded key would be named after
// another one.
TEST(EvdevScanCodes, AgreeWithTheKeyNamesReverseTable) {
  for (std::uint32_t evdev = 1; evdev < EVDEV_KEY_COUNT; ++evdev) {
    const Set1Key key = Set1OfEvdev(evdev);
    if (key.ScanCode == 0 || (key.Flags & CAPTURED_KEY_INJECTED) != 0) continue;
    const std::uint32_t back = XkbKeyNames::EvdevOfScanCode(key.ScanCode, (key.Flags & E0) != 0);
    // Keypad = has no entry there; right Shift is named through its plain code.
    if (evdev == KEY_KPEQUAL || evdev == KEY_RIGHTSHIFT) continue;
    EXPECT_EQ(back, evdev) << "evdev " << evdev << " scan 0x" << std::hex << int(key.ScanCode);
  }
}

#ifdef ORVIK_HAVE_KEY_TABLES
// Every consumer key the capture reports must be one the key tables know as
// extended + injected, else RecordKey would drop it.
TEST(EvdevScanCodes, ConsumerKeysHitTheExtendedInjectedEntries) {
  int consumerKeys = 0;
  for (std::uint32_t evdev = 1; evdev < EVDEV_KEY_COUNT; ++evdev) {
    const Set1Key key = Set1OfEvdev(evdev);
    if ((key.Flags & CAPTURED_KEY_INJECTED) == 0) continue;
    ++consumerKeys;
    ASSERT_LT(key.ScanCode, ScanCodeTable.size());
    EXPECT_GE(ScanCodeTable[key.ScanCode].ExtendedInjected.Code, 0x8000) << "evdev " << evdev;
  }
  EXPECT_EQ(consumerKeys, 20);
}

TEST(EvdevScanCodes, PlainAndExtendedKeysHaveAKeyCode) {
  const std::uint32_t keys[] = {KEY_A,   KEY_ENTER, KEY_KPENTER,   KEY_RIGHTCTRL,
                                KEY_UP,  KEY_PAUSE, KEY_NUMLOCK,   KEY_LEFTMETA,
                                KEY_F12, KEY_SYSRQ, KEY_RIGHTSHIFT};
  for (std::uint32_t evdev : keys) {
    const Set1Key key = Set1OfEvdev(evdev);
    const ScanCodeEntry& entry = ScanCodeTable[key.ScanCode];
    EXPECT_NE(((key.Flags & E0) != 0 ? entry.Extended : entry.Plain).Code, 0) << "evdev " << evdev;
  }
}
#endif

}  // namespace
}  // namespace orvik
