#pragma once
// The on-disk records of a Windows bitmap file (all little-endian).
#include <bit>
#include <cstddef>
#include <cstdint>

namespace orvik {

static_assert(std::endian::native == std::endian::little, "the BMP records are read in place");

#pragma pack(push, 1)
struct BmpFileHeader {
  char magic[2];           // "BM"
  std::uint32_t fileSize;  // often wrong in the wild; not trusted
  std::uint32_t reserved;
  std::uint32_t pixelOffset;  // from the start of the file
};
static_assert(sizeof(BmpFileHeader) == 14);
static_assert(offsetof(BmpFileHeader, pixelOffset) == 10);

// BITMAPINFOHEADER; the V4 (108) and V5 (124) headers extend it, and the
// 52- and 56-byte variants carry the colour masks right after it.
struct BmpInfoHeader {
  std::uint32_t headerSize;
  std::int32_t width;
  std::int32_t height;  // negative: rows run top-down
  std::uint16_t planes;
  std::uint16_t bitCount;
  std::uint32_t compression;
  std::uint32_t imageSize;
  std::int32_t xPixelsPerMeter;
  std::int32_t yPixelsPerMeter;
  std::uint32_t colorsUsed;
  std::uint32_t colorsImportant;
};
static_assert(sizeof(BmpInfoHeader) == 40);
static_assert(offsetof(BmpInfoHeader, bitCount) == 14);
static_assert(offsetof(BmpInfoHeader, compression) == 16);
static_assert(offsetof(BmpInfoHeader, colorsUsed) == 32);

// BITMAPCOREHEADER (OS/2 1.x): 16-bit sizes, three-byte palette entries.
struct BmpCoreHeader {
  std::uint32_t headerSize;
  std::uint16_t width;
  std::uint16_t height;
  std::uint16_t planes;
  std::uint16_t bitCount;
};
static_assert(sizeof(BmpCoreHeader) == 12);
#pragma pack(pop)

inline constexpr std::size_t kBmpInfoOffset = sizeof(BmpFileHeader);
// Offset of the red, green, blue (and alpha) masks inside a V2+ info header.
inline constexpr std::size_t kBmpMasksInHeader = 40;

enum BmpCompression : std::uint32_t {
  kBmpRgb = 0,
  kBmpRle8 = 1,
  kBmpRle4 = 2,
  kBmpBitFields = 3,
  kBmpAlphaBitFields = 6,
};

}  // namespace orvik
