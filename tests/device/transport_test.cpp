// The report transport: command reports and their echo, pacing, time-outs,
// removal and reconnection during a wait, feature reports and the input path.
#include <gtest/gtest.h>

#include <numeric>

#include "device/input_dispatch.h"
#include "device/support/test_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "support/short_write_device.h"

namespace orvik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A connected model on a simulated mouse, with the data handler feeding each input report back
// into the model. SendCommand runs the fake clock while it waits, so whatever must happen during a
// wait has to be scheduled with At before the call.
class TransportTest : public ::testing::Test {
 protected:
  TransportTest() {
    mouse.SetBatteryInterval(0);
    bus.SetDataHandler([this](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
      device.DispatchInputReport(d, id, data);
    });
    EXPECT_EQ(device.RefreshConnection(), 1);
  }
  // The destructor body runs before the members are destroyed, so the model and the bus are not
  // torn down in the terminating state that one test sets.
  ~TransportTest() override { clock.SetTerminating(false); }

  // Runs action once, ms of fake time from now.
  void At(std::uint32_t ms, std::function<void()> action) {
    // The callback needs the timer that CreateTimer has yet to return, so it reads it from a
    // shared cell that is filled before Start. The cell holds a plain pointer; the timers list is
    // the owner.
    auto self = std::make_shared<Timer*>(nullptr);
    auto timer = clock.CreateTimer([self, action] {
      (*self)->Stop();
      // The timer is stopped first, so it cannot fire again if the action itself lets time pass.
      action();
    });
    *self = timer.get();
    timer->Start(ms);
    timers.push_back(std::move(timer));
  }

  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>());
  test::TestDeviceModel device{clock, bus};
  // Declared last and so destroyed first, while everything the actions refer to still exists.
  std::vector<std::unique_ptr<Timer>> timers;
};

TEST_F(TransportTest, CommandGoesOutAsSevenByteReportAndEchoCompletesIt) {
  EXPECT_TRUE(device.SendCommand(0x53, 0, 0xFF, 0xA5, 0xB5, 0));
  ASSERT_EQ(mouse.ReceivedOutput().size(), 1u);
  // id 5, 'S', button 0, 0xFF 0xA5 marker, key number 181 (left button), 0
  EXPECT_EQ(mouse.ReceivedOutput()[0], (Bytes{0x05, 0x53, 0x00, 0xFF, 0xA5, 0xB5, 0x00}));
  EXPECT_EQ(device.LastReplyCommand, 0x53);
  EXPECT_FALSE(device.Busy);
  // One report only: the echo that ended the wait was also handed to the model, with 6 bytes
  // instead of 7.
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.handledReports[0], (Bytes{0x05, 0x53, 0x00, 0xFF, 0xA5, 0xB5}));
}

TEST_F(TransportTest, BusyOnlyWhileWaiting) {
  bool busyDuringWait = false;
  // Due at once, but run only when SendCommand starts to wait. The reply delay of 10 ms keeps the
  // echo from ending the wait before that.
  At(0, [&] { busyDuringWait = device.Busy; });
  mouse.SetReplyDelay(10);
  EXPECT_TRUE(device.SendCommand(0x31, 8, 0x0C));
  EXPECT_TRUE(busyDuringWait);
  EXPECT_FALSE(device.Busy);
}

TEST_F(TransportTest, BackToBackTransfersAreAtLeastTwoMillisecondsApart) {
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));
  const auto& ticks = mouse.ReceivedOutputTicks();
  ASSERT_EQ(ticks.size(), 3u);
  // The ticks are unsigned, so the difference stays right even if the counter wraps.
  EXPECT_GE(ticks[1] - ticks[0], TRANSFER_GAP_MS);
  EXPECT_GE(ticks[2] - ticks[1], TRANSFER_GAP_MS);
}

TEST_F(TransportTest, FirstTransferAfterConnectWaitsForTheGap) {
  // Connecting marks a transfer; a command right after it must still wait.
  const std::uint32_t connectedAt = device.LastTransferTick;
  ASSERT_TRUE(device.SendCommand(0x52, 0x80));
  EXPECT_GE(mouse.ReceivedOutputTicks()[0] - connectedAt, TRANSFER_GAP_MS);
}

