/*
 * Accepts an image only when its signature, model text, version tail and stored sum all match.
 * CheckImageKind1 compares the fixed bytes first and adds up the region last, so a mismatch in the
 * header ends the check early.
 */
#include "update/core/kind1_image.h"

#include <algorithm>

namespace orvik {
namespace {

std::uint32_t ReadLe32(const HexImage& image, std::uint32_t at) {
  return static_cast<std::uint32_t>(image.bytes[at]) | static_cast<std::uint32_t>(image.bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(image.bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(image.bytes[at + 3]) << 24;
}

// The bytes that follow the model text: its NUL, the mark, "n3n2.n1n0", a NUL.
std::array<std::uint8_t, 8> VersionTail(std::uint16_t version) {
  // Version 0x0105 gives "01.05", since leading zeros stay here.
  auto nibble = [version](int i) { return static_cast<std::uint8_t>(0x30 + ((version >> (4 * i)) & 0xF)); };
  return {0x00, KIND1_VERSION_MARK, nibble(3), nibble(2), '.', nibble(1), nibble(0), 0x00};
}

}  // namespace

std::uint32_t Kind1RegionSum(const HexImage& image) {
  // 28668 bytes of at most 0xFF add up to 7310340 at most, so 32 bits never overflow.
  std::uint32_t sum = 0;
  for (std::uint32_t at = KIND1_SUM_START; at < KIND1_FLASH_END; ++at) sum += image.bytes[at];
  return sum;
}

bool CheckImageKind1(const HexImage& image, std::string_view modelText, std::uint16_t version) {
  const std::array<std::uint8_t, 8> tail = VersionTail(version);
  // A model text too long for the region cannot be in the image.
  if (modelText.size() + tail.size() > KIND1_FLASH_END - KIND1_MODEL_TEXT) return false;

  const auto* signature = image.bytes.data() + KIND1_SUM_START;
  if (!std::equal(KIND1_SIGNATURE.begin(), KIND1_SIGNATURE.end(), signature)) return false;
  const auto* text = image.bytes.data() + KIND1_MODEL_TEXT;
  if (!std::equal(modelText.begin(), modelText.end(), text,
                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
    return false;
  }
  if (!std::equal(tail.begin(), tail.end(), text + modelText.size())) return false;
  // The region sum starts after the four stored bytes, so the stored value does not count itself.
  return ReadLe32(image, KIND1_FLASH_START) == Kind1RegionSum(image);
}

}  // namespace orvik
