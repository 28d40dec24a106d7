#include "shared_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "glyphs.h"
#include "palette.h"
#include "picture_scale.h"

namespace skingen {
namespace {

// Side of a square scroll bar cell in pixels; the grid of 8 columns and 3 rows is therefore 144 by
// 54.
constexpr int kCell = 18;

QImage Blank(int w, int h, const QColor& fill) {
  QImage image = NewPicture(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// One scroll-bar cell: column c (see ScrollBarGrid), row 0 normal, 1 hover,
// 2 pressed.
void PaintScrollCell(QPainter& p, int column, int row) {
  const QRectF cell(column * kCell, row * kCell, kCell, kCell);
  const bool vertical = column < 4;
  // Columns 0 to 3 serve the vertical bar and 4 to 7 the horizontal one in the same order. Column
  // 6 gives zone 2, the horizontal thumb, and in row 1 its cell starts at x 108, y 18.
  const int zone = column % 4;  // 0 first arrow, 1 second arrow, 2 thumb, 3 page
  p.fillRect(cell, QColor(0x0D, 0x0D, 0x0D));
  const QColor glyph = row == 0 ? kGreyText : QColor(Qt::white);
  // The page zone is just a thin line along the bar, and hover and pressed share one lighter tone.
  if (zone == 3) {
    p.fillRect(vertical ? QRectF(cell.center().x() - 0.5, cell.top(), 1, kCell)
                        : QRectF(cell.left(), cell.center().y() - 0.5, kCell, 1),
               row == 0 ? QColor(0x1C, 0x1C, 0x1C) : QColor(0x2A, 0x2A, 0x2A));
    return;
  }
  if (zone == 2) {
    // The program stretches the middle 10 pixels and keeps 4 at each end, so
    // the rounded ends fit in those 4.
    const QColor c = row == 0 ? QColor(0x3A, 0x3A, 0x3A) : row == 1 ? QColor(0x60, 0x60, 0x60) : kAccent;
    // The bar starts 1 pixel inside the cell and its corners have radius 3, so the curve ends
    // exactly at the fourth pixel, where the stretched part begins.
    const QRectF bar = vertical ? QRectF(cell.left() + 5, cell.top() + 1, 8, kCell - 2)
                                : QRectF(cell.left() + 1, cell.top() + 5, kCell - 2, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(bar, 3, 3);
    return;
  }
  // Arrow cells get a tile behind the triangle only when hovered or pressed; in the normal row the
  // triangle stands on the plain cell colour.
  if (row > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(row == 1 ? QColor(0x22, 0x22, 0x22) : kAccent);
    p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 3, 3);
  }
  const bool first = zone == 0;
  const QPointF m = cell.center();
  // The tip lies 3 pixels from the centre and the base 2 pixels on the other side, 8 wide. The
  // first arrow points up or left, the second down or right.
  QPolygonF t;
  if (vertical && first)
    t << QPointF(m.x(), m.y() - 3) << QPointF(m.x() + 4, m.y() + 2) << QPointF(m.x() - 4, m.y() + 2);
  if (vertical && !first)
    t << QPointF(m.x(), m.y() + 3) << QPointF(m.x() + 4, m.y() - 2) << QPointF(m.x() - 4, m.y() - 2);
  if (!vertical && first)
    t << QPointF(m.x() - 3, m.y()) << QPointF(m.x() + 2, m.y() - 4) << QPointF(m.x() + 2, m.y() + 4);
  if (!vertical && !first)
    t << QPointF(m.x() + 3, m.y()) << QPointF(m.x() - 2, m.y() - 4) << QPointF(m.x() - 2, m.y() + 4);
  p.setPen(Qt::NoPen);
  p.setBrush(glyph);
  p.drawPolygon(t);
}

// A slider thumb: a knob inside a one-pixel border of the key colour, drawn
// without smoothing so no pixel is a blend of knob and key.
QImage Thumb(int w, int h, bool vertical) {
  QImage image = Blank(w, h, kKey);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect knob(1, 1, w - 2, h - 2);
  // The shading runs across the short side of the knob, from left to right when it stands upright
  // and from top to bottom when it lies flat.
  QLinearGradient g(knob.topLeft(), vertical ? QPointF(knob.topRight()) : QPointF(knob.bottomLeft()));
  g.setColorAt(0, QColor(0xE8, 0xE8, 0xE8));
  g.setColorAt(1, QColor(0x9A, 0x9A, 0x9A));
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  p.setBrush(g);
  // Without smoothing, a one-pixel outline covers one pixel more than the rectangle's width and
  // height. Taking 1 off keeps a 14-wide thumb's outline on columns 1 to 12, so column 13 stays in
  // the key colour.
  p.drawRoundedRect(knob.adjusted(0, 0, -1, -1), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  // The accent mark is 2 pixels thick and stops 5 short of each end: on a 14 by 22 thumb it covers
  // columns 6 and 7, rows 5 to 16.
  if (vertical)
    p.drawRect(QRect(w / 2 - 1, 5, 2, h - 10));
  else
    p.drawRect(QRect(5, h / 2 - 1, w - 10, 2));
  return image;
}

void Stripes(QPainter& p, const QRect& r, const std::vector<QColor>& colors, bool vertical) {
  const int n = static_cast<int>(colors.size());
  // Both edges come from the running product, not from a fixed stripe size, so neighbours meet
  // without a gap and rounding is not lost at the end. Three stripes over 16 rows have edges 0, 5,
  // 10 and 16, which makes them 5, 5 and 6 high.
  for (int i = 0; i < n; ++i) {
    if (vertical) {
      const int x0 = r.left() + r.width() * i / n, x1 = r.left() + r.width() * (i + 1) / n;
      p.fillRect(QRect(x0, r.top(), x1 - x0, r.height()), colors[i]);
    } else {
      const int y0 = r.top() + r.height() * i / n, y1 = r.top() + r.height() * (i + 1) / n;
      p.fillRect(QRect(r.left(), y0, r.width(), y1 - y0), colors[i]);
    }
  }
}

void Star(QPainter& p, QPointF c, double r, const QColor& color) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between the outer radius and 0.42 of it. The start at
    // minus 90 degrees points the first tip up, since y grows downwards.
    const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.42 : r;
    star << QPointF(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(star);
}

QImage Flag(const QString& code) {
  const int w = 24, h = 16;
  // A code that matches no branch below keeps this white field and still gets the border.
  QImage image = Blank(w, h, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRect r(0, 0, w, h);
  const QColor red(0xD5, 0x2B, 0x1E), blue(0x00, 0x39, 0xA6), white(Qt::white);
  if (code == QLatin1String("En")) {
    p.fillRect(r, QColor(0x01, 0x21, 0x69));
    // Each white stroke is laid before the narrower red one on top of it, which leaves white
    // edges. The upright white bar covers columns 9 to 14 and the red one 10 to 13, so one white
    // column shows on either side.
    p.setPen(QPen(white, 3));
    p.drawLine(0, 0, w, h);
    p.drawLine(w, 0, 0, h);
    p.setPen(QPen(red, 1));
    p.drawLine(0, 0, w, h);
    p.drawLine(w, 0, 0, h);
    p.fillRect(QRect(w / 2 - 3, 0, 6, h), white);
    p.fillRect(QRect(0, h / 2 - 3, w, 6), white);
    p.fillRect(QRect(w / 2 - 2, 0, 4, h), QColor(0xC8, 0x10, 0x2E));
    p.fillRect(QRect(0, h / 2 - 2, w, 4), QColor(0xC8, 0x10, 0x2E));
  } else if (code == QLatin1String("CH")) {
    p.fillRect(r, QColor(0xDE, 0x29, 0x10));
    Star(p, QPointF(5.5, 5), 3.2, QColor(0xFF, 0xDE, 0x00));
    // The four small stars stand in an arc to the right of the large one.
    for (QPointF c : {QPointF(10, 2.5), QPointF(12, 4.5), QPointF(12, 7.5), QPointF(10, 9.5)})
      Star(p, c, 1.1, QColor(0xFF, 0xDE, 0x00));
  } else if (code == QLatin1String("GERMAN")) {
    Stripes(p, r, {QColor(0, 0, 0), QColor(0xDD, 0, 0), QColor(0xFF, 0xCE, 0)}, false);
  } else if (code == QLatin1String("JAPANESE")) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xBC, 0x00, 0x2D));
    p.drawEllipse(QPointF(w / 2.0, h / 2.0), 4.8, 4.8);
  } else if (code == QLatin1String("KOREAN")) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCD, 0x2E, 0x3A));
    // Pie angles count in sixteenths of a degree, anticlockwise from the right, so 0 to 180 * 16
    // is the upper half and the second call fills the lower.
    p.drawPie(QRectF(7, 3, 10, 10), 0, 180 * 16);
    p.setBrush(QColor(0x00, 0x47, 0xA0));
    p.drawPie(QRectF(7, 3, 10, 10), 180 * 16, 180 * 16);
    p.setPen(QPen(Qt::black, 1));
    for (double x : {3.0, 20.0}) {
      p.drawLine(QPointF(x - 1.5, 3), QPointF(x + 1.5, 5));
      p.drawLine(QPointF(x - 1.5, 11), QPointF(x + 1.5, 13));
    }
  } else if (code == QLatin1String("FRENCH")) {
    Stripes(p, r, {QColor(0x00, 0x23, 0x95), white, QColor(0xED, 0x29, 0x39)}, true);
  } else if (code == QLatin1String("DUTCH")) {
    Stripes(p, r, {QColor(0xAE, 0x1C, 0x28), white, QColor(0x21, 0x46, 0x8B)}, false);
  } else if (code == QLatin1String("ITALIAN")) {
    Stripes(p, r, {QColor(0x00, 0x92, 0x46), white, QColor(0xCE, 0x2B, 0x37)}, true);
  } else if (code == QLatin1String("PORTUGUESE")) {
    // The fields meet at x = 10, and the ring is centred on that edge.
    p.fillRect(QRect(0, 0, 10, h), QColor(0x04, 0x6A, 0x38));
    p.fillRect(QRect(10, 0, w - 10, h), QColor(0xDA, 0x29, 0x1C));
    p.setPen(QPen(QColor(0xFF, 0xE9, 0x00), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 8), 3.5, 3.5);
  } else if (code == QLatin1String("RUSSIAN")) {
    Stripes(p, r, {white, blue, red}, false);
  } else if (code == QLatin1String("SPANISH")) {
    p.fillRect(r, QColor(0xAA, 0x15, 0x1B));
    p.fillRect(QRect(0, 4, w, 8), QColor(0xF1, 0xBF, 0x00));
  } else if (code == QLatin1String("UKRAINIAN")) {
    Stripes(p, r, {QColor(0x00, 0x57, 0xB7), QColor(0xFF, 0xD7, 0x00)}, false);
  }
  // The border comes last so that it covers the ends of stripes and diagonals. Smoothing is off to
  // keep it a crisp single pixel, and the minus 1 keeps it on columns 0 to 23 and rows 0 to 15.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(0x30, 0x30, 0x30));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, w - 1, h - 1));
  return image;
}

