// The editor's two edits: Enter stores, Escape restores, a press elsewhere in
// the program counts as Enter (left) or Escape (right), and the program chooser
// stores its pick at once.
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "messagebox/message_box.h"
#include "profiles/gameprofile/form_edit.h"
#include "skin/skin_environment.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"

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

namespace {

// The watch names a program by the resolved path of its executable
// (/usr/bin/python3 runs as /usr/bin/python3.11): a typed path to an existing
// file is stored resolved, as the chooser stores its pick. Anything else is
// kept as typed.
QString ResolvedProgramPath(const QString& typed) {
  const QFileInfo file(typed);
  if (typed.isEmpty() || !file.isAbsolute() || !file.isFile()) return typed;
  const QString resolved = file.canonicalFilePath();
  return resolved.isEmpty() ? typed : resolved;
}

}  // namespace

void TFormEdit::CommitPath() {
  const QString path = ResolvedProgramPath(pathEdit_->text());
  const bool changed = path.toStdU16String() != GetSetPath(working_, working_.current);
  SetSetPath(working_, working_.current, path.toStdU16String());
  pathEdit_->setText(QString::fromStdU16String(GetSetPath(working_, working_.current)));
  chooserPath_ = pathEdit_->text();
  if (changed) WarnSharedProgram();
}

// Two profiles bound to one program: the automatic switch takes the first, so
// the user hears of it at once.
void TFormEdit::WarnSharedProgram() {
  const std::u16string path = GetSetPath(working_, working_.current);
  if (path.empty()) return;
  for (int p = 0; p < GAME_PROFILE_COUNT; ++p) {
    if (p == working_.current || GetSetPath(working_, p) != path) continue;
    const QString note =
        GetQText(ROW_PROGRAM_ALREADY_BOUND).replace(QStringLiteral("%d"), QString::number(p + 1));
    ShowMessageBox(messageBox_, QStringLiteral("skin_message_hint.ini"), note, QString(), QString());
    return;
  }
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
  // With nothing pending in the edit the key is the dialog's: Enter confirms,
  // Escape cancels.
  const std::u16string stored =
      edit == nameEdit_ ? GetSetName(working_, working_.current) : GetSetPath(working_, working_.current);
  if (edit->text().toStdU16String() == stored) return false;
  if (edit == nameEdit_)
    enter ? CommitName() : RevertName();
  else
    enter ? CommitPath() : RevertPath();
  // Consumed: this Escape undoes the edit and must not also close the dialog.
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
