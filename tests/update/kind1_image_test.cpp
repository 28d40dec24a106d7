#include "update/core/kind1_image.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvik {
namespace {

// Writes a kind-1 header for model "KRV330" and version 0x1A2F, with some
// firmware bytes behind it, and the region sum in front.
std::unique_ptr<HexImage> ValidImage() {
  auto image = std::make_unique<HexImage>();
  auto& b = image->bytes;
  const std::uint8_t header[] = {
      0x80, 0x19, 0x19, 0x80, 0x01,             // 0x8004 signature
      'K',  'R',  'V',  '3',  '3',  '0', 0x00,  // 0x8009 model text and its NUL
      0x02,                                     // version mark
      '1',  ':',  '.',  '2',  '?',              // 0x1A2F: nibbles as 0x30 + n, so 10 is ':' and 15 is '?'
      0x00,
  };
  std::copy(std::begin(header), std::end(header), b.begin() + 0x8004);
  b[0x9000] = 0x12;
  b[0xEFFF] = 0x34;
  b[0xF000] = 0x56;  // outside the region: not in the sum
  const std::uint32_t sum = Kind1RegionSum(*image);
  for (int i = 0; i < 4; ++i) b[0x8000 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  return image;
}

TEST(Kind1Image, RegionSumCoversOnly0x8004To0xEFFF) {
  auto image = std::make_unique<HexImage>();
  const std::uint32_t erased = (0xF000 - 0x8004) * 0xFFu;
  EXPECT_EQ(Kind1RegionSum(*image), erased);
  image->bytes[0x8003] = 0;
  image->bytes[0xF000] = 0;
  EXPECT_EQ(Kind1RegionSum(*image), erased);
  image->bytes[0x8004] = 0;
  image->bytes[0xEFFF] = 0;
  EXPECT_EQ(Kind1RegionSum(*image), erased - 2 * 0xFF);
}

TEST(Kind1Image, ValidHeaderPasses) { EXPECT_TRUE(CheckImageKind1(*ValidImage(), "KRV330", 0x1A2F)); }

TEST(Kind1Image, EachWrongPartFails) {
  struct Case {
    const char* name;
    std::uint32_t address;  // byte to change (after the sum was written)
    std::uint8_t value;
  };
  const Case cases[] = {
      {"sum", 0x8003, 0x01},           {"signature", 0x8006, 0x18},    {"model text", 0x800B, 'W'},
      {"model text NUL", 0x800F, 'X'}, {"version mark", 0x8010, 0x03}, {"version digit", 0x8011, '2'},
      {"full stop", 0x8013, ','},      {"final NUL", 0x8016, 0x20},    {"firmware byte", 0x9000, 0x13},
  };
  for (const Case& c : cases) {
    auto image = ValidImage();
    image->bytes[c.address] = c.value;
    EXPECT_FALSE(CheckImageKind1(*image, "KRV330", 0x1A2F)) << c.name;
  }
  auto image = ValidImage();
  image->bytes[0xF000] = 0x00;  // outside the region
  EXPECT_TRUE(CheckImageKind1(*image, "KRV330", 0x1A2F));
}

TEST(Kind1Image, ModelAndVersionMustMatchTheCaller) {
  const auto image = ValidImage();
  EXPECT_FALSE(CheckImageKind1(*image, "KRV33", 0x1A2F));  // prefix only: the NUL is checked
  EXPECT_FALSE(CheckImageKind1(*image, "KRV3300", 0x1A2F));
  EXPECT_FALSE(CheckImageKind1(*image, "KRV330", 0x1A2E));
  EXPECT_FALSE(CheckImageKind1(*image, "", 0x1A2F));
}

TEST(Kind1Image, ModelTextLongerThanTheRegionFailsWithoutReadingPastIt) {
  const std::string longText(0x7000, 'A');
  EXPECT_FALSE(CheckImageKind1(*ValidImage(), longText, 0x0100));
  auto image = std::make_unique<HexImage>();
  const std::string fits(0xF000 - 0x8009 - 8, 0xFF);  // text, NUL, mark, five characters, NUL end at 0xEFFF
  EXPECT_FALSE(CheckImageKind1(*image, fits, 0x0100));
}

}  // namespace
}  // namespace orvik
