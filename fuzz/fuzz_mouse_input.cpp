// Input reports from whatever answers as the mouse, fed to the mouse model
// while it is connected: 7-byte chunks of report id, five data bytes and a
// time step (ms) for the fake clock, so timers and echoes interleave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

#include "fuzz_temp_file.h"
#include "models/q48317/class_device_q48317.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "seams/file_system.h"

namespace {
struct NullHost final : orvik::Q48317Host {
  void SetInteractive(bool) override {}
  void ShowBatteryLevel(int) override {}
  void RefreshMainPage() override {}
  void MarkDpiLevel() override {}
  void RedrawHandMode() override {}
  void RefreshLightingPage() override {}
  void ShowMacroPage() override {}
  void StopMacroRecording() override {}
  void RefreshVersionCaption() override {}
  void RefreshTrophies(const orvik::UsageChange&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  // Every input starts from no settings files, as on a first start.
  const auto folder = fuzz::TempFolder() / "config";
  std::filesystem::remove_all(folder);
  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& sim = bus.Add(std::make_unique<SimulatedMouse>());
  sim.SetBatteryInterval(0);
  RecordingPointerSettings pointer;
  NullHost host;
  TClassDeviceQ48317 model(clock, bus, SystemFiles(), pointer, host, folder);
  bus.SetDataHandler([&](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> bytes) {
    model.DispatchInputReport(device, id, bytes);
  });
  if (model.RefreshConnection() != 1) std::abort();
  HidDevice& node = *bus.NodeOf(sim);
  for (std::size_t i = 0; i + 7 <= size; i += 7) {
    model.DispatchInputReport(node, data[i], std::span(data + i + 1, 5));
    clock.Advance(data[i + 6]);
  }
  // A write after the events, with whatever they changed.
  model.ApplyChanges(false);
  return 0;
}