// Draws one 16 by 16 picture chosen by name. Each branch turns smoothing off, because a pixel
// blended with kKey would no longer match it and would show as a coloured fringe. A name no branch
// knows ends up as the up arrow.
QImage LineImage(const QString& what) {
  QImage image = Blank(16, 16, kKey);
  QPainter p(&image);
  const QColor c(0xD0, 0xD0, 0xD0);
  const QRectF box(0, 0, 16, 16);
  if (what == QLatin1String("keyboard")) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 4, 13, 8));
    // The loops set two staggered rows of keys, at x 3, 6, 9, 12 and at x 4, 7, 10; the line below
    // them is the space bar.
    for (int x = 3; x <= 12; x += 3) p.drawPoint(x, 6);
    for (int x = 4; x <= 11; x += 3) p.drawPoint(x, 8);
    p.drawLine(5, 10, 10, 10);
  } else if (what == QLatin1String("mouse")) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(4, 1, 8, 13), 3, 3);
    p.drawLine(8, 2, 8, 6);
    p.drawLine(5, 6, 11, 6);
  } else if (what == QLatin1String("delay") || what == QLatin1String("wait")) {
    p.setRenderHint(QPainter::Antialiasing, false);
    // Both names draw the same clock, and only the orange colour sets wait apart from delay.
    p.setPen(what == QLatin1String("wait") ? QColor(0xF0, 0xA0, 0x30) : c);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(2, 2, 11, 11));
    p.drawLine(8, 4, 8, 8);
    p.drawLine(8, 8, 10, 10);
  } else {
    const bool down = what == QLatin1String("down");
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(down ? kAccent : QColor(0x30, 0xB0, 0x60));
    QPolygonF t;
    if (down)
      t << QPointF(3, 6) << QPointF(13, 6) << QPointF(8, 12);
    else
      t << QPointF(3, 10) << QPointF(13, 10) << QPointF(8, 4);
    p.drawPolygon(t);
    // The shaft joins the flat side of the triangle: rows 2 to 5 above a head that starts at 6 for
    // down, rows 10 to 13 below a head that ends at 10 for up.
    p.drawRect(QRect(6, down ? 2 : 10, 4, 4));
  }
  (void)box;
  return image;
}

}  // namespace

