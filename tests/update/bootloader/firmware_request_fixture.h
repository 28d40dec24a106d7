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

namespace orvik::test {

class FirmwareFolderTest : public BootloaderWorld {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("orvik-firmware-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A text file of lines ending in CR LF, as firmware files are written.
  std::filesystem::path WriteFile(const std::string& name, const std::vector<std::string>& lines) {
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return path;
  }

  std::filesystem::path folder;
};

class MouseFirmwareTest : public FirmwareFolderTest {
 protected:
  void SetUp() override {
    FirmwareFolderTest::SetUp();
    mouse.SetBatteryInterval(0);
    model = std::make_unique<TClassDeviceQ48317>(clock, bus, pointer, mouseHost, folder);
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
