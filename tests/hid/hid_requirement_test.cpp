// The acceptance rule, checked in order: plugged in, ids, usage, report
// lengths, value capabilities.
#include "hid/hid_requirement.h"

#include <gtest/gtest.h>

#include "device/support/test_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik {
namespace {

class FixedDevice : public HidDevice {
 public:
  explicit FixedDevice(SimDeviceInfo info) : info(std::move(info)) {}
  const HidAttributes& Attributes() const override { return info.attributes; }
  const HidCaps& Caps() const override { return info.caps; }
  std::u16string ProductName() const override { return info.productName; }
  std::string Location() const override { return "fixed"; }
  std::string BusLocation() const override { return "fixed"; }
  bool IsPluggedIn() const override { return plugged; }
  bool IsCheckedOut() const override { return false; }
  int WriteOutput(std::span<const std::uint8_t>) override { return -1; }
  bool SetFeature(std::span<const std::uint8_t>) override { return false; }

  SimDeviceInfo info;
  bool plugged = true;
};

struct Mutation {
  const char* name;
  void (*apply)(FixedDevice&);
  HidRefusal expected;
};

constexpr Mutation kMutations[] = {
    {"as is", [](FixedDevice&) {}, HidRefusal::None},
    {"unplugged", [](FixedDevice& d) { d.plugged = false; }, HidRefusal::NotPluggedIn},
    // Unplugged wins over every later check.
    {"unplugged, wrong ids",
     [](FixedDevice& d) {
       d.plugged = false;
       d.info.attributes.vendorId = 1;
     },
     HidRefusal::NotPluggedIn},
    {"vendor", [](FixedDevice& d) { d.info.attributes.vendorId = 0x12CA; }, HidRefusal::Ids},
    {"product", [](FixedDevice& d) { d.info.attributes.productId = 0x1226; }, HidRefusal::Ids},
    {"ids before usage",
     [](FixedDevice& d) {
       d.info.attributes.productId = 0;
       d.info.caps.usage = 0;
     },
     HidRefusal::Ids},
    {"usage page", [](FixedDevice& d) { d.info.caps.usagePage = 0xFF00; }, HidRefusal::Usage},
    {"usage", [](FixedDevice& d) { d.info.caps.usage = 0x0002; }, HidRefusal::Usage},
    {"input length 7", [](FixedDevice& d) { d.info.caps.inputReportLength = 7; }, HidRefusal::ReportLengths},
    {"output length 8", [](FixedDevice& d) { d.info.caps.outputReportLength = 8; },
     HidRefusal::ReportLengths},
    {"output length 6", [](FixedDevice& d) { d.info.caps.outputReportLength = 6; },
     HidRefusal::ReportLengths},
    {"no input value caps", [](FixedDevice& d) { d.info.caps.inputValueReportIds.clear(); },
     HidRefusal::ValueCaps},
    {"output value caps id 4", [](FixedDevice& d) { d.info.caps.outputValueReportIds = {4}; },
     HidRefusal::ValueCaps},
    {"id 5 among others",
     [](FixedDevice& d) {
       d.info.caps.inputValueReportIds = {1, 2, 5};
     },
     HidRefusal::None},
    // Only the first 256 value capabilities are asked for.
    {"id 5 past 256 entries",
     [](FixedDevice& d) {
       d.info.caps.outputValueReportIds.assign(256, 1);
       d.info.caps.outputValueReportIds.push_back(5);
     },
     HidRefusal::ValueCaps},
};

TEST(HidRequirementTest, MouseRuleTable) {
  for (const Mutation& m : kMutations) {
    SCOPED_TRACE(m.name);
    FixedDevice device(SimulatedMouse::DefaultInfo());
    m.apply(device);
    EXPECT_EQ(CheckRequirement(device, test::kMouseRequirement), m.expected);
    EXPECT_EQ(MeetsRequirement(device, test::kMouseRequirement), m.expected == HidRefusal::None);
  }
}

TEST(HidRequirementTest, CheckOutSkipsLookAlikesAndTakesTheRealMouseOnce) {
  FakeClock clock;
  SimHidBus bus(clock);
  bus.Add(std::make_unique<SimulatedDevice>(OtherKindDeviceInfo()));
  SimulatedMouse& lookAlike =
      bus.Add(std::make_unique<SimulatedMouse>(SimulatedMouse::DefaultInfo(0x0102, 8)));
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
  bus.Add(std::make_unique<SimulatedMouse>());  // a second identical mouse
  test::TestDeviceModel device{clock, bus};

  EXPECT_EQ(device.RefreshConnection(), 1);
  EXPECT_EQ(device.HidDevice, bus.NodeOf(mouse));
  EXPECT_NE(device.HidDevice, bus.NodeOf(lookAlike));

  // A second object takes the second identical mouse; once the first mouse
  // is gone, only the look-alike is left, and it is never taken.
  test::TestDeviceModel another{clock, bus};
  EXPECT_EQ(another.RefreshConnection(), 1);
  bus.Unplug(mouse);
  EXPECT_EQ(device.RefreshConnection(), -1);
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(device.RefreshConnection(), 0);
}

}  // namespace
}  // namespace orvik
