#include "update/kind2_link.h"

#include <algorithm>

#include "update/bootloader_session.h"

namespace orvik {

Kind2Link::Kind2Link(BootloaderSession& session) : session_(session) {}

bool Kind2Link::Send(const Kind2Report& report) {
  HidDevice* device = session_.Held(BOOTLOADER_KIND2);
  if (!device || !session_.IsHeldOpen(BOOTLOADER_KIND2)) return false;
  replied_ = false;
  waiting_ = true;
  // The bootloader was matched on an output length of exactly this size.
  const bool written = device->WriteOutput(report) == static_cast<int>(report.size());
  if (written) {
    session_.SessionClock().WaitUntil([this] { return replied_ || !session_.IsHeldOpen(BOOTLOADER_KIND2); },
                                      KIND2_REPLY_TIMEOUT_MS);
  }
  waiting_ = false;
  return written && replied_;
}

void Kind2Link::HandleInput(std::uint8_t reportId, std::span<const std::uint8_t> data) {
  // The device has no report ids: every report arrives as id 0.
  if (!waiting_ || reportId != 0 || data.size() != KIND2_REPLY_SIZE) return;
  std::copy(data.begin(), data.end(), reply_.begin());
  replied_ = true;
  waiting_ = false;
}

}  // namespace orvik
