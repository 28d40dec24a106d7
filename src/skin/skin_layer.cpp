#include "skin/skin_layer.h"

#include <algorithm>
#include <cstring>

#include "skin/skin_picture.h"

namespace orvik {

void TSkinLayer::SetWhole(QImage image) {
  mode_ = Mode::kWhole;
  whole_ = std::move(image);
  path_.clear();
  base_ = nullptr;
  backing_ = nullptr;
  tileIndex_.clear();
  ClearTiles();
}

void TSkinLayer::SetShared(const QImage* backing) {
  SetWhole({});
  if (!backing || backing->isNull()) return;
  backing_ = backing;
  mode_ = Mode::kTiled;
  StartTiles(backing->width(), backing->height(), kThrough);
}

void TSkinLayer::SetDeferred(const QString& path, int cropWidth, int cropHeight, const TSkinLayer* base) {
  SetWhole({});
  if (path.isEmpty() || !base) return;
  mode_ = Mode::kDeferred;
  path_ = path;
  cropWidth_ = cropWidth;
  cropHeight_ = cropHeight;
  base_ = base;
}

void TSkinLayer::StartTiles(int width, int height, int fill) const {
  width_ = width;
  height_ = height;
  tilesX_ = (width_ + kTile - 1) / kTile;
  const int tilesY = (height_ + kTile - 1) / kTile;
  tileIndex_.assign(static_cast<std::size_t>(tilesX_) * tilesY, fill);
  unread_ = fill == kUnread ? tilesX_ * tilesY : 0;
  ClearTiles();
}

void TSkinLayer::ClearTiles() const {
  tiles_.clear();
  users_.clear();
  byContent_.clear();
}

// No picture, or a damaged one: whole_ stays null.
void TSkinLayer::Fail() const {
  mode_ = Mode::kWhole;
  tileIndex_.clear();
  ClearTiles();
  unread_ = 0;
}

void TSkinLayer::Resolve() const {
  if (mode_ != Mode::kDeferred) return;
  // Only the header now; the tiles as they are needed.
  TSkinPictureFile file;
  if (!file.Open(path_, cropWidth_, cropHeight_)) return Fail();
  StartTiles(file.Width(), file.Height(), kUnread);
  mode_ = Mode::kTiled;
  // A JPEG file is decoded whole on every opening: it is read whole once.
  if (file.IsDecodedWhole()) ReadTiles(file, 0, tilesX_, 0, (height_ + kTile - 1) / kTile);
}

// A tile must lie wholly inside base to read through to it.
bool TSkinLayer::InsideBase(int tx, int ty) const {
  const int x0 = tx * kTile, y0 = ty * kTile;
  const int x1 = std::min(x0 + kTile, width_), y1 = std::min(y0 + kTile, height_);
  return std::min(x0 + kTile, base_->Width()) >= x1 && std::min(y0 + kTile, base_->Height()) >= y1;
}

const std::uint8_t* TSkinLayer::WholeRow(int y) const {
  if (mode_ == Mode::kWhole) return whole_.isNull() ? nullptr : whole_.constScanLine(y);
  if (mode_ == Mode::kTiled && backing_ && tiles_.empty()) return backing_->constScanLine(y);
  return nullptr;
}

bool TSkinLayer::MarkDiffering(const std::uint8_t* band, std::size_t rowBytes, int ty,
                               std::vector<char>& differs) const {
  // Only a base whose rows lie whole in memory (Normal, before the page
  // draws) is compared a row at a time: most rows of a state picture equal
  // Normal's from end to end, and one long comparison settles them.
  if (base_->Width() < width_ || base_->WholeRow(0) == nullptr) return false;
  differs.assign(static_cast<std::size_t>(tilesX_), 0);
  const int y0 = ty * kTile, y1 = std::min(y0 + kTile, std::min(height_, base_->Height()));
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* mine = band + rowBytes * (y - y0);
    const std::uint8_t* under = base_->WholeRow(y);
    if (std::memcmp(mine, under, rowBytes) == 0) continue;
    for (int tx = 0; tx < tilesX_; ++tx) {
      const std::size_t x0 = static_cast<std::size_t>(tx) * kTile * 3;
      const std::size_t bytes = std::min<std::size_t>(kTile * 3, rowBytes - x0);
      if (!differs[static_cast<std::size_t>(tx)] && std::memcmp(mine + x0, under + x0, bytes) != 0)
        differs[static_cast<std::size_t>(tx)] = 1;
    }
  }
  return true;
}

