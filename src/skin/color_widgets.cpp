/*
 * Two self-painted widgets for choosing a colour with the mouse: a panel for hue and saturation,
 * and a bar for a level from 0 to 255. In both, a press or a left-button drag goes through Pick to
 * the public setter, which stores the value, asks for a repaint and emits the signal. The setters
 * return early on an unchanged value, so two controls that set each other stop once they agree.
 */
#include "skin/color_widgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace orvik {

TSkinColorPanel::TSkinColorPanel(QWidget* parent) : QWidget(parent) { setCursor(Qt::CrossCursor); }

void TSkinColorPanel::SetColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  emit colorChanged(color_);
}

QColor TSkinColorPanel::ColorAt(QPoint p) const {
  // Dividing by size - 1 lets the last pixel reach the end of the range, and the minimum of 1
  // avoids dividing by zero. With a width of 360, x = 359 gives hue 359.
  const int w = std::max(width() - 1, 1), h = std::max(height() - 1, 1);
  // Dragging can report points outside the widget; they count as the nearest edge.
  const int x = std::clamp(p.x(), 0, w), y = std::clamp(p.y(), 0, h);
  return QColor::fromHsv(std::min(359, x * 359 / w), 255 - y * 255 / h, 255);
}

void TSkinColorPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient hue(0, 0, width(), 0);
  // Stops lie 60 degrees apart; the last, 360, is capped because Qt's hues end at 359.
  for (int i = 0; i <= 6; ++i) hue.setColorAt(i / 6.0, QColor::fromHsv(std::min(359, i * 60), 255, 255));
  painter.fillRect(rect(), hue);
  // White growing opaque downwards matches the saturation that ColorAt lowers from 255 to 0.
  QLinearGradient fade(0, 0, 0, height());
  fade.setColorAt(0, QColor(255, 255, 255, 0));
  fade.setColorAt(1, QColor(255, 255, 255, 255));
  painter.fillRect(rect(), fade);
}

void TSkinColorPanel::Pick(QPoint p) { SetColor(ColorAt(p)); }
void TSkinColorPanel::mousePressEvent(QMouseEvent* e) { Pick(e->position().toPoint()); }
void TSkinColorPanel::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) Pick(e->position().toPoint());
}

TSkinColorTrackBar::TSkinColorTrackBar(QWidget* parent) : QWidget(parent) {}

void TSkinColorTrackBar::SetOrientation(Qt::Orientation o) {
  orientation_ = o;
  update();
}

void TSkinColorTrackBar::SetValue(int value) {
  // Pick relies on this clamp, since a drag past either end gives values outside 0..255.
  value = std::clamp(value, 0, 255);
  if (value == value_) return;
  value_ = value;
  update();
  emit valueChanged(value_);
}

void TSkinColorTrackBar::SetBaseColor(const QColor& color) {
  base_ = color;
  update();
}

void TSkinColorTrackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool horizontal = orientation_ == Qt::Horizontal;
  QLinearGradient g(0, 0, horizontal ? width() : 0, horizontal ? 0 : height());
  g.setColorAt(0, Qt::black);
  g.setColorAt(1, base_);
  painter.fillRect(rect(), g);
  painter.setPen(palette().color(QPalette::WindowText));
  if (horizontal) {
    // The inverse of Pick: at a width of 101, value 255 is drawn at x = 100.
    const int x = value_ * std::max(width() - 1, 0) / 255;
    painter.drawLine(x, 0, x, height());
  } else {
    const int y = value_ * std::max(height() - 1, 0) / 255;
    painter.drawLine(0, y, width(), y);
  }
}

void TSkinColorTrackBar::Pick(QPoint p) {
  const bool horizontal = orientation_ == Qt::Horizontal;
  // At a width of 101 the length is 100, so x = 50 gives 50 * 255 / 100 = 127.
  const int length = std::max((horizontal ? width() : height()) - 1, 1);
  SetValue((horizontal ? p.x() : p.y()) * 255 / length);
}
void TSkinColorTrackBar::mousePressEvent(QMouseEvent* e) { Pick(e->position().toPoint()); }
void TSkinColorTrackBar::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) Pick(e->position().toPoint());
}

}  // namespace orvik