// The wait ends only on an echo of the command that was sent. The 0x99 is recorded as the last
// reply and passed to the model, yet the wait runs on to its limit.
TEST_F(TransportTest, WrongEchoTimesOutAfterFiveSecondsAlthoughTheModelSawIt) {
  mouse.SetEchoOverride(0x99);
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(device.SendCommand(0x53, 1, 0, 0, 0, 0));
  EXPECT_GE(clock.TickMs() - start, ECHO_TIMEOUT_MS);
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.handledReports[0][1], 0x99);
  EXPECT_EQ(device.LastReplyCommand, 0x99);
  EXPECT_FALSE(device.Busy);
}

TEST_F(TransportTest, SilentDeviceTimesOutAndLateEchoStillCompletes) {
  mouse.SetEchoEnabled(false);
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  EXPECT_GE(clock.TickMs() - start, ECHO_TIMEOUT_MS);
  // The 10 ms of slack leave room for the transfer gap before the write.
  EXPECT_LT(clock.TickMs() - start, ECHO_TIMEOUT_MS + 10);

  mouse.SetEchoEnabled(true);
  // Late, but still inside the five seconds.
  mouse.SetReplyDelay(4000);
  EXPECT_TRUE(device.SendCommand(0x53, 1));
}

TEST_F(TransportTest, UnplugDuringTheWaitEndsItWithFalse) {
  mouse.SetReplyDelay(1000);
  At(50, [&] { bus.Unplug(mouse); });
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  // The removal at 50 ms ends the wait, not the five-second limit.
  EXPECT_LT(clock.TickMs() - start, 100u);
  EXPECT_FALSE(device.IsOpen());
}

TEST_F(TransportTest, ReconnectionDuringTheWaitVoidsTheTransfer) {
  // Removal and arrival handled in one pass of the event loop: when the wait
  // looks again the object is open, but on a new connection.
  mouse.SetReplyDelay(1000);
  // All three steps run inside one callback, so the wait never gets to see the closed state.
  // Checking IsOpen alone would let it go on; the connection must be recognised as a different
  // one.
  At(50, [&] {
    bus.Unplug(mouse);
    bus.Plug(mouse);
    EXPECT_EQ(device.RefreshConnection(), 1);
  });
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  // One connection from the fixture and one from the callback.
  EXPECT_EQ(device.ConnectCount, 2);
  EXPECT_TRUE(device.IsOpen());
  EXPECT_LT(clock.TickMs() - start, 200u);
}

TEST_F(TransportTest, AnEchoAfterUnplugAndReplugAnswersNothingSentBefore) {
  // The mouse went and came back during the wait, and on the new connection
  // a report with the command's code arrives before the wait looks again:
  // the mouse that got the command is gone, so the command did not succeed.
  mouse.SetReplyDelay(1000);
  At(50, [&] {
    bus.Unplug(mouse);
    bus.Plug(mouse);
    ASSERT_EQ(device.RefreshConnection(), 1);
    const std::uint8_t echo[] = {0x53, 1, 0, 0, 0};
    EXPECT_TRUE(device.DispatchInputReport(*device.HidDevice, 5, echo));
  });
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  EXPECT_EQ(device.LastReplyCommand, 0x53);
  EXPECT_EQ(device.ConnectCount, 2);
}

TEST_F(TransportTest, AShortWriteFailsAlthoughTheEchoCame) {
  bus.Unplug(mouse);
  ASSERT_EQ(device.RefreshConnection(), -1);
  test::ShortWriteDevice& shorter = bus.Add(std::make_unique<test::ShortWriteDevice>());
  ASSERT_EQ(device.RefreshConnection(), 1);
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  ASSERT_EQ(shorter.ReceivedOutput().size(), 1u);
  EXPECT_EQ(shorter.ReceivedOutput()[0].size(), 7u);
  EXPECT_FALSE(device.Busy);
}

TEST_F(TransportTest, NothingIsSentToAClosedDevice) {
  // RefreshConnection is deliberately not called: the model still holds its node, and sending must
  // notice by itself that the mouse is gone.
  bus.Unplug(mouse);
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  EXPECT_FALSE(device.Busy);
  const std::uint8_t data[] = {1, 2};
  EXPECT_FALSE(device.SendFeature(3, data, 2));
  EXPECT_TRUE(mouse.ReceivedOutput().empty());
  EXPECT_TRUE(mouse.ReceivedFeatures().empty());
}

