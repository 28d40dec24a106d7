// Damaged input of every kind must end in a result, never in a read or write
// outside the buffers (the sanitizer build turns any such access into a
// failure). Seeds are fixed so a failure repeats.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "hex_test_support.h"
#include "update/core/firmware_name.h"
#include "update/core/hex_image.h"

namespace orvik {
namespace {

TEST(HexRobustness, RandomlyDamagedFilesEndInAResult) {
  const std::string original = test::DataLine(0xFFF0, std::vector<std::uint8_t>(16, 0xA5)) + "\r\n" +
                               test::HexRecordLine(0x04, 0, {0, 1}) + "\n" +
                               test::DataLine(0x0000, std::vector<std::uint8_t>(122, 0x11)) + "\n" +
                               test::kEndOfFileLine;
  const std::string alphabet = ":0123456789ABCDEFabcdefG\r\n ";
  std::mt19937 random(20261215);
  auto image = std::make_unique<HexImage>();
  int accepted = 0;
  for (int round = 0; round < 800; ++round) {
    std::string text = original;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          if (at < text.size()) text[at] = c;
          break;
        case 1:
          text.insert(at, 1, c);
          break;
        default:
          if (at < text.size()) text.erase(at, 1);
          break;
      }
    }
    const HexReadResult result = ReadHexText(text, *image);
    if (result.ok()) {
      ++accepted;
    } else {
      EXPECT_GE(result.line, 1u);
    }
  }
  EXPECT_GT(accepted, 0);  // some edits (letter case, extra carriage returns) are harmless
}

TEST(HexRobustness, RandomPatternsAndNamesEndInAResult) {
  const std::string alphabet = "%*0123456789hlxXdiuosn[]_ .-+FW";
  std::mt19937 random(7);
  auto randomText = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 5000; ++round) {
    const std::string pattern = randomText(random() % 12);
    const std::string name = randomText(random() % 20);
    const ScannedName scanned = ScanFirmwareName(pattern, name);
    EXPECT_GE(scanned.count, 0);
    EXPECT_LE(scanned.count, 2);
  }
}

}  // namespace
}  // namespace orvik
