#include "skin/mapped_file.h"

#include <QFileInfo>
#include <algorithm>

namespace orvik {

bool TMappedFile::Open(const QString& path, qint64 maxBytes) {
  Close();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  file_.setFileName(path);
  if (!file_.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file_.size();
  if (size > maxBytes) {
    file_.close();
    return false;
  }
  if (size > 0) map_ = file_.map(0, size);
  if (map_) {
    bytes_ = {map_, static_cast<std::size_t>(size)};
  } else {
    copy_ = file_.readAll();
    bytes_ = {reinterpret_cast<const std::uint8_t*>(copy_.constData()),
              static_cast<std::size_t>(copy_.size())};
  }
  return true;
}

bool TMappedFile::ReadAt(std::size_t offset, std::span<std::uint8_t> into) {
  if (offset > bytes_.size() || into.size() > bytes_.size() - offset) return false;
  if (!map_) {
    std::copy_n(bytes_.data() + offset, into.size(), into.data());
    return true;
  }
  const auto size = static_cast<qint64>(into.size());
  return file_.seek(static_cast<qint64>(offset)) &&
         file_.read(reinterpret_cast<char*>(into.data()), size) == size;
}

void TMappedFile::Close() {
  bytes_ = {};
  if (map_) file_.unmap(map_);
  map_ = nullptr;
  copy_.clear();
  if (file_.isOpen()) file_.close();
}

}  // namespace orvik
