#pragma once
// A small device model for the framework's tests: it takes the simulated
// mouse (or whatever requirement it is given), consumes reports with id 5 and
// five data bytes, and counts the calls the framework makes into it.
#include <string>
#include <vector>

#include "device/support/stub_device_model.h"
#include "hid/hid_requirement.h"

namespace orvik::test {

inline constexpr HidRequirement kMouseRequirement{0x12C9, 0x1225, 0xF1F2, 0xF1F2, 6, 7, 5, 5};

class TestDeviceModel : public StubDeviceModel {
 public:
  TestDeviceModel(Clock& clock, HidBus& bus, HidRequirement requirement = kMouseRequirement)
      : StubDeviceModel(requirement.vendorId, requirement.productId, clock, bus), requirement_(requirement) {}

  // Counters and records of the calls made into the model.
  int connectedCalls = 0;
  int disconnectedCalls = 0;
  int checkProfileCalls = 0;
  std::vector<int> profilesSelected;
  std::vector<int> pagesShown;
  std::vector<std::vector<std::uint8_t>> handledReports;  // id, then data
  std::uint8_t tickReportId = 0;
  bool markSettingsReadOnConnect = true;

  void DeviceConnected() override {
    ++connectedCalls;
    if (markSettingsReadOnConnect) SettingsRead = true;
  }
  void DeviceDisconnected() override { ++disconnectedCalls; }
  bool HandleInputReport(std::uint8_t reportId, std::span<const std::uint8_t> data) override {
    std::vector<std::uint8_t> report{reportId};
    report.insert(report.end(), data.begin(), data.end());
    handledReports.push_back(report);
    return reportId == 5 && data.size() == 5;
  }
  std::uint8_t OutputReportId() override { return 5; }
  std::uint8_t TickReportId() override { return tickReportId; }
  bool AcceptHidDevice(const orvik::HidDevice& device) override {
    return MeetsRequirement(device, requirement_);
  }
  int CheckProfileIndex(int index) override {
    ++checkProfileCalls;
    return index;
  }
  void ProfileSelected(int index) override { profilesSelected.push_back(index); }
  void PageShown(int index) override { pagesShown.push_back(index); }

  std::string DeviceImageFile() override { return "Test/Device_Image.bmp"; }

 private:
  HidRequirement requirement_;
};

}  // namespace orvik::test
