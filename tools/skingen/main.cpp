// skingen: draws the pictures of the default skin from its INI files.
//
//   skingen SOURCE_SKINS OUTPUT_SKINS ICON_FOLDER
//
// Every *.ini under SOURCE_SKINS is copied to the same place under
// OUTPUT_SKINS together with the pictures its SCREEN section names; the shared
// pictures go beside them, and the tray icons into ICON_FOLDER. Every picture
// is drawn twice: as the skin's own pixels, and with twice the pixels for
// screens that show two pixels per skin pixel, beside it as NAME@2x.EXT.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "mouse_art.h"
#include "page_layout.h"
#include "page_painter.h"
#include "picture_scale.h"
#include "shared_art.h"
#include "trophy_art.h"

namespace skingen {
namespace {

// The file a picture of path is saved in at the current scale.
QString ScaledPath(const QString& path) {
  if (PictureScale() == 1) return path;
  const QFileInfo info(path);
  return QDir(info.path())
      .filePath(
          QStringLiteral("%1@%2x.%3").arg(info.completeBaseName()).arg(PictureScale()).arg(info.suffix()));
}

bool Save(const QImage& image, const QString& unscaledPath, const char* format, int quality = -1) {
  const QString path = ScaledPath(unscaledPath);
  QDir().mkpath(QFileInfo(path).path());
  // BMP pictures are written as 24-bit: the program reads that depth fastest
  // and the mask reader compares whole 24-bit pixels.
  const QImage out = qstrcmp(format, "ICO") == 0 ? image : image.convertToFormat(QImage::Format_RGB888);
  if (!out.save(path, format, quality)) {
    std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The size of an element of a page, for pictures the program shows in it.
QSize ElementSize(const std::vector<PageLayout>& pages, const QString& skinFile, const QString& name,
                  QSize fallback) {
  for (const PageLayout& page : pages) {
    if (!page.skinFile.endsWith(skinFile)) continue;
    for (const Element& e : page.elements)
      if (e.name == name) return e.rect.size();
  }
  return fallback;
}

bool WritePages(const QString& source, const QString& output, std::vector<PageLayout>* pages) {
  pages->clear();
  bool ok = true;
  QDirIterator it(source, {QStringLiteral("*.ini")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QString error;
    const auto page = ReadPageLayout(path, &error);
    if (!page) {
      std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
      ok = false;
      continue;
    }
    const QString relative = QDir(source).relativeFilePath(path);
    const QString target = QDir(output).filePath(relative);
    const QString folder = QFileInfo(target).path();
    QDir().mkpath(folder);
    QFile::remove(target);
    ok = QFile::copy(path, target) && ok;
    const PagePictures pictures = PaintPage(*page);
    for (int s = 0; s < 5; ++s)
      if (!page->pictures[s].isEmpty())
        ok = Save(pictures.states[s], QDir(folder).filePath(page->pictures[s]), "BMP") && ok;
    if (!pictures.mask.isNull() && !page->pictures[5].isEmpty())
      ok = Save(pictures.mask, QDir(folder).filePath(page->pictures[5]), "BMP") && ok;
    pages->push_back(*page);
  }
  return ok;
}

bool WriteShared(const QString& output, const QString& icons, const std::vector<PageLayout>& pages) {
  const QDir out(output);
  bool ok = Save(ScrollBarGrid(), out.filePath(QStringLiteral("ScrollBar.bmp")), "BMP");
  for (const NamedImage& n : SliderThumbs()) ok = Save(n.image, out.filePath(n.file), "BMP") && ok;
  for (int level = 0; level <= 4; ++level)
    ok = Save(Battery(level), out.filePath(QStringLiteral("Battery%1.bmp").arg(level)), "BMP") && ok;
  for (const NamedImage& n : LanguageFlags()) ok = Save(n.image, out.filePath(n.file), "BMP") && ok;
  for (const NamedImage& n : MacroLineImages()) ok = Save(n.image, out.filePath(n.file), "BMP") && ok;
  ok = Save(MacroEditBackground(false), out.filePath(QStringLiteral("Macro_DelayEdit.bmp")), "BMP") && ok;
  ok = Save(MacroEditBackground(true), out.filePath(QStringLiteral("Macro_RepeatEdit.bmp")), "BMP") && ok;

  const QSize device =
      ElementSize(pages, QStringLiteral("skin_main.ini"), QStringLiteral("Device Image"), QSize(72, 48));
  ok = Save(DeviceImage(device.width(), device.height()),
            out.filePath(QStringLiteral("Q48317/Device_Image.bmp")), "BMP") &&
       ok;
  const QSize trophy = ElementSize(pages, QStringLiteral("skin_trophy.ini"),
                                   QStringLiteral("Record CurrentLv"), QSize(280, 280));
  for (int level = 1; level <= 13; ++level)
    ok = Save(Trophy(level, std::min(trophy.width(), trophy.height())),
              out.filePath(QStringLiteral("Q48317/trophy%1.jpg").arg(level)), "JPG", 92) &&
         ok;

  // The tray icons are drawn once: the tray scales them for its own size.
  if (PictureScale() != 1) return ok;
  const QDir iconDir(icons);
  ok = Save(TrayIcon(true), iconDir.filePath(QStringLiteral("Icon.ico")), "ICO") && ok;
  ok = Save(TrayIcon(false), iconDir.filePath(QStringLiteral("IconUnplug.ico")), "ICO") && ok;
  return ok;
}

}  // namespace
}  // namespace skingen

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);  // fonts need a platform; the build runs it offscreen
  if (argc != 4) {
    std::fprintf(stderr, "usage: skingen SOURCE_SKINS OUTPUT_SKINS ICON_FOLDER\n");
    return 2;
  }
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);
  const QString icons = QString::fromLocal8Bit(argv[3]);
  std::vector<skingen::PageLayout> pages;
  bool ok = true;
  for (const int scale : {1, 2}) {
    skingen::SetPictureScale(scale);
    ok = skingen::WritePages(source, output, &pages) && ok;
    ok = skingen::WriteShared(output, icons, pages) && ok;
  }
  if (pages.empty()) {
    std::fprintf(stderr, "skingen: no skin files under %s\n", argv[1]);
    ok = false;
  }
  return ok ? 0 : 1;
}
