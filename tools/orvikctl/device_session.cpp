#include "device_session.h"

#include "hid/hid_trace.h"
#include "platform/linux/hidraw_bus.h"
#include "platform/linux/steady_clock.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_device.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik::ctl {
namespace {

// The simulated desk: the mouse, and a keyboard's vendor collection that the
// mouse model must pass over (so "list" shows a refusal too).
std::unique_ptr<HidBus> SimulatedDesk(Clock& clock) {
  auto bus = std::make_unique<SimHidBus>(clock);
  auto& mouse = bus->Add(std::make_unique<SimulatedMouse>());
  // Battery readings would only add noise to a trace; a write takes seconds.
  mouse.SetBatteryInterval(0);
  bus->Add(std::make_unique<SimulatedDevice>(OtherKindDeviceInfo()));
  return bus;
}

}  // namespace

std::unique_ptr<DeviceSession> DeviceSession::Open(const Context& context, std::string& error) {
  std::unique_ptr<DeviceSession> session(new DeviceSession());
  session->simulated_ = context.options.simulate;
  if (session->simulated_) {
    session->clock_ = std::make_unique<FakeClock>();
    session->bus_ = SimulatedDesk(*session->clock_);
  } else {
    session->clock_ = std::make_unique<SteadyClock>();
    session->bus_ = context.openHidraw ? context.openHidraw() : CreateHidrawBus();
  }
  if (!session->bus_) {
    error = "the HID devices cannot be listed";
    return nullptr;
  }
  if (!context.options.hidTrace.empty()) {
    std::error_code ec;
    session->trace_ = HidTrace::Open(*context.files, context.options.hidTrace, *session->clock_, &ec);
    if (!session->trace_) {
      error = PathText(context.options.hidTrace) + ": cannot open the HID trace: " + ec.message();
      return nullptr;
    }
    session->traceWriteError_ = context.traceWriteError;
    session->bus_->SetTrace(session->trace_.get());
  }
  session->watched_ = std::make_unique<WatchedBus>(*session->bus_);
  return session;
}

DeviceSession::~DeviceSession() {
  watched_.reset();
  bus_.reset();
  // Kept for the end of the command, which says it once.
  if (trace_ && trace_->WriteError() && !*traceWriteError_) *traceWriteError_ = trace_->WriteError();
}

const std::vector<HidrawDeniedNode>& DeviceSession::DeniedDetails() const {
  static const std::vector<HidrawDeniedNode> none;
  // The cast holds because a session that is not simulated gets its bus from one of the two hidraw
  // sources in Open. The static empty list lets the simulated case return a reference that stays
  // valid.
  return simulated_ ? none : static_cast<HidrawBus&>(*bus_).AccessDenied();
}

std::vector<std::string> DeviceSession::DeniedNodes() const {
  std::vector<std::string> nodes;
  for (const HidrawDeniedNode& node : DeniedDetails()) nodes.push_back(node.devNode);
  return nodes;
}

}  // namespace orvik::ctl
