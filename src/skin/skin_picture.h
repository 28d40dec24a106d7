#pragma once
// Pictures of skin pages. Every picture the engine keeps is a QImage in
// QImage::Format_BGR888: three bytes per pixel in memory order blue, green, red,
// which is what the row copies, slanted copies and transparent thumbs of the
// pages work on. A null QImage means "no picture".
#include <QImage>
#include <QString>
#include <cstdint>
#include <span>

namespace orvik {

inline constexpr QImage::Format kSkinImageFormat = QImage::Format_BGR888;

// Loads a ".jpg"/".jpeg" file (any letter case) through libjpeg and every other
// file as a Windows bitmap through our own reader. A crop value greater than 0
// and smaller than the picture cuts off the right or bottom part.
QImage LoadSkinPicture(const QString& path, int cropWidth = 0, int cropHeight = 0);

// The decoders behind it, on bytes in memory (null image on any failure).
QImage DecodeBmpImage(std::span<const std::uint8_t> bytes);
QImage DecodeJpegImage(std::span<const std::uint8_t> bytes);

// The colour of a picture's pixel as 0x00BBGGRR (0 outside the picture).
std::uint32_t SkinPixel(const QImage& image, int x, int y);

}  // namespace orvik
