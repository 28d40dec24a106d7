#pragma once
// Builds HEX record lines with a correct checksum, so tests can state what a
// record holds and break only the part under test.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orvik::test {

inline std::string HexRecordLine(std::uint8_t type, std::uint16_t address,
                                 const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()),
                                     static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(address & 0xFF), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  bytes.push_back(static_cast<std::uint8_t>(0x100 - sum));
  std::string line = ":";
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    line += digits;
  }
  return line;
}

inline std::string DataLine(std::uint16_t address, const std::vector<std::uint8_t>& data) {
  return HexRecordLine(0x00, address, data);
}

inline const std::string kEndOfFileLine = ":00000001FF";

}  // namespace orvik::test
