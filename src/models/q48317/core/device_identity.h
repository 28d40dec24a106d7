#pragma once
// How the Q48317 shows itself on USB and HID, and its constant answers, in one
// place: the mouse model, the simulated mouse, orvikctl and the udev rule
// (which the build writes from the two ids below, see packaging/udev/) all
// take them from here.
#include <cstdint>

#include "device/core/device_description.h"
#include "hid/hid_requirement.h"
#include "models/q48317/core/protocol_commands.h"

namespace orvik {

inline constexpr std::uint16_t Q48317_VENDOR_ID = 0x12C9;
inline constexpr std::uint16_t Q48317_PRODUCT_ID = 0x1225;
// The configuration interface is a vendor collection.
inline constexpr std::uint16_t Q48317_USAGE_PAGE = 0xF1F2;
inline constexpr std::uint16_t Q48317_USAGE = 0xF1F2;

// What the model accepts: that collection with 6-byte input and 7-byte output
// reports (id byte included) and value capabilities of report id 5 both ways.
inline constexpr HidRequirement Q48317_HID_REQUIREMENT{
    Q48317_VENDOR_ID,          Q48317_PRODUCT_ID, Q48317_USAGE_PAGE, Q48317_USAGE,
    1 + MOUSE_EVENT_DATA_SIZE,  // input report: id and five data bytes
    MOUSE_COMMAND_REPORT_SIZE,  // output report: id, command, five parameters
    MOUSE_REPORT_ID,           MOUSE_REPORT_ID,
};

// The model's constant answers (TClassDeviceQ48317 hands them to its base).
inline constexpr DeviceDescription Q48317_DESCRIPTION{
    .lightSync = false,
    .dpiCycleButtons = ButtonSet{1} << 6,  // the DPI button only
    .dpiUpButtons = kNoButton,
    .dpiDownButtons = kNoButton,
    .reportRateFunctions = false,
    .firmwareFileTitle = "Q48317 FW file",
    .outputReportId = MOUSE_REPORT_ID,
    .deviceName = u"Q48317",
    .kindMask = 2,  // mouse
    .minFirmwareVersion = 1,
    .maxFirmwareVersion = 0x9999,
    .profileFileExtension = ".Q48317",
    .profileFileTitle = "Q48317 Profile",
    .onlineFirmwareUpdate = false,
    .bootloaderKind = 0,  // no firmware update through a bootloader
    .firmwareFileMask = "",
    .firmwareNamePattern = "",
    .bootloaderParameter = "0",
};

}  // namespace orvik
