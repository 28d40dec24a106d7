#include "skin/core/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "skin/core/bmp_format.h"

namespace orvik {
namespace {

// A colour channel of a 16- or 32-bit pixel described by its bit mask.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  // Mask 0x7C00 gives shift 10 and max 31. A zero mask keeps max at 0, which Extract takes as an
  // absent channel; it must return early because countr_zero would give 32, too far to shift a
  // 32-bit value.
  static Channel FromMask(std::uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask == 0) return c;
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
    return c;
  }
  // Scales the field to 0..255, rounding down: 16 of 31 gives 16 * 255 / 31 = 131. The 64-bit
  // value keeps the product from overflowing with wide masks.
  std::uint8_t Extract(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(v * 255 / max);
  }
};

// Everything the headers say about the pixel data, checked against the file.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = kBmpRgb;
  std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB
  // Entries really read. Pixels whose index is not below this count are taken as colour 0.
  int paletteCount = 0;
  std::array<Channel, 3> channels;  // red, green, blue
  std::size_t pixelOffset = 0;
  std::size_t stride = 0;  // bytes per stored row of an uncompressed picture
};

template <typename T>
bool ReadAt(std::span<const std::uint8_t> file, std::size_t offset, T& out) {
  // The offset is tested first so that the subtraction cannot wrap. The copy through memcpy allows
  // unaligned offsets.
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, file.data() + offset, sizeof(T));
  return true;
}

// Later arithmetic depends on the depths let through here: 8 / bits for palette pictures and bits
// / 8 for the others must divide evenly.
bool ValidCombination(int bitCount, std::uint32_t compression) {
  switch (compression) {
    case kBmpRgb:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
             bitCount == 32;
    case kBmpRle8:
      return bitCount == 8;
    case kBmpRle4:
      return bitCount == 4;
    case kBmpBitFields:
    case kBmpAlphaBitFields:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;  // embedded JPEG/PNG and the rest are not skin pictures
  }
}

// Fills the channels and, where masks sit between header and palette, moves afterHeader past them.
// It must therefore run before ReadPalette, and after bitCount and compression are set.
bool ReadMasks(std::span<const std::uint8_t> file, std::uint32_t headerSize, BmpLayout& layout,
               std::size_t& afterHeader) {
  std::array<std::uint32_t, 3> masks{};
  const bool fromFile = layout.compression == kBmpBitFields || layout.compression == kBmpAlphaBitFields;
  // Offset 14 + 40 = 54 fits both cases, as the masks start 40 bytes into the larger headers too.
  if (fromFile) {
    // A 40-byte header is followed by the masks; larger headers hold them.
    if (!ReadAt(file, kBmpInfoOffset + kBmpMasksInHeader, masks)) return false;
    if (headerSize == sizeof(BmpInfoHeader))
      afterHeader += layout.compression == kBmpAlphaBitFields ? 16 : 12;
  } else if (layout.bitCount == 16) {
    // Without stored masks a 16-bit pixel is 5-5-5, with its top bit unused.
    masks = {0x7C00, 0x03E0, 0x001F};
  } else {
    masks = {0xFF0000, 0xFF00, 0xFF};
  }
  // Mask bits above a 16-bit pixel would inflate max and darken the channel: 0x1F800 would give
  // max 63, so a full 31 would come out as 125 instead of 255.
  if (layout.bitCount == 16)
    for (auto& m : masks) m &= 0xFFFF;
  for (std::size_t i = 0; i < 3; ++i) layout.channels[i] = Channel::FromMask(masks[i]);
  return true;
}

// Reads as many entries as the depth, colorsUsed and the available bytes allow. With 4-byte
// entries starting at 54 and pixels at 118, there is room for 64 / 4 = 16, even if 256 are
// claimed.
bool ReadPalette(std::span<const std::uint8_t> file, std::size_t start, std::size_t entrySize,
                 std::uint32_t colorsUsed, BmpLayout& layout) {
  if (layout.bitCount > 8) return true;
  std::size_t count = std::size_t{1} << layout.bitCount;
  if (colorsUsed > 0 && colorsUsed < count) count = colorsUsed;
  // Some writers claim more entries than they store before the pixels.
  const std::size_t end = layout.pixelOffset > start ? layout.pixelOffset : file.size();
  if (end > file.size() || end < start) return false;
  count = std::min(count, (end - start) / entrySize);
  if (count == 0) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = file.data() + start + i * entrySize;
    // Entries are stored blue, green, red; a fourth byte is ignored.
    layout.palette[i] = (std::uint32_t{e[2]} << 16) | (std::uint32_t{e[1]} << 8) | e[0];
  }
  layout.paletteCount = static_cast<int>(count);
  return true;
}

