#pragma once
// Window shapes cut from a mask picture: every pixel that is not the
// transparent colour belongs to the window.
#include <QRegion>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace orvik {

// The region of the opaque runs of a BMP mask (8-bit palette, 16, 24 or 32
// bits), or nothing when the file is missing, damaged or of another depth.
std::optional<QRegion> CreateMaskRegion(const QString& maskPath, std::uint32_t transparentColor);

// Sets that region as the window's shape; without one the window gets back its
// full rectangle. Answers whether the shape was set (or cleared).
bool ApplyMaskRegion(QWidget* window, const QString& maskPath, std::uint32_t transparentColor);

// Gives a top-level window that may get a shape a background with alpha, so
// that under a compositor (every Wayland desktop, composited X11) nothing is
// drawn outside its shape: the shape alone cuts only the input there. Call
// before the window is first shown.
void PrepareShapedWindow(QWidget* window);

}  // namespace orvik
