#pragma once
// One Intel HEX line: ':' and digit pairs giving count, address high, address
// low, type, count data bytes and a checksum that brings the record's byte sum
// to 0 modulo 256.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "update/core/hex_image.h"

namespace orvik {

struct HexRecord {
  std::uint8_t type = 0;
  std::uint16_t address = 0;
  std::span<const std::uint8_t> data;  // points into the buffer given to ParseHexRecord
};

// Byte positions inside a record.
inline constexpr std::size_t HEX_RECORD_COUNT = 0;
inline constexpr std::size_t HEX_RECORD_ADDRESS_HIGH = 1;
inline constexpr std::size_t HEX_RECORD_ADDRESS_LOW = 2;
inline constexpr std::size_t HEX_RECORD_TYPE = 3;
inline constexpr std::size_t HEX_RECORD_DATA_START = 4;
inline constexpr std::size_t HEX_RECORD_OVERHEAD = 5;  // the four above and the checksum

// A line of at most 255 characters holds at most 127 bytes.
using HexRecordBuffer = std::array<std::uint8_t, HEX_LINE_MAX / 2>;

// Parses one line (carriage returns already removed). `buffer` receives the
// record's bytes, `record` refers to them.
HexError ParseHexRecord(std::string_view line, HexRecordBuffer& buffer, HexRecord& record);

}  // namespace orvik
