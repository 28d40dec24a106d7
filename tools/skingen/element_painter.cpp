/*
 * Turns an element's kind and picture state into drawing calls. PaintElement looks the kind up in
 * a table of painter functions and runs the match between save and restore, with antialiasing on
 * and the clip set to the element's rectangle. Because of that frame the painters change pen,
 * brush and font freely and may return early. In each of them the state selects the colours, and
 * kHide leaves the area untouched.
 */
#include "element_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <cmath>
#include <functional>
#include <map>

#include "element_helpers.h"
#include "glyphs.h"
#include "palette.h"

namespace skingen {
namespace {

// The Down look shared by buttons, icons and chips. The gradient runs between two points on the
// left edge, so the colour changes only from top to bottom.
void PressedFill(QPainter& p, const QRectF& r, double radius) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, kAccent);
  g.setColorAt(1, kAccentDeep);
  p.setPen(QPen(kAccent.lighter(120), 1));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
}

// Push buttons, popups and check buttons.
void PaintButton(QPainter& p, const Element& e, PictureState s, bool accent, bool popup) {
  // Half a pixel of inset centres a one-pixel outline on whole pixels: a 100 pixel wide element at
  // 0 gets edges at 0.5 and 99.5. The line stays sharp and inside the clip set by PaintElement.
  const QRectF r = Inset(e.rect, 0.5);
  switch (s) {
    // The accent flag matters only here; in the other states accented and plain buttons look
    // alike.
    case kNormal: {
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      g.setColorAt(0, accent ? QColor(0x24, 0x12, 0x11) : QColor(0x1A, 0x1A, 0x1A));
      g.setColorAt(1, accent ? QColor(0x16, 0x0C, 0x0B) : QColor(0x12, 0x12, 0x12));
      p.setPen(QPen(accent ? kAccentDeep : kFrame, 1));
      p.setBrush(g);
      p.drawRoundedRect(r, 5, 5);
      break;
    }
    case kOver:
      Box(p, r, 5, kFillHover, kAccent);
      break;
    case kDown:
      PressedFill(p, r, 5);
      break;
    case kDisable:
      Box(p, r, 5, kFillDisabled, kEdgeDisabled);
      break;
    case kHide:
      // Returning instead of breaking keeps the popup arrow below from being drawn on a hidden
      // button.
      return;
  }
  if (popup) {
    const QColor c = s == kDisable ? kDisabledText : (s == kNormal ? kGreyText : QColor(Qt::white));
    // The arrow is centred 14 pixels from the right edge and is 8 wide, so it covers the span from
    // 18 to 10 pixels before that edge.
    const double cx = r.right() - 14, cy = r.center().y();
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << QPointF(cx - 4, cy - 2) << QPointF(cx, cy + 2) << QPointF(cx + 4, cy - 2));
  }
}

// Draws the ground for the state first and the symbol last, so that the symbol lies on top. The
// glyph colour starts as the Normal grey and the other visible states replace it.
void PaintIcon(QPainter& p, const Element& e, PictureState s) {
  const QRectF r = Inset(e.rect, 0.5);
  const bool close = e.Param() == QLatin1String("close");
  QColor glyph = kGreyText;
  // Title-bar symbols stand bare; the others get a faint box so they read as
  // buttons.
  static const QStringList bare = {"min", "close", "help", "web", "globe", "update", "prev", "next"};
  // Only Normal and Disable look at this flag. Over and Down give the bare symbols a box too,
  // which marks them as clickable.
  const bool boxed = !bare.contains(e.Param());
  switch (s) {
    case kNormal:
      if (boxed) Box(p, r, 5, QColor(0x13, 0x13, 0x13), QColor(0x2A, 0x2A, 0x2A));
      break;
    case kOver:
      // The close symbol turns fully accent coloured under the pointer, where the others get the
      // ordinary hover fill.
      if (close)
        Box(p, r, 5, kAccent, kAccent);
      else
        Box(p, r, 5, kFillHover, kFrame);
      glyph = Qt::white;
      break;
    case kDown:
      PressedFill(p, r, 5);
      glyph = Qt::white;
      break;
    case kDisable:
      if (boxed) Box(p, r, 5, kFillDisabled, QColor(0x1C, 0x1C, 0x1C));
      glyph = QColor(0x33, 0x33, 0x33);
      break;
    case kHide:
      return;
  }
  // The glyph square follows the shorter side less 6: a 24 by 24 element has an r of 23 by 23 and
  // a glyph of 17, starting 3.5 pixels into the element.
  const double side = std::min(r.width(), r.height()) - 6;
  DrawGlyph(p, QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side), e.Param(), glyph);
}

