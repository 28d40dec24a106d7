#pragma once
// The key numbers the mouse understands. Profiles and the dialogs speak in key
// indices of the program's key table (HID keyboard usages, consumer usages and
// the mouse buttons); the mouse firmware speaks in IBM AT key-position numbers
// (A = 31, Left Ctrl = 58) plus its own numbers for media keys, mouse buttons
// and wheel tilts. Every key that goes to the mouse passes through this table.
#include <array>
#include <cstdint>

namespace orvik {

struct DeviceKeyRow {
  std::uint8_t keyIndex;   // index into the key table
  std::uint16_t keyCode;   // HID keyboard usage, 0x8000 + consumer usage, 0 = none
  std::uint8_t deviceKey;  // the number the mouse takes
};

inline constexpr int DEVICE_KEY_COUNT = 142;

// One row per key index, in index order. Indices 135..139 are the left, right,
// middle, back and forward buttons, 140 and 141 the wheel tilts.
// clang-format off
inline constexpr std::array<DeviceKeyRow, DEVICE_KEY_COUNT> kDeviceKeyTable{{
    {0, 0x0000, 0}, {1, 0x0004, 31}, {2, 0x0005, 50}, {3, 0x0006, 48},
    {4, 0x0007, 33}, {5, 0x0008, 19}, {6, 0x0009, 34}, {7, 0x000A, 35},
    {8, 0x000B, 36}, {9, 0x000C, 24}, {10, 0x000D, 37}, {11, 0x000E, 38},
    {12, 0x000F, 39}, {13, 0x0010, 52}, {14, 0x0011, 51}, {15, 0x0012, 25},
    {16, 0x0013, 26}, {17, 0x0014, 17}, {18, 0x0015, 20}, {19, 0x0016, 32},
    {20, 0x0017, 21}, {21, 0x0018, 23}, {22, 0x0019, 49}, {23, 0x001A, 18},
    {24, 0x001B, 47}, {25, 0x001C, 22}, {26, 0x001D, 46}, {27, 0x0035, 1},
    {28, 0x001E, 2}, {29, 0x001F, 3}, {30, 0x0020, 4}, {31, 0x0021, 5},
    {32, 0x0022, 6}, {33, 0x0023, 7}, {34, 0x0024, 8}, {35, 0x0025, 9},
    {36, 0x0026, 10}, {37, 0x0027, 11}, {38, 0x002D, 12}, {39, 0x002E, 13},
    {40, 0x0000, 14}, {41, 0x002A, 15}, {42, 0x002B, 16}, {43, 0x002F, 27},
    {44, 0x0030, 28}, {45, 0x0031, 29}, {46, 0x0039, 30}, {47, 0x0033, 40},
    {48, 0x0034, 41}, {49, 0x0032, 42}, {50, 0x0028, 43}, {51, 0x0064, 45},
    {52, 0x0036, 53}, {53, 0x0037, 54}, {54, 0x0038, 55}, {55, 0x0000, 56},
    {56, 0x0000, 59}, {57, 0x002C, 61}, {58, 0x0049, 75}, {59, 0x004C, 76},
    {60, 0x0050, 79}, {61, 0x004F, 89}, {62, 0x0052, 83}, {63, 0x0051, 84},
    {64, 0x004A, 80}, {65, 0x004D, 81}, {66, 0x004B, 85}, {67, 0x004E, 86},
    {68, 0x0029, 110}, {69, 0x003A, 112}, {70, 0x003B, 113}, {71, 0x003C, 114},
    {72, 0x003D, 115}, {73, 0x003E, 116}, {74, 0x003F, 117}, {75, 0x0040, 118},
    {76, 0x0041, 119}, {77, 0x0042, 120}, {78, 0x0043, 121}, {79, 0x0044, 122},
    {80, 0x0045, 123}, {81, 0x0046, 124}, {82, 0x0047, 125}, {83, 0x0048, 126},
    {84, 0x0065, 129}, {85, 0x0000, 130}, {86, 0x0000, 131}, {87, 0x0000, 132},
    {88, 0x0000, 133}, {89, 0x0000, 134}, {90, 0x0000, 135}, {91, 0x0000, 107},
    {92, 0x0053, 90}, {93, 0x0062, 99}, {94, 0x0059, 93}, {95, 0x005A, 98},
    {96, 0x005B, 103}, {97, 0x005C, 92}, {98, 0x005D, 97}, {99, 0x005E, 102},
    {100, 0x005F, 91}, {101, 0x0060, 96}, {102, 0x0061, 101}, {103, 0x0054, 95},
    {104, 0x0055, 100}, {105, 0x0063, 104}, {106, 0x0056, 105}, {107, 0x0057, 106},
    {108, 0x0058, 108}, {109, 0x8224, 150}, {110, 0x8225, 151}, {111, 0x8226, 152},
    {112, 0x8227, 153}, {113, 0x8221, 154}, {114, 0x822A, 155}, {115, 0x8223, 156},
    {116, 0x818A, 157}, {117, 0x80E2, 158}, {118, 0x80EA, 159}, {119, 0x80E9, 160},
    {120, 0x80CD, 161}, {121, 0x80CC, 162}, {122, 0x80B6, 163}, {123, 0x80B5, 164},
    {124, 0x8183, 165}, {125, 0x8194, 166}, {126, 0x8192, 167}, {127, 0x00E0, 58},
    {128, 0x00E4, 64}, {129, 0x00E1, 44}, {130, 0x00E5, 57}, {131, 0x00E2, 60},
    {132, 0x00E6, 62}, {133, 0x00E3, 127}, {134, 0x00E7, 128}, {135, 0x0000, 181},
    {136, 0x0000, 182}, {137, 0x0000, 183}, {138, 0x0000, 184}, {139, 0x0000, 185},
    {140, 0x0000, 136}, {141, 0x0000, 137},
}};
// clang-format on

// The device key number of a key index; indices outside the table (only a
// damaged profile holds them) give 0, the mouse's "no key".
constexpr std::uint8_t DeviceKeyNumber(std::uint8_t keyIndex) {
  return keyIndex < DEVICE_KEY_COUNT ? kDeviceKeyTable[keyIndex].deviceKey : 0;
}

namespace detail {
constexpr bool RowsInIndexOrder() {
  for (int i = 0; i < DEVICE_KEY_COUNT; ++i) {
    if (kDeviceKeyTable[i].keyIndex != i) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::RowsInIndexOrder(), "row k must describe key index k");

}  // namespace orvik
