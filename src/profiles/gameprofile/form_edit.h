#pragma once
// TFormEdit: the game profile editor. A modal skinned window in which the user
// names the five profiles and binds each to a program; it works on a copy of
// the caller's set and hands the copy back only on Ok. "Profile Apply" and
// "Import" commit through the host without closing.
//
// Files: form_edit.cpp (opening, closing, page events), form_edit_edits.cpp
// (the two edits: Enter, Escape, clicks elsewhere, the program chooser).
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "profiles/gameprofile/core/game_profile_set.h"
#include "profiles/gameprofile/game_profile_page.h"
#include "skin/skinned_modal.h"

class QLineEdit;

namespace orvik {

class GameProfileHost;
class TFormHint;
class TSkin;
class TSkinImage;
struct TSkinButton;

class TFormEdit;

// Runs the open editor until it is closed and answers its result; the default
// is QDialog::exec. Tests replace it to drive the editor without blocking.
using TFormEditRunner = std::function<int(TFormEdit& form)>;
// Asks for a program: parent window, the path proposed (the selected profile's
// bound program). Answers the chosen path, or an empty text when cancelled.
using ExecutableChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;

class TFormEdit final : public TSkinnedModal {
  Q_OBJECT
 public:
  // skinFolder: the skin root; host: the main window's side of the editor.
  TFormEdit(QString skinFolder, GameProfileHost& host);
  ~TFormEdit() override;

  // Runs the editor on a copy of set; copies it back only on Ok. 1 Ok, 2 Cancel
  // (also when the page cannot be built or an editor is already open).
  int ShowGameProfiles(const QString& skinFile, TGameProfileSet& set, const QRect& bounds);
  // Ends an open editor with Cancel (the main window closes).
  void CloseEditor();

  void SetRunner(TFormEditRunner runner) { runner_ = std::move(runner); }
  void SetChooser(ExecutableChooser chooser) { chooser_ = std::move(chooser); }
  // Where the editor's notes go (a program bound twice); null: none is shown.
  void SetMessageBox(TFormHint* box) { messageBox_ = box; }

  // ---- Access (main window, tests) ----
  bool IsShowing() const { return IsRunning(); }
  GameProfileHost& Host() const { return host_; }
  QLineEdit* NameEdit() const { return nameEdit_; }
  QLineEdit* PathEdit() const { return pathEdit_; }
  const TGameProfileSet& Working() const { return working_; }

  // ---- Editing (the edits' keys and the clicks elsewhere end up here) ----
  void CommitName();
  void RevertName();
  void CommitPath();
  void RevertPath();
  // Runs the chooser; a chosen program is committed at once.
  void BrowseProgram();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void MakeEdits();
  void PageEvent(TSkin& page, TSkinButton& button);
  bool BuildPage(const QString& skinFile, const QRect& bounds);
  void ShowProfile(int profile);
  void RefreshCaption();
  void Apply();
  void Import();
  bool HandleEditKey(QLineEdit* edit, int key);
  void HandlePressElsewhere(QObject* target, Qt::MouseButton button);
  // Says so when the path just stored is another profile's program too.
  void WarnSharedProgram();

  GameProfileHost& host_;
  QLineEdit* nameEdit_ = nullptr;  // TntEditName
  QLineEdit* pathEdit_ = nullptr;  // TntEditExeName
  TGameProfileSet working_;
  TGameProfileSet* caller_ = nullptr;  // the caller's set while the editor is open
  QString chooserPath_;                // the chooser's proposed file
  TFormEditRunner runner_;
  ExecutableChooser chooser_;
  TFormHint* messageBox_ = nullptr;
};

// The file dialog for programs: existing files that may be executed, with
// symbolic links resolved, since the foreground watch names a program by the
// resolved path of its executable.
QString ChooseExecutable(QWidget* parent, const QString& proposedPath);

}  // namespace orvik
