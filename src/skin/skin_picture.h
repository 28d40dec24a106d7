#pragma once
// Pictures of skin pages. Every picture the engine keeps is a QImage in
// QImage::Format_BGR888: three bytes per pixel in memory order blue, green, red,
// which is what the row copies, slanted copies and transparent thumbs of the
// pages work on. A null QImage means "no picture".
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "skin/core/bmp_decoder.h"
#include "skin/mapped_file.h"

namespace orvik {

inline constexpr QImage::Format kSkinImageFormat = QImage::Format_BGR888;

// Loads a ".jpg"/".jpeg" file (any letter case) through libjpeg and every other
// file as a Windows bitmap through our own reader. A crop value greater than 0
// and smaller than the picture cuts off the right or bottom part.
QImage LoadSkinPicture(const QString& path, int cropWidth = 0, int cropHeight = 0);

// A picture file decoded a band of rows at a time from its memory map, so a
// caller that keeps only part of it never holds it whole; only the parts
// read are touched, the header alone by Open. (A JPEG file is decoded whole
// on opening.) Keep it open only while reading: it holds the file's map.
class TSkinPictureFile {
 public:
  TSkinPictureFile() = default;
  TSkinPictureFile(const TSkinPictureFile&) = delete;
  TSkinPictureFile& operator=(const TSkinPictureFile&) = delete;

  // False when the file is missing or damaged, as LoadSkinPicture's null.
  bool Open(const QString& path, int cropWidth = 0, int cropHeight = 0);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // A JPEG file, decoded whole by Open.
  bool IsDecodedWhole() const { return !decoded_.isNull(); }
  // Rows [firstRow, firstRow + count) to out, Width() * 3 bytes of each row
  // of outStride bytes; false for rows outside the picture. A bitmap's rows
  // are read from the file a band at a time into a buffer that is reused,
  // so reading a whole picture maps none of its pages.
  bool ReadRows(int firstRow, int count, std::uint8_t* out, std::size_t outStride);

 private:
  TMappedFile file_;                     // a bitmap's file
  std::optional<BmpRows> rows_;          // reading file_
  QImage decoded_;                       // or a decoded JPEG
  std::vector<std::uint8_t> stored_;     // a band of a bitmap's rows as the file stores them
  std::vector<std::uint8_t> wholeRows_;  // a band of whole rows of a cropped picture
  int width_ = 0;
  int height_ = 0;
};

// The decoders behind it, on bytes in memory (null image on any failure; why,
// when given, receives the reason in words: libjpeg's own for damaged data).
QImage DecodeBmpImage(std::span<const std::uint8_t> bytes);
QImage DecodeJpegImage(std::span<const std::uint8_t> bytes, std::string* why = nullptr);

// The colour of a picture's pixel as 0x00BBGGRR (0 outside the picture).
std::uint32_t SkinPixel(const QImage& image, int x, int y);

}  // namespace orvik
