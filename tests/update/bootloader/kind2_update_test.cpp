// The kind-2 procedure against the simulated kind-2 device: the switch into
// the bootloader through string descriptors, the check-out by the change
// hook, erase/write/read-back with the sum compare, and the restart.
#include "update/kind2_update.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bootloader_fixture.h"
#include "firmware_images.h"
#include "platform/sim/sim_bootloader_kind2.h"
#include "update/bootloader_status.h"

namespace orvik {
namespace {

using test::BootloaderTestModel;

constexpr std::uint16_t kVendor = 0x2468;
constexpr std::uint16_t kProduct = 0x1357;

// Models a device that leaves the bus as an application and returns as a bootloader. The
// application must be told which bootloader to bring up, and the model is wired before the clock
// delivers the arrival.
class Kind2UpdateTest : public test::BootloaderWorld {
 protected:
  Kind2UpdateTest() {
    application.SetBootloader(&bootloader);
    Wire(model);
    clock.Advance(5);
    session->Image() = test::Kind2Image();
  }

  bool FlashHoldsImage() const {
    const auto flash = bootloader.Flash();
    const auto& image = session->Image().bytes;
    // The limit is the last byte of the region, not one past it, hence the + 1: 0xF7FF + 1 =
    // 0xF800.
    return std::equal(image.begin() + KIND2_REGION_START, image.begin() + KIND2_REGION_LIMIT + 1,
                      flash.begin() + KIND2_REGION_START);
  }

  SimKind2Application& application =
      bus.Add(std::make_unique<SimKind2Application>(bus, test::TestApplicationInfo(kVendor, kProduct)));
  // Added with false, so it is not on the bus until the application switches over or a test plugs
  // it in.
  SimKind2Bootloader& bootloader = bus.Add(std::make_unique<SimKind2Bootloader>(bus, application), false);
  BootloaderTestModel model{clock, bus, test::TestApplicationRequirement(kVendor, kProduct), 2};
};

TEST_F(Kind2UpdateTest, SwitchesWritesReadsBackAndRestarts) {
  ASSERT_TRUE(model.IsOpen());
  EXPECT_TRUE(RunKind2Update(*session, model, host));

  // The switch is made by these three string requests in this order.
  EXPECT_EQ(application.StringRequests(), (std::vector<int>{10, 53, 24}));
  EXPECT_EQ(host.rows,
            (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING, STATUS_DATA_VERIFYING,
                              STATUS_DEVICE_REBOOT, STATUS_FIRMWARE_UPDATE_SUCCESSFUL}));
  EXPECT_TRUE(FlashHoldsImage());
  EXPECT_EQ(bootloader.EraseCount(), 28);   // 0xC000..0xF7FF in 512-byte steps
  EXPECT_EQ(bootloader.WriteCount(), 448);  // in 32-byte steps
  EXPECT_EQ(bootloader.RestartCount(), 1);
  // The region holds 0xF800 - 0xC000 = 0x3800 bytes and is counted twice, once for the erase and
  // once for the write: 2 x 0x3800 = 0x7000.
  EXPECT_EQ(host.progressMax, 0x7000);
  EXPECT_EQ(host.progressValue, 0x7000);  // erase and write each fill half
  EXPECT_TRUE(model.IsOpen());
  // The restarted device has been given back; a bootloader still held here would get in the way of
  // the next update.
  EXPECT_EQ(session->Held(BOOTLOADER_KIND2), nullptr);
}

TEST_F(Kind2UpdateTest, CommandsCarryTheirBytes) {
  ASSERT_TRUE(RunKind2Update(*session, model, host));
  const auto& out = bootloader.ReceivedOutput();
  // The loop below indexes the first five reports, so fewer must stop the test here.
  ASSERT_GE(out.size(), 5u);
  // Erase of the first block: enable, parameter 1875, address 0xC000, erase, disable.
  const std::vector<std::vector<std::uint8_t>> expected{
      {0x00, 0xF0, 0xCE, 0x18, 2, 0x55, 0xAA},
      {0x00, 0xF0, 0xCC, 0x18, 2, 0x53, 0x07},  // 1875 = 0x0753
      {0x00, 0xF0, 0xC8, 0x18, 2, 0x00, 0x00},  // high byte 0xC0 + 0x40, cut to a byte
      {0x00, 0xEF},
      {0x00, 0xF0, 0xCE, 0x18, 2, 0x00, 0x00},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(out[i].size(), KIND2_REPORT_SIZE);
    EXPECT_TRUE(std::equal(expected[i].begin(), expected[i].end(), out[i].begin())) << "report " << i;
    // The rest of the fixed-size report must be zero, so no bytes of an earlier command are left
    // in it.
    EXPECT_TRUE(std::all_of(out[i].begin() + static_cast<std::ptrdiff_t>(expected[i].size()), out[i].end(),
                            [](std::uint8_t b) { return b == 0; }))
        << "report " << i;
  }
  // The first read asks for 32 bytes at 0xC000; the last report is the restart.
  const auto read = std::ranges::find_if(out, [](const auto& r) { return r[1] == 0xF1; });
  ASSERT_NE(read, out.end());
  EXPECT_EQ((*read)[2], 0x00);
  // The read carries its address plainly, low byte first. The 0x40 added to the high byte of the
  // erase address is absent here.
  EXPECT_EQ((*read)[3], 0xC0);
  EXPECT_EQ((*read)[4], 32);
  EXPECT_EQ(out.back()[1], 0xBB);
}

TEST_F(Kind2UpdateTest, ReadBackSumMismatchShowsValidationFailedAndStillRestarts) {
  // The address lies inside the region, so one changed cell is enough to shift the sum read back.
  bootloader.CorruptWriteAt(0xD001);
  EXPECT_FALSE(RunKind2Update(*session, model, host));
  EXPECT_EQ(host.rows, (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING,
                                         STATUS_DATA_VERIFYING, STATUS_DATA_VERIFY_FAILED}));
  // The restart is sent even after the mismatch, but no reboot row is shown for it.
  EXPECT_EQ(bootloader.RestartCount(), 1);
  EXPECT_EQ(bootloader.EraseCount(), 28);  // nothing is retried
}