// Compares one band of tile rows (rows y0.. of the picture, rowBytes apart)
// with base, tile by tile.
bool TSkinLayer::SameAsBase(const std::uint8_t* band, std::size_t rowBytes, int tx, int ty) const {
  const int x0 = tx * kTile, y0 = ty * kTile;
  const int x1 = std::min(x0 + kTile, width_), y1 = std::min(y0 + kTile, height_);
  if (!InsideBase(tx, ty)) return false;
  const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 3;
  for (int y = y0; y < y1; ++y)
    if (std::memcmp(band + rowBytes * (y - y0) + x0 * 3, base_->TileRow(tx, y), bytes) != 0) return false;
  return true;
}

void TSkinLayer::ReadTiles(TSkinPictureFile& file, int tx0, int tx1, int ty0, int ty1) const {
  // One band of tile rows at a time: the picture is never held whole.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
  std::vector<std::uint8_t> band;
  std::vector<char> differs;
  for (int ty = ty0; ty < ty1; ++ty) {
    const auto row = static_cast<std::size_t>(ty) * tilesX_;
    if (std::none_of(tileIndex_.begin() + row + tx0, tileIndex_.begin() + row + tx1,
                     [](int index) { return index == kUnread; }))
      continue;
    const int y0 = ty * kTile;
    const int rows = std::min(kTile, height_ - y0);
    band.resize(rowBytes * kTile);
    // Rows the file no longer gives read as black, as a short file would.
    if (!file.ReadRows(y0, rows, band.data(), rowBytes)) std::fill(band.begin(), band.end(), 0);
    const bool rowsCompared = MarkDiffering(band.data(), rowBytes, ty, differs);
    for (int tx = tx0; tx < tx1; ++tx) {
      int& index = tileIndex_[row + static_cast<std::size_t>(tx)];
      if (index != kUnread) continue;
      --unread_;
      index = kThrough;
      if (rowsCompared ? !differs[static_cast<std::size_t>(tx)] && InsideBase(tx, ty)
                       : SameAsBase(band.data(), rowBytes, tx, ty))
        continue;
      const int x0 = tx * kTile;
      const int w = std::min(kTile, width_ - x0);
      std::uint8_t* tile = NewTile(tx, ty);
      for (int y = 0; y < rows; ++y)
        std::memcpy(tile + static_cast<std::size_t>(y) * kTile * 3, band.data() + rowBytes * y + x0 * 3,
                    static_cast<std::size_t>(w) * 3);
      ShareNewTile(tx, ty);
    }
  }
}

void TSkinLayer::ReadTilesFromFile(int tx0, int tx1, int ty0, int ty1) const {
  TSkinPictureFile file;
  if (file.Open(path_, cropWidth_, cropHeight_) && file.Width() == width_ && file.Height() == height_) {
    ReadTiles(file, tx0, tx1, ty0, ty1);
    return;
  }
  // The file changed or went since its header was read: what is not read yet
  // reads through, as a picture missing there would.
  for (int ty = ty0; ty < ty1; ++ty)
    for (int tx = tx0; tx < tx1; ++tx)
      if (int& index = tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx]; index == kUnread) {
        index = kThrough;
        --unread_;
      }
}

void TSkinLayer::Prepare(const SkinRect& r) const {
  Resolve();
  if (mode_ != Mode::kTiled || unread_ == 0) return;
  const SkinRect c = r.Intersected({0, 0, width_, height_});
  if (c.IsEmpty()) return;
  ReadTilesFromFile(c.left / kTile, (c.right - 1) / kTile + 1, c.top / kTile, (c.bottom - 1) / kTile + 1);
}

void TSkinLayer::ReadWhole() const {
  if (mode_ == Mode::kDeferred) {
    // Header and rows from one opening of the file.
    TSkinPictureFile file;
    if (!file.Open(path_, cropWidth_, cropHeight_)) return Fail();
    StartTiles(file.Width(), file.Height(), kUnread);
    mode_ = Mode::kTiled;
    ReadTiles(file, 0, tilesX_, 0, (height_ + kTile - 1) / kTile);
    return;
  }
  if (mode_ == Mode::kTiled && unread_ > 0) ReadTilesFromFile(0, tilesX_, 0, (height_ + kTile - 1) / kTile);
}

