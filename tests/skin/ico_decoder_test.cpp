// Our reader of 32-bit Windows icons: the largest picture, rows turned top
// down, alpha from the picture or, when it has none, from the mask; anything
// it does not take gives nothing.
#include "skin/core/ico_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik {
namespace {

void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The pixel at (x, y) as blue, green, red, alpha.
using Pixel = std::array<std::uint8_t, 4>;
Pixel At(int x, int y, bool alpha) {
  return {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0x80,
          static_cast<std::uint8_t>(alpha ? 0x10 + x + y : 0)};
}

struct IcoLayout {
  std::vector<int> sides = {4};  // one square picture per entry
  int bits = 32;
  bool alpha = true;
  bool withMask = true;
};

// An icon file as Windows and Qt's writer lay it out; the mask marks the
// pixels with x == y as transparent.
std::vector<std::uint8_t> MakeIco(const IcoLayout& layout) {
  std::vector<std::vector<std::uint8_t>> dibs;
  for (int side : layout.sides) {
    std::vector<std::uint8_t> d;
    Put(d, 40, 4), Put(d, side, 4), Put(d, side * 2, 4), Put(d, 1, 2), Put(d, layout.bits, 2);
    for (int i = 0; i < 6; ++i) Put(d, 0, 4);
    for (int y = side - 1; y >= 0; --y)
      for (int x = 0; x < side; ++x) {
        const Pixel p = At(x, y, layout.alpha);
        d.insert(d.end(), p.begin(), p.end());
      }
    if (layout.withMask)
      for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row((side + 31) / 32 * 4, 0);
        row[static_cast<std::size_t>(y / 8)] |= static_cast<std::uint8_t>(0x80 >> (y % 8));
        d.insert(d.end(), row.begin(), row.end());
      }
    dibs.push_back(d);
  }
  std::vector<std::uint8_t> f;
  Put(f, 0, 2), Put(f, 1, 2), Put(f, static_cast<std::uint32_t>(dibs.size()), 2);
  std::size_t offset = 6 + 16 * dibs.size();
  for (std::size_t i = 0; i < dibs.size(); ++i) {
    const int side = layout.sides[i];
    f.push_back(static_cast<std::uint8_t>(side)), f.push_back(static_cast<std::uint8_t>(side));
    f.push_back(0), f.push_back(0);
    Put(f, 1, 2), Put(f, layout.bits, 2), Put(f, static_cast<std::uint32_t>(dibs[i].size()), 4);
    Put(f, static_cast<std::uint32_t>(offset), 4);
    offset += dibs[i].size();
  }
  for (const auto& d : dibs) f.insert(f.end(), d.begin(), d.end());
  return f;
}

Pixel Read(const BgraImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.bgra[at], image.bgra[at + 1], image.bgra[at + 2], image.bgra[at + 3]};
}

TEST(IcoDecoder, TheLargestPictureIsReadTopRowFirstWithItsAlpha) {
  const auto image = DecodeIco32(MakeIco({.sides = {2, 5, 3}}));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 5);
  ASSERT_EQ(image->height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Read(*image, x, y), At(x, y, true)) << x << "," << y;
}

TEST(IcoDecoder, WithoutAlphaTheMaskSaysWhichPixelsShow) {
  const auto image = DecodeIco32(MakeIco({.alpha = false}));
  ASSERT_TRUE(image);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Read(*image, x, y)[3], x == y ? 0 : 0xFF) << x << "," << y;
  // No mask at all: every pixel shows.
  const auto unmasked = DecodeIco32(MakeIco({.alpha = false, .withMask = false}));
  ASSERT_TRUE(unmasked);
  EXPECT_EQ(Read(*unmasked, 1, 1)[3], 0xFF);
}

TEST(IcoDecoder, WhatItDoesNotTakeGivesNothing) {
  const std::vector<std::uint8_t> good = MakeIco({});
  auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> f = good;
    f[at] = value;
    return f;
  };
  const std::size_t dib = 6 + 16;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"directory cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
      {"a cursor file (type 2)", with(2, 2)},
      {"no entries", with(4, 0)},
      {"picture past the end", with(6 + 12 + 1, 0x40)},
      {"pixels cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 40)},
      {"a 24-bit picture", MakeIco({.bits = 24})},
      {"a PNG picture", with(dib, 0x89)},
      {"compressed", with(dib + 16, 3)},
      {"odd height", with(dib + 8, 7)},
      {"no width", with(dib + 4, 0)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeIco32(c.file)) << c.what;
}

}  // namespace
}  // namespace orvik
