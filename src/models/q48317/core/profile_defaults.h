#pragma once
// Factory defaults of a profile.
#include <array>
#include <cstdint>

#include "models/q48317/core/profile_record.h"

namespace orvik {

using ProfileArray = std::array<ProfileRecord, PROFILE_COUNT>;

// The 64 default DeviceSettings bytes: 1000 Hz, level 0, effect 3 with three
// red colours, brightness 3 / speed 1, 800/1200/1600/2000 DPI, right hand.
// clang-format off
inline constexpr std::array<std::uint8_t, sizeof(DeviceSettings)> DEFAULT_DEVICE_SETTINGS = {
  0x08, 0x00, 0x01, 0x03, 0x01,                    // rate, level, rate mode, effect, RGB-mode flag
  0xFF, 0, 0, 0,  0xFF, 0, 0, 0,  0xFF, 0, 0, 0,  0xFF, 0, 0, 0,  // per-effect colours 0..3
  0xFF, 0, 0, 0,  0xFF, 0, 0, 0,  0xFF, 0, 0, 0,   // the three colours of effect 3
  0x00,                                            // selected colour of effect 3
  0x31,                                            // brightness 3, speed 1
  0x83, 0, 0, 0, 0, 0, 0, 0,                       // lighting block
  1, 2, 0, 9, 0,   1, 4, 9, 0, 0,   1, 6, 0, 0, 9,   1, 8, 0, 9, 9,  // DPI levels
  0x00,                                            // right hand
};
// clang-format on

inline constexpr std::int32_t DEFAULT_CURSOR_SPEED = 10;
inline constexpr std::int32_t DEFAULT_DOUBLE_CLICK_MS = 550;
inline constexpr std::int32_t DEFAULT_WHEEL_LINES = 3;

PointerSettings DefaultPointerSettings();

// Fills one record with the factory default of profile number n (0..4).
void ResetProfile(ProfileRecord& record, int n);
// n < 0: all five; n > 4: nothing.
void ResetProfiles(ProfileArray& profiles, int n);

}  // namespace orvik
