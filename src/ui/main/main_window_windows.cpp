// The dialogs the main window owns and lends (key setting, message box, game
// profile editor), the hooks it lends the mouse's pages, and the skinned
// menus and scroll bars.
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "bindings/macro_store.h"
#include "device/class_device.h"
#include "lifecycle/application.h"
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
#include "ui/runtime/window_dialogs.h"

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
  // The parts that ask are lent the box; the page windows the editor too.
  edits_.UseMessageBox(&dialogs_->MessageBox());
  files_.UseMessageBox(&dialogs_->MessageBox());
  windows_.UseDialogs(*dialogs_);
}

void TForm1::LendWindows(TClassDeviceQ48317& mouse) {
  mouse.SetPageMaker(MakeQ48317Pages);
  Q48317PageHooks& hooks = mouse.PageHooks();
  TClassDeviceQ48317* device = &mouse;
  hooks.Buttons = dialogs_ ? &dialogs_->Buttons() : nullptr;
  hooks.Box = dialogs_ ? &dialogs_->MessageBox() : nullptr;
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
