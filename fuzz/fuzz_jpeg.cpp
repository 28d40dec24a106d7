// Skin pictures: JPEG files from any skin folder, through libjpeg into the
// engine's picture format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skin/skin_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QImage image = orvik::DecodeJpegImage(std::span(data, size));
  if (image.isNull()) return 0;
  if (image.format() != orvik::kSkinImageFormat || image.width() <= 0 || image.height() <= 0) std::abort();
  orvik::SkinPixel(image, image.width() - 1, image.height() - 1);
  orvik::SkinPixel(image, -1, image.height());
  return 0;
}
