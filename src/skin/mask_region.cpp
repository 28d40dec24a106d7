#include "skin/mask_region.h"

#include <QFile>
#include <QWidget>
#include <span>
#include <vector>

#include "skin/core/bmp_decoder.h"

namespace orvik {

std::optional<QRegion> CreateMaskRegion(const QString& maskPath, std::uint32_t transparentColor) {
  if (maskPath.isEmpty()) return std::nullopt;
  QFile file(maskPath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  const auto runs = BuildMaskRuns(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                            static_cast<std::size_t>(data.size())),
                                  transparentColor);
  if (!runs) return std::nullopt;
  std::vector<QRect> rects;
  rects.reserve(runs->runs.size());
  for (const MaskRun& r : runs->runs) rects.emplace_back(r.x0, r.y, r.x1 - r.x0, 1);
  QRegion region;
  // The runs come sorted by row, then column, one row per band, which is the
  // order setRects expects.
  if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

void PrepareShapedWindow(QWidget* window) {
  if (window) window->setAttribute(Qt::WA_TranslucentBackground);
}

bool ApplyMaskRegion(QWidget* window, const QString& maskPath, std::uint32_t transparentColor) {
  if (!window) return false;
  const auto region = CreateMaskRegion(maskPath, transparentColor);
  if (region && !region->isEmpty())
    window->setMask(*region);
  else
    window->clearMask();
  return true;
}

}  // namespace orvik
