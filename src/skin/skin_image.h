#pragma once
// The display image of a page: shows the page's work bitmap and feeds the page
// its mouse events.
#include <QWidget>

namespace orvik {

class TSkin;
struct TSkinButton;

class TSkinImage : public QWidget {
  Q_OBJECT
 public:
  explicit TSkinImage(QWidget* parent = nullptr);
  ~TSkinImage() override;

  // Attaches a page (null detaches): its work bitmap is what this shows.
  void SetPage(TSkin* page);
  TSkin* Page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void Feed(QMouseEvent* event);
  // The left button went down on this window while it was not active; until
  // it is released the page treats the window as active.
  bool activatedByPress_ = false;
  int wheelRemainder_ = 0;  // eighths of a degree short of a whole notch
  TSkin* page_ = nullptr;
  // The page's button that had the focus when the focus left this image.
  TSkinButton* lastFocused_ = nullptr;
};

}  // namespace orvik
