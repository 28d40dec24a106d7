#include "skin/skin_picture.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <vector>

#include "skin/core/bmp_decoder.h"

namespace orvik {
namespace {

// Skin pictures are a few megabytes at most; anything far larger is not one.
constexpr qint64 kMaxPictureFileBytes = qint64{256} << 20;

QImage Crop(const QImage& image, int cropWidth, int cropHeight) {
  const int w = (cropWidth > 0 && cropWidth < image.width()) ? cropWidth : image.width();
  const int h = (cropHeight > 0 && cropHeight < image.height()) ? cropHeight : image.height();
  if (w == image.width() && h == image.height()) return image;
  return image.copy(0, 0, w, h);
}

}  // namespace

QImage DecodeBmpImage(std::span<const std::uint8_t> bytes) {
  const auto decoded = DecodeBmp(bytes);
  if (!decoded) return {};
  QImage image(decoded->width, decoded->height, kSkinImageFormat);
  if (image.isNull()) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(decoded->width) * 3;
  for (int y = 0; y < decoded->height; ++y)
    std::memcpy(image.scanLine(y), decoded->bgr.data() + rowBytes * y, rowBytes);
  return image;
}

QImage LoadSkinPicture(const QString& path, int cropWidth, int cropHeight) {
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  const QString suffix = info.suffix().toLower();
  if (suffix.isEmpty() || !info.isFile()) return {};
  QFile file(path);
  if (file.size() > kMaxPictureFileBytes || !file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                            static_cast<std::size_t>(data.size()));
  const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
  QImage image = jpeg ? DecodeJpegImage(bytes) : DecodeBmpImage(bytes);
  if (image.isNull() || image.width() == 0 || image.height() == 0) return {};
  return Crop(image, cropWidth, cropHeight);
}

std::uint32_t SkinPixel(const QImage& image, int x, int y) {
  if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
  const uchar* p = image.constScanLine(y) + x * 3;
  return p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
}

}  // namespace orvik
