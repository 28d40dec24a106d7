#include "skin/skin_picture.h"

#include <QFileInfo>
#include <cstring>
#include <optional>
#include <vector>

#include "skin/core/bmp_decoder.h"
#include "skin/skin_file_name.h"

namespace orvik {
namespace {

// Skin pictures are a few megabytes at most; anything far larger is not one.
constexpr qint64 kMaxPictureFileBytes = qint64{256} << 20;

// A crop value greater than 0 and smaller than the size cuts.
int Cropped(int size, int crop) { return (crop > 0 && crop < size) ? crop : size; }

// Each side is cut independently: 800x600 with crop values 640 and 0 becomes 640x600. With nothing
// to cut, the image is returned without copying its pixels.
QImage Crop(const QImage& image, int cropWidth, int cropHeight) {
  const int w = Cropped(image.width(), cropWidth);
  const int h = Cropped(image.height(), cropHeight);
  if (w == image.width() && h == image.height()) return image;
  return image.copy(0, 0, w, h);
}

// Expects the lower-case suffix that ReadPictureFile delivers.
bool IsJpegFile(const QString& suffix) {
  return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// Opens a picture file; false for a missing or outsized one, or one without
// a suffix to tell its kind.
bool OpenPictureFile(const QString& path, TMappedFile& file, QString& suffix) {
  if (path.isEmpty()) return false;
  suffix = QFileInfo(path).suffix().toLower();
  return !suffix.isEmpty() && file.Open(SkinFileIgnoringCase(path), kMaxPictureFileBytes);
}

}  // namespace

QImage DecodeBmpImage(std::span<const std::uint8_t> bytes) {
  const auto rows = BmpRows::Open(bytes);
  if (!rows) return {};
  QImage image(rows->Width(), rows->Height(), kSkinImageFormat);
  // QImage is null when its memory cannot be allocated, and then there are no rows to decode into.
  if (image.isNull()) return {};
  // Rows go straight into the image: one copy from the file's bytes.
  rows->Decode(0, rows->Height(), image.bits(), static_cast<std::size_t>(image.bytesPerLine()));
  return image;
}

QImage LoadSkinPicture(const QString& path, int cropWidth, int cropHeight) {
  QString suffix;
  TMappedFile file;
  if (!OpenPictureFile(path, file, suffix)) return {};
  QImage image = IsJpegFile(suffix) ? DecodeJpegImage(file.Bytes()) : DecodeBmpImage(file.Bytes());
  if (image.isNull() || image.width() == 0 || image.height() == 0) return {};
  return Crop(image, cropWidth, cropHeight);
}

bool TSkinPictureFile::Open(const QString& path, int cropWidth, int cropHeight) {
  rows_.reset();  // before the bytes it refers to
  file_.Close();
  decoded_ = QImage();
  width_ = height_ = 0;
  QString suffix;
  if (!OpenPictureFile(path, file_, suffix)) return false;
  if (IsJpegFile(suffix)) {
    decoded_ = DecodeJpegImage(file_.Bytes());
    file_.Close();
    if (decoded_.isNull() || decoded_.width() == 0 || decoded_.height() == 0) return false;
    width_ = Cropped(decoded_.width(), cropWidth);
    height_ = Cropped(decoded_.height(), cropHeight);
    return true;
  }
  rows_ = BmpRows::Open(file_.Bytes());
  if (!rows_) return false;
  width_ = Cropped(rows_->Width(), cropWidth);
  height_ = Cropped(rows_->Height(), cropHeight);
  return true;
}

bool TSkinPictureFile::ReadRows(int firstRow, int count, std::uint8_t* out, std::size_t outStride) {
  if (firstRow < 0 || count < 0 || firstRow > height_ - count) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
  if (!decoded_.isNull()) {
    for (int y = 0; y < count; ++y)
      std::memcpy(out + static_cast<std::size_t>(y) * outStride, decoded_.constScanLine(firstRow + y),
                  rowBytes);
    return true;
  }
  if (!rows_) return false;
  if (count == 0) return true;
  // Cropped: whole rows aside, then their left part.
  const bool whole = rows_->Width() == width_;
  const std::size_t fileRowBytes = static_cast<std::size_t>(rows_->Width()) * 3;
  if (!whole) wholeRows_.resize(fileRowBytes * static_cast<std::size_t>(count));
  std::uint8_t* into = whole ? out : wholeRows_.data();
  const std::size_t intoStride = whole ? outStride : fileRowBytes;
  bool read = false;
  if (const auto run = rows_->StoredRows(firstRow, count)) {
    // The file's own reads copy from the page cache; touching its pages
    // through the map would map and unmap every one of them.
    stored_.resize(run->size);
    read =
        file_.ReadAt(run->offset, stored_) && rows_->DecodeStored(firstRow, count, stored_, into, intoStride);
  } else {
    read = rows_->Decode(firstRow, count, into, intoStride);
  }
  if (!read) return false;
  if (whole) return true;
  for (int y = 0; y < count; ++y)
    std::memcpy(out + static_cast<std::size_t>(y) * outStride, wholeRows_.data() + fileRowBytes * y,
                rowBytes);
  return true;
}

std::uint32_t SkinPixel(const QImage& image, int x, int y) {
  if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
  const uchar* p = image.constScanLine(y) + x * 3;
  // Memory holds blue, green, red, while the result has red in the lowest byte: bytes 0x10, 0x20,
  // 0x30 give 0x00102030.
  return p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
}

}  // namespace orvik
