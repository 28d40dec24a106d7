#pragma once
// Where a file dialog opens: the folder of the file last chosen in it, else
// the user's home. The settings folder holds the program's own files, which
// are never imported or exported, so it is never the start. Kept in memory only.
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace orvik {

class StartFolder {
 public:
  QString Folder() const {
    return !folder_.isEmpty() && QFileInfo(folder_).isDir() ? folder_ : QDir::homePath();
  }
  // chosenFile: what the dialog answered; nothing (cancelled) changes nothing.
  void Remember(const QString& chosenFile) {
    if (!chosenFile.isEmpty()) folder_ = QFileInfo(chosenFile).absolutePath();
  }

 private:
  QString folder_;
};

}  // namespace orvik