TEST_F(Kind2UpdateTest, DeviceVanishingMidWriteEndsWithWriteFailed) {
  bootloader.VanishAfterWrites(10);
  EXPECT_FALSE(RunKind2Update(*session, model, host));
  EXPECT_EQ(host.rows,
            (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING, STATUS_DATA_WRITE_FAILED}));
  // The device is gone, so the procedure must end without sending a restart, unlike after a sum
  // mismatch.
  EXPECT_EQ(bootloader.RestartCount(), 0);
  clock.Advance(5);  // the removal notice
  EXPECT_EQ(session->Held(BOOTLOADER_KIND2), nullptr);
}

TEST_F(Kind2UpdateTest, BootloaderThatNeverAppearsEndsWithInitFailedAfterTheEntryTimeOut) {
  // The application still takes the string requests, but no bootloader follows them.
  application.SetBootloader(nullptr);
  const std::uint32_t start = clock.TickMs();
  EXPECT_FALSE(RunKind2Update(*session, model, host));
  EXPECT_EQ(host.rows, (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DEVICE_INIT_FAILED}));
  // Shows that the wait ran its full time rather than ending at the first empty look.
  EXPECT_GE(clock.TickMs() - start, KIND2_ENTRY_TIMEOUT_MS);
}

TEST_F(Kind2UpdateTest, ABootloaderAlreadyOnTheBusIsTakenWithoutAnotherSwitch) {
  bus.Unplug(application);
  bus.Plug(bootloader);
  clock.Advance(5);
  // The application is gone, so the model has no device; the update has to work from the
  // bootloader alone.
  ASSERT_FALSE(model.IsOpen());
  EXPECT_TRUE(RunKind2Update(*session, model, host));
  // A bootloader found on the bus makes the switch needless, so no string request may go out.
  EXPECT_TRUE(application.StringRequests().empty());
  EXPECT_TRUE(FlashHoldsImage());
}

TEST_F(Kind2UpdateTest, ABootloaderIsCheckedOutOnlyWhileAnUpdateWaitsForIt) {
  bus.Unplug(application);
  bus.Plug(bootloader);
  clock.Advance(5);
  // The arrival notice has been delivered, but no update was started. The change hook must leave
  // the device alone, or merely plugging it in would take it.
  EXPECT_EQ(session->Held(BOOTLOADER_KIND2), nullptr);
  EXPECT_FALSE(bus.NodeOf(bootloader)->IsCheckedOut());
}

TEST_F(Kind2UpdateTest, RestartThatNeverComesBackShowsRestartFailed) {
  bootloader.SetComesBack(false);
  EXPECT_FALSE(RunKind2Update(*session, model, host));
  EXPECT_EQ(host.rows.back(), STATUS_DEVICE_RESTART_FAILED);
}

}  // namespace
}  // namespace orvik
