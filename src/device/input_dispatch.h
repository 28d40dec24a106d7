#pragma once
// The input path: an input report is offered to the device objects in slot
// order until one takes it, and then always to the bootloader (the update
// module's session), whether a device object took it or not.
#include <cstdint>
#include <functional>
#include <span>

#include "hid/hid_bus.h"

namespace orvik {

class TClassDevice;

using BootloaderInputHook =
    std::function<void(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data)>;

// What the bootloader session takes from the device framework: every input
// report, and every device change once the device objects have refreshed
// their connections. The discovery object holds them; empty: no session.
struct BootloaderHooks {
  BootloaderInputHook input;
  std::function<void()> change;
};

// Null entries are skipped. True when a device object consumed the report.
// bootloader, when set, sees every report.
bool DispatchInputToDevices(std::span<TClassDevice* const> devices, HidDevice& device, std::uint8_t reportId,
                            std::span<const std::uint8_t> data, const BootloaderInputHook& bootloader = {});

}  // namespace orvik
