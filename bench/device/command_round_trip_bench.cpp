// A command round trip (write, echo through the event loop, back in the
// model) against the simulated mouse with the real clock. The 2 ms gap
// between transfers dominates the wall time; what matters is that the
// transport adds well under a millisecond to it and that the processor idles
// while it waits (CPU time per iteration far below the wall time).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "device/support/test_device_model.h"
#include "platform/linux/steady_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik {
namespace {

void BM_CommandRoundTrip(benchmark::State& state) {
  SteadyClock clock;
  SimHidBus bus(clock);
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
  mouse.SetBatteryInterval(0);
  test::TestDeviceModel device(clock, bus);  // takes the simulated mouse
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
