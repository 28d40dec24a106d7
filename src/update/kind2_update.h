#pragma once
// The kind-2 firmware update: ask the device for three string descriptors
// (which switches it into its bootloader), hold the bootloader when it
// arrives, erase and write the region, read it back and compare the sums,
// then restart the device. It reports through the host only.
#include <cstdint>

#include "device/class_device.h"
#include "update/bootloader_session.h"
#include "update/firmware_update_host.h"

namespace orvik {

// The string descriptors whose request, in this order, switches the device
// into its bootloader.
inline constexpr int KIND2_SWITCH_STRINGS[] = {10, 53, 24};
// How long the device may take to come back as its bootloader. (A device
// that never does must not leave the program waiting with its window off.)
inline constexpr std::uint32_t KIND2_ENTRY_TIMEOUT_MS = 30000;
inline constexpr std::uint32_t KIND2_GONE_TIMEOUT_MS = 30000;
inline constexpr std::uint32_t KIND2_BACK_TIMEOUT_MS = 30000;

// Writes session.Image() into `device`. True when the device came back with
// the new firmware (status 230).
bool RunKind2Update(BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host);

}  // namespace orvik