// A tab is told apart mainly by its bottom strip: one dim pixel for Normal and Disable, two accent
// pixels for Over, three for Down. The Over and Down bodies stop 3 pixels above the bottom to
// leave room for it.
void PaintTab(QPainter& p, const Element& e, PictureState s) {
  const QRectF r = Inset(e.rect, 0.5);
  const QRectF base(r.left() + 2, r.bottom() - 1, r.width() - 4, 1);
  switch (s) {
    case kNormal:
      p.fillRect(base, QColor(0x26, 0x26, 0x26));
      break;
    case kOver:
      // The invalid QColor makes Box draw without an outline.
      Box(p, r.adjusted(0, 0, 0, -3), 4, QColor(0x13, 0x13, 0x13), QColor());
      p.fillRect(QRectF(r.left() + 2, r.bottom() - 2, r.width() - 4, 2), kAccent);
      break;
    case kDown: {
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      g.setColorAt(0, QColor(0x22, 0x22, 0x22));
      g.setColorAt(1, QColor(0x14, 0x14, 0x14));
      p.setPen(QPen(kFrame, 1));
      p.setBrush(g);
      p.drawRoundedRect(r.adjusted(0, 0, 0, -3), 4, 4);
      p.fillRect(QRectF(r.left(), r.bottom() - 3, r.width(), 3), kAccent);
      break;
    }
    case kDisable:
      p.fillRect(base, QColor(0x16, 0x16, 0x16));
      break;
    case kHide:
      break;
  }
}

// Outline colour for the radio and check indicators. The default case serves Normal; PaintChoice
// has already returned for kHide before it calls this.
QColor IndicatorEdge(PictureState s) {
  switch (s) {
    case kOver:
    case kDown:
      return kAccent;
    case kDisable:
      return QColor(0x2A, 0x2A, 0x2A);
    default:
      return QColor(0x5A, 0x5A, 0x5A);
  }
}

