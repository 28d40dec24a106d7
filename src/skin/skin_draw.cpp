// Drawing buttons into the work bitmap. Pictures and the work bitmap are
// Format_BGR888, so a copy is a memcpy of three bytes per pixel per row.
#include <QFontMetrics>
#include <QPainter>
#include <cstring>

#include "skin/core/skin_math.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"

namespace orvik {
void TSkin::MarkDirty(const SkinRect& r) {
  dirty_ = true;
  dirtyRect_ |= QRect(r.left, r.top, r.Width(), r.Height());
}

// Without force, nothing happens unless something was marked dirty since the last flush. A forced
// flush, or an empty dirty box, updates the whole image. The dirty state is cleared even when the
// page has no display image.
void TSkin::Flush(bool force) {
  if (force || dirty_) {
    if (image_) {
      if (force || dirtyRect_.isEmpty())
        image_->update();
      else
        image_->update(dirtyRect_);
    }
    ++showCount_;
  }
  dirty_ = false;
  dirtyRect_ = QRect();
}

void TSkin::Redraw(TSkinButton& b) {
  DrawButton(b);
  Flush(false);
}

void TSkin::Repaint() {
  for (auto& b : buttons_) DrawButton(*b);
  Flush(true);
}

void TSkin::SetDeviceRatio(double ratio) {
  if (!device_.SetRatio(ratio)) return;
  Repaint();
  pictureBox_.ShowAgain();
}

// The order of tests is the priority: hidden, then checked, then active, so a checked button keeps
// its Down picture even while disabled. Missing Hide and Disable pictures fall back to Normal.
// Missing Down and Over pictures give null, and the copy functions then leave the pixels as they
// are.
const TSkinLayer* TSkin::PartPicture(const TSkinButton& b, const TSkinPart& p) const {
  const TSkinLayer* normal = &pictures_[kNormal];
  if (!b.visible) return pictures_[kHide].IsNull() ? normal : &pictures_[kHide];
  if (b.checked && !b.checkedWithoutDown) return Slot(kDown);
  if (b.IsActive()) {
    if (p.hot && p.pressed) return Slot(kDown);
    if (p.hot) return (b.kind == TSkinButtonKind::Check && b.noHoverImage) ? normal : Slot(kOver);
    return normal;
  }
  return pictures_[kDisable].IsNull() ? normal : &pictures_[kDisable];
}

// Tests checked before active, so a disabled but checked button uses the Down font, in step with
// PartPicture.
const TSkinFont& TSkin::CaptionFont(const TSkinButton& b) const {
  if (b.checked) return b.fonts[kFontDown];
  if (!b.IsActive()) return b.fonts[kFontDisabled];
  if (b.main.hot && b.main.pressed) return b.fonts[kFontDown];
  if (b.main.hot) return b.fonts[kFontOver];
  return b.fonts[kFontNormal];
}

// Starts from the page font and overrides only size and style. CaptionHitArea measures with the
// same function, so hit areas match the drawn text. Size 8 gives 10.67 pixels before rounding, and
// the floor of 1 keeps the pixel size valid.
QFont TSkin::MakeFont(const TSkinFont& f) const {
  QFont font = font_;
  // Sizes are points at the 96 dpi the skins were drawn for.
  font.setPixelSize(std::max(1, RoundAddHalf(f.size * 96.0 / 72.0)));
  font.setBold(f.style & kFontBold);
  font.setItalic(f.style & kFontItalic);
  font.setUnderline(f.style & kFontUnderline);
  font.setStrikeOut(f.style & kFontStrikeOut);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void TSkin::CopyRect(const TSkinLayer* from, const SkinRect& r) {
  if (!from) return;  // a state picture the page lacks leaves the old look
  const SkinRect c =
      r.Intersected({0, 0, work_.width(), work_.height()}).Intersected({0, 0, from->Width(), from->Height()});
  if (c.IsEmpty()) return;
  from->Prepare(c);
  BeforeDraw(c);
  for (int y = c.top; y < c.bottom; ++y) from->CopyRow(work_.scanLine(y) + c.left * 3, y, c.left, c.right);
  device_.CopyRect(StateOf(from), c);
  MarkDirty(c);
}

void TSkin::CopySlanted(const TSkinLayer* from, const TSkinButton& b) {
  if (!from) return;
  const SkinRect& r = b.fileRect;
  const int maxX = std::min(work_.width(), from->Width());
  const int maxY = std::min(work_.height(), from->Height());
  const int grow = std::max({0, b.leftSlant, b.rightSlant, -b.leftSlant, -b.rightSlant});
  from->Prepare({r.left - grow, r.top, r.right + grow, r.bottom});
  BeforeDraw({r.left - grow, r.top, r.right + grow, r.bottom});
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, maxY); ++y) {
    const SlantSpan s = SlantedRow(r.left, r.right, r.bottom, r.Height(), b.leftSlant, b.rightSlant, y);
    const int x0 = std::max(s.left, 0);
    from->CopyRow(work_.scanLine(y) + x0 * 3, y, x0, std::min(s.right, maxX));
  }
  device_.CopySlanted(StateOf(from), r, b.leftSlant, b.rightSlant);
  MarkDirty({r.left - grow, r.top, r.right + grow, r.bottom});
}

