#pragma once
// What every device model must say about itself, answered with plain values,
// so that the stand-in models of tests and benchmarks state only what they
// are about.
#include <string>

#include "device/class_device.h"

namespace orvik::test {

class StubDeviceModel : public TClassDevice {
 public:
  using TClassDevice::TClassDevice;

  std::uint8_t OutputReportId() override { return 0; }
  bool DeleteSettingsFiles() override { return true; }
  std::string DeviceImageFile() override { return {}; }
  void GetDeviceName(std::u16string& name) override { name = u"Test"; }
  int DeviceKindMask() override { return 2; }
  std::uint16_t MinFirmwareVersion() override { return 1; }
  std::uint16_t MaxFirmwareVersion() override { return 0x9999; }
  std::string ProfileFileExtension() override { return ".test"; }
  std::string ProfileFileTitle() override { return "Test Profile"; }
  bool SupportsOnlineFirmwareUpdate() override { return false; }
  int BootloaderKind() override { return 0; }
  std::string FirmwareFileMask() override { return {}; }
  std::string FirmwareNamePattern() override { return {}; }
  std::string BootloaderParameter() override { return {}; }
};

}  // namespace orvik::test
