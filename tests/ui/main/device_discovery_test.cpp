// Discovery and hot-plug: what the main window and tray are told when the
// simulated mouse comes and goes.
#include "ui/main/device_discovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/firmware_update_state.h"
#include "device/input_dispatch.h"
#include "device/support/test_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik {
namespace {

using Calls = std::vector<std::string>;

// Writes each notification down as text, so a test can compare a whole sequence, order included,
// with one expectation. Devices and CurrentDevice are questions and leave no entry. The state kept
// is just enough to answer the code under test.
class RecordingHost : public DiscoveryHost {
 public:
  std::span<TClassDevice* const> Devices() override { return devices; }
  int CurrentDevice() const override { return current; }
  bool SelectDevice(int index, bool rebuild, bool warn) override {
    Log("SelectDevice " + std::to_string(index) + (rebuild ? " rebuild" : "") + (warn ? " warn" : ""));
    // The range check has to come first, since devices[index] is read right after it. A refused
    // selection leaves current alone, but its call is already logged, so a failed attempt still
    // appears in the sequence.
    const bool ok =
        index >= 0 && index < static_cast<int>(devices.size()) && devices[index]->IsPresent(false);
    if (ok) current = index;
    return ok;
  }
  void SelectNextDevice() override { Log("SelectNextDevice"); }
  void ShowMainWindow(bool show, bool reload) override {
    Log(std::string("ShowMainWindow ") + (show ? "show" : "hidden") + (reload ? " reload" : ""));
    if (show) windowShown = true;
  }
  void UpdateDeviceCaptions() override { Log("UpdateDeviceCaptions"); }
  void SendHostTickAll(int slot) override { Log("SendHostTickAll " + std::to_string(slot)); }
  void SetTrayConnected(int state) override { Log("SetTrayConnected " + std::to_string(state)); }
  void SetForegroundWatch(bool on) override { Log(on ? "Watch on" : "Watch off"); }
  void CloseMainWindowNonFinal() override {
    Log("CloseMainWindowNonFinal");
    windowShown = false;
  }

  // Empties the log as it returns it, so an expectation covers just the calls made since the
  // previous take.
  Calls TakeCalls() { return std::exchange(calls, {}); }

  std::vector<TClassDevice*> devices;
  int current = 0;
  bool windowShown = false;

 private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
  Calls calls;
};

class DiscoveryTest : public ::testing::Test {
 protected:
  DiscoveryTest() {
    mouse.SetBatteryInterval(0);
    host.devices = {&device};
    discovery.Attach(bus);
    discovery.SetBootloaderHooks({{}, [this] { ++bootloaderChanges; }});
  }
  ~DiscoveryTest() override { discovery.Detach(bus); }

  // Lets pending bus notices arrive and forgets what the host was told.
  void Settle() {
    clock.Advance(1);
    host.TakeCalls();
  }

  // Start-up done: events on, then the first enumeration by hand.
  void FinishStartup() {
    // Enabling comes first because changes are ignored while events are off, and the enumeration
    // below would then find nothing.
    discovery.SetHidEventsEnabled(true);
    discovery.HidCtrlDeviceChange();
  }

  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>(), false);
  test::TestDeviceModel device{clock, bus};
  RecordingHost host;
  FirmwareUpdateState updates;
  DeviceDiscovery discovery{host, clock, updates};
  int bootloaderChanges = 0;
};

// What the host hears when an enumeration leaves no device present, whether at start or after the
// last unplug.
const Calls kUnplugged = {"Watch off", "SetTrayConnected -1", "CloseMainWindowNonFinal"};

TEST_F(DiscoveryTest, StartWithoutTheMouseStaysInTheTray) {
  FinishStartup();
  EXPECT_EQ(host.TakeCalls(), kUnplugged);
  EXPECT_FALSE(host.windowShown);
  // The hook runs for a handled change even when no mouse was found; the plug in a later test
  // brings the count to 2.
  EXPECT_EQ(bootloaderChanges, 1);
}

TEST_F(DiscoveryTest, EventsBeforeStartupCompletesAreIgnored) {
  bus.Plug(mouse);
  clock.Advance(5);
  const std::uint8_t data[] = {0x75, 150, 0, 0, 0};
  // Calls the handler directly, so the check does not depend on the bus delivering data to a
  // device that is not open.
  discovery.HidCtrlDeviceData(*bus.NodeOf(mouse), 5, data);
  EXPECT_TRUE(host.TakeCalls().empty());
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(bootloaderChanges, 0);

  FinishStartup();  // the explicit first enumeration finds it
  EXPECT_TRUE(device.IsOpen());
  EXPECT_TRUE(host.windowShown);
}

