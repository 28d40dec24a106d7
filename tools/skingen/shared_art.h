#pragma once
// Pictures every page shares: the scroll bar grid, the slider thumbs, the
// battery levels, the language flags, the macro manager's line images and
// edit backgrounds, and the tray icons.
#include <QImage>
#include <QString>
#include <vector>

namespace skingen {

struct NamedImage {
  QString file;  // relative to the skin root (or the build folder for icons)
  QImage image;
};

QImage ScrollBarGrid();                     // 144 x 54: 8 x 3 cells of 18 pixels
std::vector<NamedImage> SliderThumbs();     // scroll_arrow_{up,down,left,right}.bmp
QImage Battery(int level);                  // 32 x 16, level 0..4
std::vector<NamedImage> LanguageFlags();    // Lang*.bmp, 24 x 16
std::vector<NamedImage> MacroLineImages();  // 16 x 16 on the key colour
QImage MacroEditBackground(bool repeat);    // 70 x 24
QImage TrayIcon(bool plugged);              // 48 x 48 with alpha

}  // namespace skingen
