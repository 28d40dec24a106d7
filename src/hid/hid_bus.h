#pragma once
// The HID layer the device objects stand on: enumeration, check-out and
// check-in, capabilities, output and feature reports, input reports, and
// arrival/removal events. The real bus reads hidraw nodes; the simulated bus
// carries the built-in simulated mouse and the devices tests need.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik {

struct HidAttributes {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t versionNumber = 0;  // bcdDevice
};

// What a top-level collection offers. Report lengths count the report-ID byte
// (as the HID class driver reports them); value capabilities are the report
// IDs of non-button controls, per report type.
struct HidCaps {
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  std::uint16_t inputReportLength = 0;
  std::uint16_t outputReportLength = 0;
  std::uint16_t featureReportLength = 0;
  std::vector<std::uint8_t> inputValueReportIds;
  std::vector<std::uint8_t> outputValueReportIds;
  std::vector<std::uint8_t> featureValueReportIds;
};

// One HID device as the program sees it: one top-level collection of one node.
// Owned by the bus; device objects only borrow it while checked out.
class HidDevice {
 public:
  virtual ~HidDevice() = default;

  virtual const HidAttributes& Attributes() const = 0;
  virtual const HidCaps& Caps() const = 0;
  virtual std::u16string ProductName() const = 0;
  // Where the device sits (node path and collection), for lists and traces.
  virtual std::string Location() const = 0;
  // An identifier of the physical bus/port, equal for collections and
  // interfaces of one USB device (bootloader matching compares it).
  virtual std::string BusLocation() const = 0;

  virtual bool IsPluggedIn() const = 0;
  virtual bool IsCheckedOut() const = 0;

  // Writes one output report (byte 0 = report id). Bytes written, or -1.
  virtual int WriteOutput(std::span<const std::uint8_t> report) = 0;
  // Sends one feature report (byte 0 = report id).
  virtual bool SetFeature(std::span<const std::uint8_t> report) = 0;
  // Reads one feature report; report[0] holds the id on entry.
  virtual bool GetFeature(std::span<std::uint8_t> report) {
    (void)report;
    return false;
  }
  // A USB string descriptor by index, when the layer can ask for it.
  virtual std::optional<std::u16string> IndexedString(int index) {
    (void)index;
    return std::nullopt;
  }
};

class HidTrace;

class HidBus {
 public:
  using ChangeHandler = std::function<void()>;
  using DataHandler =
      std::function<void(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data)>;

  virtual ~HidBus() = default;

  // The devices the bus knows now, in enumeration order (plugged-in devices,
  // plus removed ones that are still checked out).
  virtual std::vector<HidDevice*> Devices() = 0;

  // Checks out the first plugged-in, free device that accept() takes; none if
  // no device is taken.
  virtual HidDevice* CheckOutByCallback(const std::function<bool(HidDevice&)>& accept) = 0;
  // Gives a checked-out device back. A removed device is forgotten then.
  virtual void CheckIn(HidDevice* device) = 0;

  // Called on the main thread after devices arrived or left.
  void SetChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }
  // Called on the main thread for every input report of a checked-out device:
  // report id, then the data after it.
  void SetDataHandler(DataHandler handler) { onData_ = std::move(handler); }

  // Every report the bus's devices send or receive is logged to trace, which
  // outlives its use here; null: none.
  void SetTrace(HidTrace* trace) { trace_ = trace; }
  HidTrace* ReportTrace() const { return trace_; }

 protected:
  void NotifyChange() {
    if (onChange_) onChange_();
  }
  void NotifyData(HidDevice& device, std::uint8_t reportId, std::span<const std::uint8_t> data) {
    if (onData_) onData_(device, reportId, data);
  }

 private:
  ChangeHandler onChange_;
  DataHandler onData_;
  HidTrace* trace_ = nullptr;
};

}  // namespace orvik
