#include "skin/skin_scroll_bar_widget.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "seams/clock.h"
#include "skin/skin_scroll_bar.h"

namespace orvik {

TSkinScrollBar::TSkinScrollBar(Qt::Orientation orientation, std::shared_ptr<const QImage> picture,
                               Clock& clock, QWidget* parent)
    : QScrollBar(orientation, parent), picture_(std::move(picture)) {
  // Without tracking, moves would arrive only while a button is held and hover could not show.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  repeat_ = clock.CreateTimer([this] { RepeatTick(); });
}

TSkinScrollBar::~TSkinScrollBar() {
  // The timer's callback captures this, so it must not run once the bar is going away.
  if (repeat_) repeat_->Stop();
}

int TSkinScrollBar::Thickness() const {
  // Taking the style's extent gives the skinned bar the same thickness as a plain one.
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize TSkinScrollBar::sizeHint() const {
  const int t = Thickness();
  return Vertical() ? QSize(t, 3 * t) : QSize(3 * t, t);
}

QSize TSkinScrollBar::minimumSizeHint() const {
  const int t = Thickness();
  return Vertical() ? QSize(t, 2 * t) : QSize(2 * t, t);
}

ScrollInfo TSkinScrollBar::Info() const {
  // Qt's maximum is the last position; the list-box maximum is the last item,
  // one page further on.
  ScrollInfo info;
  info.minimum = minimum();
  info.page = pageStep();
  // With positions 0 to 90 and a page of 10 this gives 99, the last of 100 items.
  info.maximum = maximum() + info.page - 1;
  info.position = value();
  info.trackPosition = sliderPosition();
  return info;
}

BarZones TSkinScrollBar::Zones() const {
  const int length = Vertical() ? height() : width();
  const int across = Vertical() ? width() : height();
  return ComputeBarZones(Info(), length, across);
}

bool TSkinScrollBar::event(QEvent* event) {
  if (event->type() == QEvent::Leave) Leave();
  return QScrollBar::event(event);
}

void TSkinScrollBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  event->accept();
  Handle(Input::Press, event->position().toPoint());
}

// Qt sends the second press of a quick pair as a double click; without this, fast clicking on an
// arrow would lose every other step.
void TSkinScrollBar::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  Handle(Input::Move, event->position().toPoint());
}

void TSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  event->accept();
  Handle(Input::Release, event->position().toPoint());
}

// Accepting the event without calling the base class keeps Qt's own scroll menu from opening.
void TSkinScrollBar::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TSkinScrollBar::hideEvent(QHideEvent* event) {
  // A bar that goes away while held must not keep scrolling.
  if (buttonDown_) {
    // Cleared before EndPress, which computes the look from it.
    buttonDown_ = false;
    EndPress();
  }
  QScrollBar::hideEvent(event);
}

void TSkinScrollBar::Leave() {
  // While the button is held the bar keeps the mouse, so leaving it must not
  // end a drag or a repeat.
  if (buttonDown_) return;
  hot_ = pressed_ = kZoneNone;
  look_ = kLookNormal;
  if (hot_ != paintedHot_ || look_ != paintedLook_) update();
}

void TSkinScrollBar::Handle(Input input, QPoint point) {
  // Kept for RepeatTick, which has no pointer position of its own.
  lastPoint_ = point;
  if (input == Input::Press) buttonDown_ = true;
  if (input == Input::Release) buttonDown_ = false;
  const int length = Vertical() ? height() : width();
  const int across = Vertical() ? width() : height();
  hot_ = HitZone(Zones(), Along(point), Across(point), length, across);
  // Only a press latches the zone, and it must follow the hit test above.
  if (input == Input::Press) pressed_ = hot_;
  look_ = ZoneLookFor(hot_, pressed_, buttonDown_);
  if (hot_ != paintedHot_ || look_ != paintedLook_) update();

  if (input == Input::Release) return EndPress();
  if (pressed_ == kZoneThumb) return Track(input, point);
  const bool steps = input == Input::Press || input == Input::Repeat;
  // Arrows and page areas step on the press and on each tick while the pointer is still on the
  // pressed zone. Moves never step, so shaking the mouse does not speed up scrolling.
  if (pressed_ != kZoneNone && steps && hot_ == pressed_) {
    Step();
    repeat_->Start(kScrollRepeatMs);
  }
}

