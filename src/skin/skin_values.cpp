// Buttons that hold a value: number box, slider, progress bar, picture box and
// colour wheel.
#include <QPainter>
#include <cstring>

#include "skin/core/skin_math.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"

namespace orvik {
namespace {

// The lower bound wins when a range is upside down.
int ClampTo(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// Red sits in the lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor ToQColor(SkinColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

// --- Number box ---

void TSkin::MakeUpDown(const QString& name, int min, int max, int value, bool showNumber,
                       const QString& text) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  b->kind = TSkinButtonKind::UpDown;
  b->upDownMin = min;
  b->upDownMax = max;
  b->alignment = 0;
  b->showNumber = showNumber;
  const SkinRect m = b->main.rect;
  SkinRect text_area = m;
  // An inner area as wide as the whole file rectangle leaves no room for arrows, so a 16-pixel
  // strip is taken from the right and the caption area shrinks with it. Otherwise the arrows start
  // where the inner area ends.
  if (b->inner.Width() == b->fileRect.Width()) {
    text_area.right = m.right - 16;
    b->inner = text_area;
  } else {
    text_area.right = b->inner.right;
  }
  // An odd height gives the spare row to the up arrow: with top 0 and bottom 21 the split is 11,
  // leaving 11 rows above and 10 below.
  const int split = m.bottom - m.Height() / 2;
  b->textArea.rect = text_area;
  b->upArrow.rect = {text_area.right, m.top, m.right, split};
  b->downArrow.rect = {text_area.right, split, m.right, m.bottom};
  // Comes last because it clamps to the limits and reads showNumber, both set above.
  SetUpDown(*b, value, text);
}

void TSkin::SetUpDown(TSkinButton& b, int value, const QString& text) {
  b.upDownValue = ClampTo(value, b.upDownMin, b.upDownMax);
  // The text counts only when the number is hidden.
  b.caption = b.showNumber ? QString::number(b.upDownValue) : text;
}

void TSkin::SetUpDownValue(const QString& name, int value, const QString& text) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  SetUpDown(*b, value, text);
  Redraw(*b);
}

void TSkin::DrawUpDown(TSkinButton& b) {
  // Restoring the text area first wipes the old caption before the new one is drawn.
  CopyRect(&pictures_[kNormal], b.textArea.rect);
  CopyRect(PartPicture(b, b.upArrow), b.upArrow.rect);
  CopyRect(PartPicture(b, b.downArrow), b.downArrow.rect);
  DrawCaption(b, b.caption, CaptionFont(b), b.inner, 0, false);
}

// --- Slider ---

QSize TSkin::ThumbSize(const TSkinButton& b) const {
  // A zero size lets the placing and hit code treat a slider without a thumb picture as a thumb
  // with no extent, using the full track.
  if (!b.thumbPictureInUse) return {0, 0};
  return arrows_[b.arrowIndex].size();
}

void TSkin::MakeSlider(const QString& name, int min, int max, int position, bool reversed, bool useThumb,
                       bool thumbSide, int knobLeft, int knobTop, int knobRight, int knobBottom) {
  TSkinButton* b = FindButton(name);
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
  // The shape decides the direction; a square track counts as horizontal.
  b->sliderVertical = track.Width() < track.Height();
  // Pictures 0 and 1 are horizontal, 2 and 3 vertical, and the odd ones belong to thumbSide. A
  // vertical slider with thumbSide set uses 3.
  b->arrowIndex = (b->sliderVertical ? 2 : 0) + (thumbSide ? 1 : 0);
  const QImage& arrow = arrows_[b->arrowIndex];
  // A picture larger than the track is refused, so the travel computed in PlaceThumb cannot be
  // negative. Without a picture the thumb rectangle is the whole track, and thumbX or thumbY alone
  // marks the position.
  b->thumbPictureInUse = useThumb && !arrow.isNull() && arrow.width() > 0 && arrow.height() > 0 &&
                         arrow.width() <= track.Width() && arrow.height() <= track.Height();
  b->track.rect = track;
  // The thumb starts at the track's left (vertical) or top (horizontal) edge.
  b->thumb.rect =
      b->thumbPictureInUse ? SkinRect::FromSize(track.left, track.top, arrow.width(), arrow.height()) : track;
  b->thumbX = track.left;
  b->thumbY = track.top;
  // Needs the limits, direction and starting rectangles from above, since it clamps the position
  // and places the thumb.
  SetSlider(*b, position);
}

void TSkin::PlaceThumb(TSkinButton& b) {
  // With nothing to choose from the thumb rectangle is emptied, which makes DrawSlider paint the
  // bare track and FollowThumb do nothing.
  if (b.sliderMax <= b.sliderMin || b.thumb.rect.IsEmpty()) {
    b.thumb.rect = {};
    return;
  }
  // Mirrors the position within the range: with limits 0 and 10, position 3 is placed like 7.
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
    // Vertical offsets count up from the bottom. A track bottom of 100, a thumb 10 high and an
    // offset of 30 put the thumb's top at 60.
    b.thumbY = track.bottom - t.height() - w;
    b.thumbX = track.left;
    if (b.thumbPictureInUse) b.thumb.rect = SkinRect::FromSize(track.left, b.thumbY, t.width(), t.height());
  }
}

