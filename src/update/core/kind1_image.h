#pragma once
// The flash region written by the kind-1 bootloader and the header a kind-1
// firmware image carries at its start. The bootloader itself checks nothing of
// this, so the image is checked before anything is erased: a file built for
// another model or damaged on the way never reaches the flash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/core/hex_image.h"

namespace orvik {

inline constexpr std::uint32_t KIND1_FLASH_START = 0x8000;
inline constexpr std::uint32_t KIND1_FLASH_SIZE = 0x7000;  // up to 0xEFFF
inline constexpr std::uint32_t KIND1_FLASH_END = KIND1_FLASH_START + KIND1_FLASH_SIZE;
inline constexpr std::uint32_t KIND1_ERASE_BLOCK = 0x1000;

// The fixed start of the header at KIND1_FLASH_START; the model text follows
// at KIND1_MODEL_TEXT with its NUL, then KIND1_VERSION_MARK, the version as
// "n3n2.n1n0" (each nibble as 0x30 + nibble, so 10 is ':') and a NUL.
#pragma pack(push, 1)
struct Kind1ImageHeader {
  std::uint8_t sum[4];        // little-endian sum of the bytes after it up to the region end
  std::uint8_t signature[5];  // KIND1_SIGNATURE
};
#pragma pack(pop)
static_assert(sizeof(Kind1ImageHeader) == 9);
static_assert(offsetof(Kind1ImageHeader, sum) == 0);
static_assert(offsetof(Kind1ImageHeader, signature) == 4);

inline constexpr std::uint32_t KIND1_SUM_START = KIND1_FLASH_START + offsetof(Kind1ImageHeader, signature);
inline constexpr std::uint32_t KIND1_MODEL_TEXT = KIND1_FLASH_START + sizeof(Kind1ImageHeader);
inline constexpr std::array<std::uint8_t, 5> KIND1_SIGNATURE = {0x80, 0x19, 0x19, 0x80, 0x01};
inline constexpr std::uint8_t KIND1_VERSION_MARK = 0x02;

// The 32-bit sum of the image bytes 0x8004..0xEFFF.
std::uint32_t Kind1RegionSum(const HexImage& image);

// True when the header names `modelText` and `version` and its sum is right.
bool CheckImageKind1(const HexImage& image, std::string_view modelText, std::uint16_t version);

}  // namespace orvik
