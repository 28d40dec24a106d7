#include "skin/core/bmp_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "bmp_builder.h"

namespace orvik {
namespace {

using test::BmpSpec;
using test::MakeBmp;

// 0x00RRGGBB of a decoded pixel.
std::uint32_t Px(const BgrImage& img, int x, int y) {
  // Decoded rows run from the top and have no padding: in a picture 2 wide, pixel (1, 1) starts at
  // byte (1 * 2 + 1) * 3 = 9. Nothing checks x and y against the size.
  const std::uint8_t* p = img.bgr.data() + (static_cast<std::size_t>(y) * img.width + x) * 3;
  return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// Taking a vector lets a test write Decode({}) for an empty file.
std::optional<BgrImage> Decode(const std::vector<std::uint8_t>& f) { return DecodeBmp(f); }

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

TEST(BmpDecoder, OneBitPaletteBottomUp) {
  BmpSpec s;
  s.width = 2;
  s.height = 2;
  s.bitCount = 1;
  s.palette = {0x000000, kWhite};
  // The highest bit is the leftmost pixel: 0x40 is 01000000, so the row reads 0, 1. Three zero
  // bytes pad it to four.
  s.pixels = {0x40, 0, 0, 0,   // stored first: the bottom row, pixels 0 1
              0x80, 0, 0, 0};  // the top row, pixels 1 0
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), kWhite);
  EXPECT_EQ(Px(*img, 1, 0), 0u);
  EXPECT_EQ(Px(*img, 0, 1), 0u);
  EXPECT_EQ(Px(*img, 1, 1), kWhite);
}

TEST(BmpDecoder, FourBitPaletteWithShortPalette) {
  BmpSpec s;
  s.width = 3;
  s.bitCount = 4;
  // Says that the palette has three entries and not the sixteen a 4-bit index can reach, so the
  // pixels start right after the third one.
  s.colorsUsed = 3;
  s.palette = {0, kRed, kGreen};
  s.pixels = {0x12, 0x30, 0, 0};  // index 3 is beyond the palette: black
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), kRed);
  EXPECT_EQ(Px(*img, 1, 0), kGreen);
  EXPECT_EQ(Px(*img, 2, 0), 0u);
}

TEST(BmpDecoder, EightBitTopDown) {
  BmpSpec s;
  s.width = 2;
  // The sign only sets the row order; the decoded picture is still two rows high, with y = 0 at
  // the top.
  s.height = -2;
  s.bitCount = 8;
  s.palette = {kRed, kGreen, kBlue};
  s.pixels = {0, 1, 0, 0,  // first stored row is the top one
              2, 0, 0, 0};
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), kRed);
  EXPECT_EQ(Px(*img, 1, 0), kGreen);
  EXPECT_EQ(Px(*img, 0, 1), kBlue);
}

TEST(BmpDecoder, Rle8RunsLiteralsAndDeltas) {
  BmpSpec s;
  s.width = 4;
  s.height = 3;
  s.bitCount = 8;
  s.compression = 1;
  s.palette = {0, kRed, kGreen, kBlue};
  // Codes are pairs of count and index, and a count of 0 is an escape. In the middle row the three
  // literals leave the position at x = 3, so the single blue lands in the last column. In the top
  // row 0, 2 moves by the next two bytes, 2 right and 0 up, and the green run covers x = 2 and 3.
  s.pixels = {4, 1, 0, 0,        // bottom row: four red, end of line
              0, 3, 2, 3, 2, 0,  // middle row: literal green blue green (padded)
              1, 3, 0, 0,        // one blue, end of line
              0, 2, 2, 0,        // top row: skip two pixels
              2, 2,              // two green
              0, 1};             // end of picture
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(*img, x, 2), kRed);
  EXPECT_EQ(Px(*img, 0, 1), kGreen);
  EXPECT_EQ(Px(*img, 1, 1), kBlue);
  EXPECT_EQ(Px(*img, 2, 1), kGreen);
  EXPECT_EQ(Px(*img, 3, 1), kBlue);
  EXPECT_EQ(Px(*img, 0, 0), 0u);  // skipped by the delta
  EXPECT_EQ(Px(*img, 2, 0), kGreen);
  EXPECT_EQ(Px(*img, 3, 0), kGreen);
}

