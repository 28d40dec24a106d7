// The device base class: connection life cycle, version gate, presence,
// profile and page selection, program matching.
#include <gtest/gtest.h>

#include "device/support/test_device_model.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"

namespace orvik {
namespace {

// Drives a device model against a simulated bus and mouse. The mouse is added unplugged, so each
// test chooses when it appears, and the device notices only when RefreshConnection is called: 1
// means newly connected, -1 lost, 0 no change. Member order matters: bus uses clock, mouse refers
// to an object handed to the bus, and device uses both, so it is built last and destroyed first.
class ClassDeviceTest : public ::testing::Test {
 protected:
  ClassDeviceTest() { mouse.SetBatteryInterval(0); }

  FakeClock clock;
  SimHidBus bus{clock};
  SimulatedMouse& mouse = bus.Add(std::make_unique<SimulatedMouse>(), false);
  test::TestDeviceModel device{clock, bus};
};

TEST_F(ClassDeviceTest, StartsUnconnectedWithInitialFields) {
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(device.IsPresent(false));
  EXPECT_EQ(device.FirmwareVersion, -1);
  EXPECT_EQ(device.RequestedPage, -1);
  EXPECT_EQ(device.OnlineFirmwareVersion, -1);
  EXPECT_TRUE(device.OnlineFirmwareSkipped);
  // The clock has not moved since construction, so the tick taken then equals the current one.
  EXPECT_EQ(device.LastTransferTick, clock.TickMs());
  EXPECT_EQ(device.RefreshConnection(), 0);
  EXPECT_EQ(device.connectedCalls, 0);
}

TEST_F(ClassDeviceTest, ConnectReadsAttributesAndStayingOpenChangesNothing) {
  bus.Plug(mouse);
  EXPECT_EQ(device.RefreshConnection(), 1);
  EXPECT_TRUE(device.IsOpen());
  EXPECT_EQ(device.ConnectCount, 1);
  EXPECT_EQ(device.FirmwareVersion, 0x0102);
  EXPECT_EQ(device.ProductName, mouse.Info().productName);
  EXPECT_TRUE(device.FirmwareSupported);
  EXPECT_EQ(device.connectedCalls, 1);
  EXPECT_TRUE(device.IsPresent(true));

  // A refresh on an open device is no new connection: it returns 0 and the connected hook does not
  // run again.
  EXPECT_EQ(device.RefreshConnection(), 0);
  EXPECT_EQ(device.connectedCalls, 1);
  EXPECT_EQ(device.ConnectCount, 1);
}

TEST_F(ClassDeviceTest, UnplugClearsTheConnectionAndReplugCountsAgain) {
  bus.Plug(mouse);
  ASSERT_EQ(device.RefreshConnection(), 1);
  // These fields are filled with values that differ from their initial ones, otherwise the checks
  // after the unplug would pass even if nothing were reset.
  device.ProgramPaths[2][0] = u'x';
  device.OnlineFirmwareSkipped = false;
  device.OnlineFirmwareAvailable = true;
  device.OnlineFirmwareVersion = 0x0200;
  device.OnlineFirmwareFile = "fw.hex";
  device.FirmwareLines = {":00000001FF"};

  bus.Unplug(mouse);
  EXPECT_EQ(device.RefreshConnection(), -1);
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(device.IsPresent(false));
  EXPECT_EQ(device.HidDevice, nullptr);
  EXPECT_EQ(device.FirmwareVersion, -1);
  EXPECT_TRUE(device.ProductName.empty());
  EXPECT_FALSE(device.SettingsRead);
  EXPECT_EQ(device.ProgramPaths[2][0], u'\0');
  EXPECT_TRUE(device.OnlineFirmwareSkipped);
  EXPECT_FALSE(device.OnlineFirmwareAvailable);
  EXPECT_EQ(device.OnlineFirmwareVersion, -1);
  EXPECT_TRUE(device.OnlineFirmwareFile.empty());
  EXPECT_TRUE(device.FirmwareLines.empty());
  EXPECT_EQ(device.disconnectedCalls, 1);
  EXPECT_TRUE(bus.Devices().empty());  // the removed node was given back

  bus.Plug(mouse);
  EXPECT_EQ(device.RefreshConnection(), 1);
  // The count outlives the disconnect, unlike the fields reset above.
  EXPECT_EQ(device.ConnectCount, 2);
  EXPECT_EQ(device.connectedCalls, 2);
}

TEST_F(ClassDeviceTest, FirmwareVersionGate) {
  struct Case {
    std::uint16_t version;
    bool supported;
  };
  // Versions from 1 to 0x9999 pass; the cases sit on both edges, with 0 and 0x999A just outside. A
  // refused version still connects and only clears FirmwareSupported.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{0x0102, true}, Case{0x9999, true},
                       Case{0x999A, false}, Case{0xFFFF, false}}) {
    SCOPED_TRACE(c.version);
    mouse.SetVersion(c.version);
    bus.Plug(mouse);
    ASSERT_EQ(device.RefreshConnection(), 1);
    EXPECT_TRUE(device.IsOpen());  // connected either way
    EXPECT_EQ(device.FirmwareVersion, c.version);
    EXPECT_EQ(device.FirmwareSupported, c.supported);
    // The version is read on connecting, so each case needs a full unplug and replug to be seen.
    bus.Unplug(mouse);
    ASSERT_EQ(device.RefreshConnection(), -1);
  }
}

