#include "skin/skin_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/skin.h"
#include "skin/skin_environment.h"

namespace orvik {

TSkinImage::TSkinImage(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TSkinImage::~TSkinImage() {
  if (page_ && page_->image_ == this) page_->image_ = nullptr;
}

void TSkinImage::SetPage(TSkin* page) { page_ = page; }

void TSkinImage::paintEvent(QPaintEvent* event) {
  if (!page_ || page_->Work().isNull()) return;
  QPainter painter(this);
  // Outside the window's shape stays transparent, for a compositor to show
  // what lies behind the rounded corners.
  const QWidget* top = window();
  if (top->testAttribute(Qt::WA_TranslucentBackground) && !top->mask().isEmpty())
    painter.setClipRegion(top->mask().translated(-mapTo(top, QPoint(0, 0))));
  painter.drawImage(event->rect(), page_->Work(), event->rect());
}

void TSkinImage::Feed(QMouseEvent* event) {
  if (!page_) return;
  const QPoint p = event->position().toPoint();
  const bool down = (event->buttons() & Qt::LeftButton) != 0;
  bool foreground = SkinEnv().isForeground(window());
  // A press on a window that is not active activates it and counts, as a
  // click does on desktops that focus on click. Otherwise the first click
  // after a dialog closed without handing the focus back would be lost.
  if (!foreground && down && event->type() == QEvent::MouseButtonPress) {
    window()->activateWindow();
    activatedByPress_ = true;
  }
  if (activatedByPress_) foreground = true;
  if (!down) activatedByPress_ = false;
  page_->MouseEvent(p.x(), p.y(), down, foreground);
}

void TSkinImage::mousePressEvent(QMouseEvent* event) { Feed(event); }
void TSkinImage::mouseMoveEvent(QMouseEvent* event) { Feed(event); }
void TSkinImage::mouseReleaseEvent(QMouseEvent* event) { Feed(event); }

}  // namespace orvik
