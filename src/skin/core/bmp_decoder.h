#pragma once
// Our own reader for Windows bitmap files. It takes the bytes of a file and
// gives 24-bit pixels, or nothing for anything damaged, unsupported or too
// large; it never reads outside the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace orvik {

// Pixels in the order the skin engine copies them: rows from the top down,
// three bytes per pixel in the order blue, green, red, no row padding.
struct BgrImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;
};

// Sizes beyond these are refused as damaged rather than allocated.
inline constexpr int kBmpMaxSide = 16384;
inline constexpr std::int64_t kBmpMaxPixels = std::int64_t{1} << 25;

// Why a bitmap was refused.
enum class BmpError : std::uint8_t {
  None,
  NotBitmap,       // too short for the headers, or no "BM" mark
  BadHeader,       // an information header of a size no bitmap has
  BadPixelOffset,  // the pixels would start at or past the end of the file
  BadSize,         // no width, no height, or larger than kBmpMaxSide / kBmpMaxPixels
  Unsupported,     // a depth and compression this reader does not take
  BadPalette,      // a palette picture without its palette
  BadMasks,        // bit-field masks missing
  Truncated,       // fewer pixel bytes than the picture needs
  BadRle,          // run-length data cut short, or without its end mark
};
// The reason in words, for messages ("the pixel data is cut short").
const char* BmpErrorText(BmpError error);

// why, when given, receives the reason of a refusal (None on success).
std::optional<BgrImage> DecodeBmp(std::span<const std::uint8_t> file, BmpError* why = nullptr);

// A bitmap whose headers were read and checked, decoded a band of rows at a
// time into memory the caller owns (a palette picture's pixels are unpacked
// once, on opening). It refers to the file's bytes, which must outlive it.
class BmpRows {
 public:
  // Nothing for anything damaged, unsupported or too large; why, when given,
  // receives the reason.
  static std::optional<BmpRows> Open(std::span<const std::uint8_t> file, BmpError* why = nullptr);
  ~BmpRows();
  BmpRows(BmpRows&&) noexcept;
  BmpRows& operator=(BmpRows&&) noexcept;

  int Width() const;
  int Height() const;
  // Rows [firstRow, firstRow + count), counted from the top, to out: Width()
  // * 3 bytes (blue, green, red) of each, outStride apart. False, writing
  // nothing, for rows outside the picture.
  bool Decode(int firstRow, int count, std::uint8_t* out, std::size_t outStride) const;

  // Where in the file rows [firstRow, firstRow + count) are stored, as one
  // run of bytes (nothing for palette pictures, unpacked on opening, and for
  // rows outside the picture). A reader that has those bytes from elsewhere
  // (read from the file itself rather than through its map) decodes them
  // with DecodeStored.
  struct StoredRun {
    std::size_t offset = 0;
    std::size_t size = 0;
  };
  std::optional<StoredRun> StoredRows(int firstRow, int count) const;
  // As Decode, from stored: the bytes of StoredRows(firstRow, count). False,
  // writing nothing, for rows outside the picture or too few bytes.
  bool DecodeStored(int firstRow, int count, std::span<const std::uint8_t> stored, std::uint8_t* out,
                    std::size_t outStride) const;

 private:
  struct State;
  explicit BmpRows(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// One run of opaque pixels: row y, columns [x0, x1).
struct MaskRun {
  int y;
  int x0;
  int x1;
};
struct MaskRuns {
  int width = 0;
  int height = 0;
  std::vector<MaskRun> runs;
};

// The opaque runs of a window-shape picture, compared in the picture's own
// pixel depth (8-bit palette, 16, 24 or 32 bits) with transparentColor
// (0x00BBGGRR). Other depths give nothing.
std::optional<MaskRuns> BuildMaskRuns(std::span<const std::uint8_t> file, std::uint32_t transparentColor);

// The transparent colour in a picture's own pixel layout: 0x00RRGGBB for palette
// entries, 24- and 32-bit pixels; 5-6-5 for 16-bit pixels.
std::uint32_t MaskKeyFor(std::uint32_t colorBbggrr, int bitCount);

}  // namespace orvik
