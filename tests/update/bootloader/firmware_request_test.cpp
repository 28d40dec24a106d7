// The firmware-update request: the file check and "Firmware error!", the
// confirmation with the version, the update state around the procedure, and
// the mouse, which declares no bootloader.
#include <gtest/gtest.h>

#include <algorithm>

#include "firmware_images.h"
#include "firmware_request_fixture.h"
#include "platform/sim/sim_bootloader_kind1.h"
#include "update/bootloader_status.h"
#include "update/firmware_update.h"

namespace orvik {
namespace {

// The simulated application and the model's requirement both use these ids, which is what lets the
// model accept the device.
constexpr std::uint16_t kVendor = 0x1234;
constexpr std::uint16_t kProduct = 0x5678;

class FirmwareRequestTest : public test::FirmwareFolderTest {
 protected:
  // A kind-1 firmware file for the test model, named with version and sum.
  std::filesystem::path Kind1File(std::uint16_t version = 0x0102) {
    // The file name is built from the same version and sum as the contents, so the file passes the
    // checks that compare the two.
    const HexImage image = test::Kind1Image("TESTMODEL", version);
    return WriteFile(test::FirmwareName(version, image.sum),
                     test::HexLinesOf(image, KIND1_FLASH_START, KIND1_FLASH_END));
  }
};

class Kind1RequestTest : public FirmwareRequestTest {
 protected:
  void SetUp() override {
    FirmwareRequestTest::SetUp();
    // The handlers are connected before the clock moves, so whatever the bus reports during that
    // step already reaches the model and the session.
    Wire(model);
    clock.Advance(5);
  }

  SimulatedDevice& application =
      bus.Add(std::make_unique<SimulatedDevice>(test::TestApplicationInfo(kVendor, kProduct)));
  SimKind1Bootloader& bootloader =
      bus.Add(std::make_unique<SimKind1Bootloader>(bus, application, test::TestGuardReports()));
  test::BootloaderTestModel model{clock, bus, test::TestApplicationRequirement(kVendor, kProduct), 1};
};

TEST_F(Kind1RequestTest, ConfirmedFileIsWrittenWithTheWindowDisabledMeanwhile) {
  const FirmwareUpdateResult result = RunFirmwareUpdate(*session, model, Kind1File(0x0102), nullptr, host);

  EXPECT_EQ(result.outcome, FirmwareUpdateOutcome::Succeeded);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].messageRow, ROW_CONFIRM_FIRMWARE_UPDATE);
  EXPECT_EQ(host.messages[0].title, u"Test Device");
  EXPECT_EQ(host.messages[0].suffix, u"\n\n(FW: 1.02)");
  EXPECT_EQ(host.windowEnabled, (std::vector<bool>{false, true}));
  // The device counted as being updated while every status was shown, and no longer after.
  EXPECT_TRUE(std::ranges::all_of(host.updateRunningAtRow, [](bool running) { return running; }));
  EXPECT_FALSE(updates.IsRunning());
  EXPECT_EQ(host.rows.back(), STATUS_FIRMWARE_UPDATE_SUCCESSFUL);
}

TEST_F(Kind1RequestTest, CancelledConfirmationTouchesNothing) {
  // The answer has to be set beforehand, because RunFirmwareUpdate asks the host during the call.
  host.answer = MESSAGE_CANCEL;
  const FirmwareUpdateResult result = RunFirmwareUpdate(*session, model, Kind1File(), nullptr, host);
  EXPECT_EQ(result.outcome, FirmwareUpdateOutcome::Cancelled);
  EXPECT_TRUE(host.rows.empty());
  EXPECT_TRUE(host.windowEnabled.empty());
  EXPECT_TRUE(bootloader.ReceivedFeatures().empty());
}