// Takes 64-bit values so that negating the lowest 32-bit height and multiplying the sides cannot
// overflow. A picture of 16384 by 2048 is exactly at the pixel limit.
bool CheckSize(BmpLayout& layout, std::int64_t width, std::int64_t height) {
  if (width <= 0 || height == 0) return false;
  if (height < 0) {
    layout.topDown = true;
    height = -height;
  }
  if (width > kBmpMaxSide || height > kBmpMaxSide || width * height > kBmpMaxPixels) return false;
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  return true;
}

// Records why and gives nothing.
std::nullopt_t Refuse(BmpError* why, BmpError error) {
  if (why) *why = error;
  return std::nullopt;
}

std::optional<BmpLayout> ParseLayout(std::span<const std::uint8_t> file, BmpError* why) {
  BmpFileHeader fh;
  std::uint32_t headerSize = 0;
  if (!ReadAt(file, 0, fh) || fh.magic[0] != 'B' || fh.magic[1] != 'M')
    return Refuse(why, BmpError::NotBitmap);
  if (!ReadAt(file, kBmpInfoOffset, headerSize)) return Refuse(why, BmpError::NotBitmap);
  BmpLayout layout;
  layout.pixelOffset = fh.pixelOffset;
  if (layout.pixelOffset >= file.size()) return Refuse(why, BmpError::BadPixelOffset);
  std::size_t afterHeader = kBmpInfoOffset + headerSize;

  if (headerSize == sizeof(BmpCoreHeader)) {
    BmpCoreHeader core;
    if (!ReadAt(file, kBmpInfoOffset, core)) return Refuse(why, BmpError::NotBitmap);
    if (!CheckSize(layout, core.width, core.height)) return Refuse(why, BmpError::BadSize);
    layout.bitCount = core.bitCount;
    if (!ValidCombination(layout.bitCount, kBmpRgb)) return Refuse(why, BmpError::Unsupported);
    ReadMasks(file, headerSize, layout, afterHeader);
    if (!ReadPalette(file, afterHeader, 3, 0, layout)) return Refuse(why, BmpError::BadPalette);
  } else {
    BmpInfoHeader info;
    if (headerSize < sizeof(BmpInfoHeader) || headerSize > 124) return Refuse(why, BmpError::BadHeader);
    if (!ReadAt(file, kBmpInfoOffset, info) || afterHeader > file.size())
      return Refuse(why, BmpError::NotBitmap);
    if (!CheckSize(layout, info.width, info.height)) return Refuse(why, BmpError::BadSize);
    layout.bitCount = info.bitCount;
    layout.compression = info.compression;
    if (!ValidCombination(layout.bitCount, layout.compression)) return Refuse(why, BmpError::Unsupported);
    const bool rle = layout.compression == kBmpRle8 || layout.compression == kBmpRle4;
    if (rle && layout.topDown) return Refuse(why, BmpError::Unsupported);  // not a valid combination
    if (!ReadMasks(file, headerSize, layout, afterHeader)) return Refuse(why, BmpError::BadMasks);
    if (!ReadPalette(file, afterHeader, 4, info.colorsUsed, layout)) return Refuse(why, BmpError::BadPalette);
  }

  layout.stride = ((static_cast<std::size_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
  if (layout.compression != kBmpRle8 && layout.compression != kBmpRle4) {
    // The last row may lack its padding; every pixel must be there.
    const std::size_t lastRow = (static_cast<std::size_t>(layout.width) * layout.bitCount + 7) / 8;
    const std::size_t needed = layout.stride * (layout.height - 1) + lastRow;
    if (file.size() - layout.pixelOffset < needed) return Refuse(why, BmpError::Truncated);
  }
  return layout;
}

// Stored row i (in file order) as a row index counted from the top.
int OutRow(const BmpLayout& l, int storedRow) { return l.topDown ? storedRow : l.height - 1 - storedRow; }

// Follows the byte pairs until the end-of-picture mark. Pixels skipped by deltas or short lines
// keep index 0. Throughout, p must not pass the file's end, or the size subtractions would wrap.
std::optional<std::vector<std::uint8_t>> DecodeRle(const BmpLayout& l, std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> index(static_cast<std::size_t>(l.width) * l.height, 0);
  const bool four = l.compression == kBmpRle4;
  std::size_t p = l.pixelOffset;
  std::int64_t x = 0, y = 0;  // y counts stored rows; deltas may carry far out
  // Pixels outside the picture are dropped but still advance x, so an overlong run does not spill
  // into the next row.
  auto put = [&](std::uint8_t v) {
    if (x >= 0 && x < l.width && y >= 0 && y < l.height)
      index[static_cast<std::size_t>(OutRow(l, static_cast<int>(y))) * l.width + x] = v;
    ++x;
  };
  // In 4-bit data the high half comes first: a run of 3 with byte 0x12 gives 1, 2, 1.
  auto nibble = [&](std::uint8_t byte, std::size_t k) -> std::uint8_t {
    if (!four) return byte;
    return (k % 2 == 0) ? byte >> 4 : byte & 0x0F;
  };
  while (true) {
    if (file.size() - p < 2) return std::nullopt;  // no end-of-picture mark: damaged
    const std::uint8_t n = file[p], v = file[p + 1];
    p += 2;
    if (n > 0) {
      for (std::size_t k = 0; k < n; ++k) put(nibble(v, k));
      continue;
    }
    if (v == 0) {  // end of line
      x = 0;
      ++y;
    } else if (v == 1) {  // end of picture
      return index;
    } else if (v == 2) {  // delta
      if (file.size() - p < 2) return std::nullopt;
      x += file[p];
      y += file[p + 1];
      p += 2;
    } else {  // literal pixels, padded to an even byte count
      // Five 4-bit pixels take 3 bytes and are padded to 4.
      const std::size_t bytes = four ? (v + 1u) / 2 : v;
      const std::size_t padded = bytes + (bytes & 1);
      if (file.size() - p < bytes) return std::nullopt;
      for (std::size_t k = 0; k < v; ++k) put(nibble(file[p + (four ? k / 2 : k)], k));
      // A missing pad byte at the very end is tolerated here, without letting p run past the file.
      p += std::min(padded, file.size() - p);
    }
  }
}

// Gives one index per pixel, top row first, whatever the stored order or packing.
std::optional<std::vector<std::uint8_t>> DecodeIndices(const BmpLayout& l,
                                                       std::span<const std::uint8_t> file) {
  if (l.compression == kBmpRle8 || l.compression == kBmpRle4) return DecodeRle(l, file);
  std::vector<std::uint8_t> index(static_cast<std::size_t>(l.width) * l.height);
  const int bits = l.bitCount;
  const int perByte = 8 / bits;
  const std::uint8_t mask = static_cast<std::uint8_t>((1u << bits) - 1);
  for (int r = 0; r < l.height; ++r) {
    const std::uint8_t* src = file.data() + l.pixelOffset + static_cast<std::size_t>(r) * l.stride;
    std::uint8_t* dst = index.data() + static_cast<std::size_t>(OutRow(l, r)) * l.width;
    for (int x = 0; x < l.width; ++x) {
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const int shift = 8 - bits * (x % perByte + 1);
      dst[x] = (src[x / perByte] >> shift) & mask;
    }
  }
  return index;
}

// Joins the bytes with the lowest first and touches only those of this pixel, so the last pixel of
// a file can be read without overrunning it.
std::uint32_t ReadPixel(const std::uint8_t* p, int bitCount) {
  switch (bitCount) {
    case 16:
      return p[0] | (std::uint32_t{p[1]} << 8);
    case 24:
      return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    default:
      return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  }
}

// Rows of 24 bits already have the output's byte order and are copied. The others go through the
// channels, which are kept red first and so are written in reverse.
void DecodeDirectRow(const BmpLayout& l, const std::uint8_t* src, std::uint8_t* dst) {
  if (l.bitCount == 24) {
    std::memcpy(dst, src, static_cast<std::size_t>(l.width) * 3);
    return;
  }
  const int bytes = l.bitCount / 8;
  for (int x = 0; x < l.width; ++x, src += bytes, dst += 3) {
    const std::uint32_t v = ReadPixel(src, l.bitCount);
    dst[0] = l.channels[2].Extract(v);
    dst[1] = l.channels[1].Extract(v);
    dst[2] = l.channels[0].Extract(v);
  }
}

// Appends the runs of opaque (1) bytes of one row; memchr finds each end, so
// a wide row costs a few calls rather than a test per pixel.
void AppendRuns(const std::vector<std::uint8_t>& opaque, int y, std::vector<MaskRun>& runs) {
  const std::uint8_t* row = opaque.data();
  const std::size_t width = opaque.size();
  std::size_t x = 0;
  while (x < width) {
    const auto* start = static_cast<const std::uint8_t*>(std::memchr(row + x, 1, width - x));
    if (!start) return;
    const std::size_t x0 = static_cast<std::size_t>(start - row);
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(start, 0, width - x0));
    const std::size_t x1 = end ? static_cast<std::size_t>(end - row) : width;
    runs.push_back({y, static_cast<int>(x0), static_cast<int>(x1)});
    x = x1;
  }
}

}  // namespace

