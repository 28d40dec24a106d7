#pragma once
// The 37-byte report of the kind-2 bootloader. The device uses no report ids,
// so byte 0 is always 0; the reply carries 36 bytes after it in the same
// layout, with the data of a read in its bytes 4..35. Header-only: the
// simulated bootloader reads the same layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvik {

inline constexpr std::size_t KIND2_REPORT_SIZE = 37;
inline constexpr std::size_t KIND2_REPLY_SIZE = 36;  // after the report-id byte
inline constexpr std::size_t KIND2_DATA_SIZE = 32;

// Offsets in the report (the reply has them one lower: it starts after byte 0).
inline constexpr std::size_t KIND2_AT_COMMAND = 1;
inline constexpr std::size_t KIND2_AT_SUB = 2;   // sub-command or address low
inline constexpr std::size_t KIND2_AT_MARK = 3;  // 0x18 or address high
inline constexpr std::size_t KIND2_AT_LENGTH = 4;
inline constexpr std::size_t KIND2_AT_DATA = 5;
inline constexpr std::size_t KIND2_REPLY_DATA = KIND2_AT_DATA - 1;

inline constexpr std::uint8_t KIND2_SETUP = 0xF0;
inline constexpr std::uint8_t KIND2_ERASE = 0xEF;
inline constexpr std::uint8_t KIND2_READ = 0xF1;
inline constexpr std::uint8_t KIND2_RESTART = 0xBB;
inline constexpr std::uint8_t KIND2_SETUP_MARK = 0x18;
inline constexpr std::uint8_t KIND2_SUB_WRITE_ENABLE = 0xCE;
inline constexpr std::uint8_t KIND2_SUB_PARAMETER = 0xCC;
inline constexpr std::uint8_t KIND2_SUB_ADDRESS = 0xC8;
inline constexpr std::uint8_t KIND2_SUB_WRITE = 0xCA;
inline constexpr std::uint8_t KIND2_ADDRESS_HIGH_OFFSET = 0x40;  // added to the high byte of "set address"

// Parameters set before erasing and before writing.
inline constexpr std::uint16_t KIND2_ERASE_PARAMETER = 1875;
inline constexpr std::uint16_t KIND2_WRITE_PARAMETER = 480;

// The region the kind-2 bootloader writes: from 0xC000 while below 0xF7FF.
inline constexpr std::uint32_t KIND2_REGION_START = 0xC000;
inline constexpr std::uint32_t KIND2_REGION_LIMIT = 0xF7FF;
inline constexpr std::uint32_t KIND2_ERASE_STEP = 512;

using Kind2Report = std::array<std::uint8_t, KIND2_REPORT_SIZE>;

inline Kind2Report Kind2Setup(std::uint8_t sub, std::span<const std::uint8_t> data) {
  Kind2Report r{};
  r[KIND2_AT_COMMAND] = KIND2_SETUP;
  r[KIND2_AT_SUB] = sub;
  r[KIND2_AT_MARK] = KIND2_SETUP_MARK;
  const std::size_t n = data.size() < KIND2_DATA_SIZE ? data.size() : KIND2_DATA_SIZE;
  r[KIND2_AT_LENGTH] = static_cast<std::uint8_t>(n);
  for (std::size_t i = 0; i < n; ++i) r[KIND2_AT_DATA + i] = data[i];
  return r;
}

inline Kind2Report Kind2WriteEnable(bool enable) {
  const std::array<std::uint8_t, 2> key =
      enable ? std::array<std::uint8_t, 2>{0x55, 0xAA} : std::array<std::uint8_t, 2>{0x00, 0x00};
  return Kind2Setup(KIND2_SUB_WRITE_ENABLE, key);
}

inline Kind2Report Kind2SetParameter(std::uint16_t value) {
  const std::array<std::uint8_t, 2> v{static_cast<std::uint8_t>(value & 0xFF),
                                      static_cast<std::uint8_t>(value >> 8)};
  return Kind2Setup(KIND2_SUB_PARAMETER, v);
}

inline Kind2Report Kind2SetAddress(std::uint16_t address) {
  const std::array<std::uint8_t, 2> a{static_cast<std::uint8_t>(address & 0xFF),
                                      static_cast<std::uint8_t>((address >> 8) + KIND2_ADDRESS_HIGH_OFFSET)};
  return Kind2Setup(KIND2_SUB_ADDRESS, a);
}

inline Kind2Report Kind2Write(std::span<const std::uint8_t> bytes) {
  return Kind2Setup(KIND2_SUB_WRITE, bytes);
}

inline Kind2Report Kind2Command(std::uint8_t command) {
  Kind2Report r{};
  r[KIND2_AT_COMMAND] = command;
  return r;
}

inline Kind2Report Kind2Read(std::uint16_t address) {
  Kind2Report r{};
  r[KIND2_AT_COMMAND] = KIND2_READ;
  r[KIND2_AT_SUB] = static_cast<std::uint8_t>(address & 0xFF);
  r[KIND2_AT_MARK] = static_cast<std::uint8_t>(address >> 8);
  r[KIND2_AT_LENGTH] = static_cast<std::uint8_t>(KIND2_DATA_SIZE);
  return r;
}

}  // namespace orvik
