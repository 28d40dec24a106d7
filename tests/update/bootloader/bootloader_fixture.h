#pragma once
// The world of a firmware update under test: fake clock, simulated bus, a
// device model that declares a bootloader kind, the bootloader session, and
// the wiring the main window provides (device changes refresh the device
// object and then reach the bootloader; input reports go to the device
// object and then to the bootloader).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/input_dispatch.h"
#include "device/support/stub_device_model.h"
#include "hid/hid_requirement.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "recording_update_host.h"
#include "update/bootloader_session.h"

namespace orvik::test {

// A guard sequence made up for these tests: the simulated bootloader is given
// it by the test, and the test model supplies it, so nothing here follows a
// table of the program's own.
inline std::vector<BootloaderGuardReport> TestGuardReports() {
  std::vector<BootloaderGuardReport> reports;
  for (std::uint8_t i = 0; i < 9; ++i)
    reports.push_back({0x05, 0xA5, static_cast<std::uint8_t>(0x10 + i), 0x3C, 0x00, 0xFF,
                       static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(0x80 | i)});
  return reports;
}

// A device model with a bootloader; it takes the HID device its requirement
// describes and nothing else, and supplies `guards` for a kind-1 bootloader.
class BootloaderTestModel final : public StubDeviceModel {
 public:
  BootloaderTestModel(Clock& clock, HidBus& bus, HidRequirement requirement, int kind)
      : StubDeviceModel(requirement.vendorId, requirement.productId, clock, bus),
        requirement_(requirement),
        kind_(kind) {}

  std::uint8_t OutputReportId() override { return 0; }
  bool AcceptHidDevice(const orvik::HidDevice& device) override {
    return MeetsRequirement(device, requirement_);
  }
  void GetDeviceName(std::u16string& name) override { name = u"Test Device"; }
  bool SupportsOnlineFirmwareUpdate() override { return true; }
  int BootloaderKind() override { return kind_; }
  std::string FirmwareFileMask() override { return "*.hex"; }
  std::string FirmwareNamePattern() override { return "TESTFW_V%x_S%x.hex"; }
  std::string BootloaderParameter() override { return "TESTMODEL"; }
  std::span<const BootloaderGuardReport> BootloaderGuardReports() override { return guards; }

  std::vector<BootloaderGuardReport> guards = TestGuardReports();

 private:
  HidRequirement requirement_;
  int kind_;
};

// The application collection of the test devices.
inline SimDeviceInfo TestApplicationInfo(std::uint16_t vendorId, std::uint16_t productId) {
  SimDeviceInfo info;
  info.attributes = {vendorId, productId, 0x0102};
  info.caps.usagePage = 0xFF00;
  info.caps.usage = 0x0001;
  info.caps.inputReportLength = 8;
  info.caps.outputReportLength = 8;
  info.caps.inputValueReportIds = {0};
  info.caps.outputValueReportIds = {0};
  info.productName = u"Test device (simulated)";
  info.busLocation = "usb-1-4";
  return info;
}

inline HidRequirement TestApplicationRequirement(std::uint16_t vendorId, std::uint16_t productId) {
  return {vendorId, productId, 0xFF00, 0x0001, 8, 8, 0, 0};
}

class BootloaderWorld : public ::testing::Test {
 protected:
  void Wire(TClassDevice& device) {
    device_ = &device;
    device.UseUpdateState(updates);
    bus.SetChangeHandler([this] {
      device_->RefreshConnection();
      if (session) session->HandleDeviceChange();
    });
    bus.SetDataHandler(
        [this](orvik::HidDevice& node, std::uint8_t reportId, std::span<const std::uint8_t> data) {
          TClassDevice* const devices[] = {device_};
          DispatchInputToDevices(devices, node, reportId, data, session ? session->Hooks().input : nullptr);
        });
  }

  FakeClock clock;
  SimHidBus bus{clock};
  // The device list's share: declared before every device of the tests.
  FirmwareUpdateState updates;
  RecordingUpdateHost host{updates};
  std::unique_ptr<BootloaderSession> session = std::make_unique<BootloaderSession>(clock, bus);

 private:
  TClassDevice* device_ = nullptr;
};

}  // namespace orvik::test