// Radio buttons and check boxes: an indicator at the left and, when the
// style names one, a fixed label beside it.
void PaintChoice(QPainter& p, const Element& e, PictureState s, bool check) {
  if (s == kHide) return;
  const QRectF r(e.rect);
  // The indicator is at most 15 pixels and shrinks with low elements: a height of 18 gives 12,
  // which keeps 3 pixels free above and below.
  const double d = std::min(15.0, r.height() - 6);
  const QRectF ind(r.left() + 5, r.center().y() - d / 2, d, d);
  p.setBrush(s == kDisable ? kFillDisabled : QColor(0x12, 0x12, 0x12));
  p.setPen(QPen(IndicatorEdge(s), 1.4));
  if (check)
    p.drawRoundedRect(ind, 3, 3);
  else
    p.drawEllipse(ind);
  if (s == kDown) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    if (check) {
      // The inset of 0.7 is half the 1.4 pen, so the fill meets the inner side of the outline.
      p.drawRoundedRect(ind.adjusted(0.7, 0.7, -0.7, -0.7), 3, 3);
      p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // The tick is placed in fractions of d, so it scales with the box. For d = 15 it runs from
      // (3.6, 7.8) over (6.3, 10.5) to (11.4, 4.5).
      p.drawPolyline(QPolygonF() << QPointF(ind.left() + d * 0.24, ind.top() + d * 0.52)
                                 << QPointF(ind.left() + d * 0.42, ind.top() + d * 0.7)
                                 << QPointF(ind.left() + d * 0.76, ind.top() + d * 0.3));
    } else {
      // Taking 26 percent off each side leaves a dot of 48 percent, 7.2 pixels for d = 15.
      p.drawEllipse(ind.adjusted(d * 0.26, d * 0.26, -d * 0.26, -d * 0.26));
    }
  }
  // Only elements wider than 40 pixels get the faint row highlight; a bare indicator shows hover
  // by its edge alone.
  if (s == kOver && e.rect.width() > 40) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 10));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
  const QString text = e.Param();
  if (!text.isEmpty()) {
    const QColor c = s == kDown      ? QColor(Qt::white)
                     : s == kOver    ? kLightText
                     : s == kDisable ? kDisabledText
                                     : kGreyText;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    // The label takes what is left of the row. With a 15 pixel indicator, which ends 20 pixels in,
    // it starts at 27 and runs to the right edge.
    p.drawText(QRectF(ind.right() + 7, r.top(), r.right() - ind.right() - 7, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

// Chips: the five profile buttons of the main frame.
void PaintChip(QPainter& p, const Element& e, PictureState s) {
  const QRectF r = Inset(e.rect, 0.5);
  // A radius of half the height turns the short sides into half circles.
  const double rad = r.height() / 2;
  switch (s) {
    case kNormal:
      Box(p, r, rad, QColor(0x14, 0x14, 0x14), QColor(0x33, 0x33, 0x33));
      break;
    case kOver:
      Box(p, r, rad, kFillHover, kAccent);
      break;
    case kDown:
      PressedFill(p, r, rad);
      break;
    case kDisable:
      Box(p, r, rad, kFillDisabled, QColor(0x1E, 0x1E, 0x1E));
      break;
    case kHide:
      break;
  }
}

// Key-assignment fields beside the mouse drawing.
void PaintField(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r = Inset(e.rect, 0.5);
  // These are the Normal colours. The state tests below exclude each other and each replaces all
  // three, so a new state look has to set fill, edge and stripe together.
  QColor fill(0x12, 0x12, 0x12), edge(0x36, 0x36, 0x36), stripe(0x40, 0x40, 0x40);
  if (s == kOver) fill = kFillHover, edge = kAccent, stripe = kAccent;
  if (s == kDown) fill = QColor(0x22, 0x0E, 0x0C), edge = kAccentDeep, stripe = kAccent;
  if (s == kDisable) fill = kFillDisabled, edge = QColor(0x1E, 0x1E, 0x1E), stripe = QColor(0x1E, 0x1E, 0x1E);
  Box(p, r, 4, fill, edge);
  p.setPen(Qt::NoPen);
  p.setBrush(stripe);
  p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 4, 3, r.height() - 8), 1.5, 1.5);
}

// Draws a filled arrow centred in the box, at most 8 wide and half as high as wide. A box narrower
// than 14 shrinks it to keep 3 pixels free on each side.
void Triangle(QPainter& p, const QRectF& box, bool up, const QColor& c) {
  const double w = std::min(8.0, box.width() - 6), h = w / 2;
  const QPointF m = box.center();
  QPolygonF t;
  if (up)
    t << QPointF(m.x() - w / 2, m.y() + h / 2) << QPointF(m.x() + w / 2, m.y() + h / 2)
      << QPointF(m.x(), m.y() - h / 2);
  else
    t << QPointF(m.x() - w / 2, m.y() - h / 2) << QPointF(m.x() + w / 2, m.y() - h / 2)
      << QPointF(m.x(), m.y() + h / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(t);
}

// Number boxes: the text area and, in the 16 pixels at the right, the arrows
// (the program splits that strip into an upper and a lower half).
void PaintUpDown(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r = Inset(e.rect, 0.5);
  const bool dis = s == kDisable;
  Box(p, r, 4, dis ? kFillDisabled : QColor(0x12, 0x12, 0x12),
      dis ? kEdgeDisabled : (s == kNormal ? QColor(0x3A, 0x3A, 0x3A) : kAccent));
  const QRect& f = e.rect;
  // QRect::right() is the last pixel inside, hence the + 1. For an element from 0 with a width of
  // 60 the strip runs from 44 to 59, leaving the last pixel to the outline.
  const QRectF strip(f.right() + 1 - 16, f.top() + 1, 15, f.height() - 2);
  // The integer division gives an odd row to the upper half: with a height of 21 the split is at
  // 21 - 10 = 11. The drawn halves have to agree with the areas the program reacts to.
  const double split = f.bottom() + 1 - f.height() / 2;
  const QRectF upBox(strip.left(), strip.top(), strip.width(), split - strip.top());
  const QRectF downBox(strip.left(), split, strip.width(), strip.bottom() - split);
  // The pressed ground covers the whole strip, not one half, and comes before the divider and
  // arrows so that they stay visible.
  if (s == kDown) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(strip, 3, 3);
  }
  p.setPen(QPen(dis ? kEdgeDisabled : QColor(0x30, 0x30, 0x30), 1));
  p.drawLine(QPointF(strip.left(), strip.top() + 2), QPointF(strip.left(), strip.bottom() - 2));
  const QColor c = dis ? kDisabledText : s == kNormal ? kGreyText : s == kOver ? kAccent : QColor(Qt::white);
  Triangle(p, upBox, true, c);
  Triangle(p, downBox, false, c);
}

// Sliders: a track along the middle; the program copies the Down picture over
// the part left of the thumb, so the Down look is the filled track.
void PaintSlider(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r(e.rect);
  const QRectF track(r.left() + 6, r.center().y() - 2, r.width() - 12, 4);
  QColor c(0x2C, 0x2C, 0x2C);
  if (s == kOver) c = QColor(0x38, 0x38, 0x38);
  if (s == kDisable) c = QColor(0x1A, 0x1A, 0x1A);
  p.setPen(Qt::NoPen);
  if (s == kDown) {
    QLinearGradient g(track.topLeft(), track.topRight());
    g.setColorAt(0, kAccentDeep);
    g.setColorAt(1, kAccent);
    p.setBrush(g);
  } else {
    p.setBrush(c);
  }
  p.drawRoundedRect(track, 2, 2);
  // The Down picture has no tick marks, so the ticks vanish where it is copied over the others.
  if (s != kDown) {
    p.setBrush(s == kDisable ? QColor(0x16, 0x16, 0x16) : QColor(0x24, 0x24, 0x24));
    for (int i = 0; i <= 10; ++i) {
      // Eleven ticks for i from 0 to 10, the outer ones one pixel inside the track ends. A track
      // of 102 pixels spaces them 10 apart.
      const double x = track.left() + 1 + (track.width() - 2) * i / 10.0;
      p.drawRect(QRectF(x - 0.5, track.bottom() + 4, 1, 3));
    }
  }
}

// Normal and Disable give the empty trough, Down and Over the filled bar. The filled looks return
// early so that the trough is not painted over them.
void PaintProgress(QPainter& p, const Element& e, PictureState s) {
  if (s == kHide) return;
  const QRectF r = Inset(e.rect, 0.5);
  // Low bars limit the radius to half their height: an element 8 high has an r of 7 and a radius
  // of 3.5.
  const double rad = std::min(5.0, r.height() / 2);
  if (s == kDown || s == kOver) {
    QLinearGradient g(r.topLeft(), r.topRight());
    // Over is the fill past the bar's threshold: the same red, brighter.
    g.setColorAt(0, s == kDown ? kAccentDeep : kAccent);
    g.setColorAt(1, s == kDown ? kAccent : QColor(0xFF, 0x6A, 0x50));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, rad, rad);
    return;
  }
  Box(p, r, rad, QColor(0x12, 0x12, 0x12), s == kDisable ? kEdgeDisabled : QColor(0x33, 0x33, 0x33));
}

