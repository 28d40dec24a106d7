#pragma once
// The dialogs the main window opens: the key-setting dialog, the message box
// and the game profile editor, one window of each for the whole run. The
// main window owns this object; whoever opens one of the dialogs is handed it
// from here, and the main window closes them from here when it closes or its
// mouse goes away.
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace orvik {

class GameProfileHost;
class KeySettingButtonEditor;
class ButtonEditor;
class TFormEdit;
class TFormHint;
class TFormSetup;

class WindowDialogs {
 public:
  // The windows in the program's order (key setting, message box, game
  // profile editor), each reported to made once it exists. mainWindow: where
  // they are centred; configFolder: where the macro store is, read at each
  // opening of the key-setting dialog.
  WindowDialogs(const QString& skinFolder, QWidget& mainWindow, GameProfileHost& gameProfiles,
                const std::filesystem::path& configFolder,
                const std::function<void(const char* made)>& made = {});
  ~WindowDialogs();
  WindowDialogs(const WindowDialogs&) = delete;
  WindowDialogs& operator=(const WindowDialogs&) = delete;

  TFormSetup& KeySetting() const { return *keySetting_; }
  TFormHint& MessageBox() const { return *messageBox_; }
  TFormEdit& GameProfileEditor() const { return *gameProfiles_; }
  // What the pages call when a button field is clicked.
  ButtonEditor& Buttons() const;

 private:
  std::unique_ptr<TFormSetup> keySetting_;
  std::unique_ptr<TFormHint> messageBox_;
  std::unique_ptr<TFormEdit> gameProfiles_;
  std::unique_ptr<KeySettingButtonEditor> buttons_;
};

}  // namespace orvik
