#pragma once
// The simulated HID bus: the stand-in for hidraw under tests and --simulate.
// Devices are SimulatedDevice objects described as data; each plug-in makes a
// fresh HID node (as the kernel does), so a device that comes back is a new
// connection. Arrival/removal notices and input reports are delivered through
// the clock (a timer), never inside the call that caused them.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "hid/hid_bus.h"
#include "platform/sim/simulated_device.h"
#include "seams/clock.h"

namespace orvik {

class SimHidBus final : public HidBus {
 public:
  explicit SimHidBus(Clock& clock);
  ~SimHidBus() override;

  // Takes the device and plugs it in unless told otherwise.
  template <class T>
  T& Add(std::unique_ptr<T> device, bool plugIn = true) {
    T& ref = *device;
    Adopt(std::move(device), plugIn);
    return ref;
  }

  // Plugging in and out; the change notice follows through the clock.
  void Plug(SimulatedDevice& device);
  void Unplug(SimulatedDevice& device);

  // HidBus
  std::vector<HidDevice*> Devices() override;
  HidDevice* CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) override;
  void CheckIn(HidDevice* device) override;

  // The node the host sees for a device now, or null when unplugged.
  HidDevice* NodeOf(const SimulatedDevice& device);
  // Reports and notices still waiting for delivery.
  std::size_t PendingCount() const { return queue_.size(); }

  // For simulated devices.
  Clock& BusClock() { return clock_; }
  void PostInput(SimulatedDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data,
                 std::uint32_t delayMs);

 private:
  class Node;
  struct Pending {
    std::uint32_t due;
    std::uint64_t order;
    std::function<void()> action;
  };

  void Adopt(std::unique_ptr<SimulatedDevice> device, bool plugIn);
  Node* CurrentNode(const SimulatedDevice& device);
  void Post(std::uint32_t delayMs, std::function<void()> action);
  void Schedule();
  void RunDue();

  Clock& clock_;
  std::unique_ptr<Timer> timer_;
  std::vector<std::unique_ptr<SimulatedDevice>> devices_;
  std::vector<std::unique_ptr<Node>> nodes_;  // enumeration order
  std::vector<Pending> queue_;
  std::uint64_t nextOrder_ = 0;
  int nextNodeNumber_ = 0;
};

}  // namespace orvik
