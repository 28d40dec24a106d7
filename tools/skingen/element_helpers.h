#pragma once
// Pieces shared by the element painters: geometry and colour helpers, and the
// painters of colour and picture elements (swatches, the colour wheel, trophy
// levels, the parts of the mouse drawing).
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRectF>

#include "element_painter.h"

namespace skingen {

inline QRectF Inset(const QRect& r, double d) { return QRectF(r).adjusted(d, d, -d, -d); }

// Colours given in the skin files as 0x00BBGGRR hex.
inline QColor FromBgr(const QString& hex) {
  const uint v = hex.toUInt(nullptr, 16);
  return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

inline QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

inline void Box(QPainter& p, const QRectF& r, double radius, const QColor& fill, const QColor& edge,
                double width = 1) {
  p.setPen(edge.isValid() ? QPen(edge, width) : QPen(Qt::NoPen));
  p.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
  p.drawRoundedRect(r, radius, radius);
}

void PaintSwatch(QPainter& p, const Element& e, PictureState s);
void PaintSwatchFrame(QPainter& p, const Element& e, PictureState s);
void PaintWheel(QPainter& p, const Element& e, PictureState s);
void PaintLevel(QPainter& p, const Element& e, PictureState s);
void PaintMousePart(QPainter& p, const Element& e, PictureState s);

}  // namespace skingen
