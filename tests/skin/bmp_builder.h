/*
 * Turns a BmpSpec into the bytes of one file: MakeBmp works out where masks, palette and pixels
 * start, then fills in the headers and copies the parts to those offsets. It checks nothing, so a
 * spec can describe a broken picture as easily as a valid one. MakeBmp24 computes the stored rows
 * from a pixel function and leaves the rest to MakeBmp.
 */
#pragma once
// Builds Windows bitmap files byte by byte for the reader's tests, so that odd
// variants (every header size, bit fields, RLE, top-down) can be written out
// exactly.
#include <cstdint>
#include <cstring>
#include <vector>

namespace orvik::test {

struct BmpSpec {
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: top-down
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<std::uint32_t> masks;    // red, green, blue[, alpha]
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint8_t> pixels;  // stored rows, padded, or RLE codes
};

inline void Put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint16_t x) {
  v[at] = x & 0xFF;
  v[at + 1] = x >> 8;
}
inline void Put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = (x >> (8 * i)) & 0xFF;
}

inline std::vector<std::uint8_t> MakeBmp(const BmpSpec& s) {
  // Only a 40-byte header has its masks placed behind it, which moves the palette and pixels:
  // three masks put the palette at 14 + 40 + 12 = 66.
  const bool masksAfter = s.headerSize == 40 && !s.masks.empty();
  const std::size_t masksBytes = masksAfter ? s.masks.size() * 4 : 0;
  const std::size_t paletteAt = 14 + s.headerSize + masksBytes;
  const std::size_t pixelAt = paletteAt + s.palette.size() * (s.headerSize == 12 ? 3 : 4);
  // Zero-filled, so header fields not written below and the fourth byte of a palette entry stay 0.
  std::vector<std::uint8_t> f(pixelAt + s.pixels.size(), 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<std::uint32_t>(f.size()));
  Put32(f, 10, static_cast<std::uint32_t>(pixelAt));
  Put32(f, 14, s.headerSize);
  if (s.headerSize == 12) {
    Put16(f, 18, static_cast<std::uint16_t>(s.width));
    Put16(f, 20, static_cast<std::uint16_t>(s.height));
    Put16(f, 22, 1);
    Put16(f, 24, s.bitCount);
  } else {
    Put32(f, 18, static_cast<std::uint32_t>(s.width));
    Put32(f, 22, static_cast<std::uint32_t>(s.height));
    Put16(f, 26, 1);
    Put16(f, 28, s.bitCount);
    Put32(f, 30, s.compression);
    Put32(f, 34, static_cast<std::uint32_t>(s.pixels.size()));
    Put32(f, 46, s.colorsUsed);
    const std::size_t masksAt = 14 + 40;
    // In a larger header a mask is written only if it fits: 52 bytes end at 66, so masks at 54, 58
    // and 62 go in and a fourth, ending at 70, is dropped.
    for (std::size_t i = 0; i < s.masks.size(); ++i)
      if (masksAfter || masksAt + i * 4 + 4 <= 14 + s.headerSize) Put32(f, masksAt + i * 4, s.masks[i]);
  }
  for (std::size_t i = 0; i < s.palette.size(); ++i) {
    const std::uint32_t c = s.palette[i];
    const std::size_t at = paletteAt + i * (s.headerSize == 12 ? 3 : 4);
    f[at] = c & 0xFF;
    f[at + 1] = (c >> 8) & 0xFF;
    f[at + 2] = (c >> 16) & 0xFF;
  }
  std::memcpy(f.data() + pixelAt, s.pixels.data(), s.pixels.size());
  return f;
}

// A plain 24-bit bottom-up bitmap; pixel(x, y) gives 0x00RRGGBB.
template <typename F>
std::vector<std::uint8_t> MakeBmp24(int w, int h, F pixel) {
  BmpSpec s;
  s.width = w;
  s.height = h;
  // Stored rows are padded to a multiple of four bytes: w = 2 needs 6 and gets 8.
  const int stride = (w * 3 + 3) / 4 * 4;
  s.pixels.assign(static_cast<std::size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = pixel(x, y);
      std::uint8_t* p = s.pixels.data() + static_cast<std::size_t>(h - 1 - y) * stride + x * 3;
      p[0] = c & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = (c >> 16) & 0xFF;
    }
  return MakeBmp(s);
}

}  // namespace orvik::test
