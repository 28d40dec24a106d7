// The main page's commands and its popup menus.
#include <QCursor>
#include <QMenu>
#include <algorithm>

#include "lifecycle/application.h"
#include "macros/manager/macro_manager.h"
#include "messagebox/message_box.h"
#include "models/q48317/q48317_page_tables.h"
#include "seams/shell_actions.h"
#include "skin/skin.h"
#include "skin/skin_popup_menu.h"
#include "text/language_font.h"
#include "ui/main/core/main_page_names.h"
#include "ui/main/main_window.h"
#include "ui/runtime/button_popup.h"

namespace orvik {
namespace {

std::optional<MainCommand> FindCommand(const QString& name) {
  const std::string text = name.toStdString();
  const auto it = std::find(kMainCommandNames.begin(), kMainCommandNames.end(), text);
  if (it == kMainCommandNames.end()) return std::nullopt;
  return static_cast<MainCommand>(it - kMainCommandNames.begin());
}

// "Page3" -> 2 for prefix "Page"; -1 when the name is not one of the five.
int NumberedIndex(const QString& name, const QString& prefix) {
  for (int k = 0; k < 5; ++k)
    if (name == prefix + QString::number(k + 1)) return k;
  return -1;
}

}  // namespace

void TForm1::MainPageEvent(TSkin& page, TSkinButton& button) {
  MainPageCommand(page, button);
  // Whatever the command changed (an import, the game profiles, a write),
  // the marks of edited profiles follow.
  RefreshEditMarks();
}

// Unsaved macro edits, before the macro page goes (another tab, another
// device, the window closing): saved, discarded or kept, as the user answers.
// False: keep editing.
bool TForm1::AskAboutUnsavedMacros() {
  TClassDevice* device = ShownDevice();
  TMacroManager* macros = windows_.MacroManager();
  if (!device || device->CurrentPage != Q48317_PAGE_MACRO || !macros || !macros->HasUnsavedChanges())
    return true;
  const MessageBoxAnswers answers{GetQText(ROW_SAVE), GetQText(ROW_DISCARD), GetQText(ROW_KEEP_EDITING)};
  const int answer =
      ShowMessageBox("skin_message_choice.ini", GetQText(ROW_MACROS_NOT_SAVED),
                     GetQText(ROW_UNSAVED_MACROS_TITLE), GetQText(ROW_SAVE_DISCARD_OR_KEEP_EDITING), answers);
  if (answer == MESSAGE_BOX_OK) {
    macros->Save();
    return !macros->HasUnsavedChanges();  // a failed save has said so: keep editing
  }
  if (answer == MESSAGE_BOX_OTHER) macros->Discard();
  return answer == MESSAGE_BOX_OTHER;
}

// A tab leaves the macro page only once its unsaved edits are dealt with.
void TForm1::ShowPageAsked(int tab) {
  if (tab != Q48317_PAGE_MACRO && !AskAboutUnsavedMacros()) {
    // Keep editing: the macro tab stays the chosen one.
    if (mainPage_) mainPage_->SetChecked(QString("Page%1").arg(Q48317_PAGE_MACRO + 1), true);
    return;
  }
  ShowMainPage(tab);
}

void TForm1::MainPageCommand(TSkin&, TSkinButton& button) {
  const QString name = button.name;
  const std::optional<MainCommand> command = FindCommand(name);
  if (!command) {
    if (const int tab = NumberedIndex(name, "Page"); tab >= 0)
      ShowPageAsked(tab);
    else if (const int profile = NumberedIndex(name, "Profile"); profile >= 0)
      SwitchProfile(profile, CurrentDevice());
    return;
  }
  TClassDevice* shown = ShownDevice();
  switch (*command) {
    case MainCommand::Min:
      showMinimized();
      break;
    case MainCommand::Ok:
    case MainCommand::Apply:
    case MainCommand::OkAsApply:
      edits_.ApplyAll();
      // A write that failed keeps the window open, its result on the status line.
      if (*command == MainCommand::Ok && !edits_.LastWriteFailed()) close();
      break;
    case MainCommand::Exit:
      close();
      break;
    case MainCommand::Cancel:
      if (!edits_.AskToDiscard()) break;
      closeIntent_ = CloseIntent::Discard;
      close();
      break;
    case MainCommand::Help:
      OpenWebAddress(web_.help);
      break;
    case MainCommand::Web:
      OpenWebAddress(web_.site);
      break;
    case MainCommand::Language:
    case MainCommand::LanguageName:  // the name beside the flag opens the same menu
      LanguagePopup();
      break;
    case MainCommand::PrevDevicePage:
      if (slots_.PresentCount() > 1 && AskAboutUnsavedMacros()) SelectPrevDevice();
      break;
    case MainCommand::NextDevicePage:
      if (slots_.PresentCount() > 1 && AskAboutUnsavedMacros()) SelectNextDevice();
      break;
    case MainCommand::ProfileSelect:
      ProfileSelectPopup();
      break;
    case MainCommand::DeviceSelectPopup:
      if (slots_.PresentCount() > 1 && AskAboutUnsavedMacros()) DeviceSelectPopup();
      break;
    case MainCommand::ResetDefault:
      AskResetDefault();
      break;
    case MainCommand::Reset:
      if (!edits_.AskToDiscard()) break;
      edits_.DiscardAll(false);
      SelectDevice(CurrentDevice(), true, true);
      break;
    case MainCommand::Import:
      if (shown) files_.ImportProfileDialog(shown->ShownProfile);
      break;
    case MainCommand::Export:
      if (shown) files_.ExportProfileDialog(shown->ShownProfile);
      break;
    case MainCommand::ProfileManagement:
      windows_.EditGameProfiles();
      break;
    case MainCommand::UpdateTool:
      windows_.OpenUpdateWindow();
      break;
    // Nothing unless the device supports it; the mouse does not.
    case MainCommand::LightSync:
    case MainCommand::PagePos:
    case MainCommand::LanguageFlag:
    case MainCommand::LanguageFlagImageRect:
    case MainCommand::BatteryIcon:
    case MainCommand::HelpDisplay:
      break;
  }
}

void TForm1::OpenWebAddress(const QString& address) {
  if (address.isEmpty() || !seams_.shell) return;
  seams_.shell->Open(address.toStdU16String());
}

QAction* TForm1::RunPopup(QMenu* menu, const QString& buttonName) {
  if (!mainPage_) return menuRunner_ ? menuRunner_(menu, QCursor::pos()) : nullptr;
  return RunButtonPopup(menu, *mainPage_, buttonName);
}

QAction* TForm1::RunButtonPopup(QMenu* menu, TSkin& page, const QString& buttonName) {
  if (!menuRunner_) return nullptr;
  TSkinButton* button = page.FindButton(buttonName);
  if (!button) return menuRunner_(menu, QCursor::pos());
  ButtonPopupHooks hooks;
  hooks.skinnedMenusActive = [] { return IsPopupMenuSkinActive(); };
  hooks.setButtonWidth = [](int width) { SetPopupMenuMinWidth(width); };
  hooks.run = menuRunner_;
  return ShowButtonPopup(menu, page, *button, false, {}, hooks);
}

void TForm1::LanguagePopup() {
  if (QAction* picked = RunPopup(languageMenu_, "Language")) ChangeLanguage(picked->data().toInt());
  ForgetMouseOnPages();
}

void TForm1::ProfileSelectPopup() {
  if (QAction* picked = RunPopup(profileMenu_, "Profile Select"))
    SwitchProfile(picked->data().toInt(), CurrentDevice());
}

void TForm1::DeviceSelectPopup() {
  deviceMenu_->clear();
  for (int slot = 0; slot < slots_.Count(); ++slot) {
    TClassDevice* d = slots_.DeviceAt(slot);
    if (!d || !d->IsPresent(true)) continue;
    std::u16string name;
    d->GetDeviceName(name);
    deviceMenu_->addAction(QString::fromStdU16String(name))->setData(slot);
  }
  QAction* picked = RunPopup(deviceMenu_, "Device Select Popup");
  if (picked && !SelectDevice(picked->data().toInt(), false, true)) SelectNextDevice();
}

void TForm1::AskResetDefault() {
  TClassDevice* shown = ShownDevice();
  if (!shown) return;
  if (ShowMessageBox("skin_message.ini", GetQText(ROW_CONFIRM_RESET), GetQText(ROW_RESET_PROFILE_TO_FACTORY),
                     GetQText(ROW_RECOMMEND_SAVING_BEFORE_RESET)) != 1)
    return;
  shown->ResetProfileToDefaults();
  UpdateProfileMenu();
}

}  // namespace orvik