TEST_F(TransportTest, DeviceWithLongerOutputReportsGetsNoCommand) {
  // A model that forgot to check the length: the 7-byte report is not
  // stretched to the device's 8 bytes.
  SimulatedMouse& lookAlike =
      bus.Add(std::make_unique<SimulatedMouse>(SimulatedMouse::DefaultInfo(0x0102, 8)));
  // The same rule with an output length of 8, so this model skips the fixture's mouse and takes
  // the look-alike.
  test::TestDeviceModel careless{clock, bus, {0x12C9, 0x1225, 0xF1F2, 0xF1F2, 6, 8, 5, 5}};
  ASSERT_EQ(careless.RefreshConnection(), 1);
  EXPECT_FALSE(careless.SendCommand(0x53, 1));
  EXPECT_TRUE(lookAlike.ReceivedOutput().empty());
}

TEST_F(TransportTest, TerminationEndsEveryWait) {
  mouse.SetEchoEnabled(false);
  At(20, [&] { clock.SetTerminating(true); });
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  EXPECT_LT(clock.TickMs() - start, 100u);
  // Neither is anything written nor accepted while terminating.
  EXPECT_FALSE(device.SendCommand(0x53, 1));
  // Only the first command, written before termination began at 20 ms, reached the mouse.
  EXPECT_EQ(mouse.ReceivedOutput().size(), 1u);
  const std::uint8_t data[] = {5, 0x53, 0, 0, 0, 0};
  // The subspan drops the id and leaves five data bytes. That is a report the model would
  // otherwise consume, so the refusal comes from the termination alone.
  EXPECT_FALSE(device.DispatchInputReport(*device.HidDevice, 5, std::span(data).subspan(1)));
}

TEST_F(TransportTest, FeatureLengthZeroOrNoDataSendsNothing) {
  const std::uint8_t data[] = {1};
  EXPECT_FALSE(device.SendFeature(3, data, 0));
  EXPECT_FALSE(device.SendFeature(3, nullptr, 1));
  EXPECT_TRUE(mouse.ReceivedFeatures().empty());
}

TEST_F(TransportTest, FeatureReportsCarryIdAndAllData) {
  // 1024 and 1025 lie on both sides of 1 KiB; each length must arrive uncut and as a single
  // report.
  for (const std::uint16_t length :
       {std::uint16_t{1}, std::uint16_t{1024}, std::uint16_t{1025}, std::uint16_t{4000}}) {
    SCOPED_TRACE(length);
    mouse.ClearReceived();
    Bytes data(length);
    // The byte values wrap: index 254 holds 255 and index 255 holds 0. A shifted or missing byte
    // therefore shows in the comparison.
    std::iota(data.begin(), data.end(), std::uint8_t{1});
    EXPECT_TRUE(device.SendFeature(0x0A, data.data(), length));
    ASSERT_EQ(mouse.ReceivedFeatures().size(), 1u);
    const Bytes& sent = mouse.ReceivedFeatures()[0];
    ASSERT_EQ(sent.size(), std::size_t{length} + 1);
    EXPECT_EQ(sent[0], 0x0A);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), sent.begin() + 1));
  }
}

TEST_F(TransportTest, HostTickIsAFeatureReportWithTheTickLittleEndian) {
  mouse.ClearReceived();
  EXPECT_FALSE(device.SendHostTick());  // TickReportId 0: no tick report
  EXPECT_TRUE(mouse.ReceivedFeatures().empty());

  device.tickReportId = 0x0B;
  clock.SetTick(0x12345678);
  // 0x78, or 120 ms, before the current tick. The transfer gap has long passed, so the clock does
  // not move before the tick is read and the expected bytes are exact.
  device.LastTransferTick = 0x12345600;
  EXPECT_TRUE(device.SendHostTick());
  ASSERT_EQ(mouse.ReceivedFeatures().size(), 1u);
  EXPECT_EQ(mouse.ReceivedFeatures()[0], (Bytes{0x0B, 0x78, 0x56, 0x34, 0x12}));
}