QImage ScrollBarGrid() {
  QImage image = Blank(8 * kCell, 3 * kCell, QColor(0x0D, 0x0D, 0x0D));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 8; ++column) {
      p.save();
      // The clip keeps smoothed edges from bleeding into the neighbouring cell, and the save and
      // restore around it confine clip, pen and brush to one cell.
      p.setClipRect(QRect(column * kCell, row * kCell, kCell, kCell));
      PaintScrollCell(p, column, row);
      p.restore();
    }
  return image;
}

// The two pictures of a pair come from the same call and are identical. The flag tells how the
// knob stands, not how the slider runs, so the upright 14 by 22 knob belongs to horizontal
// sliders.
std::vector<NamedImage> SliderThumbs() {
  // Horizontal sliders use the up and down arrows, vertical ones the left and
  // right arrows; each must fit the slider's track.
  return {{QStringLiteral("scroll_arrow_up.bmp"), Thumb(14, 22, true)},
          {QStringLiteral("scroll_arrow_down.bmp"), Thumb(14, 22, true)},
          {QStringLiteral("scroll_arrow_left.bmp"), Thumb(22, 14, false)},
          {QStringLiteral("scroll_arrow_right.bmp"), Thumb(22, 14, false)}};
}

// Expects a level from 0 to 4. A fifth bar would start at x 28, beyond the shell, which ends at
// 27.5.
QImage Battery(int level) {
  QImage image = Blank(32, 16, kBackground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor edge = level == 0 ? kAccent : kLightText;
  p.setPen(QPen(edge, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1.5, 2.5, 26, 11), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(edge);
  p.drawRoundedRect(QRectF(28.5, 5.5, 2.5, 5), 1, 1);
  // An empty battery still shows a narrow accent bar, 3 pixels wide instead of 4.5, and returns
  // before the normal bars.
  if (level == 0) {
    p.setBrush(kAccent);
    p.drawRect(QRectF(4, 5, 3, 6));
    return image;
  }
  for (int i = 0; i < level; ++i) {
    p.setBrush(level == 4 ? QColor(0x40, 0xC0, 0x60) : kLightText);
    // Bars start every 6 pixels: level 3 puts them at x 4, 10 and 16, and the fourth ends at 26.5,
    // just inside the shell. At level 4 they turn green.
    p.drawRect(QRectF(4 + i * 6, 5, 4.5, 6));
  }
  return image;
}

std::vector<NamedImage> LanguageFlags() {
  std::vector<NamedImage> flags;
  // The code is used both for the file name and to pick the branch in Flag, so a new entry needs a
  // branch there as well, or its picture stays white.
  for (const char* code : {"En", "CH", "GERMAN", "JAPANESE", "KOREAN", "FRENCH", "DUTCH", "ITALIAN",
                           "PORTUGUESE", "RUSSIAN", "SPANISH", "UKRAINIAN"})
    flags.push_back({QStringLiteral("Lang%1.bmp").arg(QLatin1String(code)), Flag(QLatin1String(code))});
  return flags;
}

// The up picture relies on the final branch of LineImage, which treats anything but down as up.
std::vector<NamedImage> MacroLineImages() {
  return {{QStringLiteral("Macro_DeviceKeyboard.bmp"), LineImage(QStringLiteral("keyboard"))},
          {QStringLiteral("Macro_DeviceMouse.bmp"), LineImage(QStringLiteral("mouse"))},
          {QStringLiteral("Macro_DeviceDelay.bmp"), LineImage(QStringLiteral("delay"))},
          {QStringLiteral("Macro_ActionDown.bmp"), LineImage(QStringLiteral("down"))},
          {QStringLiteral("Macro_ActionUp.bmp"), LineImage(QStringLiteral("up"))},
          {QStringLiteral("Macro_ActionDelay.bmp"), LineImage(QStringLiteral("wait"))}};
}

QImage MacroEditBackground(bool repeat) {
  QImage image = Blank(70, 24, kBackground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
  p.setBrush(QColor(0x16, 0x16, 0x16));
  p.drawRoundedRect(QRectF(0.5, 0.5, 69, 23), 4, 4);
  // A small mark at the right tells the two fields apart: a clock face for
  // the delay, a loop arrow for the repeat count.
  p.setPen(QPen(kGreyText, 1.2));
  p.setBrush(Qt::NoBrush);
  if (repeat) {
    // The arc starts at 30 degrees and spans 300, which leaves a 60-degree gap centred on the
    // right side.
    p.drawArc(QRectF(55, 7, 10, 10), 30 * 16, 300 * 16);
  } else {
    p.drawEllipse(QRectF(55, 7, 10, 10));
    // Both hands start from the centre of the face at (60, 12).
    p.drawLine(QPointF(60, 9.5), QPointF(60, 12));
    p.drawLine(QPointF(60, 12), QPointF(62, 13.5));
  }
  return image;
}

QImage TrayIcon(bool plugged) {
  // The canvas needs an alpha channel so the corners around the disc stay see-through, and it must
  // be cleared first because a new QImage holds undefined pixels.
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(plugged ? kAccent : QColor(0x70, 0x70, 0x70), 2));
  p.setBrush(QColor(0x14, 0x14, 0x14));
  p.drawEllipse(QRectF(2, 2, 44, 44));
  DrawMouseGlyph(p, QRectF(8, 7, 32, 34), QString(), plugged ? QColor(Qt::white) : QColor(0x90, 0x90, 0x90));
  // The stroke is drawn last so that it crosses over the mouse; together with the grey ring it
  // marks the unplugged state.
  if (!plugged) {
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 36), QPointF(36, 12));
  }
  return image;
}

}  // namespace skingen
