#include "skin/skin_image.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "base/startup_trace.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_environment.h"

namespace orvik {

namespace {

// Draws r of work in bands of rows, each shown to the painter as an image of
// its own (no copy). The window's surface takes another pixel format, and Qt
// spreads the drawing of a larger image over a pool of threads it starts for
// that and keeps for half a minute; a band of at most 32 rows and 2^15
// pixels is drawn on this thread, as small paints already were.
void DrawInBands(QPainter& painter, const QImage& work, const QRect& r) {
  constexpr int kMaxBandRows = 32;
  constexpr int kMaxBandPixels = 1 << 15;
  const QRect area = r & work.rect();
  if (area.isEmpty()) return;
  const int rows = std::clamp(kMaxBandPixels / area.width(), 1, kMaxBandRows);
  const qsizetype offset = qsizetype{area.left()} * work.depth() / 8;
  for (int y = area.top(); y <= area.bottom(); y += rows) {
    const int h = std::min(rows, area.bottom() + 1 - y);
    const QImage band(work.constScanLine(y) + offset, area.width(), h, work.bytesPerLine(), work.format());
    painter.drawImage(QPoint(area.left(), y), band);
  }
}

// Whether the user's last key or click was Tab (or Shift+Tab): the focus
// that arrives with a Tab reason then comes from the keyboard, not from Qt
// passing it on when the control that had it was hidden.
class TabKeyWatch final : public QObject {
 public:
  static bool LastInputWasTab() { return Instance().lastWasTab_; }
  static void Install() { (void)Instance(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Shift) lastWasTab_ = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        break;
      }
      case QEvent::MouseButtonPress:
        lastWasTab_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // One per application object (it goes with it).
  static TabKeyWatch& Instance() {
    static QPointer<TabKeyWatch> watch;
    static TabKeyWatch fallback;  // no application object: nothing to watch
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return fallback;
    if (!watch) {
      watch = new TabKeyWatch;
      watch->setParent(app);
      app->installEventFilter(watch);
    }
    return *watch;
  }
  bool lastWasTab_ = false;
};

// The same from a bitmap in device pixels (its devicePixelRatio set): the
// painter draws in device pixels, so each pixel lands on one of the screen's.
void DrawDeviceInBands(QPainter& painter, const QImage& work, const QRect& r, qreal screenRatio) {
  const qreal ratio = work.devicePixelRatio();
  const QRect device(
      QPoint(static_cast<int>(std::floor(r.left() * ratio)), static_cast<int>(std::floor(r.top() * ratio))),
      QPoint(static_cast<int>(std::ceil((r.right() + 1) * ratio)) - 1,
             static_cast<int>(std::ceil((r.bottom() + 1) * ratio)) - 1));
  painter.save();
  // Above the bitmap's ratio (a screen beyond 2x) it is scaled up smoothly.
  painter.scale(1.0 / ratio, 1.0 / ratio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, screenRatio != ratio);
  // The bands are made with a ratio of 1: a pixel is a unit of the painter now.
  DrawInBands(painter, work, device);
  painter.restore();
}

}  // namespace

TSkinImage::TSkinImage(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Tab reaches the page's buttons; a click does not take the focus from an
  // edit the user is typing in.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  InstallSkinAccessibility();
  TabKeyWatch::Install();
}

TSkinImage::~TSkinImage() {
  if (page_ && page_->image_ == this) page_->image_ = nullptr;
}

void TSkinImage::SetPage(TSkin* page) {
  page_ = page;
  lastFocused_ = nullptr;
}

void TSkinImage::paintEvent(QPaintEvent* event) {
  if (!page_ || page_->Work().isNull()) return;
  QPainter painter(this);
  // Outside the window's shape stays transparent, for a compositor to show
  // what lies behind the rounded corners.
  const QWidget* top = window();
  if (top->testAttribute(Qt::WA_TranslucentBackground) && !top->mask().isEmpty())
    painter.setClipRegion(top->mask().translated(-mapTo(top, QPoint(0, 0))));
  // The window may have moved to a screen of another resolution.
  const qreal ratio = devicePixelRatioF();
  page_->SetDeviceRatio(ratio);
  if (page_->Device().IsActive())
    DrawDeviceInBands(painter, page_->Device().Work(), event->rect(), ratio);
  else
    DrawInBands(painter, page_->Work(), event->rect());
  static bool firstPaint = true;
  if (firstPaint) {
    firstPaint = false;
    StartupMark("first page painted");
  }
}

void TSkinImage::Feed(QMouseEvent* event) {
  if (!page_) return;
  const QPoint p = event->position().toPoint();
  const bool down = (event->buttons() & Qt::LeftButton) != 0;
  bool foreground = SkinEnv().isForeground(window());
  // A press on a window that is not active activates it and counts, as a
  // click does on desktops that focus on click. Otherwise the first click
  // after a dialog closed without handing the focus back would be lost.
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (!foreground && down && press) {
    window()->activateWindow();
    activatedByPress_ = true;
  }
  if (activatedByPress_) foreground = true;
  if (!down) activatedByPress_ = false;
  if (down && press)
    page_->MousePress(p.x(), p.y(), foreground);
  else
    page_->MouseEvent(p.x(), p.y(), down, foreground);
}

void TSkinImage::mousePressEvent(QMouseEvent* event) { Feed(event); }
void TSkinImage::mouseMoveEvent(QMouseEvent* event) { Feed(event); }
void TSkinImage::mouseReleaseEvent(QMouseEvent* event) { Feed(event); }
void TSkinImage::wheelEvent(QWheelEvent* event) {
  if (!page_) return;
  // Touchpads send fractions of a notch; whole notches step.
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / 120;
  wheelRemainder_ -= steps * 120;
  const QPoint p = event->position().toPoint();
  if (steps != 0) page_->WheelEvent(p.x(), p.y(), steps);
  event->accept();
}

void TSkinImage::keyPressEvent(QKeyEvent* event) {
  if (page_ && page_->KeyPress(event->key())) return;
  QWidget::keyPressEvent(event);  // Enter and Escape go on to the window
}

void TSkinImage::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!page_) return;
  const Qt::FocusReason reason = event->reason();
  const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
  if (!byTab || !TabKeyWatch::LastInputWasTab()) {
    // (A Tab reason without a Tab key: Qt passed the focus on from a control
    // that was hidden. No button is framed, and Enter presses none, until
    // the user moves the focus here.)
    // Back from an editor, a dialog or another window: the button that had
    // the focus has it again.
    if (lastFocused_ && page_->IsTabStop(*lastFocused_)) page_->SetFocusedButton(lastFocused_);
    return;
  }
  page_->SetFocusedButton(nullptr);
  if (page_->EnterFocus(reason == Qt::TabFocusReason)) return;
  // Nothing here to use: pass the focus on (once, should no other control of
  // the window take it either).
  static bool passing = false;
  if (passing) return;
  passing = true;
  focusNextPrevChild(reason == Qt::TabFocusReason);
  passing = false;
}

void TSkinImage::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (!page_) return;
  lastFocused_ = page_->FocusedButton();
  page_->SetFocusedButton(nullptr);
}

bool TSkinImage::focusNextPrevChild(bool next) {
  // Tab on the page moves within it; from a page that has the focus but no
  // framed button yet, Tab starts at its first (or last) stop.
  if (page_ && isVisible() && (page_->FocusedButton() || hasFocus()) && page_->MoveFocus(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

// A quick second click is a press like any other.
void TSkinImage::mouseDoubleClickEvent(QMouseEvent* event) { Feed(event); }

}  // namespace orvik
