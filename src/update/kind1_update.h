#pragma once
// The kind-1 firmware update: hold the bootloader collection of the device
// being updated, open it with the guard reports, erase, write and verify the
// flash region (up to five attempts, each with a fresh erase), then restart
// the device and wait for it to come back. It reports through the host's
// status line and progress bar only.
#include "device/class_device.h"
#include "update/bootloader_session.h"
#include "update/firmware_update_host.h"
#include "update/kind1_guard_reports.h"

namespace orvik {

inline constexpr int KIND1_ATTEMPTS = 5;
inline constexpr int KIND1_RESTART_WRITES = 5;
inline constexpr std::uint32_t KIND1_RESTART_PAUSE_MS = 10;
inline constexpr std::uint32_t KIND1_GONE_TIMEOUT_MS = 30000;
inline constexpr std::uint32_t KIND1_BACK_TIMEOUT_MS = 30000;
inline constexpr int KIND1_PROBE_READS = 10;
inline constexpr int KIND1_MAX_FILLERS = 3;
// Entry result when a guard report after the opening one is refused.
inline constexpr int KIND1_ENTRY_REFUSED = 2;

// The status line when the device model supplies no complete guard table.
inline constexpr char16_t KIND1_NO_GUARD_TABLE_TEXT[] =
    u"Firmware update not started: this device model supplies no bootloader guard reports.";

// Writes session.Image() into `device`. True when the device came back with
// the new firmware (status 230). Without the model's guard reports nothing
// is sent at all.
bool RunKind1Update(BootloaderSession& session, TClassDevice& device, FirmwareUpdateHost& host);

// Opens the held bootloader and chooses the filler count: 0 on success, the
// init status, KIND1_ENTRY_REFUSED or -1. (Part of RunKind1Update; public for
// the tests.)
int EnterKind1Bootloader(BootloaderSession& session, std::uint8_t probeByte,
                         std::span<const Kind1GuardReport> guards);

}  // namespace orvik
