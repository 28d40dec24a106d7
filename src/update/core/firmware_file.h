#pragma once
// The checks a firmware file passes before any update starts: its name, its
// HEX text, the image sum its name carries, and the image header the model's
// bootloader kind asks for. Any failure ends in "Firmware error!"; the
// specific result is for the log and the tests.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "update/core/hex_image.h"

namespace orvik {

// What the device model says about its firmware.
struct FirmwareModel {
  int bootloaderKind = 0;                // 1 or 2; 0 = no firmware update
  std::string_view namePattern;          // FirmwareNamePattern
  std::string_view bootloaderParameter;  // model text in a kind-1 image header
};

enum class FirmwareFileError {
  None,
  NotHexName,      // the name does not end in "hex" or "HEX"
  Unreadable,      // the file could not be read
  BadHex,          // see FirmwareFileResult::hex
  NameMismatch,    // the name pattern did not yield the image's sum
  BadImageHeader,  // kind 1: header, model text, version or sum wrong
  NoBootloader,    // the model has no bootloader of a known kind
};

struct FirmwareFileResult {
  FirmwareFileError error = FirmwareFileError::None;
  HexReadResult hex;  // where the HEX text failed, for BadHex
  int version = 0;    // read from the name, once the name check passed

  bool ok() const { return error == FirmwareFileError::None; }
};

std::string_view FirmwareFileErrorText(FirmwareFileError error);

// Reads and checks a firmware file. With `lines` (a download) those lines are
// read instead of the file, and `path` only names it. `image` receives the
// image once the HEX text read without error, also when a later check fails.
FirmwareFileResult CheckFirmwareFile(const std::filesystem::path& path,
                                     const std::span<const std::string>* lines, const FirmwareModel& model,
                                     HexImage& image);

}  // namespace orvik
