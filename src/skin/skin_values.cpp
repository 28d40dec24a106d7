// The page's value controls (number box, slider, progress bar, picture box,
// colour wheel) are collaborators of the page (skin_value_controls.h); these
// are the page's own operations that hand over to them.
#include <cstring>

#include "skin/skin.h"

namespace orvik {

void TSkin::MakeUpDown(const QString& name, int min, int max, int value, bool showNumber,
                       const QString& text) {
  numberBox_.Make(name, min, max, value, showNumber, text);
}

void TSkin::SetUpDownValue(const QString& name, int value, const QString& text) {
  numberBox_.SetValue(name, value, text);
}

void TSkin::MakeSlider(const QString& name, int min, int max, int position, bool reversed, bool useThumb,
                       bool thumbSide, int knobLeft, int knobTop, int knobRight, int knobBottom) {
  slider_.Make(name, min, max, position, reversed, useThumb, thumbSide, knobLeft, knobTop, knobRight,
               knobBottom);
}

void TSkin::SetSliderPosition(const QString& name, int position) { slider_.SetPosition(name, position); }

void TSkin::MakeProgress(const QString& name, int min, int max, int value, int threshold, bool showPercent,
                         bool fillFromFarEnd) {
  progress_.Make(name, min, max, value, threshold, showPercent, fillFromFarEnd);
}

void TSkin::SetProgressRange(const QString& name, int min, int max, int value) {
  progress_.SetRange(name, min, max, value);
}

void TSkin::SetProgressValue(const QString& name, int value) { progress_.SetValue(name, value); }

void TSkin::MakePicture(const QString& name, const QString& sourceName) {
  pictureBox_.Make(name, sourceName);
}

void TSkin::ShowPicture(const QString& name, const QString& folder, const QString& file) {
  pictureBox_.Show(name, folder, file);
}

void TSkin::MakeColorWheel(const QString& name, bool round) { colorWheel_.Make(name, round); }

void TSkin::DrawTransparent(int arrow, const SkinRect& at) {
  const QImage& picture = arrows_[arrow];
  const SkinColor transparent = arrowTransparent_[arrow];
  const uchar key[3] = {static_cast<uchar>(transparent >> 16), static_cast<uchar>(transparent >> 8),
                        static_cast<uchar>(transparent)};
  const SkinRect c = at.Intersected({0, 0, work_.width(), work_.height()})
                         .Intersected(SkinRect::FromSize(at.left, at.top, picture.width(), picture.height()));
  BeforeDraw(c);
  for (int y = c.top; y < c.bottom; ++y) {
    const uchar* src = picture.constScanLine(y - at.top) + (c.left - at.left) * 3;
    uchar* dst = work_.scanLine(y) + c.left * 3;
    for (int x = c.left; x < c.right; ++x, src += 3, dst += 3)
      if (std::memcmp(src, key, 3) != 0) std::memcpy(dst, src, 3);
  }
  device_.DrawArrow(arrow, transparent, at);
  MarkDirty(c);
}

// --- Clicks on value controls (answers whether to fire) ---

bool TSkin::ClickValueControl(TSkinButton& b, bool down, bool foreground) {
  switch (b.kind) {
    case TSkinButtonKind::UpDown:
      return numberBox_.Click(b);
    case TSkinButtonKind::Slider:
      return slider_.Click(b, down, foreground);
    case TSkinButtonKind::ColorWheel:
      return colorWheel_.Click(b);
    default:
      return false;  // a progress bar never fires
  }
}

}  // namespace orvik
