// ApplyToDevice against the simulated mouse with the real clock. A profile
// write cannot be faster than its pauses: 100 ms after each of the seven
// button commands and 100 ms after the button block. Reported per write:
//   wall_ms         wall time of one ApplyToDevice
//   over_floor_pct  how far above the 800 ms floor it stays (target < 5 %)
//   cpu_ms          process CPU time spent during it (the pauses should idle)
// and, for comparison, the round trip of one command without a pause.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "models/q48317/class_device_q48317.h"
#include "platform/linux/steady_clock.h"
#include "platform/sim/recording_pointer_settings.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "seams/file_system.h"

namespace {

using namespace orvik;

constexpr double kFloorMs = 8 * COMMAND_PAUSE_MS;

double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The model connected to the simulated mouse on the real clock, with its
// files in a scratch folder.
struct Rig {
  Rig() : folder(std::filesystem::temp_directory_path() / "orvik-bench-q48317") {
    std::filesystem::create_directories(folder);
    sim.SetBatteryInterval(0);
    bus.SetDataHandler([this](HidDevice& device, std::uint8_t id, std::span<const std::uint8_t> data) {
      model.DispatchInputReport(device, id, data);
    });
    connected = model.RefreshConnection() == 1;
  }
  ~Rig() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  SteadyClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& sim = bus.Add(std::make_unique<SimulatedMouse>());
  RecordingPointerSettings pointer;
  NullQ48317Host host;
  TClassDeviceQ48317 model{clock, bus, SystemFiles(), pointer, host, folder};
  bool connected = false;
};

void BM_ApplyToDevice(benchmark::State& state) {
  Rig rig;
  if (!rig.connected) {
    state.SkipWithError("simulated mouse not connected");
    return;
  }
  TClassDeviceQ48317& model = rig.model;
  SimulatedMouse& sim = rig.sim;

  double wallTotal = 0, cpuTotal = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    model.ApplyToDevice();
    const auto t1 = std::chrono::steady_clock::now();
    cpuTotal += ProcessCpuMs() - cpu0;
    wallTotal += std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wall_ms"] = wallTotal / n;
  state.counters["floor_ms"] = kFloorMs;
  state.counters["over_floor_pct"] = (wallTotal / n - kFloorMs) / kFloorMs * 100.0;
  state.counters["cpu_ms"] = cpuTotal / n;
  state.counters["reports"] = static_cast<double>(sim.Commands().size()) / n;
}
BENCHMARK(BM_ApplyToDevice)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// One command without a pause (a DPI level) and its echo: the part of the
// write above the floor is thirteen of these.
void BM_CommandRoundTrip(benchmark::State& state) {
  Rig rig;
  if (!rig.connected) {
    state.SkipWithError("simulated mouse not connected");
    return;
  }
  for (auto _ : state) {
    if (!rig.model.SendDpiLevel(0)) state.SkipWithError("no echo");
  }
}
BENCHMARK(BM_CommandRoundTrip)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
