#pragma once
// The status lines of a firmware update, as language rows. Every update ends
// on one of the failure rows or on FIRMWARE_UPDATE_SUCCESSFUL. The message box
// rows of the firmware-update request are ROW_FIRMWARE_ERROR and
// ROW_CONFIRM_FIRMWARE_UPDATE.
#include "text/core/text_rows.h"

namespace orvik {

inline constexpr int STATUS_DEVICE_INITIALIZING = ROW_DEVICE_INITIALIZING;
inline constexpr int STATUS_DEVICE_INIT_FAILED = ROW_DEVICE_INITIALIZING_FAILED;
inline constexpr int STATUS_DATA_WRITING = ROW_DATA_WRITTEN_IN;
inline constexpr int STATUS_DATA_WRITE_FAILED = ROW_DATA_WRITE_FAILED;
inline constexpr int STATUS_DATA_VERIFYING = ROW_DATA_VERIFICATION;
inline constexpr int STATUS_DATA_VERIFY_FAILED = ROW_DATA_VALIDATION_FAILED;
inline constexpr int STATUS_DEVICE_REBOOT = ROW_DEVICE_REBOOT;
inline constexpr int STATUS_DEVICE_RESTART_FAILED = ROW_DEVICE_RESTART_FAILED;
inline constexpr int STATUS_FIRMWARE_UPDATE_SUCCESSFUL = ROW_FIRMWARE_UPDATE_SUCCESSFUL;

}  // namespace orvik
