#pragma once
// What a firmware file's name must say: it ends in "hex" or "HEX", and the
// model's name pattern reads the firmware version and the image sum from it.
#include <cstdint>
#include <string_view>

namespace orvik {

// Only a name whose last three characters are "hex" or "HEX" is read as a
// firmware file ("Hex" and other mixtures are not).
bool IsHexFileName(std::string_view path);

// What a scan pattern read from a name.
struct ScannedName {
  int count = 0;  // values assigned, in pattern order
  std::int64_t version = 0;
  std::int64_t sum = 0;
};

// Reads a name the way a scanf pattern would, for the conversions a firmware
// name pattern uses: %d %i %u %x %X %o (with optional width, '*' and length
// modifiers), %%, literal characters and blanks. The pattern comes from the
// device model, but it is interpreted here rather than handed to the C
// library so that no pattern can write anything but the two numbers: a
// pattern with any other conversion, or more than two assigned values, reads
// nothing. Values that do not fit 64 bits saturate.
ScannedName ScanFirmwareName(std::string_view pattern, std::string_view name);

struct FirmwareNameCheck {
  bool ok = false;
  int version = 0;  // as read from the name; meaningful when ok
};

// Accepts a name when the pattern read the version and the sum and the sum is
// the image's. A name that yields only the version is refused: there is no
// sum to compare.
FirmwareNameCheck CheckFirmwareName(std::string_view pattern, std::string_view fileName,
                                    std::uint16_t imageSum);

}  // namespace orvik
