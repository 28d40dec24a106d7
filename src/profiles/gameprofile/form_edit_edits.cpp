// The editor's two edits: Enter stores, Escape restores, a press elsewhere in
// the program counts as Enter (left) or Escape (right), and the program chooser
// stores its pick at once.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "skin/skin_environment.h"
#include "profiles/gameprofile/form_edit.h"

namespace orvik {

void TFormEdit::CommitName() {
  SetSetName(working_, working_.current, nameEdit_->text().toStdU16String());
  nameEdit_->setText(QString::fromStdU16String(GetSetName(working_, working_.current)));
  RefreshCaption();
}

void TFormEdit::RevertName() {
  nameEdit_->setText(QString::fromStdU16String(GetSetName(working_, working_.current)));
  RefreshCaption();
}

void TFormEdit::CommitPath() {
  SetSetPath(working_, working_.current, pathEdit_->text().toStdU16String());
  pathEdit_->setText(QString::fromStdU16String(GetSetPath(working_, working_.current)));
  chooserPath_ = pathEdit_->text();
}

void TFormEdit::RevertPath() {
  pathEdit_->setText(QString::fromStdU16String(GetSetPath(working_, working_.current)));
}

void TFormEdit::BrowseProgram() {
  if (!chooser_) return;
  const QString chosen = chooser_(this, chooserPath_);
  if (chosen.isEmpty()) return;
  pathEdit_->setText(chosen);
  CommitPath();
}

bool TFormEdit::HandleEditKey(QLineEdit* edit, int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!enter && key != Qt::Key_Escape) return false;
  if (edit == nameEdit_)
    enter ? CommitName() : RevertName();
  else
    enter ? CommitPath() : RevertPath();
  // Consumed: Escape must not reach the dialog, which would close.
  return true;
}

void TFormEdit::HandlePressElsewhere(QObject* target, Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  if (!SkinEnv().isForeground(this)) return;
  const auto* widget = qobject_cast<const QWidget*>(target);
  for (QLineEdit* edit : {nameEdit_, pathEdit_}) {
    if (!edit->isVisible()) continue;
    if (widget && (widget == edit || edit->isAncestorOf(widget))) continue;
    if (button == Qt::LeftButton)
      edit == nameEdit_ ? CommitName() : CommitPath();
    else
      edit == nameEdit_ ? RevertName() : RevertPath();
  }
}

bool TFormEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == nameEdit_ || watched == pathEdit_))
    return HandleEditKey(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event)->key());
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  // Only presses on widgets count: the same press also passes the window
  // object first, where it cannot tell which control is under the cursor.
  if (press && IsRunning() && watched->isWidgetType())
    HandlePressElsewhere(watched, static_cast<QMouseEvent*>(event)->button());
  return QDialog::eventFilter(watched, event);
}

}  // namespace orvik
