#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "element_helpers.h"
#include "palette.h"
#include "picture_scale.h"

namespace skingen {

void PaintSwatch(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r = Inset(e.rect, 1);
  QColor c = FromBgr(e.Param());
  // Disabled keeps 30 percent of the swatch colour over the page background, so the hue can still
  // be told.
  if (s == kDisable) c = Mix(kBackground, c, 0.3);
  Box(p, r, 4, c, QColor(0x26, 0x26, 0x26));
  if (s == kOver || s == kDown) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
  // Down also passed the branch above, so it shows the white ring with a dark ring inside it.
  if (s == kDown) {
    p.setPen(QPen(kBackground, 1.5));
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2, 2);
  }
}

// Swatches the program colours itself: a frame around a white inner area.
void PaintSwatchFrame(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r = Inset(e.rect, 0.5);
  const QColor edge = s == kNormal ? kFrame : s == kDisable ? kEdgeDisabled : kAccent;
  Box(p, r, 4, QColor(0x12, 0x12, 0x12), edge, s == kDown ? 2 : 1);
  p.fillRect(e.inner, QColor(0xF0, 0xF0, 0xF0));
}

// The colour wheel: hue around the centre, saturation outwards. The program
// picks the Normal picture's colour under the click.
void PaintWheel(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRect& r = e.rect;
  // Computed per pixel of the picture being drawn, at its scale.
  const int k = PictureScale();
  QImage disc = NewPicture(r.width(), r.height(), QImage::Format_ARGB32);
  disc.fill(Qt::transparent);
  const double cx = (r.width() - 1) / 2.0, cy = (r.height() - 1) / 2.0;
  const double radius = std::min(r.width(), r.height()) / 2.0 - 1;
  for (int y = 0; y < disc.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(disc.scanLine(y));
    for (int x = 0; x < disc.width(); ++x) {
      const double dx = (x + 0.5) / k - 0.5 - cx, dy = (y + 0.5) / k - 0.5 - cy, d = std::hypot(dx, dy);
      if (d > radius) continue;
      double hue = std::atan2(-dy, dx) / (2 * M_PI);
      if (hue < 0) hue += 1;
      QColor c = QColor::fromHsvF(hue, std::min(1.0, d / radius), 1.0);
      if (s == kDisable) c = Mix(kBackground, c, 0.25);
      const double alpha = std::clamp(radius - d + 0.5, 0.0, 1.0);
      c.setAlphaF(alpha);
      line[x] = c.rgba();
    }
  }
  p.drawImage(r.topLeft(), disc);
  p.setPen(QPen(s == kOver ? kAccent : QColor(0x30, 0x30, 0x30), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(r.left() + cx, r.top() + cy), radius + 0.5, radius + 0.5);
}

// Trophy levels: lit (Down, checked) or dark (every other state).
void PaintLevel(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r = Inset(e.rect, 3);
  const bool lit = s == kDown;
  QPolygonF hex;
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners at 90 and 270, so the hexagon stands on a point.
    const double a = M_PI / 3 * i + M_PI / 6;
    hex << QPointF(r.center().x() + std::cos(a) * r.width() / 2,
                   r.center().y() + std::sin(a) * r.height() / 2);
  }
  if (lit) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kAccent.lighter(115));
    g.setColorAt(1, kAccentDeep);
    p.setBrush(g);
    p.setPen(QPen(QColor(0xFF, 0x70, 0x60), 1.2));
  } else {
    p.setBrush(QColor(0x12, 0x12, 0x12));
    p.setPen(QPen(QColor(0x2E, 0x2E, 0x2E), 1.2));
  }
  p.drawPolygon(hex);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  p.setPen(lit ? QColor(Qt::white) : QColor(0x4B, 0x4B, 0x4B));
  p.drawText(r, Qt::AlignCenter, e.Param());
}

// Parts of the big mouse drawing; the body itself is page decoration.
void PaintMousePart(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  QColor fill(0x1C, 0x1C, 0x1C), edge(0x3C, 0x3C, 0x3C);
  if (s == kOver) fill = QColor(0x5A, 0x12, 0x0E), edge = kAccent;
  if (s == kDown) fill = kAccent, edge = QColor(0xFF, 0x80, 0x70);
  const QRectF r = Inset(e.rect, 0.5);
  const QString kind = e.Param();
  QPainterPath path;
  if (kind == QLatin1String("L") || kind == QLatin1String("R")) {
    const bool left = kind == QLatin1String("L");
    const double big = r.width() * 0.9;
    QPainterPath round;
    // The rectangle is stretched past the inner side so that only the outer corners keep the big
    // curve. With a width of 20, big is 18: the far corners begin at 38 - 18 = 20, just outside r,
    // and the intersection cuts them off.
    round.addRoundedRect(left ? r.adjusted(0, 0, big, 0) : r.adjusted(-big, 0, 0, 0), big, big);
    QPainterPath cut;
    cut.addRoundedRect(r.adjusted(0, 0, 0, 0), 3, 3);
    path = round.intersected(cut);
  } else if (kind == QLatin1String("W")) {
    path.addRoundedRect(r, r.width() / 2, r.width() / 2);
  } else {
    path.addRoundedRect(r, 3, 3);
  }
  p.setPen(QPen(edge, 1));
  p.setBrush(fill);
  p.drawPath(path);
  if (kind == QLatin1String("W")) {
    p.setPen(QPen(s == kNormal || s == kDisable ? QColor(0x44, 0x44, 0x44) : QColor(Qt::white), 1));
    for (double y = r.top() + 5; y < r.bottom() - 3; y += 4)
      p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
  }
}

}  // namespace skingen
