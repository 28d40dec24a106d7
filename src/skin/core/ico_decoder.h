#pragma once
// Our own reader for the common kind of Windows icon file: pictures of 32 bits
// per pixel with their alpha channel. Reading the tray's icons this way saves
// loading the toolkit's icon plugin at every start. Anything else (PNG
// entries, other depths, damaged files) gives nothing, for the caller to read
// another way; it never reads outside the bytes it was given.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvik {

// Rows from the top down, four bytes per pixel: blue, green, red, alpha
// (not premultiplied), no row padding.
struct BgraImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgra;
};

// The largest picture of the file when it is a 32-bit one.
std::optional<BgraImage> DecodeIco32(std::span<const std::uint8_t> file);

}  // namespace orvik
