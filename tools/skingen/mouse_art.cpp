#include "mouse_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "palette.h"
#include "picture_scale.h"

namespace skingen {
namespace {

QPainterPath BodyPath(const QRectF& b) {
  // A rounded shell that is a little narrower at the front than at the back.
  QPainterPath path;
  const double w = b.width(), h = b.height();
  // Four curves run clockwise from the top centre. At each join the control points lie on a common
  // tangent, vertical at the sides and horizontal at top and bottom, so the outline has no
  // corners. Full width is reached at 45% of the height.
  path.moveTo(b.left() + w * 0.5, b.top());
  path.cubicTo(b.left() + w * 0.98, b.top(), b.right(), b.top() + h * 0.2, b.right(), b.top() + h * 0.45);
  path.cubicTo(b.right(), b.top() + h * 0.75, b.left() + w * 0.92, b.bottom(), b.left() + w * 0.5,
               b.bottom());
  path.cubicTo(b.left() + w * 0.08, b.bottom(), b.left(), b.top() + h * 0.75, b.left(), b.top() + h * 0.45);
  path.cubicTo(b.left(), b.top() + h * 0.2, b.left() + w * 0.02, b.top(), b.left() + w * 0.5, b.top());
  path.closeSubpath();
  return path;
}

}  // namespace

void DrawMouseBody(QPainter& p, const QRectF& box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QRadialGradient glow(box.center(), box.height() * 0.7);
  glow.setColorAt(0, QColor(0xE4, 0x1B, 0x13, 40));
  glow.setColorAt(1, QColor(0xE4, 0x1B, 0x13, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  // The glow comes before the opaque shell, so only the part beyond the outline stays visible. It
  // reaches a fifth of the height above and below the box.
  p.drawEllipse(box.center(), box.width() * 1.1, box.height() * 0.7);
  QLinearGradient shell(box.topLeft(), box.topRight());
  shell.setColorAt(0, QColor(0x14, 0x14, 0x14));
  shell.setColorAt(0.5, QColor(0x22, 0x22, 0x22));
  shell.setColorAt(1, QColor(0x12, 0x12, 0x12));
  p.setBrush(shell);
  p.setPen(QPen(kFrame, 1.2));
  p.drawPath(BodyPath(box));
  // The light strip along the back of the shell.
  p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.62),
             QPointF(box.center().x(), box.bottom() - 10));
  p.restore();
}

void DrawDevice(QPainter& p, const QRectF& box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // Only the height sets the size: a 72 by 48 box gives h = 44 and w = 24.2, so the body spans x
  // 23.9 to 48.1.
  const double h = box.height() - 4, w = h * 0.55;
  const QRectF body(box.center().x() - w / 2, box.top() + 2, w, h);
  DrawMouseBody(p, body);
  const double cx = body.center().x();
  const QColor part(0x2A, 0x2A, 0x2A), edge(0x55, 0x55, 0x55);
  p.setPen(QPen(edge, 1));
  p.setBrush(part);
  // Left and right buttons, wheel, two DPI buttons and two side buttons.
  p.drawRoundedRect(QRectF(body.left() + w * 0.08, body.top() + h * 0.04, w * 0.36, h * 0.36), 3, 3);
  p.drawRoundedRect(QRectF(cx + w * 0.06, body.top() + h * 0.04, w * 0.36, h * 0.36), 3, 3);
  p.setBrush(kAccent);
  p.drawRoundedRect(QRectF(cx - w * 0.05, body.top() + h * 0.08, w * 0.1, h * 0.14), 2, 2);
  p.setBrush(part);
  p.drawRect(QRectF(cx - w * 0.05, body.top() + h * 0.25, w * 0.1, h * 0.05));
  p.drawRect(QRectF(cx - w * 0.05, body.top() + h * 0.32, w * 0.1, h * 0.05));
  // Starting one pixel left of the shell makes the side buttons stick out a little.
  p.drawRect(QRectF(body.left() - 1, body.top() + h * 0.46, w * 0.08, h * 0.1));
  p.drawRect(QRectF(body.left() - 1, body.top() + h * 0.58, w * 0.08, h * 0.1));
  p.restore();
}

QImage DeviceImage(int width, int height) {
  QImage image = NewPicture(width, height, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter p(&image);
  DrawDevice(p, QRectF(0, 0, width, height));
  return image;
}

}  // namespace skingen
