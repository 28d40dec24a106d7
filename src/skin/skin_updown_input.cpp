// Number boxes beyond single clicks: the mouse wheel over a box, and an arrow
// held down repeating its step, as spin boxes do on every desktop.
#include <algorithm>

#include "seams/clock.h"
#include "skin/skin.h"

namespace orvik {

namespace {

// A held arrow steps once on the press's release as a click would; when it is
// still down after the delay it repeats at the interval.
constexpr std::uint32_t kRepeatDelayMs = 400;
constexpr std::uint32_t kRepeatIntervalMs = 60;

}  // namespace

bool TSkin::StepUpDown(TSkinButton& b, int steps) {
  const int value = std::max(b.upDownMin, std::min(b.upDownValue + steps, b.upDownMax));
  if (value == b.upDownValue) return true;
  numberBox_.Set(b, value, b.caption);
  b.textAreaClicked = false;
  DrawButton(b);
  Flush(false);
  return Fire(b, true, true);
}

void TSkin::WheelEvent(int x, int y, int steps) {
  if (steps == 0) return;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    TSkinButton& b = *buttons_[i];
    if (b.kind != TSkinButtonKind::UpDown || !b.visible || !b.IsActive() || !HitTest(b, b.main, x, y))
      continue;
    StepUpDown(b, steps);
    return;
  }
}

// Called after every mouse event: an arrow of the captured number box that is
// pressed arms the repeat; anything else disarms it.
void TSkin::WatchArrowRepeat() {
  TSkinButton* b = captured_;
  int direction = 0;
  if (b && b->kind == TSkinButtonKind::UpDown && b->IsActive()) {
    if (b->upArrow.pressed && b->upArrow.captured) direction = 1;
    if (b->downArrow.pressed && b->downArrow.captured) direction = -1;
  }
  if (direction == 0) {
    if (repeatTimer_) repeatTimer_->Stop();
    if (!b) repeating_ = nullptr;
    return;
  }
  if (repeating_ == b && repeatDirection_ == direction) {
    // Back on the arrow after leaving it while held: repeat again.
    if (repeatTimer_ && !repeatTimer_->IsActive()) repeatTimer_->Start(kRepeatDelayMs);
    return;
  }
  repeating_ = b;
  repeatDirection_ = direction;
  repeated_ = false;
  if (repeatTimer_) repeatTimer_->Start(kRepeatDelayMs);
}

void TSkin::RepeatTick() {
  TSkinButton* b = repeating_;
  const TSkinPart* arrow = !b ? nullptr : repeatDirection_ > 0 ? &b->upArrow : &b->downArrow;
  if (!b || b != captured_ || !arrow->pressed || !b->IsActive()) {
    repeatTimer_->Stop();
    return;
  }
  repeated_ = true;
  repeatTimer_->Start(kRepeatIntervalMs);
  StepUpDown(*b, repeatDirection_);  // may destroy the page: nothing after this
}

// The release that ends a repeat is no further step.
void TSkin::EndArrowRepeat(bool down) {
  if (down || !repeating_) return;
  if (repeated_) repeating_->upArrow.clicked = repeating_->downArrow.clicked = false;
  repeating_ = nullptr;
  repeated_ = false;
  if (repeatTimer_) repeatTimer_->Stop();
}

}  // namespace orvik
