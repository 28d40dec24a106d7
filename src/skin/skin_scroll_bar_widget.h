#pragma once
// A list's scroll bar drawn from the skin's scroll bar picture. It replaces the
// list's own bar (so the list lays it out, shows it only when the content does
// not fit and follows its enabled state) and does its own zone hit testing,
// arrow and page repeat and thumb dragging.
#include <QImage>
#include <QPoint>
#include <QScrollBar>
#include <memory>

#include "skin/core/scroll_bar_geometry.h"

namespace orvik {

class Clock;
class Timer;

class TSkinScrollBar final : public QScrollBar {
  Q_OBJECT
 public:
  TSkinScrollBar(Qt::Orientation orientation, std::shared_ptr<const QImage> picture, Clock& clock,
                 QWidget* parent = nullptr);
  ~TSkinScrollBar() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The scroll state in list-box terms and the zones it gives on this bar.
  ScrollInfo Info() const;
  BarZones Zones() const;
  int PressedZone() const { return pressed_; }
  // The grid the bar draws from.
  const QImage* Picture() const { return picture_.get(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class Input { Press, Move, Repeat, Release };
  bool Vertical() const { return orientation() == Qt::Vertical; }
  int Thickness() const;
  int Along(QPoint p) const { return Vertical() ? p.y() : p.x(); }
  int Across(QPoint p) const { return Vertical() ? p.x() : p.y(); }
  void Handle(Input input, QPoint point);
  void Track(Input input, QPoint point);
  void Step();
  void RepeatTick();
  void EndPress();
  void Leave();
  void DrawZone(class QPainter& painter, const ZoneSpan& span, int zone) const;

  std::shared_ptr<const QImage> picture_;
  std::unique_ptr<Timer> repeat_;
  bool buttonDown_ = false;
  QPoint lastPoint_;
  int hot_ = kZoneNone;
  int pressed_ = kZoneNone;
  int look_ = kLookNormal;
  int paintedHot_ = kZoneNone;
  int paintedLook_ = kLookNormal;
  int dragStartCoord_ = 0;
  int dragStartPosition_ = 0;
  bool dragged_ = false;
};

}  // namespace orvik
