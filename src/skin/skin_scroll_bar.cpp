#include "skin/skin_scroll_bar.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QFileInfo>
#include <memory>

#include "skin/skin_device_work.h"
#include "skin/skin_environment.h"
#include "skin/skin_picture.h"
#include "skin/skin_scroll_bar_widget.h"

namespace orvik {
namespace {

struct ScrollBarPicture {
  QString path;
  std::shared_ptr<const QImage> image;
  std::shared_ptr<const QImage> twice;  // read when a bar first needs it
  bool twiceRead = false;
};

ScrollBarPicture& Picture() {
  static ScrollBarPicture picture;
  return picture;
}

std::shared_ptr<const QImage> LoadScrollBarPicture(const QString& path) {
  const QFileInfo info(path);
  // Before a path is set the suffix test fails, so lists keep their plain bars.
  if (info.suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) != 0 || !info.isFile()) return {};
  QImage image = LoadSkinPicture(path);
  // 144 x 54 pixels is 8 columns by 3 rows of 18-pixel cells.
  if (image.isNull() || image.width() < kScrollPictureMinWidth || image.height() < kScrollPictureMinHeight)
    return {};
  if (image.format() != kSkinImageFormat) image = image.convertToFormat(kSkinImageFormat);
  return std::make_shared<const QImage>(std::move(image));
}

// An item view follows its bars through these slots; a replaced bar has to be
// connected to them again.
void ConnectToView(QAbstractScrollArea* list, QScrollBar* bar) {
  // Only item views have these slots. They are protected there, hence the string-based connects.
  if (!qobject_cast<QAbstractItemView*>(list)) return;
  if (bar->orientation() == Qt::Vertical) {
    QObject::connect(bar, SIGNAL(actionTriggered(int)), list, SLOT(verticalScrollbarAction(int)));
    QObject::connect(bar, SIGNAL(valueChanged(int)), list, SLOT(verticalScrollbarValueChanged(int)));
  } else {
    QObject::connect(bar, SIGNAL(actionTriggered(int)), list, SLOT(horizontalScrollbarAction(int)));
    QObject::connect(bar, SIGNAL(valueChanged(int)), list, SLOT(horizontalScrollbarValueChanged(int)));
  }
}

void ReplaceBars(QAbstractScrollArea* list, QScrollBar* vertical, QScrollBar* horizontal) {
  // The list takes the range, steps and position over from its old bars.
  list->setVerticalScrollBar(vertical);
  list->setHorizontalScrollBar(horizontal);
  ConnectToView(list, vertical);
  ConnectToView(list, horizontal);
}

}  // namespace

bool SetScrollBarPicture(const QString& path) {
  Picture().path = path;
  Picture().twice.reset();
  Picture().twiceRead = false;
  Picture().image = LoadScrollBarPicture(path);
  return Picture().image != nullptr;
}

std::shared_ptr<const QImage> ScrollBarDoublePicture(const QImage* single) {
  ScrollBarPicture& p = Picture();
  if (!single || single != p.image.get()) return {};
  if (!p.twiceRead) {
    p.twiceRead = true;
    auto twice = LoadScrollBarPicture(DoublePicturePath(p.path));
    if (twice && twice->size() == single->size() * 2) p.twice = std::move(twice);
  }
  return p.twice;
}

void SkinScrollBars(QAbstractScrollArea* list, Clock& clock) {
  if (!list || HasSkinnedScrollBars(list)) return;
  if (!Picture().image) Picture().image = LoadScrollBarPicture(Picture().path);
  const std::shared_ptr<const QImage> picture = Picture().image;
  if (!picture) return;
  ReplaceBars(list, new TSkinScrollBar(Qt::Vertical, picture, clock),
              new TSkinScrollBar(Qt::Horizontal, picture, clock));
}

bool HasSkinnedScrollBars(const QAbstractScrollArea* list) {
  // Testing the vertical bar is enough because ReplaceBars sets both.
  return list && qobject_cast<const TSkinScrollBar*>(list->verticalScrollBar()) != nullptr;
}

void UnskinScrollBars(QAbstractScrollArea* list) {
  if (!HasSkinnedScrollBars(list)) return;
  ReplaceBars(list, new QScrollBar(Qt::Vertical), new QScrollBar(Qt::Horizontal));
}

}  // namespace orvik
