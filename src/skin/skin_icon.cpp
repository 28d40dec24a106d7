#include "skin/skin_icon.h"

#include <QPixmap>

#include "skin/skin_device_work.h"
#include "skin/skin_picture.h"

namespace orvik {

QIcon LoadSkinIcon(const QString& path) {
  const QImage normal = LoadSkinPicture(path);
  if (normal.isNull()) return {};
  QIcon icon(QPixmap::fromImage(normal));
  // The icon gives the pixmap whose size fits the screen's pixels best.
  const QImage twice = LoadSkinPicture(DoublePicturePath(path));
  if (!twice.isNull()) icon.addPixmap(QPixmap::fromImage(twice));
  return icon;
}

}  // namespace orvik
