#include "skin/mask_region.h"

#include <QWidget>
#include <span>
#include <vector>

#include "skin/core/bmp_decoder.h"
#include "skin/mapped_file.h"
#include "skin/skin_file_name.h"

namespace orvik {

std::optional<QRegion> CreateMaskRegion(const QString& maskPath, std::uint32_t transparentColor) {
  if (maskPath.isEmpty()) return std::nullopt;
  // A window shape is a picture of the window's size; far larger is not one.
  TMappedFile file;
  if (!file.Open(SkinFileIgnoringCase(maskPath), qint64{256} << 20)) return std::nullopt;
  const auto runs = BuildMaskRuns(file.Bytes(), transparentColor);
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
  // A mask without opaque pixels gives an empty region and is handled like no mask.
  if (region && !region->isEmpty())
    window->setMask(*region);
  else
    window->clearMask();
  return true;
}

}  // namespace orvik
