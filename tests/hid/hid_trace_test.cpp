// The HID trace: line format and what the simulated bus writes into it.
#include "hid/hid_trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "device/support/test_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HidTraceTest, LineFormat) {
  EXPECT_EQ(
      HidTrace::FormatLine(1532, HidTraceDirection::Out, Bytes{0x05, 0x53, 0x00, 0xFF, 0xA5, 0xB5, 0x00}),
      "1532 OUT 05 53 00 FF A5 B5 00");
  EXPECT_EQ(HidTrace::FormatLine(0, HidTraceDirection::In, Bytes{0x05, 0x0a, 0xbc}), "0 IN 05 0A BC");
  EXPECT_EQ(HidTrace::FormatLine(4294967295u, HidTraceDirection::Feature, Bytes{0x0B}),
            "4294967295 FEATURE 0B");
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HidTraceTest, SimulatedBusTracesEveryReportBothWays) {
  FileSystem& files = SystemFiles();
  const test::TempDir temp;
  const auto path = temp / "hid_trace.txt";
  FakeClock clock;
  clock.SetTick(1500);
  std::unique_ptr<HidTrace> trace = HidTrace::Open(files, path.string(), clock);
  ASSERT_TRUE(trace);
  {
    SimHidBus bus(clock);
    bus.SetTrace(trace.get());
    SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
    mouse.SetBatteryInterval(0);
    test::TestDeviceModel device{clock, bus};
    device.tickReportId = 0x0B;
    bus.SetDataHandler([&](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
      device.DispatchInputReport(d, id, data);
    });
    ASSERT_EQ(device.RefreshConnection(), 1);
    ASSERT_TRUE(device.SendCommand(0x53, 0, 0xFF, 0xA5, 0xB5, 0));
  }
  trace.reset();
  // Connecting at 1500 sends the tick read then (0x05DC) after the 2 ms gap;
  // the command follows two more milliseconds on, its echo one after that.
  EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                 "1502 FEATURE 0B DC 05 00 00",
                                 "1504 OUT 05 53 00 FF A5 B5 00",
                                 "1505 IN 05 53 00 FF A5 B5",
                             }));
}

TEST(HidTraceTest, OpenFailureLeavesTracingOff) {
  FileSystem& files = SystemFiles();
  FakeClock clock;
  std::error_code error;
  EXPECT_FALSE(HidTrace::Open(files, "/nonexistent-folder/trace.txt", clock, &error));
  EXPECT_EQ(error, std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(HidTraceTest, AFifoWithoutReaderIsRefusedAtOnceInsteadOfWaitedFor) {
  FileSystem& files = SystemFiles();
  FakeClock clock;
  const test::TempDir temp;
  const auto fifo = temp / "trace-fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::error_code error;
  EXPECT_FALSE(HidTrace::Open(files, fifo.string(), clock, &error));  // would hang before
  EXPECT_EQ(error, MakeError(FileProblem::NotRegularFileOrTerminal));
  EXPECT_EQ(error.message(), "not a regular file or a terminal");
}

}  // namespace
}  // namespace orvik