TEST(BmpDecoder, Rle4AlternatesNibbles) {
  BmpSpec s;
  s.width = 5;
  s.bitCount = 4;
  s.compression = 2;
  s.palette = {0, kRed, kGreen, kBlue};
  // A run alternates the two nibbles of its byte, so 3, 0x12 gives 1, 2, 1. The literal then holds
  // 3, 2, 1 but only x = 3 and 4 are left in a row of five: its last index falls past the edge and
  // must be dropped without failing the file.
  s.pixels = {3, 0x12,              // red green red
              0, 3,    0x32, 0x10,  // literal blue green red (two bytes, already even)
              0, 1};
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), kRed);
  EXPECT_EQ(Px(*img, 1, 0), kGreen);
  EXPECT_EQ(Px(*img, 2, 0), kRed);
  EXPECT_EQ(Px(*img, 3, 0), kBlue);
  EXPECT_EQ(Px(*img, 4, 0), kGreen);
}

TEST(BmpDecoder, Rle4LiteralsOfOddLengthArePaddedToWholeWords) {
  // Five pixels take three bytes, padded to four; nine take five, padded to
  // six. The codes after each literal must be read from the padded end.
  BmpSpec s;
  s.width = 10;
  s.height = 2;
  s.bitCount = 4;
  s.compression = 2;
  s.palette = {0, kRed, kGreen, kBlue};
  s.pixels = {0, 5,    0x12, 0x31, 0x20, 0x00,              // bottom row: red green blue red green
              5, 0x33,                                      // five blue
              0, 0,                                         // end of line
              0, 9,    0x12, 0x31, 0x23, 0x12, 0x30, 0x00,  // top row: nine pixels
              1, 0x22,                                      // one green
              0, 1};
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  const std::uint32_t bottom[] = {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kBlue, kBlue, kBlue, kBlue};
  const std::uint32_t top[] = {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen, kBlue, kGreen};
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(Px(*img, x, 1), bottom[x]) << "bottom row, x " << x;
    EXPECT_EQ(Px(*img, x, 0), top[x]) << "top row, x " << x;
  }
}

TEST(BmpDecoder, SixteenBitDefaultsTo555AndHonoursBitFields) {
  BmpSpec s;
  s.width = 2;
  s.bitCount = 16;
  // Words are little-endian: 0x7C00 has all five red bits set and 0x001F all five blue bits. A
  // full five-bit value must widen to 0xFF, not to 0xF8.
  s.pixels = {0x00, 0x7C, 0x1F, 0x00};  // 5-5-5 red, blue
  auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), kRed);
  EXPECT_EQ(Px(*img, 1, 0), kBlue);

  // The spec is reused, so only the fields set here change; MakeBmp now puts the three masks
  // between header and pixels.
  s.compression = 3;  // 5-6-5 masks after a 40-byte header
  s.masks = {0xF800, 0x07E0, 0x001F};
  // 0x07E0 fills the six green bits. Read as 5-5-5 it would not be pure green, so the check fails
  // if the masks are ignored.
  s.pixels = {0xE0, 0x07, 0x00, 0xF8};  // green, red
  img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), kGreen);
  EXPECT_EQ(Px(*img, 1, 0), kRed);
}

