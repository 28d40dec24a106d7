#include "trophy_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "palette.h"
#include "picture_scale.h"

namespace skingen {
namespace {

// One colour set per tier. The first three shade and outline the metal parts, while glow tints
// only the halo behind the cup.
struct Metal {
  QColor light, mid, dark, glow;
};

// Bronze, silver, gold, platinum, and the red-gold of the last level.
const std::array<Metal, 5> kMetals = {{
    {QColor(0xF0, 0xB0, 0x80), QColor(0xB8, 0x73, 0x33), QColor(0x5E, 0x36, 0x14), QColor(0xB8, 0x73, 0x33)},
    {QColor(0xF4, 0xF4, 0xF8), QColor(0xA8, 0xAC, 0xB4), QColor(0x4C, 0x50, 0x58), QColor(0x90, 0xA0, 0xB8)},
    {QColor(0xFF, 0xEE, 0x9A), QColor(0xE0, 0xA8, 0x20), QColor(0x7A, 0x52, 0x08), QColor(0xF0, 0xB0, 0x20)},
    {QColor(0xE8, 0xF8, 0xFF), QColor(0x8C, 0xC8, 0xE0), QColor(0x2C, 0x5C, 0x78), QColor(0x50, 0xC0, 0xF0)},
    {QColor(0xFF, 0xF0, 0xA0), QColor(0xE8, 0x9A, 0x18), QColor(0x8A, 0x18, 0x10), QColor(0xE4, 0x1B, 0x13)},
}};

// Runs left to right across r with the highlight at 30% of the width. The gradient is fixed in
// painter coordinates, so r should be the bounds of the shape being filled.
QLinearGradient Shine(const QRectF& r, const Metal& m) {
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, m.dark);
  g.setColorAt(0.3, m.light);
  g.setColorAt(0.55, m.mid);
  g.setColorAt(1, m.dark);
  return g;
}

// Each wedge covers half of its share of the circle. With count 8 the rays start 45 degrees apart
// and are 22.5 degrees wide, leaving equal gaps.
void Rays(QPainter& p, QPointF c, double r, int count, const QColor& color) {
  p.save();
  p.setPen(Qt::NoPen);
  // The rays fade out before the picture's edge so no square corner shows.
  QRadialGradient fade(c, r);
  QColor inner = color, outer = color;
  inner.setAlpha(60);
  outer.setAlpha(0);
  fade.setColorAt(0, inner);
  fade.setColorAt(1, outer);
  p.setBrush(fade);
  for (int i = 0; i < count; ++i) {
    const double a = 2 * M_PI * i / count, w = M_PI / count * 0.5;
    QPolygonF ray;
    ray << c << QPointF(c.x() + std::cos(a - w) * r, c.y() + std::sin(a - w) * r)
        << QPointF(c.x() + std::cos(a + w) * r, c.y() + std::sin(a + w) * r);
    p.drawPolygon(ray);
  }
  p.restore();
}

// Sets eight leaves on each side of a circle, measured from its bottom because y grows downwards.
// Offsets run from 0.5 to 2.39 radians, about 29 to 137 degrees, so the wreath stays open at the
// top and at the foot.
void Laurel(QPainter& p, QPointF c, double r, const Metal& m) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(m.mid);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 8; ++i) {
      const double a = M_PI / 2 + side * (0.5 + i * 0.27);
      const QPointF at(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
      p.save();
      // Moving first and rotating second turns the leaf about its own centre; the inner save and
      // restore stop these transforms from adding up.
      p.translate(at);
      p.rotate(a * 180 / M_PI + side * 60);
      p.drawEllipse(QPointF(0, 0), r * 0.11, r * 0.045);
      p.restore();
    }
  p.restore();
}

// Ten points 36 degrees apart alternate between r and 0.45 r, starting straight up. The painter
// keeps this pen and brush afterwards, as it does after Crown, so callers must set their own next.
void Star(QPainter& p, QPointF c, double r, const QColor& color) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    star << QPointF(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(star);
}

// c is the middle of the base edge, and the centre spike rises 1.1 h above it.
void Crown(QPainter& p, QPointF c, double w, const Metal& m) {
  QPolygonF crown;
  const double h = w * 0.5;
  crown << QPointF(c.x() - w / 2, c.y()) << QPointF(c.x() - w / 2, c.y() - h)
        << QPointF(c.x() - w / 4, c.y() - h * 0.45) << QPointF(c.x(), c.y() - h * 1.1)
        << QPointF(c.x() + w / 4, c.y() - h * 0.45) << QPointF(c.x() + w / 2, c.y() - h)
        << QPointF(c.x() + w / 2, c.y());
  p.setPen(QPen(m.dark, 1.5));
  p.setBrush(Shine(crown.boundingRect(), m));
  p.drawPolygon(crown);
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawEllipse(QPointF(c.x(), c.y() - h * 0.35), w * 0.06, w * 0.06);
}

