#pragma once
// The 64-byte packet of the kind-1 bootloader, both ways: the host writes it
// as an output report, the bootloader answers with an input report of the
// same layout (report id 5, then 63 bytes). Header-only: the simulated
// bootloader reads the same layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace orvik {

#pragma pack(push, 1)
struct Kind1Packet {
  std::uint8_t reportId;    // KIND1_PACKET_REPORT_ID
  std::uint8_t command;     // Kind1Command; 0xFF in filler packets
  std::uint8_t status;      // 0 in requests (0x32 in the restart command); the status in replies
  std::uint8_t address[2];  // little-endian
  std::uint8_t length;      // data bytes used, at most KIND1_PACKET_DATA
  std::uint8_t data[57];
  std::uint8_t sum;  // 8-bit sum of every byte before it, the report id included
};
#pragma pack(pop)
static_assert(sizeof(Kind1Packet) == 64);
static_assert(offsetof(Kind1Packet, command) == 1);
static_assert(offsetof(Kind1Packet, status) == 2);
static_assert(offsetof(Kind1Packet, address) == 3);
static_assert(offsetof(Kind1Packet, length) == 5);
static_assert(offsetof(Kind1Packet, data) == 6);
static_assert(offsetof(Kind1Packet, sum) == 63);

inline constexpr std::size_t KIND1_PACKET_SIZE = sizeof(Kind1Packet);
inline constexpr std::size_t KIND1_PACKET_DATA = sizeof(Kind1Packet::data);
inline constexpr std::uint8_t KIND1_PACKET_REPORT_ID = 5;
inline constexpr std::uint8_t KIND1_FILLER = 0xFF;
inline constexpr std::uint8_t KIND1_RESTART_MARK = 0x32;

enum Kind1Command : std::uint8_t {
  KIND1_INIT = 0x80,
  KIND1_ERASE = 0x81,
  KIND1_WRITE = 0x82,
  KIND1_READ = 0x83,
  KIND1_RESTART = 0x84,
};

enum Kind1Status : std::uint8_t {
  KIND1_OK = 0,
  KIND1_CHECKSUM_ERROR = 1,
  KIND1_INIT_FAILED = 2,
  KIND1_VERIFY_ERROR = 3,
  KIND1_PROTECTED_RANGE = 4,
  KIND1_UNKNOWN_COMMAND = 255,
};

using Kind1Bytes = std::array<std::uint8_t, KIND1_PACKET_SIZE>;

inline std::uint8_t Kind1Sum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  return sum;
}

inline Kind1Bytes ToBytes(const Kind1Packet& packet) {
  Kind1Bytes bytes;
  std::memcpy(bytes.data(), &packet, bytes.size());
  return bytes;
}

inline Kind1Packet FromBytes(std::span<const std::uint8_t, KIND1_PACKET_SIZE> bytes) {
  Kind1Packet packet;
  std::memcpy(&packet, bytes.data(), sizeof packet);
  return packet;
}

inline std::uint16_t Kind1Address(const Kind1Packet& packet) {
  return static_cast<std::uint16_t>(packet.address[0] | (packet.address[1] << 8));
}

// Sets the sum byte from the 63 bytes before it.
inline void SealKind1Packet(Kind1Packet& packet) {
  const Kind1Bytes bytes = ToBytes(packet);
  packet.sum = Kind1Sum(std::span(bytes).first(KIND1_PACKET_SIZE - 1));
}

inline bool Kind1SumMatches(const Kind1Packet& packet) {
  const Kind1Bytes bytes = ToBytes(packet);
  return Kind1Sum(std::span(bytes).first(KIND1_PACKET_SIZE - 1)) == packet.sum;
}

// A request with its sum; data beyond KIND1_PACKET_DATA bytes is cut.
inline Kind1Packet MakeKind1Packet(std::uint8_t command, std::uint16_t address,
                                   std::span<const std::uint8_t> data) {
  Kind1Packet packet{};
  packet.reportId = KIND1_PACKET_REPORT_ID;
  packet.command = command;
  packet.status = command == KIND1_RESTART ? KIND1_RESTART_MARK : 0;
  packet.address[0] = static_cast<std::uint8_t>(address & 0xFF);
  packet.address[1] = static_cast<std::uint8_t>(address >> 8);
  const std::size_t length = data.size() < KIND1_PACKET_DATA ? data.size() : KIND1_PACKET_DATA;
  packet.length = static_cast<std::uint8_t>(length);
  if (length != 0) std::memcpy(packet.data, data.data(), length);
  SealKind1Packet(packet);
  return packet;
}

}  // namespace orvik