TEST(BmpDecoder, ThirtyTwoBitWithAndWithoutBitFields) {
  BmpSpec s;
  s.width = 1;
  s.bitCount = 32;
  // Without bit fields the fourth byte has no effect on the colour.
  s.pixels = {0x10, 0x20, 0x30, 0xFF};  // B G R A
  auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), 0x302010u);

  // The pixel bytes stay as they were. Only the masks differ, so 0x10 moves from blue to red and
  // the expected value turns from 0x302010 into 0x102030.
  s.headerSize = 108;  // masks inside a V4 header, red in the low byte
  s.compression = 3;
  s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
  img = Decode(MakeBmp(s));
  ASSERT_TRUE(img);
  EXPECT_EQ(Px(*img, 0, 0), 0x102030u);
}

// Each header size becomes a test of its own, so a failure in one does not hide the rest.
class HeaderSizes : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(HeaderSizes, TwentyFourBitReadsWithEveryHeaderVersion) {
  BmpSpec s;
  s.headerSize = GetParam();
  s.width = 2;
  s.height = 1;
  // Two pixels take 6 bytes, padded to 8. The layout is the same for all header sizes, since
  // 24-bit pixels need neither palette nor masks here.
  s.pixels = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0};  // blue, red, padding
  const auto img = Decode(MakeBmp(s));
  ASSERT_TRUE(img) << GetParam();
  EXPECT_EQ(Px(*img, 0, 0), kBlue);
  EXPECT_EQ(Px(*img, 1, 0), kRed);
}
INSTANTIATE_TEST_SUITE_P(Versions, HeaderSizes, ::testing::Values(12u, 40u, 52u, 56u, 64u, 108u, 124u));

TEST(BmpDecoder, RefusesDamagedAndAbsurdFiles) {
  BmpSpec good;
  good.width = 2;
  good.height = 2;
  good.pixels.assign(16, 0x7F);
  ASSERT_TRUE(Decode(MakeBmp(good)));

  auto with = [&](auto change) {
    BmpSpec s = good;
    change(s);
    return MakeBmp(s);
  };
  struct Bad {
    const char* what;
    std::vector<std::uint8_t> file;
    BmpError why;
  };
  auto notBm = MakeBmp(good);
  notBm[0] = 'X';
  auto offsetPastEnd = MakeBmp(good);
  test::Put32(offsetPastEnd, 10, 5000);
  BmpSpec rle;
  rle.bitCount = 8;
  rle.compression = 1;
  rle.palette = {0};
  rle.pixels = {1, 0};  // no end-of-picture mark
  const std::vector<Bad> bad = {
      {"header 39", with([](BmpSpec& s) { s.headerSize = 39; }), BmpError::BadHeader},
      {"header 125", with([](BmpSpec& s) { s.headerSize = 125; }), BmpError::BadHeader},
      {"zero width", with([](BmpSpec& s) { s.width = 0; }), BmpError::BadSize},
      {"zero height", with([](BmpSpec& s) { s.height = 0; }), BmpError::BadSize},
      {"negative width", with([](BmpSpec& s) { s.width = -2; }), BmpError::BadSize},
      {"2 bits", with([](BmpSpec& s) { s.bitCount = 2; }), BmpError::Unsupported},
      {"bit fields on 24 bits", with([](BmpSpec& s) { s.compression = 3; }), BmpError::Unsupported},
      {"RLE8 on 24 bits", with([](BmpSpec& s) { s.compression = 1; }), BmpError::Unsupported},
      {"JPEG inside", with([](BmpSpec& s) { s.compression = 4; }), BmpError::Unsupported},
      {"truncated rows", with([](BmpSpec& s) { s.pixels.resize(9); }), BmpError::Truncated},
      {"huge", with([](BmpSpec& s) {
         s.width = 100000;
         s.height = 100000;
       }),
       BmpError::BadSize},
      {"too many pixels", with([](BmpSpec& s) {
         s.width = 16000;
         s.height = 16000;
       }),
       BmpError::BadSize},
      {"palette missing", with([](BmpSpec& s) {
         s.bitCount = 8;
         s.pixels.clear();
       }),
       BmpError::BadPixelOffset},
      {"not BM", notBm, BmpError::NotBitmap},
      {"pixel offset past the end", offsetPastEnd, BmpError::BadPixelOffset},
      {"empty", {}, BmpError::NotBitmap},
      {"RLE without end mark", MakeBmp(rle), BmpError::BadRle},
  };
  for (const auto& [what, file, expected] : bad) {
    BmpError why = BmpError::None;
    EXPECT_FALSE(DecodeBmp(file, &why)) << what;
    EXPECT_EQ(why, expected) << what << ": " << BmpErrorText(why);
  }
  BmpError why = BmpError::NotBitmap;
  EXPECT_TRUE(DecodeBmp(MakeBmp(good), &why));
  EXPECT_EQ(why, BmpError::None) << "a good picture clears an earlier reason";
}

