#pragma once
// Firmware images for the update tests: a kind-1 image with a correct
// header, a kind-2 image confined to the region its bootloader writes, and
// HEX text and a file name that carry them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "hex_test_support.h"
#include "update/core/hex_image.h"
#include "update/core/kind1_image.h"
#include "update/core/kind2_report.h"

namespace orvik::test {

inline std::uint8_t PatternByte(std::uint32_t address) { return static_cast<std::uint8_t>(address * 7 + 3); }

// Bytes over the kind-1 region with the header naming `modelText` and `version`.
inline HexImage Kind1Image(std::string_view modelText, std::uint16_t version) {
  HexImage image;
  for (std::uint32_t a = KIND1_FLASH_START; a < KIND1_FLASH_END; ++a) image.bytes[a] = PatternByte(a);
  std::uint32_t at = KIND1_FLASH_START + 4;
  for (std::uint8_t b : KIND1_SIGNATURE) image.bytes[at++] = b;
  for (char c : modelText) image.bytes[at++] = static_cast<std::uint8_t>(c);
  image.bytes[at++] = 0;
  image.bytes[at++] = KIND1_VERSION_MARK;
  const auto nibble = [&](int shift) { return static_cast<std::uint8_t>(0x30 + ((version >> shift) & 0xF)); };
  image.bytes[at++] = nibble(12);
  image.bytes[at++] = nibble(8);
  image.bytes[at++] = '.';
  image.bytes[at++] = nibble(4);
  image.bytes[at++] = nibble(0);
  image.bytes[at++] = 0;
  const std::uint32_t sum = Kind1RegionSum(image);
  for (int i = 0; i < 4; ++i) image.bytes[KIND1_FLASH_START + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  image.sum = ImageSum(image.bytes);
  return image;
}

inline HexImage Kind2Image() {
  HexImage image;
  for (std::uint32_t a = KIND2_REGION_START; a < KIND2_REGION_LIMIT + 1; ++a) image.bytes[a] = PatternByte(a);
  image.sum = ImageSum(image.bytes);
  return image;
}

// Data records of 32 bytes over [start, end) and an end record.
inline std::vector<std::string> HexLinesOf(const HexImage& image, std::uint32_t start, std::uint32_t end) {
  std::vector<std::string> lines;
  for (std::uint32_t a = start; a < end; a += 32) {
    const std::uint32_t n = end - a < 32 ? end - a : 32;
    lines.push_back(
        DataLine(static_cast<std::uint16_t>(a),
                 std::vector<std::uint8_t>(image.bytes.begin() + a, image.bytes.begin() + a + n)));
  }
  lines.push_back(kEndOfFileLine);
  return lines;
}

// The name pattern of the test models, and a name that carries the version
// and the image sum.
inline constexpr std::string_view kTestNamePattern = "TESTFW_V%x_S%x.hex";
inline std::string FirmwareName(std::uint16_t version, std::uint16_t sum) {
  char name[64];
  std::snprintf(name, sizeof name, "TESTFW_V%04X_S%04X.hex", version, sum);
  return name;
}

}  // namespace orvik::test
