// The keyboard on a page: Tab walks through the buttons that can be used,
// the focused one shows a frame, Space uses it, the arrow keys step a number
// box or a slider.
#include "skin/skin.h"

namespace orvik {

namespace {

// The frame of the focused button: the accent red, 0x00BBGGRR.
constexpr SkinColor kFocusColor = 0x131BE4;

}  // namespace

bool TSkin::IsTabStop(const TSkinButton& b) const {
  if (!b.visible || !b.IsActive() || !b.tabStop) return false;
  if (b.kind == TSkinButtonKind::Picture || b.kind == TSkinButtonKind::Progress) return false;
  // Places for other controls and markers of a pixel or two are no controls.
  return b.main.rect.Width() >= 4 && b.main.rect.Height() >= 4;
}

void TSkin::SetFocusedButton(TSkinButton* b) {
  if (focused_ == b) return;
  TSkinButton* old = focused_;
  focused_ = b;
  if (old) DrawButton(*old);
  if (b) DrawButton(*b);
  Flush(false);
}

bool TSkin::MoveFocus(bool forward) {
  const int n = static_cast<int>(buttons_.size());
  int from = -1;
  for (int i = 0; i < n; ++i)
    if (buttons_[static_cast<std::size_t>(i)].get() == focused_) from = i;
  if (from < 0) from = forward ? -1 : n;
  for (int i = from + (forward ? 1 : -1); i >= 0 && i < n; i += forward ? 1 : -1) {
    TSkinButton& b = *buttons_[static_cast<std::size_t>(i)];
    if (!IsTabStop(b)) continue;
    SetFocusedButton(&b);
    return true;
  }
  // Past the last (or first) button: the focus leaves the page.
  SetFocusedButton(nullptr);
  return false;
}

void TSkin::DrawFocusFrame(const TSkinButton& b) {
  if (&b != focused_) return;
  const SkinRect r = b.fileRect;
  if (r.Width() < 4 || r.Height() < 4) return;
  FillRect({r.left + 1, r.top + 1, r.right - 1, r.top + 2}, kFocusColor);
  FillRect({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, kFocusColor);
  FillRect({r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, kFocusColor);
  FillRect({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, kFocusColor);
}

// Space uses the focused button as a click on it would (a number box's text).
bool TSkin::KeyPress(int key) {
  TSkinButton* b = focused_;
  if (!b || !IsTabStop(*b)) return false;
  switch (key) {
    case Qt::Key_Space:
      if (b->kind == TSkinButtonKind::Slider || b->kind == TSkinButtonKind::ColorWheel) return false;
      b->main.clicked = true;
      if (b->kind == TSkinButtonKind::UpDown) b->textArea.clicked = true;
      {
        bool alive = true;
        HandleClicks(true, true, alive);
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int step = key == Qt::Key_Up || key == Qt::Key_Right ? 1 : -1;
      if (b->kind == TSkinButtonKind::UpDown) {
        StepUpDown(*b, step);
        return true;
      }
      if (b->kind == TSkinButtonKind::Slider) {
        const int position = b->sliderPosition + (b->sliderReversed ? -step : step);
        if (position < b->sliderMin || position > b->sliderMax || b->sliderMax <= b->sliderMin) return true;
        SetSliderPosition(b->name, position);
        Fire(*b, true, true);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace orvik