// Decodes only the bottom row, into memory sized as the header says.
void DecodeLastRow(const std::vector<std::uint8_t>& file) {
  // A damaged file may be refused here, which is a valid outcome; the callers only care that
  // memory is respected.
  const auto rows = BmpRows::Open(file);
  if (!rows) return;
  // Exactly one row of three-byte pixels, so a write past the row leaves the allocation and the
  // sanitizers can see it.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rows->Width()) * 3);
  (void)rows->Decode(rows->Height() - 1, 1, row.data(), row.size());
}

TEST(BmpDecoder, RowsDecodeAloneAndOnlyInsideThePicture) {
  // 2 x 3, stored bottom-up: red, green, blue rows from the top.
  const auto direct = test::MakeBmp24(2, 3, [](int, int y) { return std::array{kRed, kGreen, kBlue}[y]; });
  BmpSpec palette;  // the same as 4-bit palette indices, rows stored top-down
  palette.width = 2;
  palette.height = -3;
  palette.bitCount = 4;
  palette.palette = {kRed, kGreen, kBlue};
  palette.pixels = {0x00, 0, 0, 0, 0x11, 0, 0, 0, 0x22, 0, 0, 0};
  // Both files show the same picture but differ in depth and in stored row order, so row numbers
  // must mean rows from the top in either case.
  for (const auto& file : {direct, MakeBmp(palette)}) {
    const auto rows = BmpRows::Open(file);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Width(), 2);
    EXPECT_EQ(rows->Height(), 3);
    const auto whole = Decode(file);
    ASSERT_TRUE(whole);
    EXPECT_EQ(Px(*whole, 1, 1), kGreen);
    // Room for two rows of 2 * 3 bytes. The 0xEE filling matches no byte of the picture, so a byte
    // left unwritten fails the comparison.
    std::vector<std::uint8_t> band(2 * 3 * 2, 0xEE);
    ASSERT_TRUE(rows->Decode(1, 2, band.data(), 6));
    // Row 1 of the whole picture starts one row of 6 bytes in.
    EXPECT_TRUE(std::equal(band.begin(), band.end(), whole->bgr.begin() + 6));
    // The copy shows that the refused calls below leave the caller's memory untouched. Rows 2 and
    // 3 are asked for first, and row 3 does not exist in a picture three high.
    const auto before = band;
    EXPECT_FALSE(rows->Decode(2, 2, band.data(), 6));
    EXPECT_FALSE(rows->Decode(-1, 1, band.data(), 6));
    EXPECT_TRUE(rows->Decode(3, 0, band.data(), 6));  // nothing asked, nothing written
    EXPECT_EQ(band, before);
  }
}

