// Tray icons: icon files from the program's data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skin/core/ico_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = orvik::DecodeIco32(std::span(data, size));
  if (!image) return 0;
  const std::size_t pixels = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
  if (image->width <= 0 || image->height <= 0 || image->bgra.size() != 4 * pixels) std::abort();
  return 0;
}
