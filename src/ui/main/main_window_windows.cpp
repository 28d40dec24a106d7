// The windows the main window opens for its pages (key setting, game
// profiles, updates, the macro manager) and the services it lends them
// (run-time controls, skinned menus and scroll bars).
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "bindings/macro_slot.h"
#include "bindings/macro_store.h"
#include "device/class_device.h"
#include "device/device_page.h"
#include "lifecycle/application.h"
#include "macros/manager/macro_manager.h"
#include "messagebox/message_box.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_page_tables.h"
#include "models/q48317/q48317_pages.h"
#include "profiles/gameprofile/game_profile_host.h"
#include "profiles/gameprofile/game_profiles.h"
#include "seams/foreground_watch.h"
#include "skin/skin.h"
#include "skin/skin_popup_menu.h"
#include "skin/skin_scroll_bar.h"
#include "text/language_font.h"
#include "ui/main/main_window.h"
#include "ui/main/window_hosts.h"
#include "ui/main/write_status.h"
#include "ui/runtime/edit_button_function.h"
#include "ui/runtime/runtime_control_pools.h"
#include "ui/runtime/window_dialogs.h"
#include "update/window/form_update.h"
#include "update/window/update_window_host.h"

namespace orvik {

RuntimeControlPools& TForm1::RuntimeControls() {
  if (!runtime_)
    runtime_ = std::make_unique<RuntimeControlPools>(*this, clock_,
                                                     [](QAbstractScrollArea* list) { SkinScrollBars(list); });
  return *runtime_;
}

// The skin's menus and scroll bars are set up once the skin folder is known
// (start-up has read the settings by the time the main page is built).
void TForm1::SkinMenusOnce() {
  if (menusSkinned_) return;
  menusSkinned_ = true;
  SetScrollBarPicture(QDir(SkinFolderText()).filePath("ScrollBar.bmp"));
  SkinPopupMenus(TPopupMenuSkin{});
  SkinLanguageFlags();
}

void TForm1::SkinLanguageFlags() {
  const QList<QAction*> items = languageMenu_->actions();
  for (int i = 0; i < items.size(); ++i) {
    const QString flag = items[i]->property("flagPath").toString();
    if (!flag.isEmpty()) SetMenuItemImages(languageMenu_, i, flag, QString());
  }
}

bool TForm1::EditButtonFunction(int button) {
  TClassDevice* device = ShownDevice();
  return device && dialogs_ && dialogs_->Buttons().EditButtonFunction(*device, button);
}

int TForm1::ShowMessageBox(const QString& skinFile, const QString& message, const QString& title,
                           const QString& secondLine, const MessageBoxAnswers& answers) {
  return orvik::ShowMessageBox(dialogs_ ? &dialogs_->MessageBox() : nullptr, skinFile, message, title,
                               secondLine, answers);
}

void TForm1::MakeDialogs(const std::function<void(const char*)>& made) {
  dialogs_ = std::make_unique<WindowDialogs>(SkinFolderText(), *this, GameProfileHostObject(),
                                             app_.folders.ConfigFolder, made);
}

void TForm1::LendWindows(TClassDeviceQ48317& mouse) {
  mouse.SetPageMaker(MakeQ48317Pages);
  Q48317PageHooks& hooks = mouse.PageHooks();
  TClassDeviceQ48317* device = &mouse;
  hooks.Buttons = dialogs_ ? &dialogs_->Buttons() : nullptr;
  hooks.Box = dialogs_ ? &dialogs_->MessageBox() : nullptr;
  hooks.TransferProfile = [this, device](bool import) {
    if (import)
      ImportProfileDialog(device->ShownProfile);
    else
      ExportProfileDialog(device->ShownProfile);
  };
  // A reset on a page renames the shown profile: the menu and selector follow.
  hooks.ProfileDisplayChanged = [this] { UpdateProfileMenu(); };
  hooks.ProfileEdited = [this] { RefreshEditMarks(); };
  hooks.Notice = [this](const QString& text) { writeStatus_->ShowResult(text); };
  hooks.OpenUrl = [this](const QString& url) { OpenWebAddress(url); };
  hooks.WebAddresses = ReadWebAddresses(app_.folders.ConfigFolder, app_.folders.SkinFolder).pages;
}

GameProfileHost& TForm1::GameProfileHostObject() {
  if (!gameProfiles_) gameProfiles_ = std::make_unique<GameProfiles>(*this);
  return *gameProfiles_;
}

// Centred on the main window, wherever that is on the screen.
int TForm1::EditGameProfiles() {
  return dialogs_ ? orvik::EditGameProfiles(dialogs_->GameProfileEditor(), QRect()) : -1;
}

void TForm1::CreateUpdateWindow(BootloaderSession* bootloaders) {
  updateHost_ = std::make_unique<UpdateHost>(*this, bootloaders);
  UpdateWindowSeams seams;
  seams.shell = seams_.shell;
  seams.messageBox = dialogs_ ? &dialogs_->MessageBox() : nullptr;
  updateWindow_ =
      std::make_unique<TFormUpdate>(SkinFolderText(), app_.folders.ConfigFolder, clock_, *updateHost_, seams);
}

void TForm1::OpenUpdateWindow() {
  if (!updateWindow_) return;
  // No automatic profile switching while the update window is open.
  WatchPrograms(false, false);
  updateWindow_->Show(true);
  WatchPrograms(watchRemembered_, false);
}

void TForm1::ShowMacroManager(int slot) {
  TClassDevice* device = DeviceAt(slot);
  if (!device || !device->Pages[Q48317_PAGE_MACRO]) return;
  TSkin* page = device->Pages[Q48317_PAGE_MACRO]->Skin();
  if (!page) return;
  ButtonSlot opening = DefaultSlot();
  if (macroManager_ && &macroManager_->Page() == page) {
    macroManager_->Open(opening);
    return;
  }
  MacroManagerEnv env;
  env.configFolder = app_.folders.ConfigFolder;
  env.skinFolder = SkinFolderText();
  env.keys = seams_.keys;
  env.keyNames = seams_.keyNames;
  env.clock = &clock_;
  env.messageBox = [this](const QString& skinFile, int row) {
    return ShowMessageBox(skinFile, GetQText(row), QString(), QString());
  };
  env.menuRunner = menuRunner_;
  env.buttonMenuRunner = [this](QMenu* menu, TSkin& page, const QString& button) {
    return RunButtonPopup(menu, page, button);
  };
  env.fileDialog = [this](bool save, const QString& proposedName) {
    return fileDialog_(this, save, ConfigFolderText(), "Macro (*.macro)", proposedName, ".macro");
  };
  env.skinScrollBars = [](QAbstractScrollArea* list) { SkinScrollBars(list); };
  env.controls.listBox = [this](QPointer<QListWidget>& ref, const QFont& font, QWidget* owner) {
    return RuntimeControls().CreateListBox(ref, font, owner);
  };
  env.controls.edit = [this](QPointer<QLineEdit>& ref, const QFont& font, bool readOnly, int maxLength,
                             QWidget* owner) {
    return RuntimeControls().CreateEdit(ref, font, readOnly, maxLength, owner);
  };
  env.controls.popupMenu = [this](QPointer<QMenu>& ref, QWidget* owner) {
    return RuntimeControls().CreatePopupMenu(ref, owner);
  };
  env.closed = [this](int) { ShowMainPage(pageBeforeMacro_); };
  macroManager_ = EmbedMacroManager(*page, opening, std::move(env));
}

void TForm1::StopMacroRecording() {
  if (macroManager_) macroManager_->StopRecording();
}

void TForm1::CloseMacroManager() { macroManager_.reset(); }

}  // namespace orvik