bool TSkinLayer::IsNull() const {
  Resolve();
  return mode_ == Mode::kWhole && whole_.isNull();
}

int TSkinLayer::Width() const {
  Resolve();
  return mode_ == Mode::kWhole ? whole_.width() : width_;
}

int TSkinLayer::Height() const {
  Resolve();
  return mode_ == Mode::kWhole ? whole_.height() : height_;
}

// Skips this layer's own tiles. It holds for tiled mode, where either backing_ or base_ is set; a
// base may in turn read its file or its own backing.
const std::uint8_t* TSkinLayer::UnderRow(int tx, int y) const {
  if (backing_) return backing_->constScanLine(y) + tx * kTile * 3;
  return base_->TileRow(tx, y);
}

const std::uint8_t* TSkinLayer::TileRow(int tx, int y) const {
  Resolve();
  if (mode_ == Mode::kWhole) return whole_.constScanLine(y) + tx * kTile * 3;
  const int ty = y / kTile;
  int index = tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx];
  if (index == kUnread) {
    ReadTilesFromFile(tx, tx + 1, ty, ty + 1);
    index = tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx];
  }
  if (index < 0) return UnderRow(tx, y);
  return tiles_[static_cast<std::size_t>(index)].get() + static_cast<std::size_t>(y % kTile) * kTile * 3;
}

void TSkinLayer::CopyRow(std::uint8_t* dst, int y, int x0, int x1) const {
  if (x1 <= x0) return;
  Resolve();
  if (mode_ == Mode::kWhole) {
    std::memcpy(dst, whole_.constScanLine(y) + x0 * 3, static_cast<std::size_t>(x1 - x0) * 3);
    return;
  }
  // Split at tile edges, as neighbouring tiles lie in separate memory: columns 10 to 40 are copied
  // as 10-16, 16-32 and 32-40.
  for (int x = x0; x < x1;) {
    const int tx = x / kTile;
    const int end = std::min(x1, (tx + 1) * kTile);
    const std::size_t bytes = static_cast<std::size_t>(end - x) * 3;
    std::memcpy(dst, TileRow(tx, y) + (x - tx * kTile) * 3, bytes);
    dst += bytes;
    x = end;
  }
}

std::uint32_t TSkinLayer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  const std::uint8_t* p = TileRow(x / kTile, y) + (x % kTile) * 3;
  return p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
}

QImage TSkinLayer::ToImage() const {
  Prepare({0, 0, Width(), Height()});
  if (mode_ == Mode::kWhole) return whole_;
  QImage image(width_, height_, kSkinImageFormat);
  for (int y = 0; y < height_; ++y) CopyRow(image.scanLine(y), y, 0, width_);
  return image;
}

// Does not resolve, so asking for the size of a picture not read yet gives 0 and leaves its file
// alone.
std::size_t TSkinLayer::PixelBytes() const {
  if (mode_ == Mode::kWhole) return static_cast<std::size_t>(whole_.sizeInBytes());
  return tiles_.size() * kTileBytes;
}

std::uint8_t* TSkinLayer::NewTile(int tx, int ty) const {
  tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx] = static_cast<int>(tiles_.size());
  // Zeroed: the columns and rows of an edge tile beyond the picture stay 0.
  tiles_.push_back(std::make_unique<std::uint8_t[]>(kTileBytes));
  users_.push_back(1);
  return tiles_.back().get();
}

namespace {

// Eight bytes at a time in four independent lanes (a tile's 768 bytes are a
// multiple of 32): every tile a page keeps passes here once, and one chain
// of multiplications would wait on itself at every word.
std::uint64_t TileHash(const std::uint8_t* tile, std::size_t bytes) {
  std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                           0x27D4EB2F165667C5ull};
  for (std::size_t i = 0; i + 32 <= bytes; i += 32)
    for (int k = 0; k < 4; ++k) {
      std::uint64_t word;
      std::memcpy(&word, tile + i + 8 * k, 8);
      lane[k] = (lane[k] ^ word) * 0xFF51AFD7ED558CCDull;
      lane[k] ^= lane[k] >> 32;
    }
  std::uint64_t h = lane[0];
  for (int k = 1; k < 4; ++k) h = (h ^ lane[k]) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 29);
}

}  // namespace

