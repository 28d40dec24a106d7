#include "picture_scale.h"

namespace skingen {
namespace {
int g_scale = 1;
}  // namespace

void SetPictureScale(int scale) { g_scale = scale; }
int PictureScale() { return g_scale; }

QImage NewPicture(int w, int h, QImage::Format format) {
  QImage image(w * g_scale, h * g_scale, format);
  image.setDevicePixelRatio(g_scale);
  return image;
}

}  // namespace skingen
