/*
 * Draws small line symbols chosen by name. DrawGlyph fits a centred square into the box, prepares
 * a round-ended pen with an empty brush and calls the function the table holds for the name. Those
 * functions give positions as fractions of the square, so a symbol scales with its box. The mouse
 * symbols go through DrawMouseGlyph, which can also be called directly and sets up its own pen.
 * Both public functions restore the painter before they return.
 */
#include "glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <map>

namespace skingen {
namespace {

// Every glyph is drawn in a square of side s centred in the box; these turn
// fractions of that square into points.
struct Grid {
  // Has to be square: S measures lengths by the width alone and uses them for both directions.
  QRectF sq;
  // (0, 0) is the top left corner and (1, 1) the bottom right. In a square at (10, 10) with side
  // 20, P(0.5, 0.25) is (20, 15).
  QPointF P(double fx, double fy) const { return {sq.left() + fx * sq.width(), sq.top() + fy * sq.height()}; }
  double S(double f) const { return f * sq.width(); }
};

// The two directions mirror each other about the middle, 0.25 against 0.75. The triangle is only
// outlined, because DrawGlyph hands over an empty brush.
void Arrow(QPainter& p, const Grid& g, bool up) {
  QPolygonF tri;
  if (up)
    tri << g.P(0.5, 0.25) << g.P(0.8, 0.65) << g.P(0.2, 0.65);
  else
    tri << g.P(0.5, 0.75) << g.P(0.8, 0.35) << g.P(0.2, 0.35);
  p.drawPolygon(tri);
}

// a is the side of the two open ends and b the side of the tip, so swapping them turns the chevron
// round.
void Chevron(QPainter& p, const Grid& g, bool left) {
  const double a = left ? 0.62 : 0.38, b = left ? 0.38 : 0.62;
  p.drawPolyline(QPolygonF() << g.P(a, 0.22) << g.P(b, 0.5) << g.P(a, 0.78));
}

// A circle, a narrower ellipse as meridian and three level lines. The upper and lower lines are
// shorter so that they end inside the circle, which at 0.33 spans about 0.23 to 0.77.
void Globe(QPainter& p, const Grid& g) {
  const QRectF c(g.P(0.18, 0.18), g.P(0.82, 0.82));
  p.drawEllipse(c);
  p.drawEllipse(QRectF(g.P(0.36, 0.18), g.P(0.64, 0.82)));
  p.drawLine(g.P(0.18, 0.5), g.P(0.82, 0.5));
  p.drawLine(g.P(0.24, 0.33), g.P(0.76, 0.33));
  p.drawLine(g.P(0.24, 0.67), g.P(0.76, 0.67));
}

// The can is an open polyline that begins and ends on the lid line at 0.28. The variant for
// deleting everything adds a line beneath it.
void Trash(QPainter& p, const Grid& g, bool all) {
  p.drawLine(g.P(0.22, 0.28), g.P(0.78, 0.28));
  p.drawLine(g.P(0.42, 0.2), g.P(0.58, 0.2));
  p.drawPolyline(QPolygonF() << g.P(0.3, 0.28) << g.P(0.34, 0.8) << g.P(0.66, 0.8) << g.P(0.7, 0.28));
  p.drawLine(g.P(0.44, 0.4), g.P(0.45, 0.7));
  p.drawLine(g.P(0.56, 0.4), g.P(0.55, 0.7));
  if (all) {
    p.drawLine(g.P(0.12, 0.86), g.P(0.88, 0.86));
  }
}

// Import and export share tray and shaft. Only the arrowhead moves, to the upper end at 0.16 for
// outward or the lower end at 0.64 for inward.
void Tray(QPainter& p, const Grid& g, bool outward) {
  p.drawPolyline(QPolygonF() << g.P(0.2, 0.6) << g.P(0.2, 0.82) << g.P(0.8, 0.82) << g.P(0.8, 0.6));
  p.drawLine(g.P(0.5, 0.16), g.P(0.5, 0.64));
  if (outward)
    p.drawPolyline(QPolygonF() << g.P(0.34, 0.32) << g.P(0.5, 0.16) << g.P(0.66, 0.32));
  else
    p.drawPolyline(QPolygonF() << g.P(0.34, 0.48) << g.P(0.5, 0.64) << g.P(0.66, 0.48));
}

// The outline repeats its first point because a polyline does not close itself. The step from
// (0.58, 0.2) to (0.72, 0.34) is the cut corner; dx moves the whole sheet sideways.
void Page(QPainter& p, const Grid& g, double dx) {
  p.drawPolyline(QPolygonF() << g.P(0.3 + dx, 0.2) << g.P(0.58 + dx, 0.2) << g.P(0.72 + dx, 0.34)
                             << g.P(0.72 + dx, 0.8) << g.P(0.3 + dx, 0.8) << g.P(0.3 + dx, 0.2));
}

// Built once on the first call and then shared. The keys are the names PaintIcon passes on from
// the element's parameter, so renaming one here makes elements with the old name fall back to the
// dot in DrawGlyph.
const std::map<QString, std::function<void(QPainter&, const Grid&)>>& Table() {
  static const std::map<QString, std::function<void(QPainter&, const Grid&)>> table = {
      {"min", [](QPainter& p, const Grid& g) { p.drawLine(g.P(0.28, 0.62), g.P(0.72, 0.62)); }},
      {"close",
       [](QPainter& p, const Grid& g) {
         p.drawLine(g.P(0.3, 0.3), g.P(0.7, 0.7));
         p.drawLine(g.P(0.7, 0.3), g.P(0.3, 0.7));
       }},
      {"help",
       [](QPainter& p, const Grid& g) {
         p.drawEllipse(QRectF(g.P(0.18, 0.18), g.P(0.82, 0.82)));
         // The question mark is two curves joined at (0.6, 0.42), the hook and the bend into the
         // stem. The dot is a single point and gets its size and round form from the pen.
         QPainterPath q;
         q.moveTo(g.P(0.4, 0.4));
         q.cubicTo(g.P(0.4, 0.26), g.P(0.62, 0.26), g.P(0.6, 0.42));
         q.cubicTo(g.P(0.58, 0.5), g.P(0.5, 0.5), g.P(0.5, 0.58));
         p.drawPath(q);
         p.drawPoint(g.P(0.5, 0.69));
       }},
      {"web",
       [](QPainter& p, const Grid& g) {
         p.drawPolyline(QPolygonF() << g.P(0.2, 0.5) << g.P(0.5, 0.22) << g.P(0.8, 0.5));
         // The walls start at 0.44, just under the roof line, which is at about 0.425 there.
         p.drawPolyline(QPolygonF() << g.P(0.28, 0.44) << g.P(0.28, 0.78) << g.P(0.72, 0.78)
                                    << g.P(0.72, 0.44));
         p.drawRect(QRectF(g.P(0.44, 0.58), g.P(0.56, 0.78)));
       }},
      {"globe", [](QPainter& p, const Grid& g) { Globe(p, g); }},
      {"prev", [](QPainter& p, const Grid& g) { Chevron(p, g, true); }},
      {"next", [](QPainter& p, const Grid& g) { Chevron(p, g, false); }},
      {"update",
       [](QPainter& p, const Grid& g) {
         QPainterPath q;
         // Without this move arcTo would first draw a line from the path's origin. Angles count
         // anticlockwise from three o'clock, so 60 plus a sweep of 300 ends at 360 and leaves the
         // gap at the upper right, where the arrowhead sits on the arc's start.
         q.arcMoveTo(QRectF(g.P(0.22, 0.22), g.P(0.78, 0.78)), 60);
         q.arcTo(QRectF(g.P(0.22, 0.22), g.P(0.78, 0.78)), 60, 300);
         p.drawPath(q);
         p.drawPolyline(QPolygonF() << g.P(0.56, 0.14) << g.P(0.66, 0.26) << g.P(0.52, 0.32));
       }},
      {"up", [](QPainter& p, const Grid& g) { Arrow(p, g, true); }},
      {"down", [](QPainter& p, const Grid& g) { Arrow(p, g, false); }},
      {"add",
       [](QPainter& p, const Grid& g) {
         p.drawLine(g.P(0.5, 0.24), g.P(0.5, 0.76));
         p.drawLine(g.P(0.24, 0.5), g.P(0.76, 0.5));
       }},
      {"edit",
       [](QPainter& p, const Grid& g) {
         p.drawPolygon(QPolygonF() << g.P(0.26, 0.74) << g.P(0.3, 0.6) << g.P(0.62, 0.28) << g.P(0.72, 0.38)
                                   << g.P(0.4, 0.7));
       }},
      {"insert",
       [](QPainter& p, const Grid& g) {
         p.drawLine(g.P(0.2, 0.3), g.P(0.8, 0.3));
         p.drawLine(g.P(0.2, 0.74), g.P(0.8, 0.74));
         p.drawLine(g.P(0.5, 0.4), g.P(0.5, 0.64));
         p.drawLine(g.P(0.38, 0.52), g.P(0.62, 0.52));
       }},
      {"clock",
       [](QPainter& p, const Grid& g) {
         p.drawEllipse(QRectF(g.P(0.2, 0.2), g.P(0.8, 0.8)));
         p.drawPolyline(QPolygonF() << g.P(0.5, 0.32) << g.P(0.5, 0.5) << g.P(0.64, 0.58));
       }},
      {"delete", [](QPainter& p, const Grid& g) { Trash(p, g, false); }},
      {"deleteall", [](QPainter& p, const Grid& g) { Trash(p, g, true); }},
      {"ok",
       [](QPainter& p, const Grid& g) {
         p.drawPolyline(QPolygonF() << g.P(0.26, 0.52) << g.P(0.44, 0.7) << g.P(0.76, 0.32));
       }},
      {"new",
       [](QPainter& p, const Grid& g) {
         Page(p, g, 0);
         p.drawLine(g.P(0.51, 0.42), g.P(0.51, 0.66));
         p.drawLine(g.P(0.39, 0.54), g.P(0.63, 0.54));
       }},
      {"copy",
       [](QPainter& p, const Grid& g) {
         p.drawRect(QRectF(g.P(0.24, 0.3), g.P(0.6, 0.8)));
         // The rear sheet is drawn only where it shows, from the front sheet's top edge round to
         // its right edge. Nothing is filled here, so a full rectangle would shine through the
         // front one.
         p.drawPolyline(QPolygonF() << g.P(0.38, 0.3) << g.P(0.38, 0.2) << g.P(0.74, 0.2) << g.P(0.74, 0.68)
                                    << g.P(0.6, 0.68));
       }},
      {"import", [](QPainter& p, const Grid& g) { Tray(p, g, false); }},
      {"export", [](QPainter& p, const Grid& g) { Tray(p, g, true); }},
      {"browse",
       [](QPainter& p, const Grid& g) {
         p.drawPolyline(QPolygonF() << g.P(0.18, 0.78) << g.P(0.18, 0.26) << g.P(0.4, 0.26) << g.P(0.46, 0.34)
                                    << g.P(0.82, 0.34) << g.P(0.82, 0.78) << g.P(0.18, 0.78));
       }},
      {"record",
       [](QPainter& p, const Grid& g) {
         // Needs a solid disc, but the brush arrives empty, so it borrows the pen's colour, which
         // is the glyph colour, and then puts the old brush back.
         const QBrush keep = p.brush();
         p.setBrush(p.pen().color());
         p.drawEllipse(QRectF(g.P(0.3, 0.3), g.P(0.7, 0.7)));
         p.setBrush(keep);
       }},
      {"stop",
       [](QPainter& p, const Grid& g) {
         const QBrush keep = p.brush();
         p.setBrush(p.pen().color());
         p.drawRect(QRectF(g.P(0.32, 0.32), g.P(0.68, 0.68)));
         p.setBrush(keep);
       }},
      {"msl",
       [](QPainter& p, const Grid& g) { DrawMouseGlyph(p, g.sq, QStringLiteral("left"), p.pen().color()); }},
      {"msr",
       [](QPainter& p, const Grid& g) { DrawMouseGlyph(p, g.sq, QStringLiteral("right"), p.pen().color()); }},
      {"msm", [](QPainter& p,
                 const Grid& g) { DrawMouseGlyph(p, g.sq, QStringLiteral("middle"), p.pen().color()); }},
      {"clicks", [](QPainter& p, const Grid& g) { DrawMouseGlyph(p, g.sq, QString(), p.pen().color()); }},
      {"left",
       [](QPainter& p, const Grid& g) { DrawMouseGlyph(p, g.sq, QStringLiteral("left"), p.pen().color()); }},
      {"right",
       [](QPainter& p, const Grid& g) { DrawMouseGlyph(p, g.sq, QStringLiteral("right"), p.pen().color()); }},
      {"middle", [](QPainter& p,
                    const Grid& g) { DrawMouseGlyph(p, g.sq, QStringLiteral("middle"), p.pen().color()); }},
      {"wheel",
       [](QPainter& p, const Grid& g) {
         p.drawRoundedRect(QRectF(g.P(0.36, 0.16), g.P(0.64, 0.84)), g.S(0.12), g.S(0.12));
         for (double y : {0.34, 0.5, 0.66}) p.drawLine(g.P(0.42, y), g.P(0.58, y));
       }},
      {"wheelup",
       [](QPainter& p, const Grid& g) {
         // The wheel stands to the right of the arrow. The downward version is the same drawing
         // mirrored about 0.5, so a change to one belongs in the other too.
         p.drawRoundedRect(QRectF(g.P(0.42, 0.34), g.P(0.66, 0.84)), g.S(0.1), g.S(0.1));
         p.drawPolyline(QPolygonF() << g.P(0.2, 0.36) << g.P(0.3, 0.2) << g.P(0.4, 0.36));
         p.drawLine(g.P(0.3, 0.2), g.P(0.3, 0.6));
       }},
      {"wheeldown",
       [](QPainter& p, const Grid& g) {
         p.drawRoundedRect(QRectF(g.P(0.42, 0.16), g.P(0.66, 0.66)), g.S(0.1), g.S(0.1));
         p.drawPolyline(QPolygonF() << g.P(0.2, 0.64) << g.P(0.3, 0.8) << g.P(0.4, 0.64));
         p.drawLine(g.P(0.3, 0.4), g.P(0.3, 0.8));
       }},
      {"distance",
       [](QPainter& p, const Grid& g) {
         p.drawPolyline(QPolygonF() << g.P(0.16, 0.76) << g.P(0.36, 0.5) << g.P(0.54, 0.62)
                                    << g.P(0.84, 0.24));
         // The corner of the arrowhead is the last point of the line above, (0.84, 0.24); move
         // both together.
         p.drawPolyline(QPolygonF() << g.P(0.66, 0.24) << g.P(0.84, 0.24) << g.P(0.84, 0.42));
       }},
      {"fb",
       [](QPainter& p, const Grid& g) {
         p.drawRoundedRect(QRectF(g.P(0.2, 0.2), g.P(0.8, 0.8)), g.S(0.12), g.S(0.12));
         // The stem ends at 0.8, on the lower edge of the frame.
         p.drawPolyline(QPolygonF() << g.P(0.64, 0.32) << g.P(0.56, 0.32) << g.P(0.52, 0.38)
                                    << g.P(0.52, 0.8));
         p.drawLine(g.P(0.42, 0.5), g.P(0.64, 0.5));
       }},
      {"ig",
       [](QPainter& p, const Grid& g) {
         p.drawRoundedRect(QRectF(g.P(0.2, 0.2), g.P(0.8, 0.8)), g.S(0.16), g.S(0.16));
         p.drawEllipse(QRectF(g.P(0.38, 0.38), g.P(0.62, 0.62)));
         p.drawPoint(g.P(0.68, 0.32));
       }},
      {"tw",
       [](QPainter& p, const Grid& g) {
         p.drawLine(g.P(0.26, 0.24), g.P(0.74, 0.76));
         p.drawLine(g.P(0.74, 0.24), g.P(0.26, 0.76));
       }},
      {"yt",
       [](QPainter& p, const Grid& g) {
         p.drawRoundedRect(QRectF(g.P(0.16, 0.28), g.P(0.84, 0.72)), g.S(0.12), g.S(0.12));
         p.drawPolygon(QPolygonF() << g.P(0.44, 0.4) << g.P(0.6, 0.5) << g.P(0.44, 0.6));
       }},
  };
  return table;
}

}  // namespace

// Draws a mouse outline with its button lines and fills the part named by filled: left, right or
// middle. Any other text, the empty one included, leaves just the outline. In a box of side 100
// the body spans 24 to 76 across and 12 to 88 down, and the buttons end at about 43.9.
void DrawMouseGlyph(QPainter& p, const QRectF& box, const QString& filled, const QColor& color) {
  const double s = std::min(box.width(), box.height());
  const QRectF body(box.center().x() - s * 0.26, box.center().y() - s * 0.38, s * 0.52, s * 0.76);
  p.save();
  p.setPen(QPen(color, std::max(1.0, s / 16.0)));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(body, s * 0.24, s * 0.24);
  const double split = body.top() + body.height() * 0.42;
  p.drawLine(QPointF(body.left(), split), QPointF(body.right(), split));
  p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
  // The fills go without a pen, so they do not grow past the area given.
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  if (filled == QLatin1String("left") || filled == QLatin1String("right")) {
    // The button area is a plain rectangle whose outer corner would stick out of the rounded body.
    // Clipping to the body's shape trims it, and the restore at the end lifts the clip again.
    QPainterPath clip;
    clip.addRoundedRect(body, s * 0.24, s * 0.24);
    const bool left = filled == QLatin1String("left");
    const QRectF half(left ? body.left() : body.center().x(), body.top(), body.width() / 2,
                      split - body.top());
    p.setClipPath(clip);
    p.drawRect(half);
  } else if (filled == QLatin1String("middle")) {
    // The wheel lies across the line between the buttons; at side 100 it reaches from 20 to 38,
    // above their lower edge.
    p.drawRoundedRect(QRectF(body.center().x() - s * 0.06, body.top() + s * 0.08, s * 0.12, s * 0.18),
                      s * 0.05, s * 0.05);
  }
  p.restore();
}

void DrawGlyph(QPainter& painter, const QRectF& box, const QString& name, const QColor& color) {
  const double s = std::min(box.width(), box.height());
  // A box that is not square centres the glyph on the longer side: 30 by 20 gives a square of 20
  // that starts 5 pixels in.
  Grid g{QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s)};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The line width grows with the glyph, 2 at side 28, but stays at 1.4 below about 20 so that
  // small symbols remain readable.
  QPen pen(color, std::max(1.4, s / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const auto& table = Table();
  const auto it = table.find(name);
  if (it != table.end()) {
    it->second(painter, g);
  } else {
    // An unknown name shows a filled dot a fifth of the square wide, so a misspelt glyph is
    // visible in the picture instead of missing.
    painter.setBrush(color);
    painter.drawEllipse(g.sq.center(), s / 10, s / 10);
  }
  painter.restore();
}

}  // namespace skingen
