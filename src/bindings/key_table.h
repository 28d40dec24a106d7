#pragma once
// The key table: position i holds the key code the mouse's key stream means by
// key index i. Key codes are HID keyboard usages, or 0x8000 + a consumer usage.
#include <array>
#include <cstdint>

namespace orvik {

inline constexpr int KEY_TABLE_SIZE = 142;
inline constexpr std::uint16_t CONSUMER_KEY = 0x8000;

// Key indices 135..139 stand for mouse buttons in key streams (left, right,
// middle, back, forward); the tilt-wheel templates use 140 and 141.
inline constexpr std::uint8_t KEY_INDEX_MOUSE_LEFT = 135;

// clang-format off
inline constexpr std::array<std::uint16_t, KEY_TABLE_SIZE> KeyTable = {
    0,                                                             // 0: no key
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,    // 1..10: A..J
    0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,    // 11..20: K..T
    0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,                            // 21..26: U..Z
    0x35,                                                          // 27: grave accent
    0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,    // 28..37: 1..9, 0
    0x2D, 0x2E,                                                    // 38, 39: minus, equals
    0,                                                             // 40
    0x2A, 0x2B, 0x2F, 0x30, 0x31,                                  // 41..45: Backspace, Tab, [, ], backslash
    0x39, 0x33, 0x34, 0x32, 0x28,                                  // 46..50: Caps Lock, ;, ', non-US #, Enter
    0x64, 0x36, 0x37, 0x38,                                        // 51..54: non-US \, comma, period, slash
    0, 0,                                                          // 55, 56
    0x2C,                                                          // 57: Space
    0x49, 0x4C, 0x50, 0x4F, 0x52, 0x51,                            // 58..63: Ins, Del, Left, Right, Up, Down
    0x4A, 0x4D, 0x4B, 0x4E,                                        // 64..67: Home, End, PgUp, PgDn
    0x29,                                                          // 68: Escape
    0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43,    // 69..78: F1..F10
    0x44, 0x45,                                                    // 79, 80: F11, F12
    0x46, 0x47, 0x48, 0x65,                                        // 81..84: PrtSc, ScrLk, Pause, Application
    0, 0, 0, 0, 0, 0, 0,                                           // 85..91
    0x53,                                                          // 92: Num Lock
    0x62,                                                          // 93: keypad 0
    0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61,          // 94..102: keypad 1..9
    0x54, 0x55, 0x63, 0x56, 0x57, 0x58,                            // 103..108: keypad / * . - + Enter
    0x8224, 0x8225, 0x8226, 0x8227, 0x8221, 0x822A, 0x8223,        // 109..115: AC Back, Fwd, Stop, Refresh, Search, Bookmarks, Home
    0x818A, 0x80E2, 0x80EA, 0x80E9, 0x80CD, 0x80CC,                // 116..121: Email, Mute, Vol-, Vol+, Play/Pause, Stop/Eject
    0x80B6, 0x80B5, 0x8183, 0x8194, 0x8192,                        // 122..126: Prev, Next, Media config, My computer, Calculator
    0xE0, 0xE4, 0xE1, 0xE5, 0xE2, 0xE6, 0xE3, 0xE7,                // 127..134: L/R Ctrl, L/R Shift, L/R Alt, L/R GUI
    0, 0, 0, 0, 0, 0, 0,                                           // 135..141: mouse buttons and tilt in key streams
};
// clang-format on
static_assert(KeyTable[26] == 0x1D && KeyTable[27] == 0x35 && KeyTable[37] == 0x27 && KeyTable[57] == 0x2C);
static_assert(KeyTable[80] == 0x45 && KeyTable[93] == 0x62 && KeyTable[108] == 0x58);
static_assert(KeyTable[109] == 0x8224 && KeyTable[126] == 0x8192 && KeyTable[127] == 0xE0 &&
              KeyTable[134] == 0xE7);

// The key index of an event code (key or consumer press/release), 0 when the
// event has none: delays, mouse events, device functions, keys with modifier
// bits and keys the mouse cannot send.
std::uint8_t KeyIndexOfCode(std::uint16_t eventCode);

}  // namespace orvik
