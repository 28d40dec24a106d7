#pragma once
// The packet transfer of the kind-1 bootloader: one 64-byte packet out (plus
// the filler copies the bootloader is fastest with), then a wait for the
// reply to the same command. The input handler checks every reply against the
// request and keeps write echoes and read data at their addresses.
#include <cstdint>
#include <span>
#include <vector>

#include "update/core/kind1_packet.h"
#include "update/kind1_guard_reports.h"

namespace orvik {

class BootloaderSession;

inline constexpr std::uint32_t KIND1_REPLY_TIMEOUT_MS = 3000;
inline constexpr int KIND1_TRANSFER_FAILED = -1;

class Kind1Link {
 public:
  explicit Kind1Link(BootloaderSession& session);

  // Sends a command and waits for its reply: the reply's status (0..255), or
  // KIND1_TRANSFER_FAILED when the write failed, no matching reply came within
  // KIND1_REPLY_TIMEOUT_MS, a reply was damaged or the device went away.
  int Transfer(std::uint8_t command, std::uint16_t address, std::span<const std::uint8_t> data);
  // Writes the restart command, which is never answered. True when written.
  bool WriteRestart();
  // One guard feature report to the held device. True when it was accepted.
  bool SendGuardReport(const Kind1GuardReport& report);

  void SetFillerCount(int count) { fillerCount_ = count; }
  int FillerCount() const { return fillerCount_; }
  // While probing, read replies are checked but their data is not kept.
  void SetProbing(bool probing) { probing_ = probing; }

  // What the device echoed for writes and returned for reads, by address.
  std::span<const std::uint8_t> Echoed(std::uint16_t address, std::size_t length) const;
  std::span<const std::uint8_t> ReadBack(std::uint16_t address, std::size_t length) const;

  void HandleInput(std::uint8_t reportId, std::span<const std::uint8_t> data);

 private:
  struct Request {
    bool waiting = false;
    std::uint8_t command = 0;
    std::uint16_t address = 0;
    std::uint8_t length = 0;
  };
  bool WritePacket(const Kind1Packet& packet);
  void Keep(std::vector<std::uint8_t>& buffer, const Kind1Packet& reply);

  BootloaderSession& session_;
  int fillerCount_ = 0;
  bool probing_ = false;
  Request request_;
  bool replied_ = false;
  bool damaged_ = false;
  int status_ = KIND1_TRANSFER_FAILED;
  std::vector<std::uint8_t> echoes_;
  std::vector<std::uint8_t> readBack_;
};

}  // namespace orvik
