#pragma once
// Whether a firmware update is running, and on which device object. While it
// runs, the device being updated counts as present although its HID device is
// the bootloader, and every present device skips its settings requirement.

namespace orvik {

class TClassDevice;

// Starts (device != nullptr) or ends (nullptr) the update state.
void SetFirmwareUpdateDevice(TClassDevice* device);
bool IsFirmwareUpdateRunning();
TClassDevice* FirmwareUpdateDevice();

}  // namespace orvik
