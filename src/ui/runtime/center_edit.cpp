#include "ui/runtime/center_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/runtime/core/channel_text.h"

namespace orvik {

TCenterEdit::TCenterEdit(QWidget* parent, bool numeric) : QLineEdit(parent), numeric_(numeric) {
  setAlignment(Qt::AlignCenter);
  if (numeric_) setMaxLength(NUMERIC_EDIT_MAX_LENGTH);
}

bool TCenterEdit::AcceptsChar(QChar c) const { return !numeric_ || IsNumericEditChar(c.unicode()); }

void TCenterEdit::keyPressEvent(QKeyEvent* event) {
  // Only typed text is filtered; keys without text (arrows, Delete) and
  // shortcuts carrying control characters pass untouched.
  const QString text = event->text();
  for (QChar c : text) {
    if (!AcceptsChar(c)) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TCenterEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // QLineEdit selects all on Tab; these fields keep the caret instead.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) deselect();
}

}  // namespace orvik
