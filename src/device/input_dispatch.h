#pragma once
// The input path: an input report is offered to the device objects in slot
// order until one takes it, and then always to the bootloader's hook (the
// update module installs it), whether a device object took it or not.
#include <cstdint>
#include <functional>
#include <span>

#include "hid/hid_bus.h"

namespace orvik {

class TClassDevice;

using BootloaderInputHook =
    std::function<void(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data)>;

// Replaces the hook (an empty function removes it).
void SetBootloaderInputHook(BootloaderInputHook hook);

// The bootloader's reaction to HID arrival/removal, run by the device-change
// handler after the device objects have refreshed their connections.
void SetBootloaderChangeHook(std::function<void()> hook);
void NotifyBootloaderOfChange();

// Null entries are skipped. True when a device object consumed the report.
bool DispatchInputToDevices(std::span<TClassDevice* const> devices, HidDevice& device, std::uint8_t reportId,
                            std::span<const std::uint8_t> data);

}  // namespace orvik
