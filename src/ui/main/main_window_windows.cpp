// The key-setting dialog the main window opens for its pages, the hooks it
// lends the mouse's pages, and the skinned menus and scroll bars.
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "bindings/macro_store.h"
#include "device/class_device.h"
#include "lifecycle/application.h"
#include "macros/keysetting/form_setup.h"
#include "macros/keysetting/key_function_dialog.h"
#include "messagebox/message_box.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_pages.h"
#include "skin/skin.h"
#include "skin/skin_popup_menu.h"
#include "skin/skin_scroll_bar.h"
#include "text/language_font.h"
#include "ui/main/main_window.h"
#include "ui/main/write_status.h"
#include "ui/runtime/edit_button_function.h"

namespace orvik {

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
  if (!device) return false;
  // The Macro tab offers the macros as the store file holds them now.
  if (TFormSetup* setup = TFormSetup::Instance())
    setup->SetMacroStoreFile(app_.folders.ConfigFolder / MACRO_STORE_FILE_NAME);
  return orvik::EditButtonFunction(*device, button,
                                   [this](ButtonSlot& slot, const ButtonFunction* factory,
                                          std::u16string& launchPath, std::u16string& text) {
                                     ButtonTexts texts{launchPath, text};
                                     const int result = RunKeyFunctionDialog(KEY_DIALOG_KEY_SETTING, slot,
                                                                             nullptr, factory, this, &texts);
                                     launchPath = texts.LaunchPath;
                                     text = texts.SendText;
                                     return result;
                                   });
}

void TForm1::LendWindows(TClassDeviceQ48317& mouse) {
  mouse.SetPageMaker(MakeQ48317Pages);
  Q48317PageHooks& hooks = mouse.PageHooks();
  TClassDeviceQ48317* device = &mouse;
  hooks.EditButtonFunction = [this](int button) { return EditButtonFunction(button); };
  hooks.TransferProfile = [this, device](bool import) {
    if (import)
      files_.ImportProfileDialog(device->ShownProfile);
    else
      files_.ExportProfileDialog(device->ShownProfile);
  };
  // A reset on a page renames the shown profile: the menu and selector follow.
  hooks.ProfileDisplayChanged = [this] { UpdateProfileMenu(); };
  hooks.ProfileEdited = [this] { RefreshEditMarks(); };
  hooks.Notice = [this](const QString& text) { edits_.Status().ShowResult(text); };
  hooks.OpenUrl = [this](const QString& url) { OpenWebAddress(url); };
  hooks.WebAddresses = ReadWebAddresses(app_.folders.ConfigFolder, app_.folders.SkinFolder).pages;
}

}  // namespace orvik
