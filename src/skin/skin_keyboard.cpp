// The keyboard on a page: Tab walks through the buttons that can be used in
// the order they are seen (top to bottom, left to right along a row), the
// focused one shows a frame, Space or Enter uses it, the arrow keys step a
// number box or a slider.
#include <algorithm>

#include "skin/skin.h"
#include "skin/skin_accessible.h"

namespace orvik {

namespace {

// The frame of the focused button: the accent red, 0x00BBGGRR.
constexpr SkinColor kFocusColor = 0x131BE4;

}  // namespace

bool TSkin::IsTabStop(const TSkinButton& b) const {
  if (!b.visible || !b.IsActive() || !b.tabStop) return false;
  if (b.kind == TSkinButtonKind::Picture || b.kind == TSkinButtonKind::Progress) return false;
  // Labels and pictures are read, not used.
  if (AccessibleRoleOf(*this, b) != TSkinRole::ByKind && AccessibleRoleOf(*this, b) != TSkinRole::PageTab)
    return false;
  // Places for other controls and markers of a pixel or two are no controls,
  // and neither is a field a reader could not name.
  return IsAccessibleButton(*this, b) && b.main.rect.Width() >= 4 && b.main.rect.Height() >= 4;
}

void TSkin::SetFocusedButton(TSkinButton* b) {
  if (focused_ == b) return;
  TSkinButton* old = focused_;
  focused_ = b;
  if (old) DrawButton(*old);
  if (b) DrawButton(*b);
  Flush(false);
  SkinFocusChanged(*this, b);
}

namespace {

// The Tab stops of one part of a page (all of them without a break), in
// visual order.
std::vector<TSkinButton*> StopsOf(const TSkin& page, int part, int tabBreak) {
  std::vector<TSkinButton*> stops;
  for (TSkinButton* b : VisualOrder(page)) {
    if (!page.IsTabStop(*b)) continue;
    if (tabBreak >= 0 && (b->fileRect.top < tabBreak ? 0 : 1) != part) continue;
    stops.push_back(b);
  }
  return stops;
}

}  // namespace

bool TSkin::MoveFocus(bool forward) {
  const int parts = tabBreak_ >= 0 ? 2 : 1;
  int part = 0;
  if (parts == 2 && focused_) part = focused_->fileRect.top < tabBreak_ ? 0 : 1;
  std::vector<TSkinButton*> stops = StopsOf(*this, part, tabBreak_);
  const auto at = std::find(stops.begin(), stops.end(), focused_);
  if (at == stops.end()) {
    // Nothing framed yet: the first (or last) stop of the page.
    if (!stops.empty() && parts == 1) {
      SetFocusedButton(forward ? stops.front() : stops.back());
      return true;
    }
    if (parts == 2) return EnterFocus(forward);
  } else if (forward && at + 1 != stops.end()) {
    SetFocusedButton(*(at + 1));
    return true;
  } else if (!forward && at != stops.begin()) {
    SetFocusedButton(*(at - 1));
    return true;
  }
  // Past the end of the part. The first part's end (going on) and the
  // second's start (going back) lead out to the controls in between; the
  // page's two outer ends wrap to the other part.
  if (parts == 2 && at != stops.end() && (forward ? part == 1 : part == 0)) {
    const std::vector<TSkinButton*> other = StopsOf(*this, 1 - part, tabBreak_);
    if (!other.empty()) {
      SetFocusedButton(forward ? other.front() : other.back());
      return true;
    }
  }
  SetFocusedButton(nullptr);
  return false;
}

bool TSkin::EnterFocus(bool forward) {
  if (tabBreak_ < 0) {
    SetFocusedButton(nullptr);
    return MoveFocus(forward);
  }
  // Coming in going on is coming back from the controls in between: the
  // second part; going back into the page is from them too: the first part's end.
  const std::vector<TSkinButton*> stops = StopsOf(*this, forward ? 1 : 0, tabBreak_);
  if (stops.empty()) {
    SetFocusedButton(nullptr);
    return false;
  }
  SetFocusedButton(forward ? stops.front() : stops.back());
  return true;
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

bool TSkin::UseButton(TSkinButton& b) {
  if (!b.visible || !b.IsActive()) return true;
  if (b.kind == TSkinButtonKind::Slider || b.kind == TSkinButtonKind::ColorWheel) return true;
  b.main.clicked = true;
  if (b.kind == TSkinButtonKind::UpDown) b.textArea.clicked = true;
  bool alive = true;
  HandleClicks(true, true, alive);
  return alive;
}

bool TSkin::StepButton(TSkinButton& b, int steps) {
  if (!b.visible || !b.IsActive() || steps == 0) return true;
  if (b.kind == TSkinButtonKind::UpDown) return StepUpDown(b, steps);
  if (b.kind != TSkinButtonKind::Slider || b.sliderMax <= b.sliderMin) return true;
  const int position = std::clamp(b.sliderPosition + steps, b.sliderMin, b.sliderMax);
  if (position == b.sliderPosition) return true;
  SetSliderPosition(b.name, position);
  return Fire(b, true, true);
}

// Space or Enter uses the focused button as a click on it would (a number
// box's text); the arrows step a number box or a slider.
bool TSkin::KeyPress(int key) {
  TSkinButton* b = focused_;
  if (!b || !IsTabStop(*b)) return false;
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (b->kind == TSkinButtonKind::Slider || b->kind == TSkinButtonKind::ColorWheel) return false;
      UseButton(*b);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (b->kind != TSkinButtonKind::UpDown && b->kind != TSkinButtonKind::Slider) return false;
      const int step = key == Qt::Key_Up || key == Qt::Key_Right ? 1 : -1;
      // A slider drawn the other way round moves the way the arrow points.
      StepButton(*b, b->kind == TSkinButtonKind::Slider && b->sliderReversed ? -step : step);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace orvik