// n indexes the table directly and unchecked, so it must lie within 0 to 13.
QString Roman(int n) {
  static const std::array<const char*, 14> numerals = {"",    "I",    "II", "III", "IV", "V",   "VI",
                                                       "VII", "VIII", "IX", "X",   "XI", "XII", "XIII"};
  return QString::fromLatin1(numerals[n]);
}

}  // namespace

QImage Trophy(int level, int size) {
  const int tier = std::min(4, (level - 1) / 3);
  const Metal& m = kMetals[tier];
  const double s = size;
  const double grow = 0.74 + 0.02 * level;  // later cups stand taller
  QImage image = NewPicture(size, size, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);

  const QPointF centre(s / 2, s * 0.42);
  QRadialGradient glow(centre, s * 0.5);
  QColor g0 = m.glow;
  g0.setAlpha(40 + level * 7);
  glow.setColorAt(0, g0);
  glow.setColorAt(1, QColor(0x0A, 0x0A, 0x0A, 0));
  p.fillRect(QRect(0, 0, size, size), glow);
  if (level >= 7) Rays(p, centre, s * 0.5, 8 + 2 * (level - 7), m.light);
  if (level >= 10) Laurel(p, QPointF(s / 2, s * 0.44), s * 0.36, m);

  // Pedestal with the level plate.
  const double baseW = s * (0.34 + 0.01 * level), baseTop = s * 0.74;
  const QRectF plinth(s / 2 - baseW / 2, baseTop, baseW, s * 0.12);
  p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1));
  p.setBrush(QColor(0x1C, 0x1C, 0x1C));
  p.drawRoundedRect(plinth, 4, 4);
  p.setBrush(Shine(plinth, m));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(
      QRectF(plinth.left() + baseW * 0.22, plinth.top() + 5, baseW * 0.56, plinth.height() - 10), 2, 2);
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setBold(true);
  f.setPixelSize(static_cast<int>(s * 0.05));
  p.setFont(f);
  p.setPen(m.dark);
  p.drawText(plinth.adjusted(0, 5, 0, -5), Qt::AlignCenter, Roman(level));

  // Stem and foot.
  const double cupW = s * 0.36 * grow, cupTop = s * (0.62 - 0.42 * grow);
  const QRectF foot(s / 2 - cupW * 0.35, baseTop - s * 0.05, cupW * 0.7, s * 0.05);
  p.setBrush(Shine(foot, m));
  p.setPen(QPen(m.dark, 1));
  p.drawRoundedRect(foot, 3, 3);
  const QRectF stem(s / 2 - s * 0.025, s * 0.56, s * 0.05, foot.top() - s * 0.56);
  p.drawRect(stem);
  p.drawEllipse(QPointF(s / 2, s * 0.6), s * 0.04, s * 0.025);

  // Handles from level 2 on, wider at higher levels.
  if (level >= 2) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m.mid, s * (0.018 + 0.001 * level), Qt::SolidLine, Qt::RoundCap));
    const double hw = cupW * (0.2 + 0.012 * level);
    p.drawArc(QRectF(s / 2 - cupW / 2 - hw, cupTop + s * 0.04, hw * 2, s * 0.2), 90 * 16, 180 * 16);
    p.drawArc(QRectF(s / 2 + cupW / 2 - hw, cupTop + s * 0.04, hw * 2, s * 0.2), 90 * 16, -180 * 16);
  }

  // The cup.
  QPainterPath cup;
  const double bottom = s * 0.56;
  cup.moveTo(s / 2 - cupW / 2, cupTop);
  cup.lineTo(s / 2 + cupW / 2, cupTop);
  cup.cubicTo(s / 2 + cupW / 2, bottom - s * 0.05, s / 2 + cupW * 0.2, bottom, s / 2, bottom);
  cup.cubicTo(s / 2 - cupW * 0.2, bottom, s / 2 - cupW / 2, bottom - s * 0.05, s / 2 - cupW / 2, cupTop);
  p.setPen(QPen(m.dark, 1.5));
  p.setBrush(Shine(cup.boundingRect(), m));
  p.drawPath(cup);
  p.setPen(QPen(m.light, 2));
  p.drawLine(QPointF(s / 2 - cupW / 2, cupTop + 1), QPointF(s / 2 + cupW / 2, cupTop + 1));

  // Emblems grow with the level: a star from 4, gems from 9, a crown at 13.
  const QPointF emblem(s / 2, cupTop + (bottom - cupTop) * 0.4);
  if (level >= 4) Star(p, emblem, s * (0.035 + 0.004 * level), level >= 7 ? QColor(Qt::white) : m.light);
  if (level >= 9) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    for (int side = -1; side <= 1; side += 2)
      p.drawEllipse(QPointF(s / 2 + side * cupW * 0.28, emblem.y() + s * 0.005), s * 0.018, s * 0.018);
  }
  if (level == 13) Crown(p, QPointF(s / 2, cupTop - s * 0.01), cupW * 0.55, m);
  // The frame of the trophy box on the page.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x26, 0x26, 0x26), 1));
  p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 6, 6);
  return image;
}

}  // namespace skingen