// Every cut and many byte flips of valid files decode or fail; the sanitizers
// catch any read outside the input.
TEST(BmpDecoder, CutsAndFlipsNeverReadOutside) {
  BmpSpec rle;
  rle.width = 7;
  rle.height = 3;
  rle.bitCount = 8;
  rle.compression = 1;
  rle.palette = {0, kRed, kGreen};
  // Awkward even before it is damaged: a run of 9 in a row 7 wide, a literal of odd length with
  // its padding byte, and a move to another row.
  rle.pixels = {9, 1, 0, 5, 1, 2, 1, 2, 1, 0, 0, 2, 3, 1, 0, 0, 2, 2, 0, 1};
  BmpSpec direct;
  direct.width = 3;
  direct.height = 3;
  direct.bitCount = 32;
  direct.compression = 3;
  direct.masks = {0xF000, 0x0F00, 0x00F0};
  direct.pixels.assign(36, 0xA5);
  // A fixed start value makes the flips the same in every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (const auto& file : {MakeBmp(rle), MakeBmp(direct)}) {
    // Both ends count: n = 0 is the empty file and n = file.size() the whole one.
    for (std::size_t n = 0; n <= file.size(); ++n) {
      // A copy of its own, not a view into file: a read past the cut then leaves the allocation
      // instead of landing in the bytes that follow.
      const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
      (void)DecodeBmp(cut);
      (void)BuildMaskRuns(cut, kWhite);
      DecodeLastRow(cut);
    }
    for (int i = 0; i < 3000; ++i) {
      std::vector<std::uint8_t> flipped = file;
      seed = seed * 1103515245 + 12345;
      // Flips one bit in a fresh copy. Different parts of seed choose the byte and the bit within
      // it.
      flipped[(seed >> 8) % flipped.size()] ^= static_cast<std::uint8_t>(1u << ((seed >> 4) % 8));
      (void)DecodeBmp(flipped);
      (void)BuildMaskRuns(flipped, kWhite);
      DecodeLastRow(flipped);
    }
  }
}

// --- Window shapes ---

TEST(MaskRuns, RightMostOpaqueColumnStaysInside) {
  // The top row alternates white and black, starting with white; the bottom row has no white at
  // all and must come out as one run.
  const auto file = test::MakeBmp24(4, 2, [](int x, int y) -> std::uint32_t {
    if (y == 1) return 0x123456;
    return (x % 2 == 0) ? kWhite : 0x000000;
  });
  const auto runs = BuildMaskRuns(file, 0xFFFFFF);
  ASSERT_TRUE(runs);
  // Runs go row by row, left to right, and x1 is one past the last opaque pixel: black at x = 1
  // gives 1 to 2.
  ASSERT_EQ(runs->runs.size(), 3u);
  EXPECT_EQ(runs->runs[0].y, 0);
  EXPECT_EQ(runs->runs[0].x0, 1);
  EXPECT_EQ(runs->runs[0].x1, 2);
  EXPECT_EQ(runs->runs[1].x0, 3);
  EXPECT_EQ(runs->runs[1].x1, 4);  // reaches the row's end
  EXPECT_EQ(runs->runs[2].y, 1);
  EXPECT_EQ(runs->runs[2].x0, 0);
  EXPECT_EQ(runs->runs[2].x1, 4);
}

// 24 bits: a pixel is transparent only when all three of its bytes are the
// key's, whatever the pixel after it (the last one of a row included).
TEST(MaskRuns, TwentyFourBitPixelsMatchTheKeyInEveryByte) {
  constexpr std::uint32_t kKey = 0x563412;  // red 0x12, green 0x34, blue 0x56
  constexpr std::uint32_t kRow[] = {0x123456, 0x123457, 0x123456, 0x123556, 0x133456, 0x123456, 0x563412};
  constexpr int kWidth = sizeof(kRow) / sizeof(kRow[0]);
  const auto file = test::MakeBmp24(kWidth, 2, [&](int x, int y) { return y == 0 ? kRow[x] : 0x123456u; });
  const auto runs = BuildMaskRuns(file, kKey);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->runs.size(), 3u);  // row 1 is all transparent
  const std::pair<int, int> expected[] = {{1, 2}, {3, 5}, {6, 7}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(runs->runs[i].y, 0) << i;
    EXPECT_EQ(runs->runs[i].x0, expected[i].first) << i;
    EXPECT_EQ(runs->runs[i].x1, expected[i].second) << i;
  }
  // One pixel wide, and the file's last row without its padding.
  auto narrow = test::MakeBmp24(1, 2, [](int, int y) { return y == 0 ? 0x123456u : 0x000001u; });
  narrow.resize(narrow.size() - 1);
  const auto one = BuildMaskRuns(narrow, kKey);
  ASSERT_TRUE(one);
  ASSERT_EQ(one->runs.size(), 1u);
  EXPECT_EQ(one->runs[0].y, 1);
}

