#pragma once
// The drawing of the mouse: its body for the buttons page (the buttons are
// elements of their own) and the small picture of the whole device.
#include <QImage>
#include <QRectF>

class QPainter;

namespace skingen {

// The shell of the mouse, seen from above, filling box.
void DrawMouseBody(QPainter& painter, const QRectF& box);

// The whole mouse with its seven buttons, centred in box.
void DrawDevice(QPainter& painter, const QRectF& box);

// The same on the window background, as a picture of that size.
QImage DeviceImage(int width, int height);

}  // namespace skingen
