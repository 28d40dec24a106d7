#pragma once
// Small line-art symbols for icon buttons and statistics cards, drawn into a
// box in one colour.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace skingen {

// Draws the symbol called name centred in box; unknown names draw a dot.
void DrawGlyph(QPainter& painter, const QRectF& box, const QString& name, const QColor& color);

// A mouse seen from above with one of its buttons filled in ("" none, "left",
// "right", "middle"); used by the glyphs and the macro line images.
void DrawMouseGlyph(QPainter& painter, const QRectF& box, const QString& filled, const QColor& color);

}  // namespace skingen