TEST_F(DiscoveryTest, FirstMouseOpensTheWindowOnceAndUnplugHidesIt) {
  FinishStartup();
  host.TakeCalls();

  bus.Plug(mouse);
  clock.Advance(1);
  // The tray gets -1 here and also in kUnplugged, so the argument alone does not tell arrival from
  // loss.
  EXPECT_EQ(host.TakeCalls(), (Calls{"SetTrayConnected -1", "SelectDevice 0 warn",
                                     "ShowMainWindow show reload", "SendHostTickAll -1", "Watch on"}));
  EXPECT_TRUE(device.IsOpen());
  EXPECT_EQ(bootloaderChanges, 2);

  bus.Unplug(mouse);
  clock.Advance(1);
  EXPECT_EQ(host.TakeCalls(), kUnplugged);
  EXPECT_FALSE(host.windowShown);
  EXPECT_EQ(device.disconnectedCalls, 1);

  // Only the first appearance after start opens the window.
  bus.Plug(mouse);
  clock.Advance(1);
  EXPECT_EQ(host.TakeCalls(), (Calls{"SetTrayConnected -1", "SelectDevice 0 warn",
                                     "ShowMainWindow hidden reload", "SendHostTickAll -1", "Watch on"}));
  EXPECT_FALSE(host.windowShown);
  EXPECT_EQ(device.ConnectCount, 2);
}

TEST_F(DiscoveryTest, StartedHiddenNeverOpensTheWindow) {
  // Has to precede FinishStartup, whose own enumeration would already open the window if the mouse
  // were plugged in.
  discovery.SetShowOnFirstDevice(false);  // "Hide"
  FinishStartup();
  bus.Plug(mouse);
  clock.Advance(1);
  EXPECT_TRUE(device.IsOpen());
  EXPECT_FALSE(host.windowShown);
}

TEST_F(DiscoveryTest, ADeviceOfAnotherKindChangesNothingVisible) {
  bus.Plug(mouse);
  FinishStartup();
  Settle();

  // Both devices are added already plugged in, so two arrivals are handled. That is why the tick
  // and watch pair appears twice below.
  bus.Add(std::make_unique<SimulatedDevice>(OtherKindDeviceInfo()));
  bus.Add(std::make_unique<SimulatedMouse>(SimulatedMouse::DefaultInfo(0x0102, 8)));  // look-alike
  clock.Advance(1);
  // Neither connected nor lost: only the routine tick and watch.
  EXPECT_EQ(host.TakeCalls(), (Calls{"SendHostTickAll -1", "Watch on", "SendHostTickAll -1", "Watch on"}));
  EXPECT_EQ(device.ConnectCount, 1);
  // Still the first mouse's node: the look-alike has not taken over the open device, and
  // ConnectCount shows there was no reconnect either.
  EXPECT_EQ(device.HidDevice, bus.NodeOf(mouse));
}

TEST_F(DiscoveryTest, InputReportsReachTheDeviceOnlyWhenEnabled) {
  bus.Plug(mouse);
  FinishStartup();
  mouse.SendBattery(150);
  clock.Advance(1);
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(device.handledReports[0][1], 0x75);

  // The mouse stays plugged in and goes on sending; only delivery stops, so the second report
  // leaves the count at 1.
  discovery.SetHidEventsEnabled(false);
  mouse.SendBattery(151);
  clock.Advance(1);
  EXPECT_EQ(device.handledReports.size(), 1u);
}

// The bootloader session's hooks belong to the discovery object: it sees
// every report, taken by a device object or not, and every change.
TEST_F(DiscoveryTest, TheBootloaderHooksSeeEveryReportAndChange) {
  std::vector<std::uint8_t> seen;
  discovery.SetBootloaderHooks(
      {[&](HidDevice&, std::uint8_t, std::span<const std::uint8_t> data) { seen.push_back(data[0]); },
       [this] { ++bootloaderChanges; }});
  bus.Plug(mouse);
  FinishStartup();
  const int changes = bootloaderChanges;
  mouse.SendBattery(150);
  clock.Advance(1);
  ASSERT_EQ(device.handledReports.size(), 1u);
  EXPECT_EQ(seen, std::vector<std::uint8_t>{0x75});

  bus.Unplug(mouse);
  clock.Advance(1);
  EXPECT_GT(bootloaderChanges, changes);

  discovery.SetBootloaderHooks({});
  bus.Plug(mouse);
  clock.Advance(1);
  mouse.SendBattery(151);
  clock.Advance(1);
  EXPECT_EQ(seen.size(), 1u) << "a session that went sees nothing";
}

