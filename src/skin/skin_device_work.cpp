#include "skin/skin_device_work.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "skin/skin_picture.h"

namespace orvik {
namespace {

QImage Scaled(const QImage& image, QSize size, bool keyed) {
  if (image.isNull() || image.size() == size) return image;
  const QImage out =
      image.scaled(size, Qt::IgnoreAspectRatio, keyed ? Qt::FastTransformation : Qt::SmoothTransformation);
  return out.convertToFormat(kSkinImageFormat);
}

void SetPixel(uchar* p, SkinColor color) {
  p[0] = static_cast<uchar>(color >> 16);
  p[1] = static_cast<uchar>(color >> 8);
  p[2] = static_cast<uchar>(color);
}

}  // namespace

QString DoublePicturePath(const QString& path) {
  if (path.isEmpty()) return {};
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype at = dot > slash + 1 ? dot : path.size();
  return path.left(at) + QStringLiteral("@2x") + path.mid(at);
}

void TSkinDeviceWork::SetSources(const std::array<QString, 5>& states, const std::array<QString, 4>& arrows,
                                 int cropWidth, int cropHeight, QSize pageSize) {
  states_ = states;
  arrowFiles_ = arrows;
  cropWidth_ = cropWidth;
  cropHeight_ = cropHeight;
  pageSize_ = pageSize;
}

bool TSkinDeviceWork::SetRatio(double ratio) {
  const double r = std::clamp(ratio, 1.0, kMaxRatio);
  if (r == requested_) return false;
  requested_ = r;
  const bool wasActive = IsActive();
  ratio_ = r;
  const bool built = Build();
  return built || wasActive;
}

int TSkinDeviceWork::Dev(int v) const { return static_cast<int>(std::lround(v * ratio_)); }

SkinRect TSkinDeviceWork::ToDevice(const SkinRect& r) const {
  return SkinRect{Dev(r.left), Dev(r.top), Dev(r.right), Dev(r.bottom)}.Intersected(
      {0, 0, work_.width(), work_.height()});
}

QImage TSkinDeviceWork::LoadPicture(const QString& path, bool keyed) const {
  if (path.isEmpty()) return {};
  QImage image = LoadSkinPicture(DoublePicturePath(path));
  double from = 2.0;
  if (image.isNull()) {
    image = LoadSkinPicture(path);
    from = 1.0;
  }
  if (image.isNull()) return {};
  const QSize size(static_cast<int>(std::lround(image.width() * ratio_ / from)),
                   static_cast<int>(std::lround(image.height() * ratio_ / from)));
  return Scaled(image, size, keyed);
}

bool TSkinDeviceWork::Build() {
  work_ = QImage();
  for (TSkinLayer& l : layers_) l.SetWhole({});
  arrows_ = {};
  if (ratio_ <= 1.0 || states_[0].isEmpty() || pageSize_.isEmpty()) return false;
  // The 2x set is taken only whole: every picture the page has, at twice
  // the page's size, so the two bitmaps never disagree on what a state shows.
  for (const QString& s : states_)
    if (!s.isEmpty() && QFileInfo::exists(s) && !QFileInfo::exists(DoublePicturePath(s))) return false;
  const int cw = cropWidth_ > 0 ? cropWidth_ * 2 : 0, ch = cropHeight_ > 0 ? cropHeight_ * 2 : 0;
  QImage normal = LoadSkinPicture(DoublePicturePath(states_[0]), cw, ch);
  if (normal.size() != pageSize_ * 2) return false;
  const QSize device(Dev(pageSize_.width()), Dev(pageSize_.height()));
  const bool exact = device == normal.size();
  work_ = Scaled(normal, device, false);
  normal = QImage();
  work_.setDevicePixelRatio(ratio_);
  layers_[0].SetShared(&work_);
  for (int s = 1; s < 5; ++s) {
    if (states_[s].isEmpty()) continue;
    if (exact) {
      layers_[s].SetDeferred(DoublePicturePath(states_[s]), cw, ch, &layers_[0]);
    } else {
      layers_[s].SetWhole(Scaled(LoadSkinPicture(DoublePicturePath(states_[s]), cw, ch), device, false));
    }
  }
  for (std::size_t i = 0; i < arrows_.size(); ++i) arrows_[i] = LoadPicture(arrowFiles_[i], true);
  for (const ButtonImages& b : buttonImages_) ApplyButtonImages(b);
  return true;
}

void TSkinDeviceWork::Detach(const SkinRect& r) {
  if (IsActive()) layers_[0].Detach(ToDevice(r));
}

void TSkinDeviceWork::CopyRect(int state, const SkinRect& r) {
  if (!IsActive() || state < 0 || state >= 5) return;
  const TSkinLayer& from = layers_[state];
  if (from.IsNull()) return;
  const SkinRect c = ToDevice(r).Intersected({0, 0, from.Width(), from.Height()});
  if (c.IsEmpty()) return;
  from.Prepare(c);
  layers_[0].Detach(c);
  for (int y = c.top; y < c.bottom; ++y) from.CopyRow(work_.scanLine(y) + c.left * 3, y, c.left, c.right);
}

void TSkinDeviceWork::CopySlanted(int state, const SkinRect& r, int leftSlant, int rightSlant) {
  if (!IsActive() || state < 0 || state >= 5 || r.Height() <= 0) return;
  const TSkinLayer& from = layers_[state];
  if (from.IsNull()) return;
  const int grow = std::max({0, leftSlant, rightSlant, -leftSlant, -rightSlant});
  const SkinRect area = ToDevice({r.left - grow, r.top, r.right + grow, r.bottom});
  from.Prepare(area);
  layers_[0].Detach(area);
  const int maxX = std::min(work_.width(), from.Width());
  const int maxY = std::min({work_.height(), from.Height(), area.bottom});
  // The same edges as in page pixels, followed at each device row's top.
  for (int y = area.top; y < maxY; ++y) {
    const double rise = (r.bottom - y / ratio_) / r.Height();
    const int x0 = std::max(0, static_cast<int>(std::lround((r.left + rise * leftSlant) * ratio_)));
    const int x1 = std::min(maxX, static_cast<int>(std::lround((r.right + rise * rightSlant) * ratio_)));
    if (x1 > x0) from.CopyRow(work_.scanLine(y) + x0 * 3, y, x0, x1);
  }
}

void TSkinDeviceWork::Fill(const SkinRect& r, SkinColor color) {
  if (!IsActive()) return;
  const SkinRect c = ToDevice(r);
  if (c.IsEmpty()) return;
  layers_[0].Detach(c);
  for (int y = c.top; y < c.bottom; ++y) {
    uchar* p = work_.scanLine(y) + c.left * 3;
    for (int x = c.left; x < c.right; ++x, p += 3) SetPixel(p, color);
  }
}

void TSkinDeviceWork::TintWhite(const SkinRect& r, SkinColor color) {
  if (!IsActive()) return;
  const SkinRect c = ToDevice(r);
  if (c.IsEmpty()) return;
  layers_[0].Detach(c);
  for (int y = c.top; y < c.bottom; ++y) {
    uchar* p = work_.scanLine(y) + c.left * 3;
    for (int x = c.left; x < c.right; ++x, p += 3)
      if (p[0] >= 230 && p[1] >= 230 && p[2] >= 230) SetPixel(p, color);
  }
}

void SpectrumPixel(int step, uchar* p) {
  const int t = step % 256;
  int red = 0, green = 0, blue = 0;
  switch (step / 256) {
    case 0:
      red = 255 - t;
      blue = t;
      break;
    case 1:
      blue = 255 - t;
      green = t;
      break;
    default:
      green = 255 - t;
      red = t;
      break;
  }
  p[0] = static_cast<uchar>(blue);
  p[1] = static_cast<uchar>(green);
  p[2] = static_cast<uchar>(red);
}

void TSkinDeviceWork::Spectrum(const SkinRect& inner, const SkinRect& r) {
  if (!IsActive() || inner.Width() <= 0) return;
  const SkinRect c = ToDevice(r);
  if (c.IsEmpty()) return;
  layers_[0].Detach(c);
  uchar* first = work_.scanLine(c.top) + c.left * 3;
  for (int x = c.left; x < c.right; ++x) {
    const double page = (x + 0.5) / ratio_ - inner.left;
    SpectrumPixel(std::clamp(static_cast<int>(page * 768 / inner.Width()), 0, 767), first + (x - c.left) * 3);
  }
  for (int y = c.top + 1; y < c.bottom; ++y)
    std::memcpy(work_.scanLine(y) + c.left * 3, first, static_cast<std::size_t>(c.Width()) * 3);
}

void TSkinDeviceWork::DrawArrow(int arrow, SkinColor key, const SkinRect& at) {
  if (!IsActive() || arrow < 0 || arrow >= 4 || arrows_[arrow].isNull()) return;
  const QImage& picture = arrows_[arrow];
  const int ox = Dev(at.left), oy = Dev(at.top);
  const SkinRect c = ToDevice(at).Intersected(SkinRect::FromSize(ox, oy, picture.width(), picture.height()));
  if (c.IsEmpty()) return;
  uchar k[3];
  SetPixel(k, key);
  layers_[0].Detach(c);
  for (int y = c.top; y < c.bottom; ++y) {
    const uchar* src = picture.constScanLine(y - oy) + (c.left - ox) * 3;
    uchar* dst = work_.scanLine(y) + c.left * 3;
    for (int x = c.left; x < c.right; ++x, src += 3, dst += 3)
      if (std::memcmp(src, k, 3) != 0) std::memcpy(dst, src, 3);
  }
}

void TSkinDeviceWork::Blit(const QImage& picture, const SkinRect& dest, int sx, int sy) {
  if (!IsActive() || picture.isNull()) return;
  const int ox = Dev(dest.left) - Dev(sx), oy = Dev(dest.top) - Dev(sy);
  const SkinRect c =
      ToDevice(dest).Intersected(SkinRect::FromSize(ox, oy, picture.width(), picture.height()));
  if (c.IsEmpty()) return;
  layers_[0].Detach(c);
  for (int y = c.top; y < c.bottom; ++y)
    std::memcpy(work_.scanLine(y) + c.left * 3, picture.constScanLine(y - oy) + (c.left - ox) * 3,
                static_cast<std::size_t>(c.Width()) * 3);
}

void TSkinDeviceWork::AddButtonImages(const std::array<QString, 4>& files, const SkinRect& r,
                                      bool samePosition) {
  buttonImages_.push_back({files, r, samePosition});
  if (IsActive()) ApplyButtonImages(buttonImages_.back());
}

void TSkinDeviceWork::ApplyButtonImages(const ButtonImages& images) {
  const SkinRect r = ToDevice(images.rect);
  if (r.IsEmpty()) return;
  std::array<QImage, 4> pictures;
  for (int i = 0; i < 4; ++i) pictures[i] = LoadPicture(images.files[i], false);
  if (pictures[3].isNull()) pictures[3] = pictures[0];
  for (int i = 1; i < 5; ++i) layers_[i].Detach(r);
  const int sx = images.samePosition ? r.left : 0, sy = images.samePosition ? r.top : 0;
  for (int i = 0; i < 4; ++i) {
    TSkinLayer& slot = layers_[i];
    if (pictures[i].isNull() || slot.IsNull()) continue;
    const int w = std::min({r.Width(), pictures[i].width() - sx, slot.Width() - r.left});
    const int h = std::min({r.Height(), pictures[i].height() - sy, slot.Height() - r.top});
    if (w <= 0 || h <= 0) continue;
    slot.Write(r.left, r.top, pictures[i], sx, sy, w, h);
  }
}

}  // namespace orvik
