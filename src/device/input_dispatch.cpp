#include "device/input_dispatch.h"

#include "device/class_device.h"

namespace orvik {

bool DispatchInputToDevices(std::span<TClassDevice* const> devices, HidDevice& device, std::uint8_t reportId,
                            std::span<const std::uint8_t> data, const BootloaderInputHook& bootloader) {
  bool consumed = false;
  for (TClassDevice* object : devices) {
    if (object && object->DispatchInputReport(device, reportId, data)) {
      consumed = true;
      break;
    }
  }
  // The bootloader sees every report: during an update its device belongs to
  // no device object.
  if (bootloader) bootloader(device, reportId, data);
  return consumed;
}

}  // namespace orvik
