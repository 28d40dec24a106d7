#pragma once
// Pointer settings of a KDE Plasma session, where Plasma's own settings keep
// them:
// - speed and acceleration of this mouse only, through KWin's per-device input
//   settings on the session bus (org.kde.KWin, /org/kde/KWin/InputDevice/eventN:
//   "pointerAcceleration", "pointerAccelerationProfileAdaptive"/"...Flat"),
//   which KWin applies at once and keeps; the device is found by its "vendor"
//   and "product" properties and must be a pointer, not a touchpad. KWin offers
//   them under Wayland; on X11 (no device manager on the bus) the X11 per-device
//   settings handed in are used instead.
// - wheel lines and double-click interval in kdeglobals ([KDE]
//   WheelScrollLines, DoubleClickInterval), the desktop-wide values Plasma's
//   programs read; they are told to read them again over the bus.
#include <filesystem>
#include <memory>

#include "platform/linux/kwin_input_device.h"
#include "seams/pointer_settings.h"

namespace orvik {

class PointerSettingsKde final : public PointerSettingsControl {
 public:
  PointerSettingsKde(PointerDeviceIdentity mouse, std::filesystem::path kdeglobals,
                     std::unique_ptr<PointerSettingsControl> x11);
  ~PointerSettingsKde() override;

  std::optional<int> Speed() override;
  bool SetSpeed(int speed) override;
  std::optional<bool> Acceleration() override;
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override;
  bool SetWheelScrollLines(int lines) override;
  std::optional<int> DoubleClickTime() override;
  bool SetDoubleClickTime(int ms) override;
  PointerScope Scope() override;

  // Is KWin's input device manager on the session bus?
  static bool KwinInputAvailable();

 private:
  std::optional<int> GlobalInt(const char* key, int fallback);
  bool SetGlobalInt(const char* key, int value);

  PointerDeviceIdentity mouse_;
  std::filesystem::path kdeglobals_;
  std::unique_ptr<PointerSettingsControl> x11_;
};

// The user's kdeglobals: $XDG_CONFIG_HOME/kdeglobals, else ~/.config/kdeglobals.
std::filesystem::path UserKdeGlobals();

}  // namespace orvik
