#include "macros/manager/macro_number_edit.h"

#include <QRegularExpressionValidator>
#include <algorithm>

namespace orvik {

// With bounds 1 and 255, "300" gives 255, "0" gives 1 and an empty text gives 1. The minimum must
// not exceed the maximum, as std::clamp requires.
int ClampedNumber(const QString& text, int minimum, int maximum) {
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok);
  if (!ok) return minimum;
  return static_cast<int>(std::clamp<qlonglong>(v, minimum, maximum));
}

TMacroNumberEdit::TMacroNumberEdit(int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(maximum) {
  setAlignment(Qt::AlignCenter);
  setFrame(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  // A maximum of 65535 allows five characters, so 99999 can still be typed and is then clamped.
  setMaxLength(static_cast<int>(QString::number(maximum).size()));
  // Typed characters other than digits are dropped.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  setText(QString::number(minimum));
  hide();
  // Connected after the first setText, so construction emits no ValueChanged.
  connect(this, &QLineEdit::textChanged, this, [this] { Correct(); });
}

int TMacroNumberEdit::Value() const { return ClampedNumber(text(), minimum_, maximum_); }

void TMacroNumberEdit::SetValue(int value) {
  setText(QString::number(std::clamp(value, minimum_, maximum_)));
}

void TMacroNumberEdit::Correct() {
  if (correcting_) return;
  const int v = Value();
  const QString wanted = QString::number(v);
  if (text() != wanted) {
    // setText emits textChanged and so calls Correct again; the flag ends that inner call, and
    // ValueChanged is emitted once.
    correcting_ = true;
    setText(wanted);
    correcting_ = false;
  }
  emit ValueChanged(v);
}

}  // namespace orvik
