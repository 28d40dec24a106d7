#pragma once
// The bytes of a skin file, read through a memory map: decoding reads the
// page cache's own pages, with no copy of the file on the heap and nothing
// left behind once the map goes. Where a file cannot be mapped, it is read
// into memory instead. Hold one only while decoding: the map follows the
// file, so a file cut short meanwhile would fault on the lost pages.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <span>

namespace orvik {

class TMappedFile {
 public:
  TMappedFile() = default;
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;
  ~TMappedFile() { Close(); }

  // False for a missing file, one that is not a regular file, or one larger
  // than maxBytes.
  bool Open(const QString& path, qint64 maxBytes);
  void Close();
  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  // Copies into the bytes of the file from offset, read from the open file
  // rather than touched through the map (a reader of a whole picture then
  // maps none of its pages); false when fewer are there.
  bool ReadAt(std::size_t offset, std::span<std::uint8_t> into);

 private:
  QFile file_;
  uchar* map_ = nullptr;
  QByteArray copy_;
  std::span<const std::uint8_t> bytes_;
};

}  // namespace orvik
