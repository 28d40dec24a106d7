#include "update/core/firmware_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "base/atomic_file.h"
#include "hex_test_support.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"
#include "update/core/kind1_image.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using test::DataLine;
using test::kEndOfFileLine;

// Four digits and the terminator fill the buffer exactly. The padding keeps small sums at full
// width, so 0x42 becomes 0042.
std::string SumHex(std::uint16_t sum) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", sum);
  return text;
}

class FirmwareFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // One data record: the image sum is 0xFF x 65535 + 0x42, modulo 65536.
    text_ = DataLine(0x0100, {0x42}) + "\r\n" + kEndOfFileLine + "\r\n";
    sum_ = static_cast<std::uint16_t>(0x42 - 0xFF);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    FileSystem& files = SystemFiles();
    EXPECT_TRUE(WriteFileAtomic(files, dir_ / name, text));
    return dir_ / name;
  }
  FirmwareFileResult Check(const fs::path& path, const FirmwareModel& model) {
    return CheckFirmwareFile(path, nullptr, model, *image_);
  }

  test::TempDir temp_;
  fs::path dir_ = temp_.path();
  std::string text_;
  std::uint16_t sum_ = 0;
  std::unique_ptr<HexImage> image_ = std::make_unique<HexImage>();
  const FirmwareModel kind2_{2, "FW_%x_%x.", ""};
};

TEST_F(FirmwareFileTest, Kind2FileWithTheRightSumPasses) {
  const FirmwareFileResult r = Check(Write("FW_0102_" + SumHex(sum_) + ".hex", text_), kind2_);
  EXPECT_EQ(r.error, FirmwareFileError::None);
  EXPECT_EQ(r.version, 0x0102);
  EXPECT_EQ(image_->bytes[0x0100], 0x42);
  EXPECT_EQ(image_->sum, sum_);
}

TEST_F(FirmwareFileTest, FailuresInCheckingOrder) {
  const std::string good = "FW_0102_" + SumHex(sum_);
  struct Case {
    std::string name;
    std::string text;
    FirmwareFileError error;
  };
  // Each row gets past the checks before the one it names. The bad text, for example, sits under a
  // name with the right ending, and the last two rows have good text.
  const Case cases[] = {
      {good + ".Hex", text_, FirmwareFileError::NotHexName},
      {good + ".bin", text_, FirmwareFileError::NotHexName},
      {good + ".HEX", text_ + "oops\n", FirmwareFileError::BadHex},
      {"FW_0102_" + SumHex(sum_ + 1) + ".hex", text_, FirmwareFileError::NameMismatch},
      {"FW_0102.hex", text_, FirmwareFileError::NameMismatch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(Write(c.name, c.text), kind2_).error, c.error) << c.name;
  }
  const FirmwareFileResult bad = Check(dir_ / (good + ".HEX"), kind2_);
  EXPECT_EQ(bad.hex.error, HexError::MissingColon);
  EXPECT_EQ(bad.hex.line, 3u);
  // This name does not fit the pattern either, so the result also shows that reading comes before
  // the name check.
  EXPECT_EQ(Check(dir_ / "missing.hex", kind2_).error, FirmwareFileError::Unreadable);
}

TEST_F(FirmwareFileTest, TheMouseRefusesEveryFile) {
  // No bootloader, no name pattern: the name check ends it.
  const FirmwareModel mouse{0, "", ""};
  EXPECT_EQ(Check(Write("FW_0102_" + SumHex(sum_) + ".hex", text_), mouse).error,
            FirmwareFileError::NameMismatch);
  // A model with a pattern but no bootloader kind stops before any update.
  const FirmwareModel noKind{0, "FW_%x_%x.", ""};
  // The file from above fits this pattern and sum, so the missing kind is what stops it.
  EXPECT_EQ(Check(dir_ / ("FW_0102_" + SumHex(sum_) + ".hex"), noKind).error,
            FirmwareFileError::NoBootloader);
}

TEST_F(FirmwareFileTest, DownloadedLinesAreReadInsteadOfTheFile) {
  const std::vector<std::string> lines = {DataLine(0x0100, {0x42}), kEndOfFileLine};
  const std::span<const std::string> view(lines);
  // Just a bare name is passed; it still supplies the version and sum, while the bytes come from
  // the lines.
  const FirmwareFileResult r =
      CheckFirmwareFile("FW_0102_" + SumHex(sum_) + ".hex", &view, kind2_, *image_);  // no such file
  EXPECT_TRUE(r.ok()) << FirmwareFileErrorText(r.error);
}

TEST_F(FirmwareFileTest, Kind1ChecksTheImageHeader) {
  // Header for model "M1" and version 0x0105, firmware byte at 0x9000.
  auto image = std::make_unique<HexImage>();
  // The header goes to 0x8004, behind four bytes for the region sum. Its two texts end in a zero;
  // 01.05 must agree with the 0105 read from the file name.
  const std::vector<std::uint8_t> header = {0x80, 0x19, 0x19, 0x80, 0x01, 'M', '1', 0,
                                            0x02, '0',  '1',  '.',  '0',  '5', 0};
  std::copy(header.begin(), header.end(), image->bytes.begin() + 0x8004);
  image->bytes[0x9000] = 0x77;
  // Taken after the header and the firmware byte are placed, since a later change to the region
  // would make it wrong.
  const std::uint32_t regionSum = Kind1RegionSum(*image);
  const std::vector<std::uint8_t> sumBytes = {
      static_cast<std::uint8_t>(regionSum), static_cast<std::uint8_t>(regionSum >> 8),
      static_cast<std::uint8_t>(regionSum >> 16), static_cast<std::uint8_t>(regionSum >> 24)};
  std::copy(sumBytes.begin(), sumBytes.end(), image->bytes.begin() + 0x8000);
  // Computed last, because the four sum bytes at 0x8000 are part of the image the file name must
  // match.
  const std::uint16_t imageSum = ImageSum(image->bytes);

  // The sum bytes and the header lie next to each other, so one record at 0x8000 carries both.
  std::vector<std::uint8_t> headerRecord = sumBytes;
  headerRecord.insert(headerRecord.end(), header.begin(), header.end());
  const std::string text =
      DataLine(0x8000, headerRecord) + "\n" + DataLine(0x9000, {0x77}) + "\n" + kEndOfFileLine;

  const FirmwareModel kind1{1, "M1_%x_%x.", "M1"};
  const FirmwareFileResult r = Check(Write("M1_0105_" + SumHex(imageSum) + ".hex", text), kind1);
  EXPECT_TRUE(r.ok()) << FirmwareFileErrorText(r.error);
  EXPECT_EQ(r.version, 0x0105);

  // The same file named with another version no longer fits its header.
  EXPECT_EQ(Check(Write("M1_0106_" + SumHex(imageSum) + ".hex", text), kind1).error,
            FirmwareFileError::BadImageHeader);
  // ... nor does it fit another model.
  const FirmwareModel other{1, "M1_%x_%x.", "M2"};
  EXPECT_EQ(Check(dir_ / ("M1_0105_" + SumHex(imageSum) + ".hex"), other).error,
            FirmwareFileError::BadImageHeader);
}

}  // namespace
}  // namespace orvik
