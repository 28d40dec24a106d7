#pragma once
// A one-line edit whose text is centred, for the small value fields of pages
// and dialogs. It keeps the caret where the user clicked or tabbed in instead
// of selecting everything, and the numeric variant takes digits only.
#include <QLineEdit>

namespace orvik {

class TCenterEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCenterEdit(QWidget* parent = nullptr, bool numeric = false);

  bool IsNumeric() const { return numeric_; }
  // Whether a typed character reaches the text.
  bool AcceptsChar(QChar c) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool numeric_;
};

}  // namespace orvik
