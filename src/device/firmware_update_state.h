#pragma once
// Whether a firmware update is running, and on which device object. While it
// runs, the device being updated counts as present although its HID device is
// the bootloader, and every present device skips its settings requirement.
// The device list owns one and hands it to each of its devices; the update
// reaches it through the device it updates.

namespace orvik {

class TClassDevice;

class FirmwareUpdateState {
 public:
  FirmwareUpdateState() = default;
  FirmwareUpdateState(const FirmwareUpdateState&) = delete;
  FirmwareUpdateState& operator=(const FirmwareUpdateState&) = delete;

  // Starts the update state for device, or ends it.
  void Start(const TClassDevice& device) { updating_ = &device; }
  void End() { updating_ = nullptr; }

  bool IsRunning() const { return updating_ != nullptr; }
  bool IsUpdating(const TClassDevice& device) const { return updating_ == &device; }

 private:
  const TClassDevice* updating_ = nullptr;
};

}  // namespace orvik
