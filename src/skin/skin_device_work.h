#pragma once
// The page drawn at the screen's own resolution. A page keeps its work
// bitmap and pictures in page pixels (what hit tests, masks, colours and the
// value controls read); on a screen with more than one device pixel per page
// pixel this keeps a second work bitmap in device pixels, drawn from the
// skin's pictures with twice the pixels (NAME@2x.EXT beside NAME.EXT; scaled
// down smoothly for ratios between 1 and 2) and with captions drawn there by
// QPainter at that resolution. Every drawing the page does in page pixels is
// repeated here for the same rectangle. A skin without the 2x set leaves
// this inactive: the page then shows its page pixels as before.
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "skin/core/skin_rect.h"
#include "skin/skin_button.h"
#include "skin/skin_layer.h"

namespace orvik {

class TSkinDeviceWork {
 public:
  // The largest ratio pictures are kept at; a screen above it scales the
  // 2x bitmap up as it shows it.
  static constexpr double kMaxRatio = 2.0;

  // The page's pictures as the skin names them (empty: none) and the page's
  // size in page pixels.
  void SetSources(const std::array<QString, 5>& states, const std::array<QString, 4>& arrows, int cropWidth,
                  int cropHeight, QSize pageSize);
  // Draws from now on at ratio (clamped to kMaxRatio). At 1 or below, or
  // for a skin without the 2x pictures, it is inactive. True when the
  // bitmap was built anew (the page then draws everything again).
  bool SetRatio(double ratio);
  bool IsActive() const { return !work_.isNull(); }
  // The ratio of Work() (1 while inactive).
  double Ratio() const { return IsActive() ? ratio_ : 1.0; }
  // In device pixels, with its devicePixelRatio set, so a QPainter on it
  // draws in page coordinates.
  QImage& Work() { return work_; }
  const QImage& Work() const { return work_; }
  // The device pixels that page rectangle r covers (clipped to the bitmap).
  SkinRect ToDevice(const SkinRect& r) const;
  // A picture held here in device pixels (tests, bench).
  const TSkinLayer& Layer(int state) const { return layers_[state]; }

  // Before drawing in r: the Normal picture keeps its own copy there.
  void Detach(const SkinRect& r);
  void CopyRect(int state, const SkinRect& r);
  void CopySlanted(int state, const SkinRect& rect, int leftSlant, int rightSlant);
  void Fill(const SkinRect& r, SkinColor color);
  void TintWhite(const SkinRect& r, SkinColor color);
  void Spectrum(const SkinRect& inner, const SkinRect& r);
  void DrawArrow(int arrow, SkinColor key, const SkinRect& at);
  // Copies picture (a file's picture at this ratio, LoadPicture) to dest,
  // starting at page pixel (sx, sy) of the file.
  void Blit(const QImage& picture, const SkinRect& dest, int sx, int sy);
  // The button pictures a page copied into its state pictures at r
  // (normal, over, down, disable files; empty for none): kept, so a bitmap
  // built anew for another ratio gets them too.
  void AddButtonImages(const std::array<QString, 4>& files, const SkinRect& r, bool samePosition);

  // The picture of a file at this ratio: its 2x file, scaled to the ratio,
  // or the file itself scaled up. keyed: a picture with a transparent key
  // colour, scaled without blending. Null when neither file loads.
  QImage LoadPicture(const QString& path, bool keyed) const;

 private:
  struct ButtonImages {
    std::array<QString, 4> files;
    SkinRect rect;
    bool samePosition = false;
  };
  bool Build();
  void ApplyButtonImages(const ButtonImages& images);
  int Dev(int v) const;

  std::array<QString, 5> states_;
  std::array<QString, 4> arrowFiles_;
  int cropWidth_ = 0;
  int cropHeight_ = 0;
  QSize pageSize_;
  double ratio_ = 1.0;
  double requested_ = 1.0;  // the last ratio asked for (a skin without 2x stays at 1)
  QImage work_;
  std::array<TSkinLayer, 5> layers_;
  std::array<QImage, 4> arrows_;
  std::vector<ButtonImages> buttonImages_;
};

// One pixel of a swatch's spectrum (step 0..767), blue first.
void SpectrumPixel(int step, unsigned char* p);

// The name of path's picture with twice the pixels: NAME@2x.EXT beside it.
QString DoublePicturePath(const QString& path);

}  // namespace orvik