// The file is a borrowed view, while the layout and indices are owned. The indices stay empty for
// pictures deeper than 8 bits.
struct BmpRows::State {
  std::span<const std::uint8_t> file;
  BmpLayout layout;
  std::vector<std::uint8_t> indices;  // palette pictures: one index per pixel, top row first
};

BmpRows::BmpRows(std::unique_ptr<State> state) : state_(std::move(state)) {}
// The destructor and moves are defined here because unique_ptr needs the complete State to delete
// it. A moved-from object has no state, so its other methods must not be called.
BmpRows::~BmpRows() = default;
BmpRows::BmpRows(BmpRows&&) noexcept = default;
BmpRows& BmpRows::operator=(BmpRows&&) noexcept = default;

std::optional<BmpRows> BmpRows::Open(std::span<const std::uint8_t> file, BmpError* why) {
  if (why) *why = BmpError::None;
  auto layout = ParseLayout(file, why);
  if (!layout) return std::nullopt;
  auto state = std::make_unique<State>();
  state->file = file;
  state->layout = *layout;
  if (layout->bitCount <= 8) {
    auto indices = DecodeIndices(*layout, file);
    if (!indices) return Refuse(why, BmpError::BadRle);  // only run-length data can fail here
    state->indices = std::move(*indices);
  }
  return BmpRows(std::move(state));
}

