#pragma once
// One top-level collection of one hidraw node, as a HidDevice. Checking it out
// opens its own descriptor of the node, so each collection of a node reads the
// node's input reports independently and keeps those with its report ids.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "hid/hid_bus.h"
#include "hid/hid_trace.h"
#include "hid/report_descriptor.h"
#include "platform/linux/hidraw_system.h"

class QSocketNotifier;

namespace orvik {

// A node as enumerated, with its parsed descriptor; shared by its collections.
struct HidrawNode {
  HidrawNodeInfo info;
  HidDescriptorInfo descriptor;
};

class HidrawDevice;

// What a device reports back to its bus.
class HidrawDeviceHost {
 public:
  virtual ~HidrawDeviceHost() = default;
  // An input report of this collection, id byte first, at the input length.
  virtual void OnInputReport(HidrawDevice& device, std::span<const std::uint8_t> report) = 0;
  // A read or write found the node gone.
  virtual void OnNodeGone(HidrawDevice& device) = 0;
  // Opening the node was refused for lack of permission.
  virtual void OnAccessDenied(HidrawDevice& device) = 0;
  virtual void Trace(HidTraceDirection direction, std::span<const std::uint8_t> report) = 0;
  // Brackets the delivery of input: the bus frees no device while any runs.
  virtual void BeginDispatch() = 0;
  virtual void EndDispatch() = 0;
};

class HidrawDevice final : public HidDevice {
 public:
  HidrawDevice(HidrawSystem& system, HidrawDeviceHost& host, std::shared_ptr<const HidrawNode> node,
               std::size_t collection);
  ~HidrawDevice() override;
  HidrawDevice(const HidrawDevice&) = delete;
  HidrawDevice& operator=(const HidrawDevice&) = delete;

  const HidAttributes& Attributes() const override { return node_->info.attributes; }
  const HidCaps& Caps() const override { return Collection().caps; }
  std::u16string ProductName() const override { return node_->info.productName; }
  std::string Location() const override;
  std::string BusLocation() const override { return node_->info.busLocation; }

  bool IsPluggedIn() const override { return pluggedIn_; }
  bool IsCheckedOut() const override { return checkedOut_; }

  int WriteOutput(std::span<const std::uint8_t> report) override;
  bool SetFeature(std::span<const std::uint8_t> report) override;
  bool GetFeature(std::span<std::uint8_t> report) override;

  const HidrawNode& Node() const { return *node_; }
  const std::string& SysPath() const { return node_->info.sysPath; }

  // Opens the node and starts reading; false (device stays free) on failure.
  bool CheckOut();
  // Stops reading and closes the node.
  void CheckIn();
  // The node left: stop using it. A checked-out device stays checked out
  // until its owner gives it back.
  void MarkGone();

 private:
  const HidCollectionInfo& Collection() const { return node_->descriptor.collections[collection_]; }
  void Close();
  void OnReadable();
  // Handles a failed read or write; true when it means the node is gone.
  bool HandleIoError(int error);

  HidrawSystem& system_;
  HidrawDeviceHost& host_;
  std::shared_ptr<const HidrawNode> node_;
  std::size_t collection_;
  bool pluggedIn_ = true;
  bool checkedOut_ = false;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace orvik
