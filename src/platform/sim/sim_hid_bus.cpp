#include "platform/sim/sim_hid_bus.h"

#include <algorithm>
#include <limits>

#include "hid/hid_trace.h"

namespace orvik {

// One HID node of a plugged-in simulated device. It outlives its removal while
// the host still has it checked out, like an open hidraw file.
class SimHidBus::Node final : public HidDevice {
 public:
  Node(SimulatedDevice& device, int number)
      : device_(&device), info_(device.Info()), location_("sim:hidraw" + std::to_string(number)) {
    busLocation_ = info_.busLocation.empty() ? "sim-usb-" + std::to_string(number) : info_.busLocation;
  }

  const HidAttributes& Attributes() const override { return info_.attributes; }
  const HidCaps& Caps() const override { return info_.caps; }
  std::u16string ProductName() const override { return info_.productName; }
  std::string Location() const override { return location_; }
  std::string BusLocation() const override { return busLocation_; }
  bool IsPluggedIn() const override { return plugged_; }
  bool IsCheckedOut() const override { return checkedOut_; }

  int WriteOutput(std::span<const std::uint8_t> report) override {
    // Like the Windows HID driver: only whole reports of the declared length.
    if (!plugged_ || report.empty() || report.size() != info_.caps.outputReportLength) return -1;
    if (HidTrace* trace = device_->bus_->ReportTrace()) trace->Log(HidTraceDirection::Out, report);
    device_->receivedOutput_.emplace_back(report.begin(), report.end());
    device_->receivedOutputTicks_.push_back(device_->bus_->BusClock().TickMs());
    return device_->OnOutputReport(report);
  }

  bool SetFeature(std::span<const std::uint8_t> report) override {
    if (!plugged_ || report.empty()) return false;
    if (HidTrace* trace = device_->bus_->ReportTrace()) trace->Log(HidTraceDirection::Feature, report);
    device_->receivedFeatures_.emplace_back(report.begin(), report.end());
    return device_->OnSetFeature(report);
  }

  bool GetFeature(std::span<std::uint8_t> report) override {
    return plugged_ && !report.empty() && device_->OnGetFeature(report);
  }

  std::optional<std::u16string> IndexedString(int index) override {
    if (!plugged_) return std::nullopt;
    return device_->OnIndexedString(index);
  }

  SimulatedDevice* device_;
  SimDeviceInfo info_;
  std::string location_;
  std::string busLocation_;
  bool plugged_ = true;
  bool checkedOut_ = false;
};

SimHidBus::SimHidBus(Clock& clock) : clock_(clock), timer_(clock.CreateTimer([this] { RunDue(); })) {}

SimHidBus::~SimHidBus() {
  timer_->Stop();
  // The devices are destroyed after this body; with bus_ null, a late SendInput does nothing.
  for (auto& device : devices_) device->bus_ = nullptr;
}

void SimHidBus::Adopt(std::unique_ptr<SimulatedDevice> device, bool plugIn) {
  // Must precede Plug, since OnPlugged may already ask for the device's clock.
  device->bus_ = this;
  devices_.push_back(std::move(device));
  if (plugIn) Plug(*devices_.back());
}

// Skips removed nodes that are still checked out. At most one node per device is plugged in,
// because Plug ignores a device that already is.
SimHidBus::Node* SimHidBus::CurrentNode(const SimulatedDevice& device) {
  for (auto& node : nodes_)
    if (node->device_ == &device && node->plugged_) return node.get();
  return nullptr;
}

HidDevice* SimHidBus::NodeOf(const SimulatedDevice& device) { return CurrentNode(device); }

void SimHidBus::Plug(SimulatedDevice& device) {
  if (device.plugged_) return;
  device.plugged_ = true;
  // The node exists before OnPlugged runs, so an input report sent from there finds a node to bind
  // to.
  nodes_.push_back(std::make_unique<Node>(device, nextNodeNumber_++));
  device.OnPlugged();
  Post(0, [this] { NotifyChange(); });
}

void SimHidBus::Unplug(SimulatedDevice& device) {
  Node* node = CurrentNode(device);
  if (!node) return;
  device.plugged_ = false;
  node->plugged_ = false;
  // A node nobody holds goes at once; a checked-out one waits for CheckIn.
  if (!node->checkedOut_) std::erase_if(nodes_, [node](const auto& n) { return n.get() == node; });
  // The node may have been freed just above and must not be used from here on. Both plugged flags
  // are already false, so a SendInput made in this handler is dropped.
  device.OnUnplugged();
  Post(0, [this] { NotifyChange(); });
}

std::vector<HidDevice*> SimHidBus::Devices() {
  std::vector<HidDevice*> list;
  // Includes removed nodes still checked out, so callers have to look at IsPluggedIn.
  for (auto& node : nodes_) list.push_back(node.get());
  return list;
}

HidDevice* SimHidBus::CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) {
  for (auto& node : nodes_) {
    // accept is asked last, and just for nodes that are free to take. It must not plug or unplug
    // devices, as that would change nodes_ during the loop.
    if (!node->plugged_ || node->checkedOut_ || !accept(*node)) continue;
    node->checkedOut_ = true;
    return node.get();
  }
  return nullptr;
}

