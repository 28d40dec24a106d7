// The program's end waits for a write to the mouse that is still under way,
// for a while at most, and a second request does not wait.
#include "ui/main/end_of_program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/support/stub_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "ui/main/slot_view.h"

namespace orvik::test {
namespace {

class WritingDevice final : public StubDeviceModel {
 public:
  using StubDeviceModel::StubDeviceModel;
  bool HasUnfinishedWrite() override { return writing; }
  bool writing = false;
};

struct EndCase {
  const char* name;
  const char* what;
  bool writing;          // a write is under way at the request
  int writeEndsMs;       // when it is over, -1 never
  int secondRequestMs;   // -1 none
  std::uint32_t endsAt;  // when the program ends, at the latest
  std::uint32_t notBefore;
};

class EndOfProgramTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfProgramTest, EndsOnceNoWriteHoldsIt) {
  const EndCase& c = GetParam();
  FakeClock clock;
  SimHidBus bus{clock};
  DeviceSlots table;
  auto device = std::make_unique<WritingDevice>(0x12C9, 0x1225, clock, bus);
  WritingDevice& mouse = *device;
  table.DeviceList[0] = std::move(device);
  table.DeviceCount = 1;
  const SlotView view(table);
  const std::uint32_t start = clock.TickMs();
  int ends = 0;
  std::uint32_t endedAt = 0;  // since the first request
  EndOfProgram end(clock, view, [&] {
    ++ends;
    endedAt = clock.TickMs() - start;
  });

  mouse.writing = c.writing;
  end.Request();
  for (int now = 0; ends == 0 && now < 40000; now += 10) {
    clock.Advance(10);
    if (c.writeEndsMs >= 0 && now + 10 >= c.writeEndsMs) mouse.writing = false;
    if (now + 10 == c.secondRequestMs) end.Request();
  }
  ASSERT_EQ(ends, 1) << c.what;
  EXPECT_GE(endedAt, c.notBefore) << c.what;
  EXPECT_LE(endedAt, c.endsAt) << c.what;
  // Nothing more: the end came once.
  clock.Advance(30000);
  EXPECT_EQ(ends, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfProgramTest,
    ::testing::Values(EndCase{"NothingWritten", "nothing is written", false, -1, -1, 0, 0},
                      EndCase{"WriteOver", "a write is over after a second", true, 1000, -1, 1100, 1000},
                      EndCase{"WriteNeverOver", "a write that never ends", true, -1, -1, 25100, 25000},
                      EndCase{"SecondRequest", "a second request", true, -1, 500, 500, 500}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::test
