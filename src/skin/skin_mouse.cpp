// The mouse on a page: part states, captured buttons, window dragging, clicks,
// balloon hints, the cursor and the hover watch.
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QWidget>
#include <cmath>

#include "seams/clock.h"
#include "skin/core/skin_math.h"
#include "skin/skin.h"
#include "skin/skin_image.h"

namespace orvik {

// Round and slanted shapes return before the last line, so linkedRect widens the hit area of plain
// rectangles alone.
bool TSkin::HitTest(const TSkinButton& b, const TSkinPart& p, int x, int y) const {
  const SkinRect& r = p.rect;
  if (r.IsEmpty()) return false;
  if (b.kind == TSkinButtonKind::ColorWheel && b.roundHitArea) {
    if (y < r.top || y >= r.bottom) return false;
    const double dx = x - (r.left + r.Width() / 2), dy = y - (r.top + r.Height() / 2);
    const int radius = std::min(r.Width(), r.Height()) / 2;
    // For a wheel 100 x 100 the radius is 50. The distance is cut to a whole number, so 49.9 still
    // hits and 50 does not.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= radius - 1;
  }
  if (b.HasSlant()) {
    if (y < r.top || y >= r.bottom) return false;
    // The slant shifts the left and right ends from row to row, so the span is worked out for this
    // y.
    const SlantSpan s = SlantedRow(r.left, r.right, r.bottom, r.Height(), b.leftSlant, b.rightSlant, y);
    return x >= s.left && x < s.right;
  }
  return r.Contains(x, y) || (b.linkedIsHitArea && b.linkedRect.Contains(x, y));
}

// Moves one part through hot, pressed and captured, and answers whether anything changed. While a
// part other than main is captured, its sister parts are skipped, but main is still updated.
bool TSkin::UpdatePart(TSkinButton& b, TSkinPart& p, int x, int y, bool down, bool foreground) {
  if (b.capturedPart && b.capturedPart != &p && &p != &b.main) return false;
  const bool wasCaptured = p.captured;
  bool changed = false;
  if (foreground && b.visible && HitTest(b, p, x, y)) {
    if (!p.hot) p.hot = changed = true;
    // A click needs the release over the part that was pressed and captured. Moving onto a part
    // with the button already down counts as pressing it.
    if (p.pressed && !down && p.captured) {
      p.captured = p.pressed = false;
      p.clicked = changed = true;
    } else if (!p.pressed && down) {
      p.pressed = p.captured = changed = true;
    }
  } else {
    // Leaving with the button down clears pressed but keeps captured: coming back presses the part
    // again, and a release outside ends the capture without a click.
    if (p.hot || p.pressed) {
      p.hot = p.pressed = false;
      changed = true;
    }
    if ((!foreground || !down) && p.captured) {
      p.captured = false;
      changed = true;
    }
  }
  // capturedPart names a sub-part and never main, whose capture is followed by the page in
  // captured_.
  if (&p != &b.main) {
    if (b.capturedPart == &p && !p.captured) b.capturedPart = nullptr;
    if (!wasCaptured && p.captured) b.capturedPart = &p;
  }
  return changed;
}

// The thumb of a slider holds the mouse: it follows the point while the button
// is down; the release is completed at every part's own centre.
bool TSkin::UpdateThumbDrag(TSkinButton& b, int x, int y, bool down, bool foreground) {
  if (down && foreground) {
    bool clicked = true;
    if (b.visible && b.IsActive()) {
      slider_.FollowThumb(b, x, y);
      b.thumb.clicked = slider_.PositionFromPoint(b, x, y) != b.sliderPosition;
      clicked = b.thumb.clicked;
    }
    b.main.captured = true;
    b.main.clicked = clicked;
    return true;
  }
  bool changed = false;
  for (TSkinPart* p : {&b.main, &b.thumb, &b.track})
    changed |= UpdatePart(b, *p, p->rect.CenterX(), p->rect.CenterY(), down, foreground);
  // A drag that ends without a click (focus lost) leaves the thumb where the
  // position says.
  if (!b.thumb.captured && !b.thumb.clicked) slider_.PlaceThumb(b);
  return changed;
}

void TSkin::UpdateButton(TSkinButton& b, int x, int y, bool down, bool foreground) {
  bool changed = false;
  if (b.kind == TSkinButtonKind::Slider && b.capturedPart == &b.thumb) {
    b.changed = UpdateThumbDrag(b, x, y, down, foreground) || b.changed;
    return;
  }
  changed |= UpdatePart(b, b.main, x, y, down, foreground);
  if (b.kind == TSkinButtonKind::UpDown) {
    changed |= UpdatePart(b, b.textArea, x, y, down, foreground);
    changed |= UpdatePart(b, b.upArrow, x, y, down, foreground);
    changed |= UpdatePart(b, b.downArrow, x, y, down, foreground);
  } else if (b.kind == TSkinButtonKind::Slider) {
    const bool thumbChanged = UpdatePart(b, b.thumb, x, y, down, foreground);
    changed |= thumbChanged;
    // The thumb lies over the track. When the thumb reacts, the track is told the mouse is gone,
    // so one press does not work on both.
    if (thumbChanged)
      changed |= UpdatePart(b, b.track, x, y, false, false);
    else
      changed |= UpdatePart(b, b.track, x, y, down, foreground);
  }
  if (changed) b.changed = true;
}

void TSkin::UpdateCursor(const TSkinButton* forButton) {
  if (!image_) return;
  bool hand = false;
  // While a button holds the mouse, it alone decides the shape; otherwise the page as a whole
  // does.
  if (forButton)
    hand = forButton->IsActive() && (forButton->main.hot || forButton->main.pressed);
  else
    hand = IsAnyButtonActive();
  const Qt::CursorShape shape = hand ? Qt::PointingHandCursor : Qt::ArrowCursor;
  if (image_->cursor().shape() != shape) image_->setCursor(shape);
}

void TSkin::HandleBalloon(TSkinButton& b) {
  SkinBalloon* balloon = SkinEnv().balloon;
  if (!balloon) return;
  const TSkinPart& m = b.main;
  const QString text = b.hintIsCaption ? b.caption : b.hint;
  if (m.hot && !m.pressed && !m.captured && !m.clicked && b.showBalloonHint && !text.isEmpty()) {
    if (balloon->IsShowing() || !parent_) return;
    const QPoint origin = image_ ? image_->pos() : QPoint(left_, top_);
    QPoint at(origin.x() + b.main.rect.CenterX(), origin.y() + b.main.rect.top);
    bool pointsDown = false;
    const QWidget* window = parent_->window();
    const int screenH = SkinEnv().screenRect().height();
    // Near the top of the screen the balloon goes below the button. On a screen 800 high the limit
    // is 100: window top 50 plus point 30 is 80, so it goes below.
    if (window->geometry().top() + at.y() < screenH / 8) {
      at.setY(origin.y() + b.main.rect.bottom);
      pointsDown = true;
    }
    balloon->Show(parent_, at, pointsDown, text);
  } else if (balloon->IsShowing()) {
    balloon->Cancel();
  }
}

void TSkin::DragWindow(bool down, bool foreground) {
  if (!down || !foreground) {
    // The desktop's move has ended (it held the pointer meanwhile): the window
    // is in its new place now.
    if (dragging_ && systemMove_ && parent_)
      QCoreApplication::postEvent(parent_->window(), new SkinWindowMovedEvent(SkinEnv().windowMovedWParam,
                                                                              SkinEnv().windowMovedLParam));
    dragging_ = false;
    systemMove_ = false;
    systemMovePending_ = false;
    return;
  }
  if (systemMove_) return;
  const QPoint cursor = SkinEnv().cursorPos();
  if (cursor == dragAnchor_ || !parent_) return;
  QWidget* window = parent_->window();
  if (systemMovePending_) {
    // The desktop takes the move only once the pointer has travelled with the
    // button held: handed over at the press, a press and release that come
    // together (a tap, a short click) leave the desktop moving the window
    // with the pointer until the next click.
    if ((cursor - dragAnchor_).manhattanLength() < QApplication::startDragDistance()) return;
    systemMovePending_ = false;
    systemMove_ = SkinEnv().startSystemMove(window);
    if (systemMove_) return;
  }
  window->move(window->pos() + (cursor - dragAnchor_));
  QCoreApplication::postEvent(
      window, new SkinWindowMovedEvent(SkinEnv().windowMovedWParam, SkinEnv().windowMovedLParam));
  dragAnchor_ = cursor;
}

void TSkin::MouseEvent(int x, int y, bool down, bool foreground) {
  if (!down)
    swallowNextPress_ = false;
  else if (swallowNextPress_)
    down = false;
  if (dragging_) {
    DragWindow(down, foreground);
    return;
  }
  lastX_ = x;
  lastY_ = y;
  bool anything = false;
  if (captured_) {
    TSkinButton& b = *captured_;
    UpdateButton(b, x, y, down, foreground);
    if (b.changed) {
      b.changed = false;
      anything = true;
      UpdateCursor(&b);
      DrawButton(b);
    }
    if (!b.main.captured) captured_ = nullptr;
  } else {
    for (auto& bp : buttons_) {
      TSkinButton& b = *bp;
      UpdateButton(b, x, y, down, foreground);
      if (b.changed && !b.main.hot) {
        b.changed = false;
        anything = true;
        DrawButton(b);
        if (SkinEnv().balloon && SkinEnv().balloon->IsShowing()) SkinEnv().balloon->Cancel();
        if (SkinEnv().helpLine) SkinEnv().helpLine(*this, b, false);
      }
    }
    for (auto& bp : buttons_)
      if (bp->main.captured) {
        captured_ = bp.get();
        break;
      }
    for (auto& bp : buttons_) {
      TSkinButton& b = *bp;
      if (!b.changed) continue;
      b.changed = false;
      anything = true;
      DrawButton(b);
      if (SkinEnv().helpLine) SkinEnv().helpLine(*this, b, true);
      HandleBalloon(b);
    }
    UpdateCursor(nullptr);
    if (dragByBackground_ && foreground && down && !captured_) {
      dragging_ = true;
      dragAnchor_ = SkinEnv().cursorPos();
      systemMove_ = false;
      systemMovePending_ = parent_ && SkinEnv().startSystemMove;
    }
  }
  Flush(false);
  EndArrowRepeat(down);
  WatchArrowRepeat();
  bool alive = true;
  anything |= HandleClicks(down, foreground, alive);
  if (!alive) return;
  if (anything) StartHoverWatch();
}

bool TSkin::HandleClicks(bool down, bool foreground, bool& alive) {
  bool any = false;
  // Index-based: a callback may change the page's buttons.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    TSkinButton& b = *buttons_[i];
    if (!b.main.clicked) continue;
    // Cleared before the callback, so mouse events handled while it runs cannot fire the same
    // click twice.
    b.main.clicked = false;
    any = true;
    if (!b.IsActive()) continue;
    bool fire = false;
    switch (b.kind) {
      case TSkinButtonKind::Check:
        // A negative group is a plain check box, which toggles at each click. In a radio group a
        // click can only switch a button on; clicking the checked one fires nothing.
        if (b.radioGroup < 0) {
          SetCheckedButton(b, !b.checked);
          fire = true;
        } else if (!b.checked) {
          SetCheckedButton(b, true);
          fire = true;
        }
        break;
      case TSkinButtonKind::UpDown:
      case TSkinButtonKind::Slider:
      case TSkinButtonKind::Progress:
      case TSkinButtonKind::ColorWheel:
        fire = ClickValueControl(b, down, foreground);
        break;
      default:
        fire = true;
    }
    if (fire && !Fire(b, down, foreground)) {
      alive = false;
      return any;
    }
  }
  return any;
}

