// The firmware-update request: the open dialog's filter and extension, a
// cancelled dialog, and the mouse, which has no bootloader, so every file
// ends in "Firmware error!".
#include "update/window/firmware_request.h"

#include "text/core/current_language.h"
#include "update/bootloader/firmware_images.h"
#include "update/bootloader/firmware_request_fixture.h"
#include "update/bootloader_status.h"
#include "update/window/update_download.h"

namespace orvik {
namespace {

class MouseFirmwareRequestTest : public test::MouseFirmwareTest {
 protected:
  void SetUp() override {
    CurrentLanguage().SetLanguageSetting(0);
    CurrentLanguage().SelectLanguageTable();
    MouseFirmwareTest::SetUp();
  }

  QString WriteFile(const std::string& name, const std::vector<std::string>& lines) {
    return QString::fromStdString(MouseFirmwareTest::WriteFile(name, lines).string());
  }

  // A dialog that answers `path` and remembers what it was given.
  FirmwareOpenDialog Answering(const QString& path) {
    return [this, path](const FirmwareDialogOptions& options) {
      asked.push_back(options);
      return path;
    };
  }

  std::vector<FirmwareDialogOptions> asked;
};

TEST_F(MouseFirmwareRequestTest, DialogFilterComesFromTheModel) {
  const FirmwareDialogOptions options = FirmwareDialogFor(*model);
  EXPECT_EQ(options.filter, "Q48317 FW file (*.HEX)");  // the mouse has no mask of its own
  EXPECT_EQ(options.defaultSuffix, "HEX");

  test::BootloaderTestModel other{clock, bus, test::TestApplicationRequirement(1, 2), 1};
  EXPECT_EQ(FirmwareDialogFor(other).filter, "Hex file (*.hex.HEX)");
}

TEST_F(MouseFirmwareRequestTest, EveryFileEndsInFirmwareError) {
  const HexImage image = test::Kind1Image("Q48317", 0x0102);
  const std::vector<std::string> lines = test::HexLinesOf(image, KIND1_FLASH_START, KIND1_FLASH_END);
  const QString files[] = {
      WriteFile("Q48317.HEX", lines),
      WriteFile(test::FirmwareName(0x0102, image.sum), lines),
      WriteFile("Q48317.hex", {":00000001FF"}),
      WriteFile("Q48317.bin", lines),
  };
  for (const QString& file : files) {
    host.messages.clear();
    QString shown;
    const std::optional<FirmwareUpdateResult> result =
        RequestFirmwareUpdate(*session, *model, host, Answering(file), [&](const QString& p) { shown = p; });
    ASSERT_TRUE(result.has_value()) << file.toStdString();
    EXPECT_EQ(result->outcome, FirmwareUpdateOutcome::FileRejected);
    EXPECT_EQ(shown, file);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].messageRow, ROW_FIRMWARE_ERROR);
    EXPECT_EQ(GetText(host.messages[0].messageRow), "Firmware error!");
    EXPECT_EQ(host.messages[0].title, u"Q48317");
  }
  EXPECT_EQ(asked.size(), std::size(files));
  // Nothing was asked for confirmation, nothing disabled, nothing sent.
  EXPECT_TRUE(host.rows.empty());
  EXPECT_TRUE(host.windowEnabled.empty());
  EXPECT_TRUE(mouse.ReceivedOutput().empty());
  EXPECT_TRUE(mouse.ReceivedFeatures().empty());
  EXPECT_TRUE(model->IsOpen());
}

TEST_F(MouseFirmwareRequestTest, CancelledDialogDoesNothing) {
  EXPECT_FALSE(RequestFirmwareUpdate(*session, *model, host, Answering(QString())).has_value());
  EXPECT_FALSE(RequestFirmwareUpdate(*session, *model, host, FirmwareOpenDialog()).has_value());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(host.messages.empty());
}

// Downloaded firmware text becomes lines exactly as a file would.
TEST(DownloadedLines, SplitAtLineFeedsWithoutCarriageReturns) {
  const struct {
    QByteArray text;
    std::vector<std::string> lines;
  } rows[] = {
      {"", {}},
      {":00\r\n:01\r\n", {":00", ":01"}},
      {":00\n:01", {":00", ":01"}},  // a last line without line feed counts
      {":00\n\n:01\n", {":00", "", ":01"}},
      {"\r\r\n", {""}},
  };
  for (const auto& row : rows) EXPECT_EQ(SplitDownloadedLines(row.text), row.lines) << row.text.toStdString();
}

}  // namespace
}  // namespace orvik
