#pragma once
// Pointer settings of an X11 desktop, for one mouse.
//
// Speed and acceleration: on the XInput pointer devices of that mouse (those
// whose libinput "Device Product ID" is its vendor and product id, or, without
// that property, whose "Device Node" udev knows as the mouse) through
// "libinput Accel Speed" and "libinput Accel Profile Enabled"; every other
// device (other mice, touchpads, keyboards) is left alone. Where no device
// has libinput properties (older drivers), only the core pointer control is
// left, which is global: it is used then, and the program says so once.
// Wheel lines and double-click time: X11 has no setting for either (toolkits
// keep their own), so they answer nothing and change nothing.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/linux/libinput_speed.h"
#include "platform/linux/xinput_device_access.h"
#include "seams/pointer_settings.h"

namespace orvik {

class PointerSettingsX11 final : public PointerSettingsControl {
 public:
  // The identity udev gives an evdev node ("/dev/input/event7").
  using NodeIdentity = std::function<std::optional<PointerDeviceIdentity>(std::string_view node)>;

  // Without devices: its own connection to the display named by DISPLAY;
  // without nodeIdentity: udev's.
  explicit PointerSettingsX11(PointerDeviceIdentity mouse, std::unique_ptr<XInputDeviceAccess> devices = {},
                              NodeIdentity nodeIdentity = {});
  ~PointerSettingsX11() override;

  std::optional<int> Speed() override;
  bool SetSpeed(int speed) override;
  std::optional<bool> Acceleration() override;
  bool SetAcceleration(bool on) override;
  std::optional<int> WheelScrollLines() override { return std::nullopt; }
  bool SetWheelScrollLines(int) override { return false; }
  std::optional<int> DoubleClickTime() override { return std::nullopt; }
  bool SetDoubleClickTime(int) override { return false; }
  PointerScope Scope() override;

 private:
  bool HasLibinputPointers();
  std::vector<std::uint16_t> MouseDevices(const char* property);
  bool IsMouse(std::uint16_t device);
  std::optional<XInputDeviceAccess::CoreControl> CoreFallback();

  PointerDeviceIdentity mouse_;
  std::unique_ptr<XInputDeviceAccess> x_;
  NodeIdentity nodeIdentity_;
  bool toldGlobal_ = false;
};

}  // namespace orvik
