#pragma once
// The in-place edit of a DPI box: a click on the number lets the user type a
// value; Enter or a click elsewhere takes it, Escape leaves the box as it was,
// the arrow keys and the wheel step it.
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace orvik {

class DpiTypeEdit final : public QLineEdit {
 public:
  explicit DpiTypeEdit(QWidget* parent);

  // Shows the edit over rect (parent coordinates) with dpi selected, for the
  // box of one level; typed values go to onValue, steps to onStep.
  void Open(const QRect& rect, int dpi, std::function<void(int dpi)> onValue,
            std::function<void(int)> onStep);
  // Takes the typed value, if any, and hides the edit.
  void Commit();
  // Hides the edit without taking what was typed.
  void Cancel();
  // The value shown after a step, while the edit stays open.
  void ShowValue(int dpi);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A press anywhere else takes the typed value first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The control that had the focus when the edit opened (the DPI box, when
  // the keyboard opened it): Enter or Escape hands the focus back to it.
  QPointer<QWidget> returnFocus_;
  bool handingBack_ = false;
  std::function<void(int)> onValue_;
  std::function<void(int)> onStep_;
  int wheelRemainder_ = 0;
  void Close();
};

}  // namespace orvik
