#pragma once
// The report exchange of the kind-2 bootloader: one 37-byte report out, then
// a wait for the 36-byte reply of the held bootloader device.
#include <array>
#include <cstdint>
#include <span>

#include "update/core/kind2_report.h"

namespace orvik {

class BootloaderSession;

inline constexpr std::uint32_t KIND2_REPLY_TIMEOUT_MS = 3000;

class Kind2Link {
 public:
  explicit Kind2Link(BootloaderSession& session);

  // Writes the report and waits for a reply. True when one came in time from
  // the device it was written to.
  bool Send(const Kind2Report& report);
  // The last reply (the 36 bytes after the report-id byte).
  const std::array<std::uint8_t, KIND2_REPLY_SIZE>& Reply() const { return reply_; }

  void HandleInput(std::uint8_t reportId, std::span<const std::uint8_t> data);

 private:
  BootloaderSession& session_;
  bool waiting_ = false;
  bool replied_ = false;
  std::array<std::uint8_t, KIND2_REPLY_SIZE> reply_{};
};

}  // namespace orvik