TEST_F(ClassDeviceTest, DemoDeviceConnectsAtEveryRefresh) {
  device.SetVirtual(true);
  // Keeps the test model from setting SettingsRead on connecting, so IsPresent(true) and
  // IsPresent(false) can give different answers.
  device.markSettingsReadOnConnect = false;
  EXPECT_TRUE(device.IsPresent(false));
  EXPECT_FALSE(device.IsPresent(true));  // only SettingsRead decides
  for (int i = 1; i <= 3; ++i) {
    // A real device would return 0 from the second refresh on; a virtual one reports a new
    // connection each time and runs the hook again.
    EXPECT_EQ(device.RefreshConnection(), 1);
    EXPECT_EQ(device.connectedCalls, i);
  }
  EXPECT_TRUE(device.FirmwareSupported);
  EXPECT_EQ(device.ConnectCount, 0);  // no check-out happened
  device.SettingsRead = true;
  EXPECT_TRUE(device.IsPresent(true));
}

TEST_F(ClassDeviceTest, FirmwareUpdateKeepsTheUpdatedDevicePresent) {
  FirmwareUpdateState updates;
  test::TestDeviceModel other{clock, bus};
  other.SetVirtual(true);
  device.UseUpdateState(updates);
  other.UseUpdateState(updates);
  updates.Start(device);
  EXPECT_TRUE(device.IsPresent(true));  // not open, settings not read
  EXPECT_TRUE(other.IsPresent(true));   // settings requirement lifted while updating
  updates.End();
  EXPECT_FALSE(device.IsPresent(false));
  EXPECT_FALSE(other.IsPresent(true));
}

TEST_F(ClassDeviceTest, NothingHappensWhileTerminating) {
  bus.Plug(mouse);
  // The mouse is already plugged in, so only the terminating state can explain the 0 that follows.
  clock.SetTerminating(true);
  EXPECT_EQ(device.RefreshConnection(), 0);
  EXPECT_FALSE(device.IsOpen());
  clock.SetTerminating(false);
}

TEST_F(ClassDeviceTest, SelectProfileOutsideTheRangeChangesNothing) {
  device.SelectProfile(3);
  EXPECT_EQ(device.ShownProfile, 3);
  EXPECT_EQ(device.profilesSelected, std::vector<int>{3});
  for (const int index : {7, 5, -1}) {
    device.SelectProfile(index);
    EXPECT_EQ(device.ShownProfile, 3);
  }
  // One accepted and three refused calls make 4: the check runs for refused indexes too, while the
  // selection hook ran only for profile 3.
  EXPECT_EQ(device.checkProfileCalls, 4);
  EXPECT_EQ(device.profilesSelected.size(), 1u);
}

// Counts how often it is brought to front in an int owned by the test. The count can therefore be
// read after the device has destroyed the page, but the int must outlive the last BringToFront
// call.
class RecordingPage : public DevicePage {
 public:
  explicit RecordingPage(int& fronts) : fronts_(fronts) {}
  void BringToFront() override { ++fronts_; }
  void SetPageFont(const std::u16string&, int) override {}
  TSkin* Skin() override { return nullptr; }

 private:
  int& fronts_;
};

