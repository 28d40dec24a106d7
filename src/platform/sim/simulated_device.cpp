/*
 * Supplies the passive defaults that derived devices override: output and feature reports are
 * accepted, while feature reads and string requests come back empty-handed. Input travels the
 * other way, from SendInput to the bus queue.
 */
#include "platform/sim/simulated_device.h"

#include "platform/sim/sim_hid_bus.h"

namespace orvik {

SimDeviceInfo OtherKindDeviceInfo() {
  SimDeviceInfo info;
  info.attributes = {0x046D, 0xC31C, 0x6400};
  info.caps.usagePage = 0xFF00;
  info.caps.usage = 0x0001;
  info.caps.inputReportLength = 8;
  info.caps.outputReportLength = 8;
  info.caps.inputValueReportIds = {0};
  info.caps.outputValueReportIds = {0};
  info.productName = u"Keyboard (simulated)";
  return info;
}

SimulatedDevice::SimulatedDevice(SimDeviceInfo info) : info_(std::move(info)) {}

SimulatedDevice::~SimulatedDevice() = default;

void SimulatedDevice::ClearReceived() {
  receivedOutput_.clear();
  receivedFeatures_.clear();
  receivedOutputTicks_.clear();
}

int SimulatedDevice::OnOutputReport(std::span<const std::uint8_t> report) {
  // Claiming the full length makes the host's write count as successful.
  return static_cast<int>(report.size());
}

bool SimulatedDevice::OnSetFeature(std::span<const std::uint8_t>) { return true; }

bool SimulatedDevice::OnGetFeature(std::span<std::uint8_t>) { return false; }

std::optional<std::u16string> SimulatedDevice::OnIndexedString(int) { return std::nullopt; }

void SimulatedDevice::SendInput(std::uint8_t reportId, std::span<const std::uint8_t> data,
                                std::uint32_t delayMs) {
  // Without a bus, before Add or once the bus is being destroyed, the report is silently dropped.
  if (bus_) bus_->PostInput(*this, reportId, data, delayMs);
}

// Needs bus_ set; OnPlugged is the earliest handler that can rely on it.
Clock& SimulatedDevice::DeviceClock() { return bus_->BusClock(); }

}  // namespace orvik