TEST_F(TransportTest, ConnectingSendsTheHostTickWhenTheModelHasOne) {
  bus.Unplug(mouse);
  // The loss is taken in first, so the next call is a plain connection.
  EXPECT_EQ(device.RefreshConnection(), -1);
  device.tickReportId = 0x0B;
  bus.Plug(mouse);
  EXPECT_EQ(device.RefreshConnection(), 1);
  // The fixture connected while the id was still 0, so this is the first tick report: the id and
  // four tick bytes.
  ASSERT_EQ(mouse.ReceivedFeatures().size(), 1u);
  EXPECT_EQ(mouse.ReceivedFeatures()[0].size(), 5u);
}

// ---- Input path ----

class InputPathTest : public TransportTest {
 protected:
  InputPathTest() { EXPECT_EQ(keyboardObject.RefreshConnection(), 1); }
  // The bootloader's share, as the discovery object passes it on.
  bool Dispatch(std::span<TClassDevice* const> objects, HidDevice& d, std::span<const std::uint8_t> data) {
    return DispatchInputToDevices(objects, d, 5, data, bootloader);
  }

  struct HookCall {
    HidDevice* device;
    std::uint8_t id;
    Bytes data;
  };

  SimulatedDevice& keyboard = bus.Add(std::make_unique<SimulatedDevice>(OtherKindDeviceInfo()));
  test::TestDeviceModel keyboardObject{clock, bus, {0x046D, 0xC31C, 0xFF00, 0x0001, 8, 8, 0, 0}};
  test::TestDeviceModel idleObject{clock, bus};  // bound to nothing
  std::vector<HookCall> hookCalls;
  BootloaderInputHook bootloader = [this](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
    hookCalls.push_back({&d, id, Bytes(data.begin(), data.end())});
  };
};

TEST_F(InputPathTest, ReportOfAnotherDeviceGoesToTheNextObjectAndToTheBootloader) {
  TClassDevice* const objects[] = {&keyboardObject, &idleObject, &device};
  const Bytes data{0x75, 150, 0, 0, 0};
  EXPECT_TRUE(Dispatch(objects, *device.HidDevice, data));
  EXPECT_TRUE(keyboardObject.handledReports.empty());
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.LastReplyCommand, 0x75);
  ASSERT_EQ(hookCalls.size(), 1u);
  EXPECT_EQ(hookCalls[0].device, device.HidDevice);
  EXPECT_EQ(hookCalls[0].data, data);
}

TEST_F(InputPathTest, FirstConsumerStopsTheOfferButNotTheBootloader) {
  test::TestDeviceModel second{clock, bus};
  second.HidDevice = device.HidDevice;  // two objects on one device: only the first gets it
  TClassDevice* const objects[] = {&device, &second};
  EXPECT_TRUE(Dispatch(objects, *device.HidDevice, Bytes{0x76, 1, 0, 0, 0}));
  EXPECT_EQ(device.handledReports.size(), 1u);
  EXPECT_TRUE(second.handledReports.empty());
  EXPECT_EQ(hookCalls.size(), 1u);
  second.HidDevice = nullptr;
}

TEST_F(InputPathTest, UnconsumedReportReachesOnlyTheBootloader) {
  TClassDevice* const objects[] = {&keyboardObject, nullptr, &device};
  // Wrong length for the model: offered, not consumed, no reply recorded.
  EXPECT_FALSE(Dispatch(objects, *device.HidDevice, Bytes{0x53, 0, 0}));
  EXPECT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.LastReplyCommand, -1);
  EXPECT_EQ(hookCalls.size(), 1u);
}

TEST_F(InputPathTest, BusDeliversSimulatedEventsThroughTheDataHandler) {
  TClassDevice* const objects[] = {&keyboardObject, &device};
  bus.SetDataHandler([&](HidDevice& d, std::uint8_t id, std::span<const std::uint8_t> data) {
    DispatchInputToDevices(objects, d, id, data, bootloader);
  });
  mouse.PressDpiButton(2);
  EXPECT_TRUE(device.handledReports.empty());  // never inside the call
  clock.Advance(2);
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.handledReports[0], (Bytes{5, 0x76, 2, 0, 0, 0}));
  EXPECT_EQ(hookCalls.size(), 1u);
}

}  // namespace
}  // namespace orvik
