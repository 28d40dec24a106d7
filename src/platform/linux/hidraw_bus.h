#pragma once
// The HID bus on Linux: every hidraw node, one HidDevice per top-level
// collection of its report descriptor, hot-plug through the udev monitor, and
// input reports read on the main thread as they arrive.
#include <QObject>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "hid/hid_bus.h"
#include "platform/linux/hidraw_device.h"
#include "platform/linux/hidraw_system.h"

class QSocketNotifier;

namespace orvik {

// A node this user may not open (no udev rule yet, or another user's seat).
struct HidrawDeniedNode {
  std::string devNode;
  HidAttributes attributes;
  std::u16string productName;
};

class HidrawBus final : public QObject, public HidBus, private HidrawDeviceHost {
 public:
  // Reads the node list at once and starts watching the system's monitor.
  explicit HidrawBus(std::unique_ptr<HidrawSystem> system);
  ~HidrawBus() override;

  std::vector<HidDevice*> Devices() override;
  HidDevice* CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) override;
  void CheckIn(HidDevice* device) override;

  // Nodes present that this user may not open, as of the last scan and the
  // last refused check-out.
  const std::vector<HidrawDeniedNode>& AccessDenied() const { return denied_; }
  // False when no hot-plug source could be opened: devices are then seen at
  // start only.
  bool HasMonitor() const { return monitor_ != nullptr; }

 private:
  // HidrawDeviceHost
  void OnInputReport(HidrawDevice& device, std::span<const std::uint8_t> report) override;
  void OnNodeGone(HidrawDevice& device) override;
  void OnAccessDenied(HidrawDevice& device) override;
  void Trace(HidTraceDirection direction, std::span<const std::uint8_t> report) override;
  void BeginDispatch() override { ++dispatchDepth_; }
  void EndDispatch() override;

  void OnMonitorReadable();
  // Brings the device list in line with the system's node list; true if a
  // device came or went.
  bool Scan();
  bool IsKnown(const std::string& sysPath) const;
  void AddNode(HidrawNodeInfo info);
  bool MarkNodeGone(const std::string& sysPath);
  void NoteDenied(const HidrawNodeInfo& info);
  // Moves devices that are gone and free out of the list.
  void RetireGone();
  void FreeRetired();
  // Tells the owner about a change from the event loop, once per burst.
  void QueueChange();

  std::unique_ptr<HidrawSystem> system_;
  std::unique_ptr<QSocketNotifier> monitor_;
  std::vector<std::unique_ptr<HidrawDevice>> devices_;
  // Left devices wait here until no input delivery runs (one may be on the
  // stack below the handler that gave it back).
  std::vector<std::unique_ptr<HidrawDevice>> retired_;
  std::set<std::string> goneSysPaths_;      // never to be taken up again
  std::set<std::string> unusableSysPaths_;  // descriptor missing or refused
  std::vector<HidrawDeniedNode> denied_;
  int dispatchDepth_ = 0;
  bool changeQueued_ = false;
};

// The bus over libudev and the kernel's hidraw interface.
std::unique_ptr<HidrawBus> CreateHidrawBus();

}  // namespace orvik