TEST(MaskRuns, ComparesInThePicturesOwnDepth) {
  // 16 bits: the transparent colour in 5-6-5, whatever the file's masks.
  EXPECT_EQ(MaskKeyFor(0x0000FF, 16), 0xF800u);
  EXPECT_EQ(MaskKeyFor(0xFF0000, 16), 0x001Fu);
  EXPECT_EQ(MaskKeyFor(0x0000FF, 24), 0xFF0000u);
  BmpSpec s16;
  s16.width = 2;
  s16.bitCount = 16;
  s16.pixels = {0x00, 0xF8, 0x00, 0x7C};  // 5-6-5 red (transparent), 5-5-5 red (opaque)
  auto runs = BuildMaskRuns(MakeBmp(s16), 0x0000FF);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->runs.size(), 1u);
  EXPECT_EQ(runs->runs[0].x0, 1);

  // The windows' own key colour, white, and a colour of every channel: green
  // keeps its top six bits.
  EXPECT_EQ(MaskKeyFor(0xFFFFFF, 16), 0xFFFFu);
  EXPECT_EQ(MaskKeyFor(0x00FF00, 16), 0x07E0u);
  EXPECT_EQ(MaskKeyFor(0x408420, 16), 0x2428u);  // r 0x20 g 0x84 b 0x40: 00100 100001 01000
  s16.width = 3;
  s16.pixels = {0xFF, 0xFF, 0xFF, 0x7F, 0xE0, 0x07, 0, 0};  // 5-6-5 white, 5-5-5 white, 5-6-5 green
  runs = BuildMaskRuns(MakeBmp(s16), kWhite);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->runs.size(), 1u);
  EXPECT_EQ(runs->runs[0].x0, 1);
  EXPECT_EQ(runs->runs[0].x1, 3);
  runs = BuildMaskRuns(MakeBmp(s16), 0x00FF00);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->runs.size(), 1u);
  EXPECT_EQ(runs->runs[0].x0, 0);
  EXPECT_EQ(runs->runs[0].x1, 2);

  // 32 bits: a non-zero fourth byte makes a white pixel opaque.
  BmpSpec s32;
  s32.width = 2;
  s32.bitCount = 32;
  s32.pixels = {0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x01};
  runs = BuildMaskRuns(MakeBmp(s32), kWhite);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->runs.size(), 1u);
  EXPECT_EQ(runs->runs[0].x0, 1);

  // 8 bits through the palette.
  BmpSpec s8;
  s8.width = 3;
  s8.bitCount = 8;
  s8.palette = {kWhite, kRed};
  s8.pixels = {1, 0, 1, 0};
  runs = BuildMaskRuns(MakeBmp(s8), kWhite);
  ASSERT_TRUE(runs);
  EXPECT_EQ(runs->runs.size(), 2u);
  s8.pixels = {5, 0, 5, 0};  // an index past the palette is black
  runs = BuildMaskRuns(MakeBmp(s8), 0x000000);
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->runs.size(), 1u);
  EXPECT_EQ(runs->runs[0].x0, 1);
  EXPECT_EQ(runs->runs[0].x1, 2);

  BmpSpec s1;  // one bit per pixel is not a mask depth
  s1.bitCount = 1;
  s1.palette = {0, kWhite};
  s1.pixels = {0, 0, 0, 0};
  EXPECT_FALSE(BuildMaskRuns(MakeBmp(s1), kWhite));
}

}  // namespace
}  // namespace orvik
