#pragma once
// The firmware-update request the main window (and the update window) runs
// for the device shown: read and check the file, show "Firmware error!" when
// it does not fit the device, ask for confirmation (not for a download), and
// run the device's bootloader procedure with the main window disabled.
#include <filesystem>
#include <string>
#include <vector>

#include "device/class_device.h"
#include "update/bootloader_session.h"
#include "update/core/firmware_file.h"
#include "update/firmware_update_host.h"

namespace orvik {

enum class FirmwareUpdateOutcome {
  FileRejected,  // "Firmware error!" was shown
  Cancelled,     // the user said no
  Failed,        // the procedure ended on a failure status
  Succeeded,     // status 230
};

struct FirmwareUpdateResult {
  FirmwareUpdateOutcome outcome = FirmwareUpdateOutcome::FileRejected;
  FirmwareFileResult file;  // why a file was rejected
};

// Runs the request. With `lines` (a download) the lines are read instead of
// the file at `path`, which then only names it, and no confirmation is asked.
FirmwareUpdateResult RunFirmwareUpdate(BootloaderSession& session, TClassDevice& device,
                                       const std::filesystem::path& path,
                                       const std::vector<std::string>* lines, FirmwareUpdateHost& host);

// A 16-bit version as the captions show it: upper-case hexadecimal digits,
// the top one only from 0x1000 on, a full stop before the last two
// (0x0105 -> "1.05", 0x1234 -> "12.34").
std::u16string FormatFirmwareVersion(int version);

}  // namespace orvik
