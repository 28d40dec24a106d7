// The progress bar: a fill from one end, with a caption readable on both parts.
#include <QPainter>

#include "skin/core/skin_math.h"
#include "skin/skin.h"
#include "skin/skin_value_controls.h"

namespace orvik {
void TSkinProgress::Make(const QString& name, int min, int max, int value, int threshold, bool showPercent,
                         bool fillFromFarEnd) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  b->kind = TSkinButtonKind::Progress;
  b->progressMin = min;
  b->progressMax = max;
  b->progressThreshold = threshold;
  b->showPercent = showPercent;
  b->fillFromFarEnd = fillFromFarEnd;
  b->progressValue = value;
  b->caption = QString::fromStdString(ProgressCaption(value, min, max, showPercent));
}

void TSkinProgress::Set(TSkinButton& b, int value, bool always) {
  if (!always && value == b.progressValue) return;
  b.progressValue = value;
  b.caption = QString::fromStdString(ProgressCaption(value, b.progressMin, b.progressMax, b.showPercent));
  page_.Redraw(b);
}

void TSkinProgress::SetRange(const QString& name, int min, int max, int value) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  b->progressMin = min;
  b->progressMax = max;
  Set(*b, value, true);
}

void TSkinProgress::SetValue(const QString& name, int value) {
  if (TSkinButton* b = page_.FindButton(name)) Set(*b, value, false);
}

void TSkinProgress::Draw(TSkinButton& b) {
  page_.CopyRect(&page_.pictures_[TSkin::kNormal], b.fileRect);
  const int f = ProgressFillPercent(b.progressValue, b.progressMin, b.progressMax);
  SkinRect fill = b.main.rect;
  if (fill.Width() < fill.Height()) {
    const int cut = fill.Height() * (100 - f) / 100;
    if (b.fillFromFarEnd)
      fill.bottom -= cut;
    else
      fill.top += cut;
  } else {
    const int cut = fill.Width() * (100 - f) / 100;
    if (b.fillFromFarEnd)
      fill.left += cut;
    else
      fill.right -= cut;
  }
  const TSkin::State from = b.progressThreshold < f ? TSkin::kOver : TSkin::kDown;
  page_.CopyRect(page_.Slot(from), fill);
  if (b.caption.isEmpty() || b.main.rect.IsEmpty()) return;

  // A one-pixel halo in the inverted colour keeps the text readable on both
  // the filled and the empty part.
  const SkinRect& m = b.main.rect;
  const TSkinFont& font = page_.CaptionFont(b);
  page_.BeforeDraw(m);
  const auto paint = [&](QImage& target) {
    QPainter painter(&target);
    painter.setClipRect(QRect(m.left, m.top, m.Width(), m.Height()));
    painter.setFont(page_.MakeFont(font));
    const QString text = painter.fontMetrics().elidedText(b.caption, Qt::ElideRight, m.Width());
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
    painter.setPen(ToQColor(font.color ^ 0xFFFFFFu));
    for (const QPoint d : {QPoint(-1, -1), QPoint(-1, 1), QPoint(1, 1), QPoint(1, -1)})
      painter.drawText(QRect(m.left + d.x(), m.top + d.y(), m.Width(), m.Height()), flags, text);
    painter.setPen(ToQColor(font.color));
    painter.drawText(QRect(m.left, m.top, m.Width(), m.Height()), flags, text);
  };
  paint(page_.work_);
  if (page_.device_.IsActive()) paint(page_.device_.Work());
  page_.MarkDirty(m);
}

}  // namespace orvik
