#include "ui/runtime/window_dialogs.h"

#include "macros/keysetting/form_setup.h"
#include "messagebox/message_box.h"
#include "profiles/gameprofile/form_edit.h"
#include "ui/runtime/edit_button_function.h"

namespace orvik {

WindowDialogs::WindowDialogs(const QString& skinFolder, QWidget& mainWindow, GameProfileHost& gameProfiles,
                             const std::filesystem::path& configFolder,
                             const std::function<void(const char*)>& made) {
  const auto mark = [&made](const char* what) {
    if (made) made(what);
  };
  keySetting_ = std::make_unique<TFormSetup>(skinFolder, &mainWindow);
  buttons_ = std::make_unique<KeySettingButtonEditor>(*keySetting_, &mainWindow, configFolder);
  mark("key-setting window");
  messageBox_ = std::make_unique<TFormHint>(skinFolder, &mainWindow);
  mark("message box");
  gameProfiles_ = std::make_unique<TFormEdit>(skinFolder, gameProfiles);
  gameProfiles_->SetMessageBox(messageBox_.get());
  mark("game profile editor");
}

// The editor and the box go before the key-setting window, as they came after it.
WindowDialogs::~WindowDialogs() {
  gameProfiles_.reset();
  messageBox_.reset();
  buttons_.reset();
  keySetting_.reset();
}

ButtonEditor& WindowDialogs::Buttons() const { return *buttons_; }

}  // namespace orvik