// Serves the edit, list and display kinds, which differ only in the two colours passed in. The
// state is used just to skip kHide, so hover, pressed and disabled pictures equal the Normal one.
void PaintInset(QPainter& p, const Element& e, PictureState s, const QColor& fill, const QColor& edge) {
  if (s == kHide) return;
  Box(p, Inset(e.rect, 0.5), 4, fill, edge);
}

// Rows of the profile editor: a left cell (the profile number) and a right
// cell (its name) that look like one row.
void PaintRowCell(QPainter& p, const Element& e, PictureState s, bool left) {
  if (s == kHide) return;
  QRectF r = Inset(e.rect, 0.5);
  // Two pixels off the top and bottom separate a row from its neighbours. The sides stay, so the
  // two cells of one row can meet.
  r.adjust(0, 2, 0, -2);
  QColor fill(0x14, 0x14, 0x14);
  if (s == kOver) fill = kAccent;
  if (s == kDown) fill = QColor(0x26, 0x26, 0x26);
  if (s == kDisable) fill = kFillDisabled;
  QPainterPath path;
  const double rad = 6;
  // Round only the outer corners.
  QRectF body = left ? r.adjusted(0, 0, rad, 0) : r.adjusted(-rad, 0, 0, 0);
  // The body reaches rad pixels past the inner side, which moves its inner corners outside r.
  // Intersecting with r then leaves a straight edge where the two cells join.
  path.addRoundedRect(body, rad, rad);
  QPainterPath clip;
  clip.addRect(r);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path.intersected(clip));
  // Only the left cell carries the selection bar; on the right one it would appear in the middle
  // of the row.
  if (left && s == kDown) p.fillRect(QRectF(r.left(), r.top() + 4, 3, r.height() - 8), kAccent);
  if (s == kNormal || s == kDisable)
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), QColor(0x22, 0x22, 0x22));
}