void TSkin::FillRect(const SkinRect& r, SkinColor color) {
  const SkinRect c = r.Intersected({0, 0, work_.width(), work_.height()});
  if (c.IsEmpty()) return;
  const uchar px[3] = {static_cast<uchar>(color >> 16), static_cast<uchar>(color >> 8),
                       static_cast<uchar>(color)};
  BeforeDraw(c);
  for (int y = c.top; y < c.bottom; ++y) {
    uchar* p = work_.scanLine(y) + c.left * 3;
    for (int x = c.left; x < c.right; ++x, p += 3) std::memcpy(p, px, 3);
  }
  device_.Fill(c, color);
  MarkDirty(c);
}

QRect CaptionTextArea(const SkinRect& inner, int alignment) {
  QRect area(inner.left, inner.top, inner.Width(), inner.Height());
  if (alignment < 0) area.setLeft(area.left() + 4);
  if (alignment > 0) area.setRight(area.right() - 4);
  return area;
}

namespace {

// Draws a caption on target in page coordinates (a target with a device
// pixel ratio above 1 gets it at its own resolution).
void PaintCaption(QImage& target, const QFont& font, SkinColor color, const QString& text,
                  const SkinRect& inner, int alignment, bool wordWrap) {
  QPainter painter(&target);
  const QRect clip(inner.left, inner.top, inner.Width(), inner.Height());
  painter.setClipRect(clip);
  painter.setFont(font);
  painter.setPen(ToQColor(color));
  const QRect area = CaptionTextArea(inner, alignment);
  int flags = Qt::AlignVCenter | Qt::TextDontClip;
  if (alignment < 0) {
    flags |= Qt::AlignLeft;
  } else if (alignment > 0) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignHCenter;
  }
  if (wordWrap) {
    painter.drawText(area, flags | Qt::TextWordWrap, text);
  } else {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    painter.drawText(area, flags | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(line, Qt::ElideRight, std::max(area.width(), 0)));
  }
}

}  // namespace

void TSkin::DrawCaption(const TSkinButton&, const QString& text, const TSkinFont& font, const SkinRect& inner,
                        int alignment, bool wordWrap) {
  if (text.isEmpty() || inner.IsEmpty()) return;
  BeforeDraw(inner);
  const QFont f = MakeFont(font);
  PaintCaption(work_, f, font.color, text, inner, alignment, wordWrap);
  if (device_.IsActive()) PaintCaption(device_.Work(), f, font.color, text, inner, alignment, wordWrap);
  MarkDirty(inner);
}

void TSkin::DrawSwatch(TSkinButton& b) {
  const SkinRect r = b.inner.Intersected({0, 0, work_.width(), work_.height()});
  if (r.IsEmpty()) return;
  BeforeDraw(r);
  if (b.swatchSpectrum) {
    // Red to blue, blue to green, green to red in three equal phases.
    const int w = b.inner.Width();
    uchar* first = work_.scanLine(r.top) + r.left * 3;
    for (int x = r.left; x < r.right; ++x)
      SpectrumPixel((x - b.inner.left) * 768 / w, first + (x - r.left) * 3);
    for (int y = r.top + 1; y < r.bottom; ++y)
      std::memcpy(work_.scanLine(y) + r.left * 3, first, static_cast<std::size_t>(r.Width()) * 3);
    device_.Spectrum(b.inner, r);
    MarkDirty(r);
  } else if (b.swatchTintWhite) {
    const uchar px[3] = {static_cast<uchar>(b.swatchColor >> 16), static_cast<uchar>(b.swatchColor >> 8),
                         static_cast<uchar>(b.swatchColor)};
    for (int y = r.top; y < r.bottom; ++y) {
      uchar* p = work_.scanLine(y) + r.left * 3;
      for (int x = r.left; x < r.right; ++x, p += 3)
        if (p[0] >= 230 && p[1] >= 230 && p[2] >= 230) std::memcpy(p, px, 3);
    }
    device_.TintWhite(r, b.swatchColor);
    MarkDirty(r);
  } else if (b.swatchColor != kSkinKeepColor) {
    FillRect(r, b.swatchColor);
  }
}

