#pragma once
// One picture of a page, kept as square tiles where it differs from what lies
// under it; everywhere else it reads through.
// - The Normal picture lies under nothing but the page's work bitmap, which
//   starts as a copy of it: it shares every tile with the work bitmap until
//   the page draws there (the page detaches a rectangle before drawing in it).
// - A skin's Over, Down, Disable and Hide pictures differ from Normal only
//   around the buttons: each is read from its file once, when the page is
//   loaded, a band of rows at a time, and keeps only the tiles where it
//   differs from Normal. (A deferred picture not read whole reads a tile
//   where the page first draws from it.)
// A page of five 1000 x 700 pictures then holds its work bitmap and the areas
// of the controls that were shown in another state, instead of six whole
// pictures. Equal tiles of a picture (flat or repeated ground) are held once.
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "skin/core/skin_rect.h"

namespace orvik {

class TSkinPictureFile;

class TSkinLayer {
 public:
  static constexpr int kTile = 16;

  // A picture kept whole (a null image: no picture).
  void SetWhole(QImage image);
  // The picture backing shows now, sharing its pixels until Detach. backing
  // outlives this layer and changes only where this layer was detached.
  void SetShared(const QImage* backing);
  // A picture read from path (cropped as LoadSkinPicture does) where it is
  // first used, kept as its differences from base. base outlives this layer.
  void SetDeferred(const QString& path, int cropWidth, int cropHeight, const TSkinLayer* base);

  // These read a deferred picture's header if that has not happened yet.
  bool IsNull() const;
  int Width() const;
  int Height() const;
  // Reads a deferred picture's every tile now, with one opening of its file,
  // keeping those that differ from base; its file is not read again.
  void ReadWhole() const;
  // Reads the tiles of r that have not been read yet, with one opening of
  // the file; the readers below read single tiles themselves, so this only
  // saves openings before copying an area.
  void Prepare(const SkinRect& r) const;
  // Copies columns [x0, x1) of row y to dst (three bytes per pixel, x0's
  // pixel first); the caller clipped them to this picture.
  void CopyRow(std::uint8_t* dst, int y, int x0, int x1) const;
  // The colour of a pixel as 0x00BBGGRR (0 outside the picture).
  std::uint32_t Pixel(int x, int y) const;
  // The whole picture as one image (tests and tools; a null image for none).
  QImage ToImage() const;
  // Whether a deferred picture's file has been opened (tests, bench).
  bool IsResolved() const { return mode_ != Mode::kDeferred; }
  // Bytes held for pixels: the whole picture, or the tiles of its own.
  std::size_t PixelBytes() const;

  // Keeps this picture's look inside r although what lies under it is about
  // to change there.
  void Detach(const SkinRect& r);
  // Writes the w x h pixels of src at (sx, sy) to (x, y); all inside both.
  void Write(int x, int y, const QImage& src, int sx, int sy, int w, int h);

 private:
  enum class Mode { kWhole, kDeferred, kTiled };
  static constexpr std::size_t kTileBytes = std::size_t{kTile} * kTile * 3;
  // tileIndex_ values besides an index into tiles_.
  static constexpr int kThrough = -1;  // reads what lies under it
  static constexpr int kUnread = -2;   // not read from the file yet

  void Resolve() const;
  void StartTiles(int width, int height, int fill) const;
  // Reads the unread tiles of columns [tx0, tx1) and rows [ty0, ty1).
  void ReadTiles(TSkinPictureFile& file, int tx0, int tx1, int ty0, int ty1) const;
  void ReadTilesFromFile(int tx0, int tx1, int ty0, int ty1) const;
  void Fail() const;
  bool SameAsBase(const std::uint8_t* band, std::size_t rowBytes, int tx, int ty) const;
  bool InsideBase(int tx, int ty) const;
  // Row y whole in memory as this picture shows it, where it lies so (a
  // whole picture, or one sharing all of its backing); else null.
  const std::uint8_t* WholeRow(int y) const;
  // Sets differs[tx] for the tiles of tile row ty (band as in SameAsBase)
  // that differ from base in any row both have; false, doing nothing, where
  // base's rows do not lie whole in memory.
  bool MarkDiffering(const std::uint8_t* band, std::size_t rowBytes, int ty,
                     std::vector<char>& differs) const;
  void ClearTiles() const;
  std::uint8_t* NewTile(int tx, int ty) const;
  // The tile just made at (tx, ty), now filled, is dropped for an equal one
  // this picture already holds, if there is one; else it is kept and known.
  void ShareNewTile(int tx, int ty) const;
  // The tile at (tx, ty) to write to: this place's own.
  std::uint8_t* OwnTile(int tx, int ty);
  // A tile of its own holding what shows through at (tx, ty) now.
  std::uint8_t* CopyUnder(int tx, int ty) const;
  // Row y of tile column tx as this picture shows it (the tile's own pixels
  // or what lies under it), and as what lies under it shows it.
  const std::uint8_t* TileRow(int tx, int y) const;
  const std::uint8_t* UnderRow(int tx, int y) const;

  // Mutable: a deferred picture is read the first time a const reader needs it.
  mutable Mode mode_ = Mode::kWhole;
  QImage whole_;
  QString path_;
  int cropWidth_ = 0;
  int cropHeight_ = 0;
  const TSkinLayer* base_ = nullptr;
  const QImage* backing_ = nullptr;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable int tilesX_ = 0;
  // Per tile: its index in tiles_, kThrough or kUnread.
  mutable std::vector<int> tileIndex_;
  mutable int unread_ = 0;
  mutable std::vector<std::unique_ptr<std::uint8_t[]>> tiles_;
  // Per tile: how many places show it. A picture's flat and repeated areas
  // (a background under many captions) hold one tile for all their places.
  mutable std::vector<int> users_;
  // The tiles to share, by a hash of their pixels.
  mutable std::unordered_multimap<std::uint64_t, int> byContent_;
};

}  // namespace orvik
