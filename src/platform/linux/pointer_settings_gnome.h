#pragma once
// Pointer settings of a GNOME session, through GSettings, where GNOME's own
// settings panel keeps them: org.gnome.desktop.peripherals.mouse "speed",
// "accel-profile" and "double-click". They hold for every mouse (never the
// touchpad, which has a schema of its own); GNOME has no wheel-lines setting.
#include <memory>

#include "seams/pointer_settings.h"

namespace orvik {

class PointerSettingsGnome final : public PointerSettingsControl {
 public:
  // Null when the mouse schema is not installed.
  static std::unique_ptr<PointerSettingsGnome> Open();
  ~PointerSettingsGnome() override;

  std::optional<int> Speed() override;
  bool SetSpeed(int speed) override;
  std::optional<bool> Acceleration() override;
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> DoubleClickTime() override;
  bool SetDoubleClickTime(int ms) override;
  PointerScope Scope() override { return PointerScope::AllMiceGnome; }

 private:
  struct Settings;
  explicit PointerSettingsGnome(std::unique_ptr<Settings> settings);
  std::unique_ptr<Settings> s_;
};

}  // namespace orvik
