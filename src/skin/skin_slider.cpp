// The slider: a track with a thumb that follows the pointer while dragged.
#include <algorithm>

#include "skin/core/skin_math.h"
#include "skin/skin.h"
#include "skin/skin_value_controls.h"

namespace orvik {
namespace {

// The lower bound wins when a range is upside down.
int ClampTo(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

QSize TSkinSlider::ThumbSize(const TSkinButton& b) const {
  if (!b.thumbPictureInUse) return {0, 0};
  return page_.arrows_[b.arrowIndex].size();
}

void TSkinSlider::Make(const QString& name, int min, int max, int position, bool reversed, bool useThumb,
                       bool thumbSide, int knobLeft, int knobTop, int knobRight, int knobBottom) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  b->kind = TSkinButtonKind::Slider;
  b->sliderMin = min;
  b->sliderMax = max;
  b->sliderReversed = reversed;
  b->knobLeft = knobLeft;
  b->knobTop = knobTop;
  b->knobRight = knobRight;
  b->knobBottom = knobBottom;
  const SkinRect track = b->main.rect;
  b->sliderVertical = track.Width() < track.Height();
  b->arrowIndex = (b->sliderVertical ? 2 : 0) + (thumbSide ? 1 : 0);
  const QImage& arrow = page_.arrows_[b->arrowIndex];
  b->thumbPictureInUse = useThumb && !arrow.isNull() && arrow.width() > 0 && arrow.height() > 0 &&
                         arrow.width() <= track.Width() && arrow.height() <= track.Height();
  b->track.rect = track;
  // The thumb starts at the track's left (vertical) or top (horizontal) edge.
  b->thumb.rect =
      b->thumbPictureInUse ? SkinRect::FromSize(track.left, track.top, arrow.width(), arrow.height()) : track;
  b->thumbX = track.left;
  b->thumbY = track.top;
  Set(*b, position);
}

void TSkinSlider::PlaceThumb(TSkinButton& b) {
  if (b.sliderMax <= b.sliderMin || b.thumb.rect.IsEmpty()) {
    b.thumb.rect = {};
    return;
  }
  const int m = b.sliderReversed ? b.sliderMax + b.sliderMin - b.sliderPosition : b.sliderPosition;
  const QSize t = ThumbSize(b);
  const SkinRect& track = b.track.rect;
  if (!b.sliderVertical) {
    const int w = SliderOffset(m, b.sliderMin, b.sliderMax, track.Width() - t.width());
    b.thumbX = track.left + w;
    b.thumbY = b.thumb.rect.top;
    if (b.thumbPictureInUse)
      b.thumb.rect = SkinRect::FromSize(b.thumbX, b.thumb.rect.top, t.width(), t.height());
  } else {
    const int w = SliderOffset(m, b.sliderMin, b.sliderMax, track.Height() - t.height());
    b.thumbY = track.bottom - t.height() - w;
    b.thumbX = track.left;
    if (b.thumbPictureInUse) b.thumb.rect = SkinRect::FromSize(track.left, b.thumbY, t.width(), t.height());
  }
}

void TSkinSlider::Set(TSkinButton& b, int position) {
  b.sliderPosition = ClampTo(position, b.sliderMin, b.sliderMax);
  if (b.capturedPart != &b.thumb) PlaceThumb(b);
}

void TSkinSlider::SetPosition(const QString& name, int position) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  Set(*b, position);
  page_.Redraw(*b);
}

int TSkinSlider::PositionFromPoint(const TSkinButton& b, int x, int y) const {
  if (b.sliderMax <= b.sliderMin) return b.sliderPosition;
  const QSize t = ThumbSize(b);
  const SkinRect& track = b.track.rect;
  int lo, hi, distance;
  if (!b.sliderVertical) {
    lo = track.left + t.width() / 2;
    hi = track.right - t.width() / 2;
    distance = ClampTo(x, lo, hi) - lo;
  } else {
    lo = track.top + t.height() / 2;
    hi = track.bottom - t.height() / 2;
    distance = hi - ClampTo(y, lo, hi);
  }
  return SliderPositionAt(distance, hi - lo, b.sliderMin, b.sliderMax, b.sliderReversed);
}

void TSkinSlider::FollowThumb(TSkinButton& b, int x, int y) {
  const SkinRect& track = b.track.rect;
  if (b.thumb.rect.IsEmpty()) return;
  if (b.thumbPictureInUse) {
    const int w = b.thumb.rect.Width(), h = b.thumb.rect.Height();
    if (!b.sliderVertical) {
      b.thumbX = ClampTo(x - w / 2, track.left, track.right - w);
      b.thumb.rect = SkinRect::FromSize(b.thumbX, b.thumb.rect.top, w, h);
    } else {
      b.thumbY = ClampTo(y - h / 2, track.top, track.bottom - h);
      b.thumb.rect = SkinRect::FromSize(b.thumb.rect.left, b.thumbY, w, h);
    }
  } else if (!b.sliderVertical) {
    b.thumbX = ClampTo(x, track.left, track.right);
  } else {
    b.thumbY = ClampTo(y, track.top, track.bottom);
  }
}

void TSkinSlider::Draw(TSkinButton& b) {
  page_.CopyRect(&page_.pictures_[TSkin::kNormal], b.track.rect);
  if (!b.IsActive() || b.thumb.rect.IsEmpty()) return;
  SkinRect fill = b.track.rect;
  const bool picture = b.thumbPictureInUse;
  if (b.knobRight <= b.knobLeft || b.knobBottom <= b.knobTop) {
    if (!b.sliderVertical)
      fill.right = picture ? b.thumb.rect.CenterX() : b.thumbX;
    else
      fill.bottom = picture ? b.thumb.rect.CenterY() : b.thumbY;
  } else {
    const int ox = picture ? b.thumb.rect.left : b.thumbX;
    const int oy = picture ? b.thumb.rect.top : b.thumbY;
    const int dy = (b.arrowIndex == 1 || b.arrowIndex == 3) ? -b.knobTop : b.knobTop;
    fill = SkinRect::FromSize(ox + b.knobLeft, oy + dy, b.knobRight - b.knobLeft, b.knobBottom - b.knobTop);
  }
  page_.CopyRect(page_.Slot(TSkin::kDown), fill);
  if (picture) page_.DrawTransparent(b.arrowIndex, b.thumb.rect);
}

bool TSkinSlider::Click(TSkinButton& b, bool down, bool foreground) {
  bool fire = false;
  if (b.thumb.clicked || b.track.clicked) {
    const int p = PositionFromPoint(b, page_.lastX_, page_.lastY_);
    if (b.sliderMax > b.sliderMin && p != b.sliderPosition) {
      Set(b, p);
      fire = true;
    }
  }
  if (b.thumb.clicked && (!down || !foreground)) PlaceThumb(b);
  b.thumb.clicked = b.track.clicked = false;
  page_.DrawButton(b);
  return fire;
}

}  // namespace orvik
