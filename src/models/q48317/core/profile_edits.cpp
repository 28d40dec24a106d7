#include "models/q48317/core/profile_edits.h"

#include <cstddef>
#include <cstring>

namespace orvik {
namespace {

DeviceSettings PlainSettings(DeviceSettings s, ReportedFields reported) {
  s.Lighting = {};
  if (reported == ReportedFields::Ignored) {
    s.CurrentDpiLevel = 0;
    s.HandMode = 0;
  }
  return s;
}

}  // namespace

bool SameUserSettings(const ProfileRecord& a, const ProfileRecord& b, ReportedFields reported) {
  // Name, bound program, button slots, launch paths and texts lie before the
  // device copies of the buttons; the pointer settings after the settings.
  if (std::memcmp(&a, &b, offsetof(ProfileRecord, DeviceButtons)) != 0) return false;
  const DeviceSettings sa = PlainSettings(a.Settings, reported), sb = PlainSettings(b.Settings, reported);
  if (std::memcmp(&sa, &sb, sizeof sa) != 0) return false;
  return std::memcmp(&a.Pointer, &b.Pointer, sizeof a.Pointer) == 0;
}

}  // namespace orvik
