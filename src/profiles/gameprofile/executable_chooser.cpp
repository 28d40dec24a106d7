// The program chooser of the game profile editor. Linux programs carry no
// ".exe", so the dialog lists folders and the files that may be executed.
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include "profiles/gameprofile/form_edit.h"

namespace orvik {
namespace {

class ExecutableFilter final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!model) return true;
    const QFileInfo info = model->fileInfo(model->index(row, 0, parent));
    return info.isDir() || (info.isFile() && info.isExecutable());
  }
};

}  // namespace

QString ChooseExecutable(QWidget* parent, const QString& proposedPath) {
  QFileDialog dialog(parent);
  // The proxy filter needs Qt's own dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setProxyModel(new ExecutableFilter(&dialog));
  if (!proposedPath.isEmpty()) {
    const QFileInfo proposed(proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  const QFileInfo chosen(dialog.selectedFiles().first());
  if (!chosen.isFile()) return QString();
  // The watch names programs by the resolved path of their executable.
  const QString resolved = chosen.canonicalFilePath();
  return resolved.isEmpty() ? chosen.absoluteFilePath() : resolved;
}

}  // namespace orvik
