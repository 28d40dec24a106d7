#include "skin/core/ico_decoder.h"

#include <algorithm>
#include <cstddef>

namespace orvik {
namespace {

constexpr std::size_t kDirBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::size_t kInfoBytes = 40;  // BITMAPINFOHEADER
constexpr int kMaxSide = 256;           // an icon entry's size field holds 1..256

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

struct Entry {
  int side = 0;  // the larger of width and height, to pick the largest
  std::size_t offset = 0;
  std::size_t size = 0;
};

// The entry with the largest picture, if the directory is whole.
std::optional<Entry> LargestEntry(std::span<const std::uint8_t> file) {
  if (file.size() < kDirBytes || Le(file, 0, 2) != 0 || Le(file, 2, 2) != 1) return std::nullopt;
  const std::size_t count = Le(file, 4, 2);
  if (count == 0 || file.size() < kDirBytes + count * kEntryBytes) return std::nullopt;
  std::optional<Entry> best;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kDirBytes + i * kEntryBytes;
    const int w = file[at] == 0 ? 256 : file[at];
    const int h = file[at + 1] == 0 ? 256 : file[at + 1];
    const Entry e{std::max(w, h), Le(file, at + 12, 4), Le(file, at + 8, 4)};
    if (!best || e.side > best->side) best = e;
  }
  if (best->offset > file.size() || best->size > file.size() - best->offset) return std::nullopt;
  return best;
}

}  // namespace

std::optional<BgraImage> DecodeIco32(std::span<const std::uint8_t> file) {
  const auto entry = LargestEntry(file);
  if (!entry || entry->size < kInfoBytes) return std::nullopt;
  const auto dib = file.subspan(entry->offset, entry->size);
  // A BITMAPINFOHEADER of an uncompressed 32-bit picture; its height counts
  // the colour rows and the mask rows after them.
  if (Le(dib, 0, 4) != kInfoBytes || Le(dib, 12, 2) != 1 || Le(dib, 14, 2) != 32 || Le(dib, 16, 4) != 0)
    return std::nullopt;
  const auto width = static_cast<std::int32_t>(Le(dib, 4, 4));
  const auto height2 = static_cast<std::int32_t>(Le(dib, 8, 4));
  if (width <= 0 || width > kMaxSide || height2 <= 0 || height2 % 2 != 0 || height2 / 2 > kMaxSide)
    return std::nullopt;
  const int height = height2 / 2;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::size_t maskRowBytes = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  const std::size_t pixels = kInfoBytes;
  const std::size_t mask = pixels + rowBytes * static_cast<std::size_t>(height);
  if (dib.size() < mask) return std::nullopt;
  const bool hasMask = dib.size() >= mask + maskRowBytes * static_cast<std::size_t>(height);

  BgraImage image{width, height, std::vector<std::uint8_t>(rowBytes * static_cast<std::size_t>(height))};
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Stored from the bottom row up.
    const std::size_t from = pixels + rowBytes * static_cast<std::size_t>(height - 1 - y);
    std::copy_n(dib.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                image.bgra.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
  }
  for (std::size_t i = 3; i < image.bgra.size(); i += 4) anyAlpha = anyAlpha || image.bgra[i] != 0;
  if (anyAlpha) return image;
  // An old-style icon keeps its alpha at zero and says in the mask (a set bit:
  // transparent) which pixels show.
  for (int y = 0; y < height; ++y) {
    const std::size_t row = mask + maskRowBytes * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const bool transparent = hasMask && (dib[row + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1;
      image.bgra[rowBytes * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 4 + 3] =
          transparent ? 0 : 0xFF;
    }
  }
  return image;
}

}  // namespace orvik
