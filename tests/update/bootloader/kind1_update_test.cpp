// The kind-1 procedure against the simulated kind-1 bootloader: entry with
// the guard reports, filler probing, erase/write/verify with retries, restart
// and the waits for the device to leave and come back.
#include "update/kind1_update.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bootloader_fixture.h"
#include "firmware_images.h"
#include "platform/sim/sim_bootloader_kind1.h"
#include "update/bootloader_match.h"
#include "update/bootloader_status.h"

namespace orvik {
namespace {

using test::BootloaderTestModel;

constexpr std::uint16_t kVendor = 0x1234;
constexpr std::uint16_t kProduct = 0x5678;

class Kind1UpdateTest : public test::BootloaderWorld {
 protected:
  Kind1UpdateTest() {
    Wire(model);
    clock.Advance(5);  // arrival notices: the model takes its device
    session->Image() = test::Kind1Image("TESTMODEL", 0x0102);
  }

  // Compares just the flash region, with its end exclusive; bytes of the image outside it are
  // never written and do not count.
  bool FlashHoldsImage() const {
    const auto flash = bootloader.Flash();
    const auto& image = session->Image().bytes;
    return std::equal(image.begin() + KIND1_FLASH_START, image.begin() + KIND1_FLASH_END,
                      flash.begin() + KIND1_FLASH_START);
  }

