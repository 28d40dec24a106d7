#pragma once
// What the X11 pointer settings need of the X server, by property name: the
// input devices, their properties and the core pointer control. The real one
// talks XInput2 over its own connection; tests hand in a table of devices.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik {

class XInputDeviceAccess {
 public:
  struct Device {
    std::uint16_t id = 0;
    bool slavePointer = false;  // a physical pointing device (not a keyboard, not the master)
    bool enabled = false;
  };
  struct Property {
    std::string type;         // atom name of the item type: "FLOAT", "INTEGER", ...
    std::uint8_t format = 0;  // bits per item: 8, 16 or 32
    std::vector<std::uint8_t> bytes;
    bool operator==(const Property&) const = default;
  };
  struct CoreControl {
    int numerator = 0, denominator = 0, threshold = 0;
    bool operator==(const CoreControl&) const = default;
  };

  virtual ~XInputDeviceAccess() = default;
  virtual bool Connected() = 0;
  // Every input device with XInput 2.2; nothing without it.
  virtual std::vector<Device> Devices() = 0;
  virtual std::optional<Property> GetProperty(std::uint16_t device, const std::string& name) = 0;
  virtual bool SetProperty(std::uint16_t device, const std::string& name, const Property& value) = 0;
  virtual std::optional<CoreControl> Core() = 0;
  virtual bool SetCore(const CoreControl& control) = 0;
};

// Its own connection to the display named by DISPLAY (none without one).
std::unique_ptr<XInputDeviceAccess> ConnectXInputDevices();

}  // namespace orvik
