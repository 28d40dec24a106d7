#pragma once
// The mouse model against the simulated mouse on the fake clock, with a host
// and pointer settings that record what the model asks of them, and a fresh
// configuration folder per test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/q48317/class_device_q48317.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "support/failing_file_system.h"
#include "support/temp_dir.h"

namespace orvik::test {

class RecordingHost final : public Q48317Host {
 public:
  void SetInteractive(bool interactive) override { calls.push_back(interactive ? "interactive" : "busy"); }
  void ShowBatteryLevel(int percent) override { battery.push_back(percent); }
  void RefreshMainPage() override { calls.push_back("main page"); }
  void MarkDpiLevel() override { calls.push_back("dpi level"); }
  void RedrawHandMode() override { calls.push_back("hand mode"); }
  void RefreshLightingPage() override { calls.push_back("lighting page"); }
  void ShowMacroPage() override { calls.push_back("macro page"); }
  void StopMacroRecording() override { calls.push_back("stop recording"); }
  void RefreshVersionCaption() override { calls.push_back("version"); }
  void RefreshTrophies(const UsageChange&) override { calls.push_back("trophies"); }
  void ReportNotSaved(const NotSavedNews& news) override {
    calls.push_back("not saved");
    notSaved.push_back(news);
    if (onNotSaved) onNotSaved();
  }

  std::vector<std::string> calls;
  std::vector<NotSavedNews> notSaved;
  std::function<void()> onNotSaved;
  std::vector<int> battery;
};

using Report = std::array<std::uint8_t, 7>;

class MouseModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim.SetBatteryInterval(0);
    bus.SetDataHandler([this](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> data) {
      if (model) model->DispatchInputReport(device, id, data);
    });
  }
  void TearDown() override { model.reset(); }

  // Creates the model (as at program start) and connects it to the mouse.
  void Connect() {
    if (!model) model = std::make_unique<TClassDeviceQ48317>(clock, bus, files, pointer, host, folder);
    ASSERT_EQ(model->RefreshConnection(), 1);
    sim.ClearReceived();
    host.calls.clear();
  }

  // The output reports the mouse received since the last Clear.
  std::vector<Report> Sent() const {
    std::vector<Report> out;
    for (const auto& r : sim.ReceivedOutput()) {
      Report report{};
      std::copy_n(r.begin(), std::min<std::size_t>(r.size(), report.size()), report.begin());
      out.push_back(report);
    }
    return out;
  }
  // Only the reports with the given command byte.
  std::vector<Report> SentWith(std::uint8_t command) const {
    std::vector<Report> out;
    for (const Report& r : Sent())
      if (r[1] == command) out.push_back(r);
    return out;
  }

  ProfileRecord& Shown() { return model->Profile(model->ShownProfile); }

  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& sim = bus.Add(std::make_unique<SimulatedMouse>());
  RecordingPointerSettings pointer;
  RecordingHost host;
  test::TempDir temp;
  std::filesystem::path folder = temp.path();
  // Passes every step to the disk until a test makes one fail.
  test::FailingFileSystem files;
  std::unique_ptr<TClassDeviceQ48317> model;
};

}  // namespace orvik::test