void TSkinScrollBar::Track(Input input, QPoint point) {
  const int coord = Along(point);
  if (input == Input::Press) {
    dragStartCoord_ = coord;
    // Later moves are measured from this point and value, not from the previous move, so rounding
    // does not add up.
    dragStartPosition_ = value();
    setSliderDown(true);
    return;
  }
  if (coord == dragStartCoord_) return;
  // Straying too far from the bar returns the thumb to where the drag began.
  const bool near = InsideDragArea({0, 0, width(), height()}, point.x(), point.y());
  const int position =
      near ? DragPosition(Info(), Zones(), dragStartPosition_, dragStartCoord_, coord) : dragStartPosition_;
  setSliderPosition(position);
}

void TSkinScrollBar::Step() {
  const ScrollInfo info = Info();
  const int step = ZoneStep(pressed_, info.page, singleStep());
  // At the end of the range nothing is triggered.
  if (StepTarget(info, step) == info.position) return;
  // triggerAction is used rather than setValue because it also emits actionTriggered, which item
  // views are connected to.
  switch (pressed_) {
    case kZoneFirstArrow:
      return triggerAction(SliderSingleStepSub);
    case kZonePageBefore:
      return triggerAction(SliderPageStepSub);
    case kZonePageAfter:
      return triggerAction(SliderPageStepAdd);
    case kZoneSecondArrow:
      return triggerAction(SliderSingleStepAdd);
    default:
      return;
  }
}

void TSkinScrollBar::RepeatTick() {
  // Each tick is one shot; Handle starts the timer again after a step. The button test covers a
  // press that ended while the timer was still pending.
  repeat_->Stop();
  if (buttonDown_) Handle(Input::Repeat, lastPoint_);
}

void TSkinScrollBar::EndPress() {
  repeat_->Stop();
  // With tracking off the value lags behind the slider during a drag, so it is brought up to date
  // here, before pressed_ is cleared.
  if (pressed_ == kZoneThumb) setValue(sliderPosition());
  if (isSliderDown()) setSliderDown(false);
  pressed_ = kZoneNone;
  look_ = ZoneLookFor(hot_, pressed_, buttonDown_);
  update();
}

void TSkinScrollBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const BarZones zones = Zones();
  // Relies on the zone constants running without gaps from the first arrow to the second, as they
  // also index the spans.
  for (int zone = kZoneFirstArrow; zone <= kZoneSecondArrow; ++zone)
    DrawZone(painter, zones.spans[zone], zone);
  paintedHot_ = hot_;
  paintedLook_ = look_;
}

void TSkinScrollBar::DrawZone(QPainter& painter, const ZoneSpan& span, int zone) const {
  if (span.Length() <= 0) return;
  const int row = zone == hot_ ? look_ : kLookNormal;
  const int column = ScrollCellColumn(Vertical(), zone);
  // On a screen with more pixels the grid with twice the pixels, where the
  // skin has it: the same cells at k times the size.
  const std::shared_ptr<const QImage> twice =
      devicePixelRatioF() > 1 ? ScrollBarDoublePicture(picture_.get()) : nullptr;
  const QImage& grid = twice ? *twice : *picture_;
  const int k = twice ? 2 : 1;
  // Each cell is copied out first so smoothing never pulls in its neighbours.
  const QImage cell =
      grid.copy(column * kScrollCell * k, row * kScrollCell * k, kScrollCell * k, kScrollCell * k);
  const auto draw = [&](int at, int length, int from, int fromLength) {
    if (length <= 0) return;
    const QRect target = Vertical() ? QRect(0, at, width(), length) : QRect(at, 0, length, height());
    const QRect source = Vertical() ? QRect(0, from * k, kScrollCell * k, fromLength * k)
                                    : QRect(from * k, 0, fromLength * k, kScrollCell * k);
    painter.drawImage(target, cell.copy(source));
  };
  if (zone != kZoneThumb || span.Length() <= kThumbSliceThreshold)
    return draw(span.start, span.Length(), 0, kScrollCell);
  draw(span.start, kThumbCap, 0, kThumbCap);
  draw(span.start + kThumbCap, span.Length() - 2 * kThumbCap, kThumbCap, kThumbMiddle);
  draw(span.end - kThumbCap, kThumbCap, kThumbCap + kThumbMiddle, kThumbCap);
}

}  // namespace orvik
