#pragma once
// The centred number fields of the macro page (repeat count, delays): digits
// only, and a value out of range is replaced at once by the nearest bound,
// an empty or unreadable text by the lower bound.
#include <QLineEdit>

namespace orvik {

class TMacroNumberEdit final : public QLineEdit {
  Q_OBJECT
 public:
  TMacroNumberEdit(int minimum, int maximum, QWidget* parent);

  int Value() const;
  void SetValue(int value);
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }

 signals:
  void ValueChanged(int value);

 private:
  void Correct();

  int minimum_;
  int maximum_;
  bool correcting_ = false;
};

// The text's number, clamped to minimum..maximum; minimum when not a number.
int ClampedNumber(const QString& text, int minimum, int maximum);

}  // namespace orvik
