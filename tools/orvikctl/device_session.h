#pragma once
// The HID side of a device command: the clock, the bus (hidraw, or the
// simulated mouse with --simulate) seen through a WatchedBus, and the trace.
//
// With --simulate time is simulated as well: waits move a fake clock instead
// of sleeping, so a write that must wait 15 s for its report-rate restore is
// done at once, and a trace shows the same times on every run.
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "command.h"
#include "hid/hid_bus.h"
#include "hid/hid_trace.h"
#include "platform/linux/hidraw_bus.h"
#include "seams/clock.h"
#include "watched_bus.h"

namespace orvik::ctl {

class DeviceSession {
 public:
  // Opens the bus and, with --hid-trace, the trace. Nothing and error set
  // when that fails.
  static std::unique_ptr<DeviceSession> Open(const Context& context, std::string& error);
  ~DeviceSession();

  Clock& SessionClock() { return *clock_; }
  WatchedBus& Bus() { return *watched_; }
  // hidraw nodes present that this user may not open (real bus only).
  std::vector<std::string> DeniedNodes() const;
  const std::vector<HidrawDeniedNode>& DeniedDetails() const;

 private:
  DeviceSession() = default;

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<HidTrace> trace_;  // outlives the bus
  std::shared_ptr<std::optional<std::error_code>> traceWriteError_;
  std::unique_ptr<HidBus> bus_;
  std::unique_ptr<WatchedBus> watched_;
  bool simulated_ = false;
};

}  // namespace orvik::ctl
