#pragma once
// The firmware side of a device on the simulated HID bus: what it reports
// itself to be (as data) and how it answers reports. The simulated mouse and,
// later, simulated bootloaders derive from it; a plain SimulatedDevice is a
// device of some other kind that takes every report and says nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hid/hid_bus.h"

namespace orvik {

class Clock;
class SimHidBus;

// What a simulated device enumerates as.
struct SimDeviceInfo {
  HidAttributes attributes;
  HidCaps caps;
  std::u16string productName;
  std::string busLocation;  // empty: the bus makes one up
};

// A HID device of another kind (a keyboard's vendor collection): it must never
// be taken by the mouse model, nor disturb it.
SimDeviceInfo OtherKindDeviceInfo();

class SimulatedDevice {
 public:
  explicit SimulatedDevice(SimDeviceInfo info);
  virtual ~SimulatedDevice();
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;

  // Read at every plug-in: changes (such as the version number) show from the
  // next plug-in on, as with a real device.
  const SimDeviceInfo& Info() const { return info_; }
  SimDeviceInfo& MutableInfo() { return info_; }

  bool IsPlugged() const { return plugged_; }

  // Every report the host wrote, whole (report id first), in order.
  const std::vector<std::vector<std::uint8_t>>& ReceivedOutput() const { return receivedOutput_; }
  const std::vector<std::vector<std::uint8_t>>& ReceivedFeatures() const { return receivedFeatures_; }
  // Clock tick at which each output report arrived (same order).
  const std::vector<std::uint32_t>& ReceivedOutputTicks() const { return receivedOutputTicks_; }
  void ClearReceived();

  // ---- Firmware behaviour (called by the bus) ----
  // An output report of the host; answer the bytes taken or -1 to refuse.
  virtual int OnOutputReport(std::span<const std::uint8_t> report);
  virtual bool OnSetFeature(std::span<const std::uint8_t> report);
  virtual bool OnGetFeature(std::span<std::uint8_t> report);
  // A string descriptor the host asks for by index (none by default).
  virtual std::optional<std::u16string> OnIndexedString(int index);
  virtual void OnPlugged() {}
  virtual void OnUnplugged() {}

 protected:
  // Queues an input report to the host, delivered after delayMs through the
  // clock (never inside the call that caused it). Dropped when the device is
  // unplugged or not opened by the host by then.
  void SendInput(std::uint8_t reportId, std::span<const std::uint8_t> data, std::uint32_t delayMs = 0);
  // Only valid while on a bus.
  Clock& DeviceClock();

 private:
  friend class SimHidBus;

  SimDeviceInfo info_;
  SimHidBus* bus_ = nullptr;
  bool plugged_ = false;
  std::vector<std::vector<std::uint8_t>> receivedOutput_;
  std::vector<std::vector<std::uint8_t>> receivedFeatures_;
  std::vector<std::uint32_t> receivedOutputTicks_;
};

}  // namespace orvik
