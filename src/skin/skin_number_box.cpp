// The number box: a value with up and down arrows beside its text.
#include <algorithm>

#include "skin/skin.h"
#include "skin/skin_value_controls.h"

namespace orvik {
namespace {

// The lower bound wins when a range is upside down.
int ClampTo(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void TSkinNumberBox::Make(const QString& name, int min, int max, int value, bool showNumber,
                          const QString& text) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  b->kind = TSkinButtonKind::UpDown;
  b->upDownMin = min;
  b->upDownMax = max;
  b->alignment = 0;
  b->showNumber = showNumber;
  const SkinRect m = b->main.rect;
  SkinRect text_area = m;
  if (b->inner.Width() == b->fileRect.Width()) {
    text_area.right = m.right - 16;
    b->inner = text_area;
  } else {
    text_area.right = b->inner.right;
  }
  const int split = m.bottom - m.Height() / 2;
  b->textArea.rect = text_area;
  b->upArrow.rect = {text_area.right, m.top, m.right, split};
  b->downArrow.rect = {text_area.right, split, m.right, m.bottom};
  Set(*b, value, text);
}

void TSkinNumberBox::Set(TSkinButton& b, int value, const QString& text) {
  b.upDownValue = ClampTo(value, b.upDownMin, b.upDownMax);
  b.caption = b.showNumber ? QString::number(b.upDownValue) : text;
}

void TSkinNumberBox::SetValue(const QString& name, int value, const QString& text) {
  TSkinButton* b = page_.FindButton(name);
  if (!b) return;
  Set(*b, value, text);
  page_.Redraw(*b);
}

void TSkinNumberBox::Draw(TSkinButton& b) {
  page_.CopyRect(&page_.pictures_[TSkin::kNormal], b.textArea.rect);
  page_.CopyRect(page_.PartPicture(b, b.upArrow), b.upArrow.rect);
  page_.CopyRect(page_.PartPicture(b, b.downArrow), b.downArrow.rect);
  page_.DrawCaption(b, b.caption, page_.CaptionFont(b), b.inner, 0, false);
}

bool TSkinNumberBox::Click(TSkinButton& b) {
  bool fire = false;
  b.textAreaClicked = false;
  if (b.textArea.clicked) {
    b.textAreaClicked = fire = true;
  } else if (b.upArrow.clicked && b.upDownValue + 1 <= b.upDownMax) {
    Set(b, b.upDownValue + 1, b.caption);
    fire = true;
  } else if (b.downArrow.clicked && b.upDownValue - 1 >= b.upDownMin) {
    Set(b, b.upDownValue - 1, b.caption);
    fire = true;
  }
  b.textArea.clicked = b.upArrow.clicked = b.downArrow.clicked = false;
  page_.DrawButton(b);
  return fire;
}

}  // namespace orvik
