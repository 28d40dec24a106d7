/*
 * Feeds HEX text to the reader and checks the 64 KiB image it fills, its 16-bit sum and the error
 * it returns. Lines mostly come from DataLine and HexRecordLine, which add a correct checksum, so
 * a test breaks just the part it is about. ReadHexText splits a whole text, ReadHexLines takes
 * lines already split, and ParseHexRecord decodes a single record; the first two are checked
 * against the same byte and sum rules. Faults are reported with a line number that counts from 1.
 */
#include "update/core/hex_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "hex_test_support.h"
#include "update/core/hex_record.h"

namespace orvik {
namespace {

using test::DataLine;
using test::HexRecordLine;
using test::kEndOfFileLine;

// The sum of an image with `written` bytes of data (adding up to dataSum)
// and 0xFF everywhere else.
std::uint16_t ExpectedSum(std::size_t written, std::uint32_t dataSum) {
  // The cast keeps the low 16 bits, the width of the image's own sum. With one written byte of
  // value 0 the total is 65535 x 0xFF = 0xFEFF01, which leaves 0xFF01. `written` must count
  // distinct addresses, because a byte written twice still fills one place.
  return static_cast<std::uint16_t>((HEX_IMAGE_SIZE - written) * 0xFF + dataSum);
}

// googletest builds a new fixture for each test, so every test starts with its own fresh image. It
// is held on the heap because it carries the whole address range.
class HexImageTest : public testing::Test {
 protected:
  HexReadResult Read(const std::string& text) { return ReadHexText(text, *image_); }
  std::unique_ptr<HexImage> image_ = std::make_unique<HexImage>();
};

TEST_F(HexImageTest, DataLandsAtItsAddressOverErasedBytes) {
  // :04 0100 00 DEADBEEF C3  four bytes at 0x0100; the checksum byte makes the record sum 0
  const std::string text =
      ":04010000DEADBEEFC3\r\n" + DataLine(0xFFFC, {1, 2, 3, 4}) + "\r\n" + kEndOfFileLine + "\r\n";
  ASSERT_TRUE(Read(text).ok());
  EXPECT_EQ(image_->bytes[0x00FF], 0xFF);
  EXPECT_EQ(image_->bytes[0x0100], 0xDE);
  EXPECT_EQ(image_->bytes[0x0103], 0xEF);
  EXPECT_EQ(image_->bytes[0x0104], 0xFF);
  EXPECT_EQ(image_->bytes[0xFFFC], 1);
  EXPECT_EQ(image_->bytes[0xFFFF], 4);  // data may end on the last address
  // The eight data bytes add up to 824 + 10 = 834, and the 65528 erased ones contribute 63496
  // modulo 65536, so the expected sum is 64330 (0xFB4A).
  EXPECT_EQ(image_->sum, ExpectedSum(8, 0xDE + 0xAD + 0xBE + 0xEF + 1 + 2 + 3 + 4));
}

TEST_F(HexImageTest, EmptyTextGivesTheErasedImage) {
  ASSERT_TRUE(Read("").ok());
  EXPECT_EQ(image_->sum, 0);  // 65536 x 0xFF wraps to 0
  EXPECT_EQ(image_->bytes[0x1234], 0xFF);
}

TEST_F(HexImageTest, UnwrittenBytesCountAsFFInTheSum) {
  ASSERT_TRUE(Read(DataLine(0x8000, {0x00}) + "\n").ok());
  EXPECT_EQ(image_->sum, ExpectedSum(1, 0));
  EXPECT_EQ(image_->sum, static_cast<std::uint16_t>(0 - 0xFF));
}

TEST_F(HexImageTest, LineEndingsAndTheLastLine) {
  const std::string a = DataLine(0x0000, {0x11});
  const std::string b = DataLine(0x0001, {0x22});
  // The image is replaced before each text, so bytes left by an earlier variant cannot make a
  // later one pass.
  for (const std::string& text :
       {a + "\n" + b, a + "\r\n" + b + "\r\n", a + "\n" + b + "\n", a + "\r\r\n" + b}) {
    *image_ = HexImage();
    ASSERT_TRUE(Read(text).ok()) << text;
    EXPECT_EQ(image_->bytes[0], 0x11);
    EXPECT_EQ(image_->bytes[1], 0x22);  // a last line without line feed counts
  }
}

TEST_F(HexImageTest, DigitsInEitherCase) {
  ASSERT_TRUE(Read(":04010000deadbeefc3").ok());
  EXPECT_EQ(image_->bytes[0x0101], 0xAD);
}

TEST_F(HexImageTest, ReadingGoesOnAfterTheEndRecord) {
  ASSERT_TRUE(Read(kEndOfFileLine + "\n" + DataLine(0x0010, {0x5A}) + "\n").ok());
  EXPECT_EQ(image_->bytes[0x0010], 0x5A);
}

TEST_F(HexImageTest, ExtendedAddressRecordsAreCheckedAndIgnored) {
  const std::string text =
      HexRecordLine(0x04, 0x0000, {0x00, 0x01}) + "\n" +  // extended linear address 0x0001xxxx
      HexRecordLine(0x02, 0x0000, {0x10, 0x00}) + "\n" +  // extended segment address
      HexRecordLine(0x05, 0x0000, {0, 0, 0x80, 0}) + "\n" + DataLine(0x0020, {0x77}) + "\n";
  ASSERT_TRUE(Read(text).ok());
  EXPECT_EQ(image_->bytes[0x0020], 0x77);  // at its 16-bit address
  EXPECT_EQ(image_->sum, ExpectedSum(1, 0x77));

  // ... but a damaged one still fails the file.
  std::string badExtended = HexRecordLine(0x04, 0x0000, {0x00, 0x01});
  // Picks a digit that differs from the present one, whatever that is. Here the checksum F9
  // becomes F0, so the record no longer adds up to 0.
  badExtended.back() = badExtended.back() == '0' ? '1' : '0';
  EXPECT_EQ(Read(badExtended).error, HexError::BadRecordSum);
}

TEST_F(HexImageTest, LongestLineIsRead) {
  // 122 data bytes: ':' + 2 x (122 + 5) digits = 255 characters.
  std::vector<std::uint8_t> data(122);
  std::iota(data.begin(), data.end(), std::uint8_t{1});
  const std::string line = DataLine(0x4000, data);
  ASSERT_EQ(line.size(), 255u);
  ASSERT_TRUE(Read(line + "\r\n").ok());
  EXPECT_EQ(image_->bytes[0x4000 + 121], 122);
  // Carriage returns are not part of a line's length.
  EXPECT_TRUE(Read(line + "\r\r\r\n").ok());
}

TEST(HexErrors, EachFaultFailsTheFileAtItsLine) {
  const std::string good = DataLine(0x0000, {0x01, 0x02});
  std::string wrongSum = DataLine(0x0010, {0x03});
  // The record's bytes add up to 0x14, so its checksum is EC; the last digit turns it into EF and
  // leaves the length and all digits valid.
  wrongSum.back() = wrongSum.back() == 'F' ? 'E' : 'F';
  std::vector<std::uint8_t> tooMany(123);
  struct Case {
    std::string name;
    std::string text;
    HexError error;
    std::size_t line;
  };
  // Several rows hold two faults and so fix the order of the checks. The 100000 zeros lack a colon
  // but count as too long, a stray Z is a bad digit before it is an odd one, and the record with
  // count 1 and three data bytes also has a wrong sum, yet its length is reported. The 17 bytes at
  // 0xFFF0 are one too many, as 16 would end exactly on 0xFFFF.
  const Case cases[] = {
      {"wrong record sum", good + "\n" + wrongSum + "\n", HexError::BadRecordSum, 2},
      {"missing colon", good + "\n" + good.substr(1) + "\n", HexError::MissingColon, 2},
      {"blank before colon", " " + good, HexError::MissingColon, 1},
      {"empty line", good + "\n\n" + good, HexError::MissingColon, 2},
      {"blank line at the end", good + "\n\r\n", HexError::MissingColon, 2},
      {"invalid digit", ":02000000010G", HexError::BadDigit, 1},
      {"trailing blank", good + " ", HexError::BadDigit, 1},
      {"odd digit left over", good + "0", HexError::OddDigitCount, 1},
      {"odd invalid digit", good + "Z", HexError::BadDigit, 1},
      {"colon only", ":", HexError::RecordTooShort, 1},
      {"four bytes", ":00000001", HexError::RecordTooShort, 1},
      {"count larger than the bytes", ":05000000010203F5", HexError::RecordLengthWrong, 1},
      {"count smaller than the bytes", ":0100000001020300", HexError::RecordLengthWrong, 1},
      {"data past 0xFFFF", good + "\n" + DataLine(0xFFF0, std::vector<std::uint8_t>(17, 0)),
       HexError::DataPastImageEnd, 2},
      {"data starting at the end", DataLine(0xFFFF, {1, 2}), HexError::DataPastImageEnd, 1},
      {"line of 256 characters", good + "\n" + DataLine(0, std::vector<std::uint8_t>(122)) + "0",
       HexError::LineTooLong, 2},
      {"line far too long", std::string(100000, '0'), HexError::LineTooLong, 1},
      {"record longer than a line", DataLine(0, tooMany), HexError::LineTooLong, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = std::make_unique<HexImage>();
    const HexReadResult result = ReadHexText(c.text, *image);
    EXPECT_EQ(result.error, c.error) << HexErrorText(result.error);
    EXPECT_EQ(result.line, c.line);
    EXPECT_FALSE(HexErrorText(result.error).empty());
  }
}

TEST(HexErrors, AFailedReadLeavesTheImageAsItWas) {
  auto image = std::make_unique<HexImage>();
  ASSERT_TRUE(ReadHexText(DataLine(0x0000, {0xAA}), *image).ok());
  const std::uint16_t sum = image->sum;
  // The first line is valid and would turn 0xAA into 0x55. The second one fails, so nothing of the
  // first may reach the caller's image.
  const std::string text = DataLine(0x0000, {0x55}) + "\n" + "garbage";
  EXPECT_FALSE(ReadHexText(text, *image).ok());
  EXPECT_EQ(image->bytes[0], 0xAA);
  EXPECT_EQ(image->sum, sum);
}

TEST(HexLines, DownloadedLinesReadLikeAFile) {
  auto image = std::make_unique<HexImage>();
  const std::vector<std::string> lines = {DataLine(0x0100, {0x42}) + "\r", kEndOfFileLine};
  ASSERT_TRUE(ReadHexLines(lines, *image).ok());
  EXPECT_EQ(image->bytes[0x0100], 0x42);
  EXPECT_EQ(image->sum, ExpectedSum(1, 0x42));

  // An empty element is a line of its own: it is counted and refused, not skipped, just as an
  // empty line in a text is.
  const std::vector<std::string> bad = {kEndOfFileLine, "", kEndOfFileLine};
  const HexReadResult result = ReadHexLines(bad, *image);
  EXPECT_EQ(result.error, HexError::MissingColon);
  EXPECT_EQ(result.line, 2u);
  // A line of 256 colons would also fail on its digits, so this shows that the length is checked
  // first here too.
  EXPECT_EQ(ReadHexLines(std::vector<std::string>{std::string(256, ':')}, *image).error,
            HexError::LineTooLong);
}

TEST(HexRecord, FieldsOfARecord) {
  HexRecordBuffer buffer{};
  HexRecord record;
  // Count 03, address 1234, type 00, data 11 22 33 and checksum 51 add up to 0x100, so the low
  // byte is 0.
  ASSERT_EQ(ParseHexRecord(":0312340011223351", buffer, record), HexError::None);
  EXPECT_EQ(record.type, 0);
  EXPECT_EQ(record.address, 0x1234);
  ASSERT_EQ(record.data.size(), 3u);
  EXPECT_EQ(record.data[0], 0x11);
  EXPECT_EQ(record.data[2], 0x33);
}

}  // namespace
}  // namespace orvik
