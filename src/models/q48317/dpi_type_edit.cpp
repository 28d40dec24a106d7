#include "models/q48317/dpi_type_edit.h"

#include <QApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QWheelEvent>

namespace orvik {

DpiTypeEdit::DpiTypeEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("DpiTypeEdit"));
  setValidator(new QIntValidator(0, 99999, this));
  setMaxLength(5);
  setAlignment(Qt::AlignCenter);
  setFrame(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  hide();
}

void DpiTypeEdit::Open(const QRect& rect, int dpi, std::function<void(int)> onValue,
                       std::function<void(int)> onStep) {
  onValue_ = std::move(onValue);
  onStep_ = std::move(onStep);
  wheelRemainder_ = 0;
  setGeometry(rect);
  ShowValue(dpi);
  returnFocus_ = QApplication::focusWidget() != this ? QApplication::focusWidget() : returnFocus_.data();
  show();
  raise();
  setFocus(Qt::MouseFocusReason);
  qApp->installEventFilter(this);
}

void DpiTypeEdit::Close() {
  qApp->removeEventFilter(this);
  // Closed from the keyboard, the edit still has the focus: it goes back to
  // where it came from (before hiding, which would pass it on to the next
  // control). Closed by a click elsewhere, the click placed it.
  handingBack_ = true;
  if (hasFocus() && returnFocus_ && returnFocus_->isVisible()) returnFocus_->setFocus(Qt::OtherFocusReason);
  handingBack_ = false;
  returnFocus_ = nullptr;
  hide();
}

bool DpiTypeEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched != this && watched->isWidgetType() && isVisible())
    Commit();
  return false;
}

void DpiTypeEdit::ShowValue(int dpi) {
  setText(QString::number(dpi));
  selectAll();
}

void DpiTypeEdit::Commit() {
  if (isHidden()) return;
  // Close first: taking the value redraws the page, which may open it again.
  Close();
  bool ok = false;
  const int dpi = text().toInt(&ok);
  auto take = std::move(onValue_);
  onValue_ = nullptr;
  onStep_ = nullptr;
  if (ok && take) take(dpi);
}

void DpiTypeEdit::Cancel() {
  onValue_ = nullptr;
  onStep_ = nullptr;
  Close();
}

void DpiTypeEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit();
      return;
    case Qt::Key_Escape:
      Cancel();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (onStep_) onStep_(event->key() == Qt::Key_Up ? 1 : -1);
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void DpiTypeEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!handingBack_) Commit();  // closing hands the focus back itself
}

void DpiTypeEdit::wheelEvent(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / 120;
  wheelRemainder_ -= steps * 120;
  if (steps != 0 && onStep_) onStep_(steps);
  event->accept();
}

}  // namespace orvik
