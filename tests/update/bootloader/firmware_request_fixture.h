#pragma once
// Firmware-request tests: a scratch folder for firmware files in a bootloader
// world, and the real mouse model on the simulated mouse in that world (the
// mouse declares no bootloader).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bootloader_fixture.h"
#include "models/q48317/class_device_q48317.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/simulated_mouse.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik::test {

class FirmwareFolderTest : public BootloaderWorld {
 protected:
  // A text file of lines ending in CR LF, as firmware files are written.
  std::filesystem::path WriteFile(const std::string& name, const std::vector<std::string>& lines) {
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return path;
  }

  TempDir temp;
  std::filesystem::path folder = temp.path();
  FileSystem& files = SystemFiles();
};

class MouseFirmwareTest : public FirmwareFolderTest {
 protected:
  void SetUp() override {
    FirmwareFolderTest::SetUp();
    mouse.SetBatteryInterval(0);
    model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, mouseHost, folder);
    Wire(*model);
    ASSERT_EQ(model->RefreshConnection(), 1);
    mouse.ClearReceived();
  }
  void TearDown() override {
    session.reset();
    model.reset();
    FirmwareFolderTest::TearDown();
  }

  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
  RecordingPointerSettings pointer;
  NullQ48317Host mouseHost;
  std::unique_ptr<TClassDeviceQ48317> model;
};

}  // namespace orvik::test
