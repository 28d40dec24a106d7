#pragma once
// Our colour controls for pages that edit a colour: a panel of hue across and
// saturation down, and a track bar for the brightness of the panel's colour.
#include <QColor>
#include <QWidget>

namespace orvik {

class TSkinColorPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TSkinColorPanel(QWidget* parent = nullptr);
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // The colour at a point of the panel (full brightness).
  QColor ColorAt(QPoint p) const;

 signals:
  void colorChanged(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Pick(QPoint p);
  QColor color_ = Qt::red;
};

class TSkinColorTrackBar : public QWidget {
  Q_OBJECT
 public:
  explicit TSkinColorTrackBar(QWidget* parent = nullptr);
  Qt::Orientation Orientation() const { return orientation_; }
  void SetOrientation(Qt::Orientation o);
  int Value() const { return value_; }  // 0..255
  void SetValue(int value);
  void SetBaseColor(const QColor& color);

 signals:
  void valueChanged(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Pick(QPoint p);
  Qt::Orientation orientation_ = Qt::Horizontal;
  int value_ = 255;
  QColor base_ = Qt::white;
};

}  // namespace orvik
