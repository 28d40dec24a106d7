#pragma once
// Linux key codes (evdev; X key code - 8) to set-1 scan codes with the flags a
// low-level keyboard hook reports, which is what the key tables are keyed by:
// - the E0 keys (arrows, the block above them, right Ctrl/Alt, keypad Enter
//   and /, Print Screen, the logo and menu keys) carry the extended flag, and
//   so does right Shift, as the hook reports it;
// - Pause is plain 0x45 and Num Lock extended 0x45 (the hook's view, not the
//   keyboard's);
// - the multimedia and web keys carry extended + injected, as the consumer
//   keys of a multimedia keyboard arrive there;
// - Hanja and Hangul are 0xF1 / 0xF2 extended.
// Keys not listed have no scan code (0) and are not reported.
#include <linux/input-event-codes.h>

#include <array>
#include <cstdint>

#include "seams/key_capture.h"

namespace orvik {

struct Set1Key {
  std::uint8_t ScanCode = 0;
  std::uint8_t Flags = 0;  // CAPTURED_KEY_EXTENDED, CAPTURED_KEY_INJECTED
  bool operator==(const Set1Key&) const = default;
};

// X key codes run 8..255, so evdev codes 0..247 are all a key capture can see.
inline constexpr std::uint32_t EVDEV_KEY_COUNT = 248;

namespace evdev_detail {

struct Row {
  std::uint16_t Evdev;
  std::uint8_t ScanCode;
  std::uint8_t Flags;
};

inline constexpr std::uint8_t E0 = CAPTURED_KEY_EXTENDED;
inline constexpr std::uint8_t MEDIA = CAPTURED_KEY_EXTENDED | CAPTURED_KEY_INJECTED;

// Everything outside the block where evdev and set 1 agree (1..0x53 without
// Num Lock, 0x56..0x58).
// clang-format off
inline constexpr std::array<Row, 61> kRows = {{
    {KEY_NUMLOCK, 0x45, E0},      {KEY_PAUSE, 0x45, 0},
    {KEY_KPENTER, 0x1C, E0},      {KEY_RIGHTCTRL, 0x1D, E0},   {KEY_KPSLASH, 0x35, E0},
    {KEY_SYSRQ, 0x37, E0},        {KEY_RIGHTALT, 0x38, E0},    {KEY_RIGHTSHIFT, 0x36, E0},
    {KEY_HOME, 0x47, E0},         {KEY_UP, 0x48, E0},          {KEY_PAGEUP, 0x49, E0},
    {KEY_LEFT, 0x4B, E0},         {KEY_RIGHT, 0x4D, E0},       {KEY_END, 0x4F, E0},
    {KEY_DOWN, 0x50, E0},         {KEY_PAGEDOWN, 0x51, E0},    {KEY_INSERT, 0x52, E0},
    {KEY_DELETE, 0x53, E0},
    {KEY_LEFTMETA, 0x5B, E0},     {KEY_RIGHTMETA, 0x5C, E0},   {KEY_COMPOSE, 0x5D, E0},
    {KEY_HANJA, 0xF1, E0},        {KEY_HANGEUL, 0xF2, E0},
    {KEY_KPEQUAL, 0x59, 0},
    {KEY_F13, 0x64, 0}, {KEY_F14, 0x65, 0}, {KEY_F15, 0x66, 0}, {KEY_F16, 0x67, 0},
    {KEY_F17, 0x68, 0}, {KEY_F18, 0x69, 0}, {KEY_F19, 0x6A, 0}, {KEY_F20, 0x6B, 0},
    {KEY_F21, 0x6C, 0}, {KEY_F22, 0x6D, 0}, {KEY_F23, 0x6E, 0}, {KEY_F24, 0x76, 0},
    {KEY_KATAKANAHIRAGANA, 0x70, 0}, {KEY_RO, 0x73, 0},         {KEY_HENKAN, 0x79, 0},
    {KEY_MUHENKAN, 0x7B, 0},         {KEY_YEN, 0x7D, 0},
    // Consumer keys, by the Linux key each consumer usage becomes.
    {KEY_PREVIOUSSONG, 0x10, MEDIA}, {KEY_NEXTSONG, 0x19, MEDIA},  {KEY_MUTE, 0x20, MEDIA},
    {KEY_CALC, 0x21, MEDIA},         {KEY_PLAYPAUSE, 0x22, MEDIA}, {KEY_STOPCD, 0x24, MEDIA},
    {KEY_VOLUMEDOWN, 0x2E, MEDIA},   {KEY_VOLUMEUP, 0x30, MEDIA},  {KEY_HOMEPAGE, 0x32, MEDIA},
    {KEY_SEARCH, 0x65, MEDIA},       {KEY_BOOKMARKS, 0x66, MEDIA}, {KEY_REFRESH, 0x67, MEDIA},
    {KEY_STOP, 0x68, MEDIA},         {KEY_FORWARD, 0x69, MEDIA},   {KEY_BACK, 0x6A, MEDIA},
    {KEY_FILE, 0x6B, MEDIA},         {KEY_COMPUTER, 0x6B, MEDIA},  {KEY_MAIL, 0x6C, MEDIA},
    {KEY_CONFIG, 0x6D, MEDIA},       {KEY_MEDIA, 0x6D, MEDIA},
}};
// clang-format on

consteval std::array<Set1Key, EVDEV_KEY_COUNT> Build() {
  std::array<Set1Key, EVDEV_KEY_COUNT> table{};
  for (std::uint32_t code = 1; code <= 0x53; ++code) table[code] = {static_cast<std::uint8_t>(code), 0};
  for (std::uint32_t code = KEY_102ND; code <= KEY_F12; ++code)
    table[code] = {static_cast<std::uint8_t>(code), 0};
  for (const Row& row : kRows) table[row.Evdev] = {row.ScanCode, row.Flags};
  return table;
}

}  // namespace evdev_detail

inline constexpr std::array<Set1Key, EVDEV_KEY_COUNT> EvdevToSet1 = evdev_detail::Build();

// The scan code and flags of a Linux key code; ScanCode 0 when it has none.
constexpr Set1Key Set1OfEvdev(std::uint32_t evdevCode) {
  return evdevCode < EVDEV_KEY_COUNT ? EvdevToSet1[evdevCode] : Set1Key{};
}

static_assert(KEY_102ND == 0x56 && KEY_F12 == 0x58, "evdev and set 1 agree on these codes");

}  // namespace orvik
