// The picture box, and the colour wheel that picks the colour under a click.
#include <algorithm>
#include <cstring>

#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin/skin_value_controls.h"

namespace orvik {

void TSkinPictureBox::Make(const QString& name, const QString& sourceName) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  b->kind = TSkinButtonKind::Picture;
  TSkinButton* source = page_.FindButton(sourceName);
  b->pictureSource = source ? source->main.rect : SkinRect{};
  if (source) source->visible = false;
  b->enabled = false;
}

void TSkinPictureBox::Show(const QString& name, const QString& folder, const QString& file) {
  TSkinButton* b = page_.FindButton(name);
  if (!b || b->kind != TSkinButtonKind::Picture || page_.pictures_[TSkin::kNormal].IsNull()) return;
  SkinRect dest = b->main.rect;
  QString path = folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  auto known = std::find_if(shown_.begin(), shown_.end(), [&](const auto& s) { return s.first == name; });
  if (known == shown_.end())
    shown_.emplace_back(name, path);
  else
    known->second = path;
  const QImage picture = file.isEmpty() ? QImage() : LoadSkinPicture(path);
  if (picture.isNull()) {
    page_.CopyRect(&page_.pictures_[TSkin::kNormal], dest);
    page_.Flush(true);
    return;
  }
  SkinRect src = b->pictureSource;
  if (src.IsEmpty() || src.left >= dest.Width() || src.top >= dest.Height())
    src = {0, 0, dest.Width(), dest.Height()};
  const int w = std::min({dest.Width(), picture.width(), src.Width()});
  const int h = std::min({dest.Height(), picture.height(), src.Height()});
  int sx = src.left, sy = src.top;
  if (sx + w > picture.width()) sx = picture.width() - w;
  if (sy + h > picture.height()) sy = picture.height() - h;
  QImage& work = page_.work_;
  dest = SkinRect::FromSize(dest.left, dest.top, w, h).Intersected({0, 0, work.width(), work.height()});
  page_.BeforeDraw(dest);
  for (int y = dest.top; y < dest.bottom; ++y)
    std::memcpy(work.scanLine(y) + dest.left * 3,
                picture.constScanLine(sy + y - b->main.rect.top) + (sx + dest.left - b->main.rect.left) * 3,
                static_cast<std::size_t>(dest.Width()) * 3);
  if (page_.device_.IsActive())
    page_.device_.Blit(page_.device_.LoadPicture(path, false), dest, sx + dest.left - b->main.rect.left,
                       sy + dest.top - b->main.rect.top);
  page_.MarkDirty(dest);
  page_.Flush(true);
}

void TSkinPictureBox::ShowAgain() {
  const auto shown = shown_;
  for (const auto& [name, path] : shown) Show(name, QString(), path);
}

void TSkinColorWheel::Make(const QString& name, bool round) {
  if (TSkinButton* b = page_.FindButton(name)) {
    b->kind = TSkinButtonKind::ColorWheel;
    b->roundHitArea = round;
  }
}

bool TSkinColorWheel::Click(TSkinButton& b) {
  b.pickedColor = page_.pictures_[TSkin::kNormal].Pixel(page_.lastX_, page_.lastY_);
  return true;
}

}  // namespace orvik