void TSkin::SetSlider(TSkinButton& b, int position) {
  b.sliderPosition = ClampTo(position, b.sliderMin, b.sliderMax);
  // While the thumb is held it stays where FollowThumb put it; placing it here would make it jump
  // to the exact spot of each value. ClickValueControl settles it at the end.
  if (b.capturedPart != &b.thumb) PlaceThumb(b);
}

void TSkin::SetSliderPosition(const QString& name, int position) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  SetSlider(*b, position);
  Redraw(*b);
}

int TSkin::SliderPositionFromPoint(const TSkinButton& b, int x, int y) const {
  if (b.sliderMax <= b.sliderMin) return b.sliderPosition;
  // The pointer is measured along the path of the thumb's centre, not the full track. On a track
  // from 0 to 100 with a thumb 20 wide, x = 50 is 40 steps along a path of 80, and points beyond
  // 10 or 90 count as the ends.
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
    // Measured from the bottom, to match PlaceThumb.
    distance = hi - ClampTo(y, lo, hi);
  }
  return SliderPositionAt(distance, hi - lo, b.sliderMin, b.sliderMax, b.sliderReversed);
}

// Moves only the thumb; the position is worked out separately by SliderPositionFromPoint. The
// thumb is centred on the pointer and kept inside the track: x = 37 with a width of 10 gives a
// left edge of 32.
void TSkin::FollowThumb(TSkinButton& b, int x, int y) {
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
    // Without a picture only the edge of the fill moves, and it may reach both ends of the track.
    b.thumbX = ClampTo(x, track.left, track.right);
  } else {
    b.thumbY = ClampTo(y, track.top, track.bottom);
  }
}

void TSkin::DrawTransparent(const QImage& picture, SkinColor transparent, const SkinRect& at) {
  // Pixels lie in memory as blue, green, red, so the colour's highest byte comes first: 0xFF8040
  // becomes FF 80 40. Both images must have three bytes per pixel.
  const uchar key[3] = {static_cast<uchar>(transparent >> 16), static_cast<uchar>(transparent >> 8),
                        static_cast<uchar>(transparent)};
  // Clipped to the work image and to the picture's own size, so neither row is read or written
  // past its end.
  const SkinRect c = at.Intersected({0, 0, work_.width(), work_.height()})
                         .Intersected(SkinRect::FromSize(at.left, at.top, picture.width(), picture.height()));
  BeforeDraw(c);
  for (int y = c.top; y < c.bottom; ++y) {
    // Skips the columns clipped off on the left: at.left = -4 starts at the picture's fifth pixel,
    // byte 12.
    const uchar* src = picture.constScanLine(y - at.top) + (c.left - at.left) * 3;
    uchar* dst = work_.scanLine(y) + c.left * 3;
    for (int x = c.left; x < c.right; ++x, src += 3, dst += 3)
      if (std::memcmp(src, key, 3) != 0) std::memcpy(dst, src, 3);
  }
  MarkDirty(c);
}

void TSkin::DrawSlider(TSkinButton& b) {
  // The order matters: bare track, then the fill from the pressed picture, then the thumb on top
  // of both.
  CopyRect(&pictures_[kNormal], b.track.rect);
  if (!b.IsActive() || b.thumb.rect.IsEmpty()) return;
  SkinRect fill = b.track.rect;
  const bool picture = b.thumbPictureInUse;
  // An empty knob rectangle means a plain fill, from the track's left or top edge to the thumb's
  // centre, or to the bare position without a picture. Otherwise only a knob-sized patch that
  // travels with the thumb is filled.
  if (b.knobRight <= b.knobLeft || b.knobBottom <= b.knobTop) {
    if (!b.sliderVertical)
      fill.right = picture ? b.thumb.rect.CenterX() : b.thumbX;
    else
      fill.bottom = picture ? b.thumb.rect.CenterY() : b.thumbY;
  } else {
    const int ox = picture ? b.thumb.rect.left : b.thumbX;
    const int oy = picture ? b.thumb.rect.top : b.thumbY;
    // The thumbSide pictures take the knob offset upwards: a knobTop of 6 starts the patch 6
    // pixels above the thumb's top.
    const int dy = (b.arrowIndex == 1 || b.arrowIndex == 3) ? -b.knobTop : b.knobTop;
    fill = SkinRect::FromSize(ox + b.knobLeft, oy + dy, b.knobRight - b.knobLeft, b.knobBottom - b.knobTop);
  }
  CopyRect(Slot(kDown), fill);
  if (picture) DrawTransparent(arrows_[b.arrowIndex], arrowTransparent_[b.arrowIndex], b.thumb.rect);
}

