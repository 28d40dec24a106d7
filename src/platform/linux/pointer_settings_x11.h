#pragma once
// Pointer settings of an X11 desktop.
//
// Speed and acceleration: on pointer devices driven by libinput (the usual X
// input driver today) through the device properties "libinput Accel Speed" and
// "libinput Accel Profile Enabled" (XInput2); where no pointer has them, through
// the core pointer control (acceleration factor and threshold), which the older
// drivers honour. Wheel lines and double-click time: X11 has no setting for
// either (toolkits keep their own), so they answer nothing and change nothing.
#include <memory>

#include "platform/pointer_settings.h"

namespace orvik {

class PointerSettingsX11 final : public PointerSettingsControl {
 public:
  // Opens its own connection to the display named by DISPLAY; without a
  // display every query answers nothing.
  PointerSettingsX11();
  ~PointerSettingsX11() override;

  std::optional<int> Speed() override;
  bool SetSpeed(int speed) override;
  std::optional<bool> Acceleration() override;
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> DoubleClickTime() override { return std::nullopt; }
  bool SetDoubleClickTime(int) override { return false; }

 private:
  class Connection;
  std::unique_ptr<Connection> x_;
};

// The scale mapping, exposed for tests: profile speed 1..20 (10 neutral) to
// libinput's -1..1 (0 neutral) and back.
double SpeedToLibinput(int speed);
int SpeedFromLibinput(double value);

}  // namespace orvik
