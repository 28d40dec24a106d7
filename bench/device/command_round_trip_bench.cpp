// A command round trip (write, echo through the event loop, back in the
// model) against the simulated mouse with the real clock. The 2 ms gap
// between transfers dominates the wall time; what matters is that the
// transport adds well under a millisecond to it and that the processor idles
// while it waits (CPU time per iteration far below the wall time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "device/class_device.h"
#include "device/core/hid_requirement.h"
#include "platform/linux/steady_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik {
namespace {

class BenchMouseModel final : public TClassDevice {
 public:
  BenchMouseModel(Clock& clock, HidBus& bus) : TClassDevice(0x12C9, 0x1225, clock, bus) {}
  bool HandleInputReport(std::uint8_t id, std::span<const std::uint8_t> data) override {
    return id == 5 && data.size() == 5;
  }
  std::uint8_t OutputReportId() override { return 5; }
  bool AcceptHidDevice(const orvik::HidDevice& d) override {
    return MeetsRequirement(d, {0x12C9, 0x1225, 0xF1F2, 0xF1F2, 6, 7, 5, 5});
  }
  bool DeleteSettingsFiles() override { return true; }
  std::string DeviceImageFile() override { return {}; }
  void GetDeviceName(std::u16string& name) override { name = u"bench"; }
  int DeviceKindMask() override { return 2; }
  std::uint16_t MinFirmwareVersion() override { return 1; }
  std::uint16_t MaxFirmwareVersion() override { return 0x9999; }
  std::string ProfileFileExtension() override { return {}; }
  std::string ProfileFileTitle() override { return {}; }
  bool SupportsOnlineFirmwareUpdate() override { return false; }
  int BootloaderKind() override { return 0; }
  std::string FirmwareFileMask() override { return {}; }
  std::string FirmwareNamePattern() override { return {}; }
  std::string BootloaderParameter() override { return {}; }
};

void BM_CommandRoundTrip(benchmark::State& state) {
  SteadyClock clock;
  SimHidBus bus(clock);
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
  mouse.SetBatteryInterval(0);
  BenchMouseModel device(clock, bus);
  bus.SetDataHandler([&](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
    device.DispatchInputReport(d, id, data);
  });
  if (device.RefreshConnection() != 1) {
    state.SkipWithError("simulated mouse not connected");
    return;
  }
  std::int64_t failures = 0;
  for (auto _ : state) {
    if (!device.SendCommand(0x31, 8, 0x0C)) ++failures;
  }
  state.counters["failures"] = static_cast<double>(failures);
  state.counters["gap_ms"] = TRANSFER_GAP_MS;
}
BENCHMARK(BM_CommandRoundTrip)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace orvik

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the real clock waits in Qt's event loop
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
