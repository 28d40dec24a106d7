#pragma once
// The windows the main window opens for the device pages and the services it
// lends them: the macro manager on the macro page, the game profile editor's
// host, the update window, and the run-time controls of the pages.
#include <QPoint>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "seams/clock.h"

class QAction;
class QMenu;
class QWidget;

namespace orvik {

class BootloaderSession;
class GameProfileHost;
class GameProfileWindowHost;
class KeyCapture;
class KeyNames;
class ProfileFileDialogs;
class ProfileSwitcher;
class ProgramWatch;
class RuntimeControlPools;
class ShellActions;
class SlotView;
class TFormHint;
class TFormUpdate;
class TMacroManager;
class TSkin;
class UpdateWindowAdapter;
class WindowDialogs;
struct AppFolders;
struct ApplicationFlags;

using MenuRunner = std::function<QAction*(QMenu*, QPoint)>;

// What the lent windows ask of the main window.
struct PageWindowsHost {
  QWidget* window = nullptr;
  std::function<MenuRunner()> menuRunner;  // where popup menus open now
  // A popup menu of a page button, sized for the button and shown below it.
  std::function<QAction*(QMenu*, TSkin&, const QString&)> buttonMenu;
  // The macro manager's export and import dialog: save or open, proposed name.
  std::function<QString(bool save, const QString& proposedName)> macroFileDialog;
  // The macro page's Ok or Cancel: back to the page the user came from.
  std::function<void()> macroPageClosed;
};

// The desktop services the lent windows use; any may be absent.
struct PageWindowsSeams {
  ShellActions* shell = nullptr;
  KeyCapture* keys = nullptr;
  const KeyNames* keyNames = nullptr;
};

class PageWindows {
 public:
  PageWindows(PageWindowsHost host, PageWindowsSeams seams, Clock& clock, const SlotView& slotView,
              ProfileSwitcher& profiles, ProfileFileDialogs& files, ProgramWatch& programs,
              const ApplicationFlags& flags, const AppFolders& folders);
  ~PageWindows();
  PageWindows(const PageWindows&) = delete;
  PageWindows& operator=(const PageWindows&) = delete;

  RuntimeControlPools& RuntimeControls();
  // The main window's dialogs, lent once they are made: the message box for
  // the macro manager and the update window, and the game profile editor.
  void UseDialogs(WindowDialogs& dialogs) { dialogs_ = &dialogs; }

  // The game profile editor's view of the main window (made once).
  GameProfileHost& GameProfileHostObject();
  // The editor at the main window's bounds; the new current profile, or -1
  // (also before the dialogs are lent).
  int EditGameProfiles();

  // The update window (made once the bootloader session is known).
  void CreateUpdateWindow(BootloaderSession* bootloaders);
  TFormUpdate* UpdateWindow() const { return updateWindow_.get(); }
  // No automatic profile switching while it is open.
  void OpenUpdateWindow();

  // The macro manager on the macro page of a slot's device.
  void ShowMacroManager(int slot);
  void StopMacroRecording();
  void CloseMacroManager();
  TMacroManager* MacroManager() const { return macroManager_.get(); }

 private:
  QString SkinFolderText() const;
  TFormHint* MessageBox() const;

  PageWindowsHost host_;
  PageWindowsSeams seams_;
  Clock& clock_;
  const SlotView& slots_;
  ProfileSwitcher& profiles_;
  ProfileFileDialogs& files_;
  ProgramWatch& programs_;
  const ApplicationFlags& flags_;
  const AppFolders& folders_;
  WindowDialogs* dialogs_ = nullptr;
  std::unique_ptr<RuntimeControlPools> runtime_;
  std::unique_ptr<GameProfileWindowHost> gameProfiles_;
  std::unique_ptr<UpdateWindowAdapter> updateHost_;
  std::unique_ptr<TFormUpdate> updateWindow_;
  std::unique_ptr<TMacroManager> macroManager_;
};

}  // namespace orvik
