#pragma once
// Pointer settings for tests and --simulate: holds the values like a desktop
// would and records every change. A setting can be made "absent" to stand for a
// desktop without it (queries answer nothing, changes are refused).
#include <string>
#include <vector>

#include "seams/pointer_settings.h"

namespace orvik {

class RecordingPointerSettings final : public PointerSettingsControl {
 public:
  struct Change {
    std::string what;  // "speed", "acceleration", "wheel", "double-click"
    int value;
    bool operator==(const Change&) const = default;
  };

  std::optional<int> Speed() override { return speed; }
  bool SetSpeed(int value) override { return Set(speed, "speed", value); }
  std::optional<bool> Acceleration() override;
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override { return wheelLines; }
  bool SetWheelScrollLines(int lines) override { return Set(wheelLines, "wheel", lines); }
  std::optional<int> DoubleClickTime() override { return doubleClickMs; }
  bool SetDoubleClickTime(int ms) override { return Set(doubleClickMs, "double-click", ms); }
  PointerScope Scope() override { return scope; }

  // The desktop's current values; nullopt = the desktop has no such setting.
  std::optional<int> speed = 10;
  std::optional<int> acceleration = 1;
  std::optional<int> wheelLines = 3;
  std::optional<int> doubleClickMs = 500;
  PointerScope scope = PointerScope::ThisMouse;

  std::vector<Change> changes;

 private:
  bool Set(std::optional<int>& field, const char* what, int value);
};

}  // namespace orvik