TEST_F(ClassDeviceTest, ShowPageRecordsTheRequestAndShowsOnlyExistingPages) {
  int fronts = 0;
  device.Pages[2] = std::make_unique<RecordingPage>(fronts);

  device.ShowPage(2);
  EXPECT_EQ(device.CurrentPage, 2);
  EXPECT_EQ(device.RequestedPage, 2);
  EXPECT_EQ(fronts, 1);

  device.ShowPage(5);  // recorded, nothing shown
  EXPECT_EQ(device.RequestedPage, 5);
  EXPECT_EQ(device.CurrentPage, 2);

  device.ShowPage(1);  // no page built there
  EXPECT_EQ(device.RequestedPage, 1);
  EXPECT_EQ(device.CurrentPage, 2);

  // Unlike 5 and 1, a negative index is not even recorded, so RequestedPage stays at 1.
  device.ShowPage(-1);
  EXPECT_EQ(device.RequestedPage, 1);
  EXPECT_EQ(device.pagesShown, std::vector<int>{2});

  device.DestroyPages();
  EXPECT_EQ(device.Pages[2], nullptr);
}

TEST_F(ClassDeviceTest, MatchProgramIgnoresCaseAndAnswersTheAppliedProfile) {
  const std::u16string stored = u"/opt/Games/Quake/QUAKE.bin";
  // The copy brings no ending zero; the match relies on the rest of the row being zero already.
  std::copy(stored.begin(), stored.end(), device.ProgramPaths[1].begin());
  device.AppliedProfile = 4;
  // The answer is AppliedProfile, 4, and not the profile index 1 that was asked about.
  EXPECT_EQ(device.MatchProgram(1, u"/opt/games/quake/quake.BIN"), 4);
  EXPECT_EQ(device.MatchProgram(1, u"/opt/games/quake/quake.bin2"), -1);
  // Profile 0 has no path bound, and 7 in the next check lies outside the range; both give -1.
  EXPECT_EQ(device.MatchProgram(0, u"/opt/games/quake/quake.bin"), -1);
  EXPECT_EQ(device.MatchProgram(7, u"/opt/games/quake/quake.bin"), -1);
  // An unbound profile matches nothing, not even an unreadable (empty) path.
  EXPECT_EQ(device.MatchProgram(0, u""), -1);
}

TEST_F(ClassDeviceTest, BaseBehaviourOfTheModelSlots) {
  const PageEntry* table = nullptr;
  ASSERT_EQ(device.GetPageTable(table), 5);
  const int rows[5] = {87, 88, 89, 105, 106};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table[i].tabRow, rows[i]);
    EXPECT_EQ(table[i].captionRow, rows[i]);
  }
  // A non-null filler that is never dereferenced. It makes visible that GetProfileRecord sets the
  // pointer to null itself.
  char16_t* path = reinterpret_cast<char16_t*>(1);
  EXPECT_EQ(device.GetProfileRecord(0, path), nullptr);
  EXPECT_EQ(path, nullptr);
  EXPECT_TRUE(device.IsForeignFile("x"));
  EXPECT_EQ(device.FirmwareFileTitle(), "Hex file");

  device.ShownProfile = 2;
  // Only a call with true copies ShownProfile to AppliedProfile, so the value stays 0 here and
  // becomes 2 after the second call.
  device.ApplyChanges(false);
  EXPECT_EQ(device.AppliedProfile, 0);
  device.ApplyChanges(true);
  EXPECT_EQ(device.AppliedProfile, 2);

  device.ActiveProfile = 4;
  // ActiveProfile is taken over only for an open or virtual device, so ShownProfile stays 2 until
  // SetVirtual and then becomes 4.
  device.SelectActiveProfile();  // neither open nor virtual
  EXPECT_EQ(device.ShownProfile, 2);
  device.SetVirtual(true);
  device.SelectActiveProfile();
  EXPECT_EQ(device.ShownProfile, 4);

  int fronts = 0;
  device.Pages[0] = std::make_unique<RecordingPage>(fronts);
  device.CurrentPage = 3;
  // The base class reports failure with a nonzero result, yet it still drops the old pages and
  // moves CurrentPage from 3 back to 0.
  EXPECT_NE(device.BuildPages("skins", nullptr, 1, 1, 0, 0), 0);
  EXPECT_EQ(device.Pages[0], nullptr);
  EXPECT_EQ(device.CurrentPage, 0);
}

}  // namespace
}  // namespace orvik
