// The firmware name pattern scan. Input: pattern, a NUL byte, the file name
// (without NUL the whole input is the name, read with a typical pattern).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/core/firmware_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view pattern = "FW_V%d_%4x.hex";
  std::string_view name = input;
  if (const auto nul = input.find('\0'); nul != std::string_view::npos) {
    pattern = input.substr(0, nul);
    name = input.substr(nul + 1);
  }
  orvik::IsHexFileName(name);
  orvik::ScanFirmwareName(pattern, name);
  orvik::CheckFirmwareName(pattern, name, 0x1234);
  return 0;
}
