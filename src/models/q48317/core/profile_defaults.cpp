/*
 * Builds factory-default profiles in memory, one or all five, without touching any file.
 * ResetProfile combines the default settings table, the default button functions and the pointer
 * defaults into a complete record.
 */
#include "models/q48317/core/profile_defaults.h"

#include <cstring>
#include <string>

#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/profile_checksum.h"

namespace orvik {

PointerSettings DefaultPointerSettings() {
  PointerSettings p{};
  p.CursorSpeed = DEFAULT_CURSOR_SPEED;
  p.Precision = 0;
  p.DoubleClickTime = DEFAULT_DOUBLE_CLICK_MS;
  p.WheelLines = DEFAULT_WHEEL_LINES;
  p.WholePage = 0;
  return p;
}

void ResetProfile(ProfileRecord& record, int n) {
  // Empties the bound program, launch paths and send texts, which no later step fills.
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record.Settings, DEFAULT_DEVICE_SETTINGS.data(), sizeof record.Settings);
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    const ButtonFunction f = *DefaultButtonFunction(j);
    record.DeviceButtons[j] = f;
    record.ButtonSlots[j].Function = f;
  }
  const std::string name = "PROFILE" + std::to_string(n + 1);
  // The name is plain ASCII, so widening each char gives valid UTF-16; n = 0 yields PROFILE1.
  SetProfileName(record, std::u16string(name.begin(), name.end()));
  record.Pointer = DefaultPointerSettings();
  // Has to follow every other write to the record, or the sum would not match.
  UpdateProfileChecksum(record);
}

void ResetProfiles(ProfileArray& profiles, int n) {
  if (n >= PROFILE_COUNT) return;
  const int first = n < 0 ? 0 : n;
  const int last = n < 0 ? PROFILE_COUNT - 1 : n;
  for (int j = first; j <= last; ++j) ResetProfile(profiles[j], j);
}

}  // namespace orvik