// --- Progress bar ---

void TSkin::MakeProgress(const QString& name, int min, int max, int value, int threshold, bool showPercent,
                         bool fillFromFarEnd) {
  TSkinButton* b = FindButton(name);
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

void TSkin::SetProgress(TSkinButton& b, int value, bool always) {
  // An unchanged value needs no repaint. A new range forces one, because the same value can then
  // mean another percentage.
  if (!always && value == b.progressValue) return;
  b.progressValue = value;
  b.caption = QString::fromStdString(ProgressCaption(value, b.progressMin, b.progressMax, b.showPercent));
  Redraw(b);
}

void TSkin::SetProgressRange(const QString& name, int min, int max, int value) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  b->progressMin = min;
  b->progressMax = max;
  SetProgress(*b, value, true);
}

void TSkin::SetProgressValue(const QString& name, int value) {
  if (TSkinButton* b = FindButton(name)) SetProgress(*b, value, false);
}

void TSkin::DrawProgress(TSkinButton& b) {
  CopyRect(&pictures_[kNormal], b.fileRect);
  const int f = ProgressFillPercent(b.progressValue, b.progressMin, b.progressMax);
  SkinRect fill = b.main.rect;
  if (fill.Width() < fill.Height()) {
    // The cut is the empty share, and rounding it down favours the fill: a height of 10 at 1 %
    // loses 9 rows and still shows one. A bar taller than wide fills from the bottom, or from the
    // top with fillFromFarEnd.
    const int cut = fill.Height() * (100 - f) / 100;
    if (b.fillFromFarEnd)
      fill.bottom -= cut;
    else
      fill.top += cut;
  } else {
    // A width of 200 at 30 % loses 140 pixels on the right, or on the left with fillFromFarEnd,
    // and keeps 60.
    const int cut = fill.Width() * (100 - f) / 100;
    if (b.fillFromFarEnd)
      fill.left += cut;
    else
      fill.right -= cut;
  }
  // The other colour starts above the threshold, not at it: with a threshold of 50, 50 % still
  // uses kDown.
  const State from = b.progressThreshold < f ? kOver : kDown;
  CopyRect(Slot(from), fill);
  if (b.caption.isEmpty() || b.main.rect.IsEmpty()) return;

  // A one-pixel halo in the inverted colour keeps the text readable on both
  // the filled and the empty part.
  const SkinRect& m = b.main.rect;
  const TSkinFont& font = CaptionFont(b);
  BeforeDraw(m);
  QPainter painter(&work_);
  // The halo is drawn a pixel off and the text flags turn clipping off, so the painter's clip
  // keeps both inside the area announced to BeforeDraw.
  painter.setClipRect(QRect(m.left, m.top, m.Width(), m.Height()));
  painter.setFont(MakeFont(font));
  const QString text = painter.fontMetrics().elidedText(b.caption, Qt::ElideRight, m.Width());
  const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
  painter.setPen(ToQColor(font.color ^ 0xFFFFFFu));
  for (const QPoint d : {QPoint(-1, -1), QPoint(-1, 1), QPoint(1, 1), QPoint(1, -1)})
    painter.drawText(QRect(m.left + d.x(), m.top + d.y(), m.Width(), m.Height()), flags, text);
  painter.setPen(ToQColor(font.color));
  painter.drawText(QRect(m.left, m.top, m.Width(), m.Height()), flags, text);
  MarkDirty(m);
}

// --- Picture box and colour wheel ---

void TSkin::MakePicture(const QString& name, const QString& sourceName) {
  TSkinButton* b = FindButton(name);
  if (!b) return;
  b->kind = TSkinButtonKind::Picture;
  TSkinButton* source = FindButton(sourceName);
  // The source button only lends its rectangle, which tells ShowPicture what part of a file to
  // show, and is then hidden. Without one the rectangle stays empty and ShowPicture starts at the
  // top left.
  b->pictureSource = source ? source->main.rect : SkinRect{};
  if (source) source->visible = false;
  b->enabled = false;
}