// Calls the page callback for b; answers false when the callback destroyed the page.
bool TSkin::Fire(TSkinButton& b, bool down, bool foreground) {
  Redraw(b);
  if (!onEvent_) return true;
  if (!down)
    swallowNextPress_ = true;
  else if (!foreground)
    swallowNextPress_ = false;
  // Watches life_ without keeping it alive; the page's destructor resets it.
  const std::weak_ptr<int> alive = life_;
  ++SkinEventDepth();
  if (b.busyWhileHandling) {
    b.notBusy = false;
    Redraw(b);
  }
  const TSkinEvent callback = onEvent_;  // the page may be gone when it returns
  callback(*this, b);
  if (alive.expired()) {
    // Both ways out must lower the count, or IsSkinEventRunning would stay true for good. It is
    // not part of the page, so it can still be reached here.
    --SkinEventDepth();
    return false;
  }
  if (b.busyWhileHandling) {
    b.notBusy = true;
    Redraw(b);
  }
  --SkinEventDepth();
  return true;
}

void TSkin::MousePress(int x, int y, bool foreground) {
  // The guard is for a button still held from before the click (a menu or a
  // dialog that closed on a press); a new press has been up in between.
  swallowNextPress_ = false;
  MouseEvent(x, y, true, foreground);
}

// The point does not matter: with foreground false no part is hit, captures end without a click
// and a window drag stops.
void TSkin::MouseLeave() { MouseEvent(0, 0, false, false); }

void TSkin::StartHoverWatch() {
  if (hoverTimer_) hoverTimer_->Start(100);
}

bool TSkin::IsHoverWatchActive() const { return hoverTimer_ && hoverTimer_->IsActive(); }

// The image passes on presses, moves and releases but no leave event, so this check finds out that
// the pointer has gone and clears the hot button.
void TSkin::HoverTick() {
  const SkinEnvironment& env = SkinEnv();
  if (!image_ || !parent_) {
    hoverTimer_->Stop();
    return;
  }
  // With the button held, a captured part or a window drag may go on outside the image, so the
  // check waits for the release.
  if (env.leftButtonDown()) return;
  QWidget* under = env.widgetUnderCursor();
  QWidget* window = parent_->window();
  if (under != image_ || !env.isForeground(window) || (under && under->window() != window)) {
    MouseLeave();
    // Must come after MouseLeave, which starts the watch again when it changes a button.
    hoverTimer_->Stop();
  }
}

}  // namespace orvik
