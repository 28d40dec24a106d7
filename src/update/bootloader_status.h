#pragma once
// The status lines of a firmware update, as language rows. Every update ends
// on one of the failure rows or on FIRMWARE_UPDATE_SUCCESSFUL.
namespace orvik {

inline constexpr int STATUS_DEVICE_INITIALIZING = 222;
inline constexpr int STATUS_DEVICE_INIT_FAILED = 223;
inline constexpr int STATUS_DATA_WRITING = 224;
inline constexpr int STATUS_DATA_WRITE_FAILED = 225;
inline constexpr int STATUS_DATA_VERIFYING = 226;
inline constexpr int STATUS_DATA_VERIFY_FAILED = 227;
inline constexpr int STATUS_DEVICE_REBOOT = 228;
inline constexpr int STATUS_DEVICE_RESTART_FAILED = 229;
inline constexpr int STATUS_FIRMWARE_UPDATE_SUCCESSFUL = 230;

// Message box rows of the firmware-update request.
inline constexpr int ROW_FIRMWARE_ERROR = 220;
inline constexpr int ROW_CONFIRM_FIRMWARE_UPDATE = 221;

}  // namespace orvik