// With lines passed in, the path only supplies the name to check: no file of that name was written
// to the folder. The confirmation is skipped too, so the host receives no message at all.
TEST_F(Kind1RequestTest, DownloadedLinesRunWithoutAsking) {
  const HexImage image = test::Kind1Image("TESTMODEL", 0x0102);
  const std::vector<std::string> lines = test::HexLinesOf(image, KIND1_FLASH_START, KIND1_FLASH_END);
  const FirmwareUpdateResult result =
      RunFirmwareUpdate(*session, model, test::FirmwareName(0x0102, image.sum), &lines, host);
  EXPECT_EQ(result.outcome, FirmwareUpdateOutcome::Succeeded);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(Kind1RequestTest, FilesThatDoNotFitShowFirmwareErrorAndNeverReachTheDevice) {
  const HexImage image = test::Kind1Image("TESTMODEL", 0x0102);
  const std::vector<std::string> lines = test::HexLinesOf(image, KIND1_FLASH_START, KIND1_FLASH_END);
  std::vector<std::string> damaged = lines;
  // The last digit is swapped for another valid hex digit, so the line keeps its length and form
  // and only its sum is wrong.
  damaged[3].back() = damaged[3].back() == '0' ? '1' : '0';  // record sum broken
  // This image has a correct sum of its own, and its file is named with that sum, so what gives it
  // away is the model text in the header.
  const HexImage otherModel = test::Kind1Image("OTHERMODEL", 0x0102);
  // The files are written while this table is built. The missing file needs a different prefix,
  // because the regular name already exists in the folder with the damaged contents.
  const struct {
    const char* what;
    std::filesystem::path path;
  } cases[] = {
      {"mixed-case extension", WriteFile("TESTFW_V0102_S0000.Hex", lines)},
      {"name without the image sum",
       WriteFile(test::FirmwareName(0x0102, static_cast<std::uint16_t>(image.sum + 1)), lines)},
      {"damaged record", WriteFile(test::FirmwareName(0x0102, image.sum), damaged)},
      {"image of another model", WriteFile(test::FirmwareName(0x0102, otherModel.sum),
                                           test::HexLinesOf(otherModel, KIND1_FLASH_START, KIND1_FLASH_END))},
      {"version in the name differs from the header",
       WriteFile(test::FirmwareName(0x0103, image.sum), lines)},
      {"missing file", folder / test::FirmwareName(0x0102, image.sum).replace(0, 6, "NOFILE")},
  };
  for (const auto& c : cases) {
    // Only the messages are cleared for each case. Status rows, window changes and device traffic
    // keep adding up, so the checks after the loop cover all the cases together.
    host.messages.clear();
    const FirmwareUpdateResult result = RunFirmwareUpdate(*session, model, c.path, nullptr, host);
    EXPECT_EQ(result.outcome, FirmwareUpdateOutcome::FileRejected) << c.what;
    ASSERT_EQ(host.messages.size(), 1u) << c.what;
    EXPECT_EQ(host.messages[0].messageRow, ROW_FIRMWARE_ERROR) << c.what;
    EXPECT_EQ(host.messages[0].title, u"Test Device") << c.what;
  }
  EXPECT_TRUE(host.rows.empty());
  EXPECT_TRUE(host.windowEnabled.empty());
  EXPECT_TRUE(bootloader.ReceivedFeatures().empty());
  EXPECT_TRUE(bootloader.ReceivedOutput().empty());
}

// The mouse declares no bootloader and no name pattern: whatever the file,
// the request ends with "Firmware error!".
using test::MouseFirmwareTest;

TEST_F(MouseFirmwareTest, EveryFirmwareFileEndsWithFirmwareError) {
  const HexImage image = test::Kind1Image("Q48317", 0x0102);
  const std::vector<std::string> lines = test::HexLinesOf(image, KIND1_FLASH_START, KIND1_FLASH_END);
  // The names vary in pattern, extension and letter case, and one file holds nothing but an end
  // record. All are refused alike, since the model has no bootloader to send them to.
  const std::filesystem::path files[] = {
      WriteFile("Q48317.hex", lines),
      WriteFile(test::FirmwareName(0x0102, image.sum), lines),
      WriteFile("Q48317.HEX", {":00000001FF"}),
      WriteFile("Q48317.bin", lines),
  };
  for (const auto& path : files) {
    host.messages.clear();
    const FirmwareUpdateResult result = RunFirmwareUpdate(*session, *model, path, nullptr, host);
    EXPECT_EQ(result.outcome, FirmwareUpdateOutcome::FileRejected) << path;
    ASSERT_EQ(host.messages.size(), 1u) << path;
    EXPECT_EQ(host.messages[0].messageRow, ROW_FIRMWARE_ERROR);
    EXPECT_EQ(host.messages[0].title, u"Q48317");
  }
  // Nothing was asked, nothing was disabled, nothing reached the mouse.
  EXPECT_TRUE(host.rows.empty());
  EXPECT_TRUE(host.windowEnabled.empty());
  EXPECT_TRUE(mouse.ReceivedOutput().empty());
  EXPECT_TRUE(mouse.ReceivedFeatures().empty());
  // A refused file must not cost the connection: the mouse is still open afterwards.
  EXPECT_TRUE(model->IsOpen());
}

// The low byte always shows as two digits, while the high byte drops its leading zero: 0x0105
// gives 1.05 and 0x0FFF gives F.FF. Bits above the lowest 16 are ignored, so 0x1ABCD reads like
// 0xABCD.
TEST(FormatFirmwareVersion, DigitGroupsAsTheCaptionsShowThem) {
  const struct {
    int version;
    const char16_t* text;
  } rows[] = {{0x0105, u"1.05"}, {0x0102, u"1.02"},  {0x1234, u"12.34"}, {0x0000, u"0.00"},
              {0x0FFF, u"F.FF"}, {0xABCD, u"AB.CD"}, {0x1ABCD, u"AB.CD"}};
  for (const auto& row : rows) EXPECT_EQ(FormatFirmwareVersion(row.version), row.text) << row.version;
}

}  // namespace
}  // namespace orvik