void TSkin::ShowPicture(const QString& name, const QString& folder, const QString& file) {
  TSkinButton* b = FindButton(name);
  if (!b || b->kind != TSkinButtonKind::Picture || pictures_[kNormal].IsNull()) return;
  SkinRect dest = b->main.rect;
  QString path = folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
  // Skin paths may use backslashes, which are not separators on Linux.
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QImage picture = file.isEmpty() ? QImage() : LoadSkinPicture(path);
  // No file name or an unreadable file puts the skin's background back in the box.
  if (picture.isNull()) {
    CopyRect(&pictures_[kNormal], dest);
    Flush(true);
    return;
  }
  SkinRect src = b->pictureSource;
  if (src.IsEmpty() || src.left >= dest.Width() || src.top >= dest.Height())
    src = {0, 0, dest.Width(), dest.Height()};
  // The smallest of box, picture and source area wins; nothing is scaled.
  const int w = std::min({dest.Width(), picture.width(), src.Width()});
  const int h = std::min({dest.Height(), picture.height(), src.Height()});
  int sx = src.left, sy = src.top;
  // Slides the source back so that it ends at the picture's edge: a picture 100 wide with a start
  // of 80 and a width of 40 is read from 60. As w is at most the picture's width, this start is
  // not negative.
  if (sx + w > picture.width()) sx = picture.width() - w;
  if (sy + h > picture.height()) sy = picture.height() - h;
  dest = SkinRect::FromSize(dest.left, dest.top, w, h).Intersected({0, 0, work_.width(), work_.height()});
  BeforeDraw(dest);
  // Source offsets are taken from the box's original corner, so rows and columns clipped off the
  // destination are skipped in the picture too.
  for (int y = dest.top; y < dest.bottom; ++y)
    std::memcpy(work_.scanLine(y) + dest.left * 3,
                picture.constScanLine(sy + y - b->main.rect.top) + (sx + dest.left - b->main.rect.left) * 3,
                static_cast<std::size_t>(dest.Width()) * 3);
  MarkDirty(dest);
  Flush(true);
}

void TSkin::MakeColorWheel(const QString& name, bool round) {
  if (TSkinButton* b = FindButton(name)) {
    b->kind = TSkinButtonKind::ColorWheel;
    b->roundHitArea = round;
  }
}

// --- Clicks on value controls (answers whether to fire) ---

bool TSkin::ClickValueControl(TSkinButton& b, bool down, bool foreground) {
  // The value is updated before the answer, so whoever acts on true can read the new one.
  switch (b.kind) {
    case TSkinButtonKind::UpDown: {
      bool fire = false;
      b.textAreaClicked = false;
      if (b.textArea.clicked) {
        // A click on the text fires without changing the value; textAreaClicked tells it apart
        // from an arrow click until the next one.
        b.textAreaClicked = fire = true;
      } else if (b.upArrow.clicked && b.upDownValue + 1 <= b.upDownMax) {
        // Passing the caption back keeps the text of a box that hides its number. At the limit the
        // arrow neither changes the value nor fires.
        SetUpDown(b, b.upDownValue + 1, b.caption);
        fire = true;
      } else if (b.downArrow.clicked && b.upDownValue - 1 >= b.upDownMin) {
        SetUpDown(b, b.upDownValue - 1, b.caption);
        fire = true;
      }
      b.textArea.clicked = b.upArrow.clicked = b.downArrow.clicked = false;
      DrawButton(b);
      return fire;
    }
    case TSkinButtonKind::Slider: {
      bool fire = false;
      if (b.thumb.clicked || b.track.clicked) {
        const int p = SliderPositionFromPoint(b, lastX_, lastY_);
        // Fires only on a real change, so moving within the same position stays silent.
        if (b.sliderMax > b.sliderMin && p != b.sliderPosition) {
          SetSlider(b, p);
          fire = true;
        }
      }
      // Once the button is up or the window is no longer in front, the thumb goes from under the
      // pointer to the exact place of its value.
      if (b.thumb.clicked && (!down || !foreground)) PlaceThumb(b);
      // Cleared so that the next call does not count the same click again.
      b.thumb.clicked = b.track.clicked = false;
      DrawButton(b);
      return fire;
    }
    case TSkinButtonKind::ColorWheel:
      // Read from the normal picture, so nothing drawn on top can alter the picked colour.
      b.pickedColor = pictures_[kNormal].Pixel(lastX_, lastY_);
      return true;
    default:
      return false;  // a progress bar never fires
  }
}

}  // namespace orvik
