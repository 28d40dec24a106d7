/*
 * Looks up what the active menu state holds for a menu or an item, and prepares the pictures the
 * style draws. The lookups return pointers into the vectors of the state, so they are good only
 * until those vectors change. KeyedPicture and PrepareMenuBackground return new images and leave
 * their inputs as they were.
 */
#include "skin/popup_menu_state.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

#include "skin/core/menu_metrics.h"
#include "skin/skin_picture.h"

namespace orvik {

const MenuLevel* FindMenuLevel(const PopupMenuState& state, const QWidget* menu) {
  // Without this test, null would match a level whose QPointer was cleared when its menu was
  // deleted.
  if (!menu) return nullptr;
  for (const MenuLevel& level : state.levels)
    if (level.menu == menu) return &level;
  return nullptr;
}

const MenuItemPictures* FindItemPictures(const PopupMenuState& state, const QAction* action) {
  if (!action) return nullptr;
  for (const MenuItemPictures& item : state.items)
    if (item.action == action) return &item;
  return nullptr;
}

bool IsFirstLevelMenu(const QWidget* widget) {
  const auto* menu = qobject_cast<const QMenu*>(widget);
  if (!menu) return false;
  // A submenu's action is associated with the menu that contains it. A menu bar is not a QMenu, so
  // its menus count as first level.
  const auto owners = menu->menuAction()->associatedObjects();
  for (const QObject* owner : owners)
    if (qobject_cast<const QMenu*>(owner)) return false;
  return true;
}

QImage KeyedPicture(const QImage& picture) {
  if (picture.isNull()) return {};
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced to opaque here and in the comparison, so colour alone decides.
  const QRgb key = image.pixel(0, image.height() - 1) | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] | 0xFF000000u) == key) row[x] = 0;
  }
  return image;
}

QImage PrepareMenuBackground(const PopupMenuState& state, QSize size, const QImage& behind) {
  if (size.isEmpty()) return {};
  QImage image(size, kSkinImageFormat);
  const SkinColor c = state.skin.backgroundColor;
  image.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  if (!state.background.isNull()) {
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(image.rect(), state.background);
  }
  if (state.backgroundWeight >= 256) return image;
  // Translucent: the background over a soft copy of what the menu covers.
  QImage under(size, kSkinImageFormat);
  // A new QImage has undefined content, and behind may be null or smaller than size; what it
  // leaves uncovered stays black.
  under.fill(Qt::black);
  if (!behind.isNull()) {
    QPainter p(&under);
    p.drawImage(0, 0, behind.convertToFormat(kSkinImageFormat));
  }
  // Blurring comes before blending so that the menu's own picture stays sharp. QImage pads its
  // rows, so the stride is bytesPerLine rather than width * 3.
  BoxBlur({under.bits(), under.width(), under.height(), static_cast<int>(under.bytesPerLine())},
          kMenuBlurRadius);
  BlendOver({under.bits(), under.width(), under.height(), static_cast<int>(under.bytesPerLine())},
            {image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())},
            state.backgroundWeight);
  return under;
}

}  // namespace orvik