using Painter = std::function<void(QPainter&, const Element&, PictureState)>;

// Maps element kinds to painters. The table is built on the first call and lives until the program
// ends, so the returned reference stays valid. Lambdas fix the extra flags, which gives all
// entries one signature. A new kind needs an entry here, with a key not yet used, since the map
// keeps only one entry for a key.
const std::map<QString, Painter>& Painters() {
  static const std::map<QString, Painter> table = {
      {"button", [](QPainter& p, const Element& e, PictureState s) { PaintButton(p, e, s, false, false); }},
      {"toggle", [](QPainter& p, const Element& e, PictureState s) { PaintButton(p, e, s, false, false); }},
      {"accent", [](QPainter& p, const Element& e, PictureState s) { PaintButton(p, e, s, true, false); }},
      {"popup", [](QPainter& p, const Element& e, PictureState s) { PaintButton(p, e, s, false, true); }},
      {"icon", PaintIcon},
      {"tab", PaintTab},
      {"radio", [](QPainter& p, const Element& e, PictureState s) { PaintChoice(p, e, s, false); }},
      {"check", [](QPainter& p, const Element& e, PictureState s) { PaintChoice(p, e, s, true); }},
      {"chip", PaintChip},
      {"field", PaintField},
      {"updown", PaintUpDown},
      {"slider", PaintSlider},
      {"progress", PaintProgress},
      {"swatch", PaintSwatch},
      {"swatchframe", PaintSwatchFrame},
      {"wheel", PaintWheel},
      {"edit",
       [](QPainter& p, const Element& e, PictureState s) {
         PaintInset(p, e, s, QColor(0x16, 0x16, 0x16), QColor(0x33, 0x33, 0x33));
       }},
      {"list",
       [](QPainter& p, const Element& e, PictureState s) {
         PaintInset(p, e, s, QColor(0x0D, 0x0D, 0x0D), QColor(0x2A, 0x2A, 0x2A));
       }},
      {"display",
       [](QPainter& p, const Element& e, PictureState s) {
         PaintInset(p, e, s, QColor(0x14, 0x14, 0x14), QColor(0x33, 0x33, 0x33));
       }},
      {"rowleft", [](QPainter& p, const Element& e, PictureState s) { PaintRowCell(p, e, s, true); }},
      {"rowright", [](QPainter& p, const Element& e, PictureState s) { PaintRowCell(p, e, s, false); }},
      {"level", PaintLevel},
      {"picture",
       [](QPainter& p, const Element& e, PictureState s) {
         // A framed picture box: the pictures shown in it share its dark ground.
         if (e.Param() == QLatin1String("frame") && s != kHide)
           Box(p, Inset(e.rect, 0.5), 6, kBackground, QColor(0x26, 0x26, 0x26));
       }},
      {"mousepart", PaintMousePart},
  };
  return table;
}

}  // namespace

void PaintElement(QPainter& painter, const Element& element, PictureState state) {
  const auto& table = Painters();
  const auto it = table.find(element.Kind());
  // An unknown kind draws nothing and leaves before save, so save and restore stay paired.
  if (it == table.end()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Keeps hover fills, wide pens and long labels from spilling into neighbouring elements.
  painter.setClipRect(element.rect);
  it->second(painter, element, state);
  painter.restore();
}

}  // namespace skingen
