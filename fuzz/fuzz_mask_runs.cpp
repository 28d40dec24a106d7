// Window-shape masks: the opaque runs of any BMP. The first four bytes pick
// the transparent colour, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "skin/core/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t colour;
  std::memcpy(&colour, data, 4);
  const auto mask = orvik::BuildMaskRuns(std::span(data + 4, size - 4), colour & 0x00FFFFFF);
  if (!mask) return 0;
  for (const orvik::MaskRun& run : mask->runs) {
    if (run.y < 0 || run.y >= mask->height || run.x0 < 0 || run.x0 >= run.x1 || run.x1 > mask->width)
      std::abort();
  }
  for (int bits : {8, 16, 24, 32}) orvik::MaskKeyFor(colour, bits);
  return 0;
}