TEST_F(DiscoveryTest, CommandsRoundTripThroughTheAttachedBus) {
  bus.Plug(mouse);
  FinishStartup();
  EXPECT_TRUE(device.SendCommand(0x31, 8, 0x0C));
  // Read back from the simulated mouse, not from the device model, so the 8 must have crossed the
  // bus.
  EXPECT_EQ(mouse.ReportRateCode(), 8);
}

TEST_F(DiscoveryTest, SecondSlotArrivalKeepsTheShownDeviceAndSelectsItsProfile) {
  // Slot 1 is a model of the other kind; the mouse in slot 0 is shown.
  test::TestDeviceModel other{clock, bus, {0x046D, 0xC31C, 0xFF00, 0x0001, 8, 8, 0, 0}};
  other.ActiveProfile = 3;
  host.devices = {&device, &other};
  bus.Plug(mouse);
  FinishStartup();
  Settle();

  SimulatedDevice& keyboard = bus.Add(std::make_unique<SimulatedDevice>(OtherKindDeviceInfo()));
  clock.Advance(1);
  // No SelectDevice entry: slot 0 stays shown and only the captions change. The newcomer still
  // gets its own stored profile, 3, selected once.
  EXPECT_EQ(host.TakeCalls(),
            (Calls{"SetTrayConnected -1", "UpdateDeviceCaptions", "SendHostTickAll -1", "Watch on"}));
  EXPECT_EQ(other.profilesSelected, std::vector<int>{3});

  // The shown device goes: the window tries it, then moves on.
  bus.Unplug(mouse);
  clock.Advance(1);
  // SelectDevice 0 fails because the mouse is no longer present, which leads to SelectNextDevice.
  // The window is not closed, as the keyboard in slot 1 is still connected; only its removal gives
  // kUnplugged.
  EXPECT_EQ(host.TakeCalls(),
            (Calls{"SelectDevice 0", "SelectNextDevice", "SendHostTickAll -1", "Watch on"}));
  bus.Unplug(keyboard);
  clock.Advance(1);
  EXPECT_EQ(host.TakeCalls(), kUnplugged);
}

// The shown mouse comes back while another device stays: only while a
// firmware update runs is it told to select its profile again (the update
// left the mouse on its defaults).
TEST_F(DiscoveryTest, TheShownDeviceSelectsItsProfileOnReturnOnlyWhileAnUpdateRuns) {
  test::TestDeviceModel other{clock, bus, {0x046D, 0xC31C, 0xFF00, 0x0001, 8, 8, 0, 0}};
  host.devices = {&device, &other};
  device.ActiveProfile = 2;
  bus.Plug(mouse);
  bus.Add(std::make_unique<SimulatedDevice>(OtherKindDeviceInfo()));
  FinishStartup();
  Settle();
  for (const bool updating : {false, true}) {
    device.profilesSelected.clear();
    if (updating) updates.Start(device);
    bus.Unplug(mouse);
    clock.Advance(1);
    bus.Plug(mouse);
    clock.Advance(1);
    EXPECT_EQ(device.profilesSelected, updating ? std::vector<int>{2} : std::vector<int>{}) << updating;
    updates.End();
  }
}

TEST_F(DiscoveryTest, DemoDevicesConnectAtEveryEvent) {
  device.SetVirtual(true);
  FinishStartup();
  // Virtual devices are not "new" devices: no slot is selected.
  EXPECT_EQ(host.TakeCalls(),
            (Calls{"SetTrayConnected -1", "ShowMainWindow show reload", "SendHostTickAll -1", "Watch on"}));
  discovery.HidCtrlDeviceChange();
  EXPECT_EQ(host.TakeCalls(),
            (Calls{"SetTrayConnected -1", "ShowMainWindow hidden reload", "SendHostTickAll -1", "Watch on"}));
  // Each enumeration reports the virtual device as connected again, so two events give 2, while
  // the window is opened by the first one only.
  EXPECT_EQ(device.connectedCalls, 2);
}

TEST_F(DiscoveryTest, NothingHappensWhileTerminating) {
  bus.Plug(mouse);
  // Set directly instead of through FinishStartup, which would enumerate and connect the mouse
  // before termination is flagged.
  discovery.SetHidEventsEnabled(true);
  clock.SetTerminating(true);
  discovery.HidCtrlDeviceChange();
  clock.SetTerminating(false);
  EXPECT_TRUE(host.TakeCalls().empty());
  EXPECT_FALSE(device.IsOpen());
}

}  // namespace
}  // namespace orvik
