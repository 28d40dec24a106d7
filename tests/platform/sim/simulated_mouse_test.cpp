// The simulated mouse behaves like its firmware: echo, state from commands,
// events, battery, plug cycles. Other tests lean on it, so its own rules are
// pinned here.
#include "platform/sim/simulated_mouse.h"

#include <gtest/gtest.h>

#include "device/support/test_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = SimMouseButton::Kind;

class SimulatedMouseTest : public ::testing::Test {
 protected:
  SimulatedMouseTest() {
    mouse.SetBatteryInterval(0);
    bus.SetDataHandler([this](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
      device.DispatchInputReport(d, id, data);
    });
    EXPECT_EQ(device.RefreshConnection(), 1);
  }

  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
  test::TestDeviceModel device{clock, bus};
};

TEST_F(SimulatedMouseTest, EchoIsAnInputReportNeverInsideTheWrite) {
  const Bytes report{5, 0x31, 8, 0x0C, 0, 0, 0};
  EXPECT_EQ(device.HidDevice->WriteOutput(report), 7);
  EXPECT_TRUE(device.handledReports.empty());
  clock.Advance(1);
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.handledReports[0], (Bytes{5, 0x31, 8, 0x0C, 0, 0}));
}

TEST_F(SimulatedMouseTest, RefusesReportsOfTheWrongLength) {
  EXPECT_EQ(device.HidDevice->WriteOutput(Bytes{5, 0x31, 8, 0x0C, 0, 0, 0, 0}), -1);
  EXPECT_TRUE(mouse.ReceivedOutput().empty());
}

TEST_F(SimulatedMouseTest, KeepsButtonsFromSingleKeysAndStreams) {
  ASSERT_TRUE(device.SendCommand(0x53, 0, 0xFF, 0xA5, 181, 0));  // left button
  ASSERT_TRUE(device.SendCommand(0x53, 4, 0, 0, 0, 0));          // no key
  // Button 2: Ctrl+C as a stream of 4 keys: header, then the key numbers.
  ASSERT_TRUE(device.SendCommand(0x51, 0, 2, 4, 4 ^ 0x5A, 0x11));
  ASSERT_TRUE(device.SendCommand(0x51, 4, 0x22, 0x33, 0x44, 0x55));
  ASSERT_TRUE(device.SendCommand(0x51, 8, 58, 48, 48, 58));
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));

  EXPECT_EQ(mouse.Buttons()[0].kind, Kind::Key);
  EXPECT_EQ(mouse.Buttons()[0].keyNumber, 181);
  EXPECT_EQ(mouse.Buttons()[4].kind, Kind::None);
  EXPECT_EQ(mouse.Buttons()[2].kind, Kind::Stream);
  EXPECT_EQ(mouse.Buttons()[2].deviceBlock,
            (Bytes{2, 4, 4 ^ 0x5A, 0x11, 0x22, 0x33, 0x44, 0x55, 58, 48, 48, 58}));
  EXPECT_EQ(mouse.Buttons()[1].kind, Kind::Unset);
}

TEST_F(SimulatedMouseTest, DamagedStreamIsDropped) {
  ASSERT_TRUE(device.SendCommand(0x51, 0, 3, 4, 0x00, 0));  // bad length check byte
  ASSERT_TRUE(device.SendCommand(0x51, 4, 0, 0, 0, 0));
  ASSERT_TRUE(device.SendCommand(0x51, 8, 1, 2, 3, 4));
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));
  EXPECT_EQ(mouse.Buttons()[3].kind, Kind::Unset);
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));  // end without chunks
  EXPECT_EQ(mouse.Buttons()[3].kind, Kind::Unset);
}

TEST_F(SimulatedMouseTest, KeepsDpiLevelsRateAndModeFlags) {
  ASSERT_TRUE(device.SendCommand(0xB2, 1, 0xA, 0xB, 0xC, 4));
  ASSERT_TRUE(device.SendCommand(0x31, 8, 0x8C));
  ASSERT_TRUE(device.SendCommand(0xB2, 3, 1, 2, 3, 22));
  EXPECT_TRUE(mouse.DpiLevels()[1].set);
  EXPECT_EQ(mouse.DpiLevels()[1].a, 0xA);
  EXPECT_EQ(mouse.DpiLevels()[1].c, 0xC);
  EXPECT_EQ(mouse.DpiLevels()[1].dpiCode, 4);
  EXPECT_EQ(mouse.DpiLevels()[3].dpiCode, 22);
  EXPECT_FALSE(mouse.DpiLevels()[0].set);
  EXPECT_EQ(mouse.CurrentDpiLevel(), 3);
  EXPECT_EQ(mouse.ReportRateCode(), 8);
  EXPECT_EQ(mouse.ModeFlags(), 0x8C);
  EXPECT_TRUE(mouse.LeftHanded());
  EXPECT_EQ(mouse.Commands().size(), 3u);
}