  SimulatedDevice& application =
      bus.Add(std::make_unique<SimulatedDevice>(test::TestApplicationInfo(kVendor, kProduct)));
  SimKind1Bootloader& bootloader =
      bus.Add(std::make_unique<SimKind1Bootloader>(bus, application, test::TestGuardReports()));
  BootloaderTestModel model{clock, bus, test::TestApplicationRequirement(kVendor, kProduct), 1};
};

TEST_F(Kind1UpdateTest, WritesTheRegionAndWaitsForTheDeviceToComeBack) {
  ASSERT_TRUE(model.IsOpen());
  const int connectionsBefore = model.ConnectCount;

  EXPECT_TRUE(RunKind1Update(*session, model, host));

  EXPECT_EQ(host.rows,
            (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING, STATUS_DATA_VERIFYING,
                              STATUS_DEVICE_REBOOT, STATUS_FIRMWARE_UPDATE_SUCCESSFUL}));
  EXPECT_TRUE(FlashHoldsImage());
  // The guard reports went out whole and in table order.
  const auto guards = test::TestGuardReports();
  ASSERT_EQ(bootloader.ReceivedFeatures().size(), guards.size());
  for (std::size_t i = 0; i < guards.size(); ++i)
    EXPECT_TRUE(std::ranges::equal(bootloader.ReceivedFeatures()[i], guards[i])) << i;
  EXPECT_EQ(bootloader.CountTaken(KIND1_ERASE), 7);
  EXPECT_EQ(bootloader.CountTaken(KIND1_WRITE), 504);  // 503 chunks of 57 bytes and one of 1
  EXPECT_EQ(bootloader.RestartCount(), 1);
  EXPECT_EQ(host.progressMax, static_cast<int>(KIND1_FLASH_SIZE));
  EXPECT_EQ(host.progressValue, 28 * 1024);
  // The device left and came back as a new connection.
  EXPECT_TRUE(model.IsOpen());
  EXPECT_GT(model.ConnectCount, connectionsBefore);
}

TEST_F(Kind1UpdateTest, PacketsOnTheWireCarryIdAddressLengthAndSum) {
  ASSERT_TRUE(RunKind1Update(*session, model, host));
  const auto& out = bootloader.ReceivedOutput();
  // The first packet is the init command: id 5, 0x80, zero address and length.
  const std::vector<std::uint8_t>& init = out.front();
  ASSERT_EQ(init.size(), 64u);
  EXPECT_EQ(init[0], 0x05);
  EXPECT_EQ(init[1], 0x80);
  // The range ends before byte 63, which holds the sum and is checked on its own.
  EXPECT_TRUE(std::all_of(init.begin() + 2, init.begin() + 63, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(init[63], 0x85);  // 0x05 + 0x80
  // The first write: 57 bytes from 0x8000, address little-endian.
  const auto write = std::ranges::find_if(out, [](const auto& p) { return p[1] == 0x82; });
  ASSERT_NE(write, out.end());
  EXPECT_EQ((*write)[2], 0x00);
  // Bytes 3 and 4 are the address, low byte first, so 0x8000 appears as 00 80. Byte 2 lies before
  // it and is used by the restart below.
  EXPECT_EQ((*write)[3], 0x00);
  EXPECT_EQ((*write)[4], 0x80);
  EXPECT_EQ((*write)[5], 57);
  // The data fills bytes 6 to 62: 6 + 57 = 63, which leaves exactly the last byte for the sum.
  EXPECT_TRUE(std::equal(write->begin() + 6, write->begin() + 63, session->Image().bytes.begin() + 0x8000));
  std::uint8_t sum = 0;
  // The sum runs over the first 63 bytes, report id included, and wraps modulo 256.
  for (int i = 0; i < 63; ++i) sum = static_cast<std::uint8_t>(sum + (*write)[i]);
  EXPECT_EQ((*write)[63], sum);
  // The restart: 0x84 with 0x32 in byte 2.
  const std::vector<std::uint8_t>& restart = out.back();
  EXPECT_EQ(restart[1], 0x84);
  EXPECT_EQ(restart[2], 0x32);
}

TEST_F(Kind1UpdateTest, ProbingPicksTheFastestFillerCountWhoseReadsAllAnswer) {
  // One filler is slow, two lose the answer, three are fastest.
  bootloader.SetReplyDelays({10, 6, std::nullopt, 4});
  ASSERT_TRUE(RunKind1Update(*session, model, host));
  EXPECT_EQ(session->Kind1().FillerCount(), 3);
  const auto& taken = bootloader.TakenPackets();
  const auto firstWrite =
      std::ranges::find_if(taken, [](const auto& t) { return t.packet.command == KIND1_WRITE; });
  ASSERT_NE(firstWrite, taken.end());
  // The count chosen by the probe has to be in use from the first write on, not merely stored.
  EXPECT_EQ(firstWrite->fillers, 3);
  EXPECT_EQ(taken.front().packet.command, KIND1_INIT);
  EXPECT_EQ(taken.front().fillers, 0);  // init goes out before any probing
  EXPECT_TRUE(FlashHoldsImage());
}

TEST_F(Kind1UpdateTest, VerifyFailureRetriesWithAFreshErase) {
  // One cell loses a bit; only an erase brings it back.
  bootloader.CorruptWriteAt(0x9123);
  // The damage clears a bit, so a byte of 0 would come through unchanged and the verify would have
  // nothing to find.
  ASSERT_NE(session->Image().bytes[0x9123], 0);

  EXPECT_TRUE(RunKind1Update(*session, model, host));

  EXPECT_EQ(host.rows,
            (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING, STATUS_DATA_VERIFYING,
                              STATUS_DATA_VERIFY_FAILED, STATUS_DATA_WRITING, STATUS_DATA_VERIFYING,
                              STATUS_DEVICE_REBOOT, STATUS_FIRMWARE_UPDATE_SUCCESSFUL}));
  // Twice the seven erases of a clean run: the retry clears the whole region, not just the block
  // with the bad cell.
  EXPECT_EQ(bootloader.CountTaken(KIND1_ERASE), 14);
  EXPECT_EQ(bootloader.CountTaken(KIND1_INIT), 1);  // entered once
  EXPECT_TRUE(FlashHoldsImage());
}

TEST_F(Kind1UpdateTest, ChecksumErrorOnAWriteFailsTheAttemptAndTheNextOneSucceeds) {
  // Just one write reports the error, so the second attempt runs through. The failed attempt shows
  // no verify row because it ends during writing.
  bootloader.FailWritesWithChecksumError(1);
  EXPECT_TRUE(RunKind1Update(*session, model, host));
  EXPECT_EQ(host.rows, (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING,
                                         STATUS_DATA_WRITE_FAILED, STATUS_DATA_WRITING, STATUS_DATA_VERIFYING,
                                         STATUS_DEVICE_REBOOT, STATUS_FIRMWARE_UPDATE_SUCCESSFUL}));
  EXPECT_TRUE(FlashHoldsImage());
}

TEST_F(Kind1UpdateTest, FailingEveryAttemptStopsAfterFiveAndDoesNotRestart) {
  // Init fails on each attempt, so each adds the same two rows. Unlike a write or verify failure,
  // this one makes the next attempt start again from initialising.
  bootloader.SetInitStatus(KIND1_INIT_FAILED);
  EXPECT_FALSE(RunKind1Update(*session, model, host));
  std::vector<int> expected;
  for (int i = 0; i < KIND1_ATTEMPTS; ++i) {
    expected.push_back(STATUS_DEVICE_INITIALIZING);
    expected.push_back(STATUS_DEVICE_INIT_FAILED);
  }
  EXPECT_EQ(host.rows, expected);
  // As long as init has not succeeded the flash must stay untouched, so a device that refuses to
  // enter keeps its old firmware.
  EXPECT_EQ(bootloader.CountTaken(KIND1_ERASE), 0);
  EXPECT_EQ(bootloader.RestartCount(), 0);
}

TEST_F(Kind1UpdateTest, DeviceVanishingMidWriteEndsWithWriteFailed) {
  // 100 of the 504 writes go through, which places the loss well inside the write phase.
  bootloader.VanishAfterWrites(100);
  const std::uint32_t start = clock.TickMs();

  EXPECT_FALSE(RunKind1Update(*session, model, host));

  // Attempts are still left, but a vanished device is not retried: no second writing row follows.
  EXPECT_EQ(host.rows,
            (std::vector<int>{STATUS_DEVICE_INITIALIZING, STATUS_DATA_WRITING, STATUS_DATA_WRITE_FAILED}));
  EXPECT_LT(clock.TickMs() - start, KIND1_REPLY_TIMEOUT_MS);  // noticed at once, not by time-out
  clock.Advance(5);                                           // the removal notice
  EXPECT_EQ(session->Held(BOOTLOADER_KIND1), nullptr);        // given back once it was gone
  EXPECT_FALSE(model.IsOpen());
}

TEST_F(Kind1UpdateTest, RestartThatNeverComesBackShowsRestartFailed) {
  // The flash is complete before the restart is sent, so the update reports failure even though
  // the new image is in place.
  bootloader.SetComesBack(false);
  EXPECT_FALSE(RunKind1Update(*session, model, host));
  EXPECT_EQ(host.rows.back(), STATUS_DEVICE_RESTART_FAILED);
  EXPECT_TRUE(FlashHoldsImage());
}

TEST_F(Kind1UpdateTest, WithoutItsBootloaderCollectionTheDeviceCannotBeInitialised) {
  bus.Unplug(bootloader);
  clock.Advance(5);
  EXPECT_FALSE(RunKind1Update(*session, model, host));
  // With no collection to hold, the procedure ends before its first attempt; neither the
  // initialising row nor a retry appears.
  EXPECT_EQ(host.rows, (std::vector<int>{STATUS_DEVICE_INIT_FAILED}));
}

TEST_F(Kind1UpdateTest, BootloaderOfAnIdenticalDeviceOnAnotherPortIsNotTaken) {
  SimDeviceInfo otherInfo = test::TestApplicationInfo(kVendor, kProduct);
  otherInfo.busLocation = "usb-2-1";
  SimulatedDevice& other = bus.Add(std::make_unique<SimulatedDevice>(otherInfo));
  SimKind1Bootloader& otherBootloader =
      bus.Add(std::make_unique<SimKind1Bootloader>(bus, other, test::TestGuardReports()));
  bus.Unplug(bootloader);
  clock.Advance(5);

  EXPECT_FALSE(RunKind1Update(*session, model, host));
  EXPECT_EQ(host.rows, (std::vector<int>{STATUS_DEVICE_INIT_FAILED}));
  EXPECT_TRUE(otherBootloader.ReceivedFeatures().empty());
}

TEST_F(Kind1UpdateTest, AModelWithoutACompleteGuardTableSendsNothing) {
  std::vector<BootloaderGuardReport> wrongId = test::TestGuardReports();
  wrongId[3][0] = 0x06;
  const std::vector<BootloaderGuardReport> tables[] = {{}, {test::TestGuardReports().front()}, wrongId};
  for (const auto& table : tables) {
    SCOPED_TRACE(table.size());
    model.guards = table;
    host.rows.clear();
    host.texts.clear();
    EXPECT_FALSE(RunKind1Update(*session, model, host));
    EXPECT_EQ(host.texts, std::vector<std::u16string>{KIND1_NO_GUARD_TABLE_TEXT});
    EXPECT_TRUE(host.rows.empty());
    EXPECT_TRUE(bootloader.ReceivedFeatures().empty());
    EXPECT_TRUE(bootloader.ReceivedOutput().empty());
  }
}

// The bootloader knows its own sequence; one report of the model's table
// differs from it.
TEST_F(Kind1UpdateTest, ARefusedGuardReportEndsTheEntryWithResultTwo) {
  model.guards[4][3] ^= 0x01;
  const Kind1Target target{kVendor, kProduct, test::TestApplicationInfo(kVendor, kProduct).busLocation};
  ASSERT_TRUE(session->Hold(BOOTLOADER_KIND1, [&](HidDevice& d) { return IsKind1Bootloader(d, target); }));
  EXPECT_EQ(EnterKind1Bootloader(*session, 0xFF, model.guards), KIND1_ENTRY_REFUSED);
  EXPECT_EQ(bootloader.ReceivedFeatures().size(), 5u);
  EXPECT_TRUE(bootloader.ReceivedOutput().empty()) << "no init command after a refused guard";
}

TEST_F(Kind1UpdateTest, ARefusedGuardReportLeavesTheFlashUntouched) {
  model.guards[4][3] ^= 0x01;
  EXPECT_FALSE(RunKind1Update(*session, model, host));
  std::vector<int> expected;
  for (int attempt = 0; attempt < KIND1_ATTEMPTS; ++attempt) {
    expected.push_back(STATUS_DEVICE_INITIALIZING);
    expected.push_back(STATUS_DEVICE_INIT_FAILED);
  }
  EXPECT_EQ(host.rows, expected);
  EXPECT_FALSE(bootloader.Unlocked());
  EXPECT_EQ(bootloader.ReceivedFeatures().size(), 5u * KIND1_ATTEMPTS);  // up to the refused one, each time
  EXPECT_TRUE(bootloader.TakenPackets().empty());
  EXPECT_EQ(bootloader.RestartCount(), 0);
}

TEST_F(Kind1UpdateTest, ProgramEndingStopsTheUpdateWithoutHanging) {
  // No filler count from 0 to 3 gets an answer, so a wait for a reply can end just by time-out or
  // by the program ending.
  bootloader.SetReplyDelays({std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  clock.SetTerminating(true);
  EXPECT_FALSE(RunKind1Update(*session, model, host));
  EXPECT_EQ(bootloader.CountTaken(KIND1_ERASE), 0);
  clock.SetTerminating(false);
}

}  // namespace
}  // namespace orvik
