#pragma once
// The profile import and export of the main page and the mouse's pages: the
// file dialogs, the checks of the chosen file, the import question and its
// result on the status line.
#include <QString>
#include <functional>

#include "ui/main/start_folder.h"

class QWidget;

namespace orvik {

class ProfileEdits;
class SlotView;
class TFormHint;

// Chooses a file: save or open, starting folder, filter, proposed name.
// Returns an empty text when cancelled. Replaced in tests.
using FileDialogFunction =
    std::function<QString(QWidget* parent, bool save, const QString& folder, const QString& filter,
                          const QString& proposedName, const QString& defaultSuffix)>;

class ProfileFileDialogs {
 public:
  // owner: the dialogs' parent; fileDialog: the dialog the window uses now;
  // showImported: the imported profile is to be shown (SwitchProfile(-1, -1)).
  ProfileFileDialogs(const SlotView& slotView, ProfileEdits& edits, QWidget* owner,
                     std::function<QString(bool save, const QString& folder, const QString& filter,
                                           const QString& proposedName, const QString& defaultSuffix)>
                         fileDialog,
                     std::function<void()> showImported);

  // The window's message box, lent once it is made; none: every question
  // counts as declined.
  void UseMessageBox(TFormHint* box) { box_ = box; }

  void ExportProfileDialog(int profile);
  // True when a profile was imported.
  bool ImportProfileDialog(int profile);
  // Where the dialogs open: the folder last used, else the user's home.
  QString ProfileDialogFolder() const { return folder_.Folder(); }

 private:
  bool IsOwnProfileFile(const QString& path) const;
  const SlotView& slots_;
  ProfileEdits& edits_;
  QWidget* owner_;
  TFormHint* box_ = nullptr;
  std::function<QString(bool, const QString&, const QString&, const QString&, const QString&)> fileDialog_;
  std::function<void()> showImported_;
  StartFolder folder_;
};

}  // namespace orvik