int BmpRows::Width() const { return state_->layout.width; }
int BmpRows::Height() const { return state_->layout.height; }

bool BmpRows::Decode(int firstRow, int count, std::uint8_t* out, std::size_t outStride) const {
  const BmpLayout& l = state_->layout;
  if (firstRow < 0 || count < 0 || firstRow > l.height - count) return false;
  for (int y = firstRow; y < firstRow + count; ++y) {
    std::uint8_t* dst = out + static_cast<std::size_t>(y - firstRow) * outStride;
    if (l.bitCount <= 8) {
      const std::uint8_t* src = state_->indices.data() + static_cast<std::size_t>(y) * l.width;
      for (int x = 0; x < l.width; ++x) {
        const std::uint32_t c = src[x] < l.paletteCount ? l.palette[src[x]] : 0;
        *dst++ = c & 0xFF;
        *dst++ = (c >> 8) & 0xFF;
        *dst++ = (c >> 16) & 0xFF;
      }
      continue;
    }
    const int stored = l.topDown ? y : l.height - 1 - y;
    DecodeDirectRow(l, state_->file.data() + l.pixelOffset + static_cast<std::size_t>(stored) * l.stride,
                    dst);
  }
  return true;
}

std::optional<BmpRows::StoredRun> BmpRows::StoredRows(int firstRow, int count) const {
  const BmpLayout& l = state_->layout;
  if (l.bitCount <= 8 || firstRow < 0 || count <= 0 || firstRow > l.height - count) return std::nullopt;
  // Stored rows run upwards in a bottom-up file: the run starts at the last.
  const int first = l.topDown ? firstRow : l.height - firstRow - count;
  const std::size_t offset = l.pixelOffset + static_cast<std::size_t>(first) * l.stride;
  // The last row of the file may lack its padding.
  const std::size_t size = std::min(static_cast<std::size_t>(count) * l.stride, state_->file.size() - offset);
  return StoredRun{offset, size};
}

bool BmpRows::DecodeStored(int firstRow, int count, std::span<const std::uint8_t> stored, std::uint8_t* out,
                           std::size_t outStride) const {
  const auto run = StoredRows(firstRow, count);
  if (!run || stored.size() < run->size) return false;
  const BmpLayout& l = state_->layout;
  const int first = l.topDown ? firstRow : l.height - firstRow - count;
  for (int y = firstRow; y < firstRow + count; ++y) {
    const int s = l.topDown ? y : l.height - 1 - y;
    DecodeDirectRow(l, stored.data() + static_cast<std::size_t>(s - first) * l.stride,
                    out + static_cast<std::size_t>(y - firstRow) * outStride);
  }
  return true;
}