void TSkinLayer::ShareNewTile(int tx, int ty) const {
  int& index = tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx];
  const std::uint8_t* tile = tiles_[static_cast<std::size_t>(index)].get();
  static_assert(kTileBytes % 32 == 0);
  const std::uint64_t hash = TileHash(tile, kTileBytes);
  const auto [first, last] = byContent_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (std::memcmp(tiles_[static_cast<std::size_t>(it->second)].get(), tile, kTileBytes) != 0) continue;
    tiles_.pop_back();  // the new tile is always the last one
    users_.pop_back();
    index = it->second;
    ++users_[static_cast<std::size_t>(index)];
    return;
  }
  byContent_.emplace(hash, index);
}

std::uint8_t* TSkinLayer::OwnTile(int tx, int ty) {
  if (tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx] == kUnread)
    ReadTilesFromFile(tx, tx + 1, ty, ty + 1);
  const int index = tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx];
  if (index >= 0 && users_[static_cast<std::size_t>(index)] > 1) {
    // Shared with other places of this picture: it changes here alone.
    --users_[static_cast<std::size_t>(index)];
    const std::uint8_t* shared = tiles_[static_cast<std::size_t>(index)].get();
    std::uint8_t* tile = NewTile(tx, ty);
    std::memcpy(tile, shared, kTileBytes);
    return tile;
  }
  if (index >= 0) return tiles_[static_cast<std::size_t>(index)].get();
  return CopyUnder(tx, ty);
}

std::uint8_t* TSkinLayer::CopyUnder(int tx, int ty) const {
  // Keep what shows through now (a tile that reads through lies wholly
  // inside what is under it).
  const int x0 = tx * kTile, y0 = ty * kTile;
  const int w = std::min(kTile, width_ - x0), h = std::min(kTile, height_ - y0);
  std::uint8_t* tile = NewTile(tx, ty);
  for (int y = 0; y < h; ++y)
    std::memcpy(tile + static_cast<std::size_t>(y) * kTile * 3, UnderRow(tx, y0 + y),
                static_cast<std::size_t>(w) * 3);
  return tile;
}

void TSkinLayer::Detach(const SkinRect& r) {
  // Tiles not read yet take their file's pixels whenever they are read; only
  // the tiles that read through keep a copy of what shows through now.
  if (mode_ != Mode::kTiled) return;
  const SkinRect c = r.Intersected({0, 0, width_, height_});
  if (c.IsEmpty()) return;
  for (int ty = c.top / kTile; ty <= (c.bottom - 1) / kTile; ++ty)
    for (int tx = c.left / kTile; tx <= (c.right - 1) / kTile; ++tx)
      if (tileIndex_[static_cast<std::size_t>(ty) * tilesX_ + tx] == kThrough) {
        CopyUnder(tx, ty);
        ShareNewTile(tx, ty);
      }
}

void TSkinLayer::Write(int x, int y, const QImage& src, int sx, int sy, int w, int h) {
  Prepare({x, y, x + w, y + h});
  if (mode_ == Mode::kWhole) {
    if (whole_.isNull()) return;
    for (int row = 0; row < h; ++row)
      std::memcpy(whole_.scanLine(y + row) + x * 3, src.constScanLine(sy + row) + sx * 3,
                  static_cast<std::size_t>(w) * 3);
    return;
  }
  for (int row = 0; row < h; ++row) {
    const int py = y + row;
    for (int px = x; px < x + w;) {
      const int tx = px / kTile;
      const int end = std::min(x + w, (tx + 1) * kTile);
      std::uint8_t* tile = OwnTile(tx, py / kTile);
      std::memcpy(tile + static_cast<std::size_t>(py % kTile) * kTile * 3 + (px - tx * kTile) * 3,
                  src.constScanLine(sy + row) + (sx + px - x) * 3, static_cast<std::size_t>(end - px) * 3);
      px = end;
    }
  }
}

}  // namespace orvik
