/*
 * Stores acceleration as an int so that one Set serves all the settings.
 */
#include "platform/sim/recording_pointer_settings.h"

namespace orvik {

std::optional<bool> RecordingPointerSettings::Acceleration() {
  if (!acceleration) return std::nullopt;
  return *acceleration != 0;
}

bool RecordingPointerSettings::SetAcceleration(bool on) {
  return Set(acceleration, "acceleration", on ? 1 : 0);
}

bool RecordingPointerSettings::Set(std::optional<int>& field, const char* what, int value) {
  if (!field) return false;
  field = value;
  // Setting the value already held is recorded too.
  changes.push_back({what, value});
  return true;
}

}  // namespace orvik
