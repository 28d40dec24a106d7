// Firmware HEX files are picked by the user or downloaded; then the checks a
// kind-1 image header goes through before anything is flashed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "update/core/hex_image.h"
#include "update/core/kind1_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto image = std::make_unique<orvik::HexImage>();
  const orvik::HexReadResult result = orvik::ReadHexText(text, *image);
  orvik::HexErrorText(result.error);
  if (!result.ok()) return 0;
  // The sum the file name is checked against is the sum of the whole image.
  if (image->sum != orvik::ImageSum(image->bytes)) std::abort();
  orvik::Kind1RegionSum(*image);
  orvik::CheckImageKind1(*image, "Q48317", 0x0102);
  return 0;
}