std::optional<BgrImage> DecodeBmp(std::span<const std::uint8_t> file, BmpError* why) {
  const auto rows = BmpRows::Open(file, why);
  if (!rows) return std::nullopt;
  BgrImage image;
  image.width = rows->Width();
  image.height = rows->Height();
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  image.bgr.resize(stride * image.height);
  rows->Decode(0, image.height, image.bgr.data(), stride);
  return image;
}

// The colour comes with red in its lowest byte. Pure red, 0x0000FF, becomes 0xFF0000, or 0xF800 at
// 16 bits, where the low bits of each part are dropped.
std::uint32_t MaskKeyFor(std::uint32_t color, int bitCount) {
  const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  if (bitCount == 16) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
  return (r << 16) | (g << 8) | b;
}

std::optional<MaskRuns> BuildMaskRuns(std::span<const std::uint8_t> file, std::uint32_t transparentColor) {
  const auto layout = ParseLayout(file, nullptr);
  if (!layout) return std::nullopt;
  const BmpLayout& l = *layout;
  if (l.bitCount != 8 && l.bitCount != 16 && l.bitCount != 24 && l.bitCount != 32) return std::nullopt;
  const std::uint32_t key = MaskKeyFor(transparentColor, l.bitCount);
  std::optional<std::vector<std::uint8_t>> index;
  if (l.bitCount == 8 && !(index = DecodeIndices(l, file))) return std::nullopt;

  // For palette pictures, whether each entry's colour is opaque (not the key).
  std::array<std::uint8_t, 256> opaqueEntry{};
  for (int i = 0; i < 256; ++i) opaqueEntry[i] = (i < l.paletteCount ? l.palette[i] : 0) != key;

  MaskRuns out;
  out.width = l.width;
  out.height = l.height;
  std::vector<std::uint8_t> opaque(l.width);
  for (int y = 0; y < l.height; ++y) {
    if (index) {
      const std::uint8_t* row = index->data() + static_cast<std::size_t>(y) * l.width;
      for (int x = 0; x < l.width; ++x) opaque[x] = opaqueEntry[row[x]];
    } else if (l.bitCount == 24) {
      // The skins' own masks: a loop the compiler keeps free of the
      // general reader's choice of depth.
      const int stored = l.topDown ? y : l.height - 1 - y;
      const std::uint8_t* src = file.data() + l.pixelOffset + static_cast<std::size_t>(stored) * l.stride;
      // Four bytes at a time, the fourth (the next pixel's) masked off; the
      // row's last pixel alone, as nothing may follow it in the file.
      const int last = l.width - 1;
      for (int x = 0; x < last; ++x, src += 3) {
        std::uint32_t v;
        std::memcpy(&v, src, 4);
        opaque[x] =
            std::endian::native == std::endian::little ? (v & 0xFFFFFFu) != key : ReadPixel(src, 24) != key;
      }
      opaque[last] = ReadPixel(src, 24) != key;
    } else {
      const int stored = l.topDown ? y : l.height - 1 - y;
      const std::uint8_t* src = file.data() + l.pixelOffset + static_cast<std::size_t>(stored) * l.stride;
      const int bytes = l.bitCount / 8;
      for (int x = 0; x < l.width; ++x) opaque[x] = ReadPixel(src + x * bytes, l.bitCount) != key;
    }
    AppendRuns(opaque, y, out.runs);
  }
  return out;
}

const char* BmpErrorText(BmpError error) {
  switch (error) {
    case BmpError::None:
      return "no error";
    case BmpError::NotBitmap:
      return "not a bitmap file";
    case BmpError::BadHeader:
      return "the bitmap header has an unknown size";
    case BmpError::BadPixelOffset:
      return "the pixel data would start past the end of the file";
    case BmpError::BadSize:
      return "the picture has no size or is too large";
    case BmpError::Unsupported:
      return "the pixel depth or compression is not supported";
    case BmpError::BadPalette:
      return "the palette is missing";
    case BmpError::BadMasks:
      return "the colour masks are missing";
    case BmpError::Truncated:
      return "the pixel data is cut short";
    case BmpError::BadRle:
      return "the run-length data is cut short or has no end mark";
  }
  return "unknown error";
}

}  // namespace orvik