void SimHidBus::CheckIn(HidDevice* device) {
  const auto it =
      std::find_if(nodes_.begin(), nodes_.end(), [device](const auto& n) { return n.get() == device; });
  // Null or a node already gone matches nothing and is ignored.
  if (it == nodes_.end()) return;
  (*it)->checkedOut_ = false;
  // Finishes the removal that Unplug put off; the pointer is invalid afterwards.
  if (!(*it)->plugged_) nodes_.erase(it);
}

void SimHidBus::PostInput(SimulatedDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data,
                          std::uint32_t delayMs) {
  // Bound to the node of this plug-in: a report of a removed node is lost.
  Node* node = CurrentNode(device);
  if (!node) return;
  std::vector<std::uint8_t> bytes(data.begin(), data.end());
  Post(delayMs, [this, node, reportId, bytes = std::move(bytes)] {
    const bool alive =
        std::any_of(nodes_.begin(), nodes_.end(), [node](const auto& n) { return n.get() == node; });
    if (!alive || !node->plugged_ || !node->checkedOut_) return;
    if (HidTrace* trace = ReportTrace()) trace->Log(HidTraceDirection::In, reportId, bytes);
    NotifyData(*node, reportId, bytes);
  });
}

void SimHidBus::Post(std::uint32_t delayMs, std::function<void()> action) {
  // Even a delay of 0 goes through the timer, so the action does not run inside the caller.
  queue_.push_back({clock_.TickMs() + delayMs, nextOrder_++, std::move(action)});
  Schedule();
}

void SimHidBus::Schedule() {
  if (queue_.empty()) {
    timer_->Stop();
    return;
  }
  const std::uint32_t now = clock_.TickMs();
  std::int32_t wait = std::numeric_limits<std::int32_t>::max();
  // The signed difference survives the wrap of the 32-bit tick: due 5 at now 0xFFFFFFFB gives a
  // wait of 10.
  for (const Pending& p : queue_) wait = std::min(wait, static_cast<std::int32_t>(p.due - now));
  // An overdue action gives a negative wait, which unclamped would turn into a huge unsigned one.
  timer_->Start(static_cast<std::uint32_t>(std::max(wait, 0)));
}

void SimHidBus::RunDue() {
  timer_->Stop();
  // Earliest due first, then in posting order.
  const auto earlier = [](const Pending& a, const Pending& b) {
    // Holds as long as the two times lie less than 2^31 ms apart. At tick 100, entries (due 100,
    // order 4), (90, 5) and (100, 3) run as orders 5, 3, 4.
    const auto d = static_cast<std::int32_t>(a.due - b.due);
    return d != 0 ? d < 0 : a.order < b.order;
  };
  // One at a time: an action may post more or reach back here through a wait.
  for (;;) {
    // Read afresh in each round, so whatever falls due during an action still runs in this pass.
    const std::uint32_t now = clock_.TickMs();
    auto next = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
      if (static_cast<std::int32_t>(now - it->due) < 0) continue;
      if (next == queue_.end() || earlier(*it, *next)) next = it;
    }
    if (next == queue_.end()) break;
    // Taken out of the queue before it runs: a Post inside it may move the queue's storage, and a
    // nested RunDue would otherwise run it a second time.
    std::function<void()> action = std::move(next->action);
    queue_.erase(next);
    action();
  }
  // Sets the timer for the earliest entry left, or leaves it stopped when there is none.
  Schedule();
}

}  // namespace orvik