// Paints the linked area from this button's state, not the partner's. A missing partner skips just
// the caption. An inactive, unchecked button shows the Normal picture here, while the partner's
// caption takes its disabled font.
void TSkin::DrawLinked(TSkinButton& b) {
  TSkinButton* partner = FindButton(b.linkedPartner);
  const TSkinLayer* pic = &pictures_[kNormal];
  const bool hot = b.IsActive() && b.main.hot;
  if (b.checked && !(partner && partner->checkedWithoutDown))
    pic = Slot(kDown);
  else if (hot && b.main.pressed)
    pic = Slot(kDown);
  else if (hot)
    pic = Slot(kOver);
  CopyRect(pic, b.linkedRect);
  if (!partner || partner->caption.isEmpty()) return;
  // The partner's caption follows this button's state.
  int state = kFontNormal;
  if (b.checked)
    state = kFontDown;
  else if (!b.IsActive())
    state = kFontDisabled;
  else if (b.main.hot)
    state = b.main.pressed ? kFontDown : kFontOver;
  DrawCaption(*partner, partner->caption, partner->fonts[state], partner->inner, partner->alignment,
              partner->wordWrap);
}

void TSkin::DrawButton(TSkinButton& b) {
  SkinButtonChanged(*this, b);  // every change of a button's look comes here
  if (b.kind == TSkinButtonKind::Picture) return;
  if (!b.visible && !b.paintWhenHidden) return;
  switch (b.kind) {
    case TSkinButtonKind::UpDown:
      numberBox_.Draw(b);
      break;
    case TSkinButtonKind::Progress:
      progress_.Draw(b);
      break;
    case TSkinButtonKind::Slider:
      slider_.Draw(b);
      DrawCaption(b, b.caption, CaptionFont(b), b.inner, b.alignment, b.wordWrap);
      break;
    default: {
      const TSkinLayer* pic = PartPicture(b, b.main);
      if (b.HasSlant())
        CopySlanted(pic, b);
      else
        CopyRect(pic, b.fileRect);
      DrawCaption(b, b.caption, CaptionFont(b), b.inner, b.alignment, b.wordWrap);
    }
  }
  if (b.kind == TSkinButtonKind::Swatch) DrawSwatch(b);
  if (!b.linkedRect.IsEmpty()) DrawLinked(b);
  DrawFocusFrame(b);
  MarkDirty(b.fileRect);
}

int TSkin::CaptionRight(const QString& name) const {
  const TSkinButton* b = FindButton(name);
  if (!b) return 0;
  const SkinRect text = CaptionHitArea(*b, b->caption);
  return text.IsEmpty() ? b->main.rect.right : text.right;
}

SkinRect TSkin::CaptionHitArea(const TSkinButton& b, const QString& text) const {
  const SkinRect& file = b.fileRect;
  const SkinRect& inner = b.inner;
  if (text.isEmpty()) {
    // With no text, the strip between the file edge and the caption area stays clickable. For a
    // left-aligned file area 0..100 with inner 20..100, that is 0..20. Without such a strip the
    // hit area is empty.
    if (b.alignment == 0 || inner == file) return {};
    if (b.alignment < 0) return {file.left, file.top, inner.left, file.bottom};
    return {inner.right, file.top, file.right, file.bottom};
  }
  const QFontMetrics fm(MakeFont(CaptionFont(b)));
  int w = 0, h = 0;
  if (b.wordWrap) {
    const QRect m = fm.boundingRect(QRect(0, 0, std::max(inner.Width(), 1), 100000), Qt::TextWordWrap, text);
    w = m.width();
    h = m.height();
  } else {
    w = std::min(fm.horizontalAdvance(text), std::max(inner.Width(), 0));
    h = fm.height();
  }
  SkinRect area;
  // Centres the measured height: inner top 10, height 20 and text height 12 give 14..26.
  area.top = inner.top + (inner.Height() - h) / 2;
  area.bottom = area.top + h;
  if (b.alignment == 0) {
    area.left = inner.left + (inner.Width() - w) / 2;
    area.right = area.left + w;
  } else if (b.alignment < 0) {
    area.left = file.left;
    // The 4 matches the margin DrawCaption leaves beside left- and right-aligned text.
    area.right = inner.left + 4 + w;
  } else {
    area.left = inner.right - 4 - w;
    area.right = file.right;
  }
  // Text reaching past the button's sides makes the whole button the hit area.
  if (area.left < file.left || area.right > file.right) return file;
  area.top = std::max(area.top, file.top);
  area.bottom = std::min(area.bottom, file.bottom);
  return area;
}

void TSkin::ApplyCaption(TSkinButton& b, const QString& text) {
  // Updated even when the text is unchanged, because the alignment, fonts or hit mode may have
  // changed. The redraw is skipped in that case.
  b.main.rect = b.hitFollowsCaption ? CaptionHitArea(b, text) : b.fileRect;
  if (text != b.caption) {
    b.caption = text;
    Redraw(b);
  }
}

}  // namespace orvik
