#include "page_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "element_painter.h"
#include "glyphs.h"
#include "mouse_art.h"
#include "palette.h"
#include "picture_scale.h"

namespace skingen {
namespace {

constexpr double kWindowRadius = 14;

double Num(const QStringList& v, int i) { return i < v.size() ? v[i].trimmed().toDouble() : 0; }

QColor Rgb(const QString& hex, const QColor& fallback) {
  bool ok = false;
  // The text E41B13 becomes red 228, green 27, blue 19, and fromRgb makes the colour opaque
  // whatever the top byte holds. Empty text does not convert and so gives the fallback.
  const uint v = hex.trimmed().toUInt(&ok, 16);
  return ok ? QColor::fromRgb(v) : fallback;
}

void PaintPanel(QPainter& p, const QStringList& v) {
  // The half-pixel inset puts the one-pixel outline on whole pixels: x 10 with width 100 gives
  // 10.5 to 109.5, which covers pixels 10 to 109 without blur.
  const QRectF r(Num(v, 0) + 0.5, Num(v, 1) + 0.5, Num(v, 2) - 1, Num(v, 3) - 1);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(0x11, 0x11, 0x11));
  g.setColorAt(1, kPanel);
  p.setPen(QPen(kPanelEdge, 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 8, 8);
}

void PaintText(QPainter& p, const QStringList& v) {
  // x, y, pixel size, RRGGBB colour, bold, text (the text may hold commas)
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(static_cast<int>(Num(v, 2)));
  f.setBold(v.value(4).trimmed() == QLatin1String("1"));
  if (f.pixelSize() >= 18) f.setLetterSpacing(QFont::PercentageSpacing, 115);
  p.setFont(f);
  p.setPen(Rgb(v.value(3), kGreyText));
  const QString text = v.mid(5).join(QLatin1Char(','));
  // drawText takes the baseline, so the pixel size is added to y and the file can give roughly the
  // top of the text.
  p.drawText(QPointF(Num(v, 0), Num(v, 1) + f.pixelSize()), text);
}

void PaintWire(QPainter& p, const QStringList& v) {
  QPolygonF line;
  // Values are taken in pairs; an odd one left at the end is ignored.
  for (int i = 0; i + 1 < v.size(); i += 2) line << QPointF(Num(v, i) + 0.5, Num(v, i + 1) + 0.5);
  p.setPen(QPen(QColor(0x34, 0x34, 0x34), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(line);
  p.setPen(Qt::NoPen);
  p.setBrush(kFrame);
  p.drawEllipse(line.back(), 2, 2);
}

void PaintCard(QPainter& p, const QStringList& v) {
  const QRectF r(Num(v, 0) + 0.5, Num(v, 1) + 0.5, Num(v, 2) - 1, Num(v, 3) - 1);
  p.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
  p.setBrush(QColor(0x13, 0x13, 0x13));
  p.drawRoundedRect(r, 6, 6);
  const QRectF badge(r.left() + 10, r.center().y() - 20, 40, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(kAccentShade);
  p.drawEllipse(badge);
  // The inset of 6 leaves the glyph a 28 by 28 box inside the 40-pixel badge.
  DrawGlyph(p, badge.adjusted(6, 6, -6, -6), v.value(4).trimmed(), kAccent.lighter(115));
}

void PaintDecorations(QPainter& p, const PageLayout& page) {
  // Panels go first, whatever their place in the file, because their opaque fill would hide lines
  // and texts already painted there.
  for (const Decoration& d : page.decorations) {
    if (d.kind == QLatin1String("Panel")) PaintPanel(p, d.values);
  }
  for (const Decoration& d : page.decorations) {
    const auto& v = d.values;
    if (d.kind == QLatin1String("Line")) {
      p.setPen(QPen(Rgb(v.value(4), QColor(0x26, 0x26, 0x26)), 1));
      p.drawLine(QPointF(Num(v, 0), Num(v, 1) + 0.5), QPointF(Num(v, 2), Num(v, 3) + 0.5));
    } else if (d.kind == QLatin1String("Text")) {
      PaintText(p, v);
    } else if (d.kind == QLatin1String("Wire")) {
      PaintWire(p, v);
    } else if (d.kind == QLatin1String("Mouse")) {
      DrawMouseBody(p, QRectF(Num(v, 0), Num(v, 1), Num(v, 2), Num(v, 3)));
    } else if (d.kind == QLatin1String("Card")) {
      PaintCard(p, v);
    } else if (d.kind == QLatin1String("Device")) {
      DrawDevice(p, QRectF(Num(v, 0), Num(v, 1), Num(v, 2), Num(v, 3)));
    }
  }
}

QPainterPath WindowShape(const PageLayout& page) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, page.width, page.height), kWindowRadius, kWindowRadius);
  return path;
}

QImage Background(const PageLayout& page) {
  // Outside a window's rounded shape the mask cuts the window away; the
  // pixels there stay the background colour so no light fringe shows. The
  // background is flat so pictures the program lays on it blend in.
  QImage image = NewPicture(page.width, page.height, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (page.window) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kFrame, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, page.width - 1, page.height - 1), kWindowRadius, kWindowRadius);
    p.setPen(QPen(kAccent, 2));
    p.drawLine(QPointF(kWindowRadius + 8, 1), QPointF(kWindowRadius + 72, 1));
  }
  PaintDecorations(p, page);
  return image;
}

QImage Mask(const PageLayout& page) {
  QImage mask = NewPicture(page.width, page.height, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(WindowShape(page));
  return mask;
}

}  // namespace

PagePictures PaintPage(const PageLayout& page) {
  PagePictures out;
  const QImage background = Background(page);
  for (int s = kNormal; s <= kHide; ++s) {
    QImage image = background.copy();
    QPainter p(&image);
    for (const Element& e : page.elements) PaintElement(p, e, static_cast<PictureState>(s));
    // The painter has to finish before the image it draws on is moved away.
    p.end();
    out.states[s] = std::move(image);
  }
  if (page.window) out.mask = Mask(page);
  return out;
}

}  // namespace skingen