TEST_F(SimulatedMouseTest, EventsAndBatteryReadings) {
  mouse.PressDpiButton(2);
  mouse.SwitchHand(1);
  mouse.SendRestoreTrigger();
  mouse.SendEvent(0x75, 150, 30);  // a late battery reading
  clock.Advance(2);
  ASSERT_EQ(device.handledReports.size(), 3u);
  EXPECT_EQ(device.handledReports[0], (Bytes{5, 0x76, 2, 0, 0, 0}));
  EXPECT_EQ(device.handledReports[1], (Bytes{5, 0x78, 1, 0, 0, 0}));
  EXPECT_EQ(device.handledReports[2], (Bytes{5, 0x62, 0, 0, 0, 0}));
  clock.Advance(30);
  ASSERT_EQ(device.handledReports.size(), 4u);
  EXPECT_EQ(device.handledReports[3], (Bytes{5, 0x75, 150, 0, 0, 0}));
  EXPECT_EQ(mouse.CurrentDpiLevel(), 2);
  EXPECT_TRUE(mouse.LeftHanded());

  device.handledReports.clear();
  mouse.SetBatteryReading(140);
  mouse.SetBatteryInterval(1000);
  clock.Advance(2500);
  ASSERT_EQ(device.handledReports.size(), 2u);
  EXPECT_EQ(device.handledReports[1], (Bytes{5, 0x75, 140, 0, 0, 0}));
}

// Soon after each plug-in the mouse reports its battery once, then at its
// interval; a reading due to a mouse pulled out before it is never delivered.
TEST_F(SimulatedMouseTest, ReportsTheBatterySoonAfterEachPlugIn) {
  mouse.SetBatteryReading(150);
  mouse.SetBatteryOnPlug(1000);
  mouse.SetBatteryInterval(30000);
  bus.Unplug(mouse);
  bus.Plug(mouse);
  ASSERT_EQ(device.RefreshConnection(), 1);
  clock.Advance(999);
  EXPECT_TRUE(device.handledReports.empty());
  clock.Advance(1);
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.handledReports[0], (Bytes{5, 0x75, 150, 0, 0, 0}));
  clock.Advance(30000);  // and the interval's, 30 s after the plug-in
  EXPECT_EQ(device.handledReports.size(), 2u);

  device.handledReports.clear();
  bus.Unplug(mouse);
  bus.Plug(mouse);
  ASSERT_EQ(device.RefreshConnection(), 1);
  clock.Advance(500);
  bus.Unplug(mouse);
  bus.Plug(mouse);
  ASSERT_EQ(device.RefreshConnection(), 1);
  clock.Advance(900);
  EXPECT_TRUE(device.handledReports.empty()) << "the first plug-in's reading went with it";
  clock.Advance(100);
  EXPECT_EQ(device.handledReports.size(), 1u);
}

TEST_F(SimulatedMouseTest, ReportsOfAnEarlierPlugInAreLost) {
  mouse.SetReplyDelay(100);
  ASSERT_EQ(device.HidDevice->WriteOutput(Bytes{5, 0x52, 0x80, 0, 0, 0, 0}), 7);
  bus.Unplug(mouse);
  bus.Plug(mouse);
  clock.Advance(200);
  EXPECT_TRUE(device.handledReports.empty());
  EXPECT_EQ(bus.Devices().size(), 2u);  // the old node stays until given back
  EXPECT_EQ(device.RefreshConnection(), 1);
  EXPECT_EQ(bus.Devices().size(), 1u);
}

TEST_F(SimulatedMouseTest, PlugNoticesComeThroughTheClock) {
  clock.Advance(1);  // the plug-in notice of the fixture
  int changes = 0;
  bus.SetChangeHandler([&] { ++changes; });
  bus.Unplug(mouse);
  bus.Plug(mouse);
  EXPECT_EQ(changes, 0);
  EXPECT_GT(bus.PendingCount(), 0u);
  clock.Advance(1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(bus.PendingCount(), 0u);
}

}  // namespace
}  // namespace orvik
