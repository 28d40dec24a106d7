#include "ui/main/page_windows.h"

#include <QMenu>

#include "bindings/macro_slot.h"
#include "device/class_device.h"
#include "device/device_page.h"
#include "lifecycle/core/app_flags.h"
#include "lifecycle/core/folders.h"
#include "macros/manager/macro_manager.h"
#include "messagebox/message_box.h"
#include "models/q48317/q48317_page_tables.h"
#include "profiles/gameprofile/game_profiles.h"
#include "skin/skin.h"
#include "skin/skin_scroll_bar.h"
#include "text/language_font.h"
#include "ui/main/program_watch.h"
#include "ui/main/slot_view.h"
#include "ui/main/window_hosts.h"
#include "ui/runtime/runtime_control_pools.h"
#include "ui/runtime/window_dialogs.h"
#include "update/window/form_update.h"

namespace orvik {

PageWindows::PageWindows(PageWindowsHost host, PageWindowsSeams seams, Clock& clock, const SlotView& slotView,
                         ProfileSwitcher& profiles, ProfileFileDialogs& files, ProgramWatch& programs,
                         const ApplicationFlags& flags, const AppFolders& folders)
    : host_(std::move(host)),
      seams_(seams),
      clock_(clock),
      slots_(slotView),
      profiles_(profiles),
      files_(files),
      programs_(programs),
      flags_(flags),
      folders_(folders) {}

PageWindows::~PageWindows() = default;

QString PageWindows::SkinFolderText() const { return QString::fromStdString(folders_.SkinFolder.string()); }

TFormHint* PageWindows::MessageBox() const { return dialogs_ ? &dialogs_->MessageBox() : nullptr; }

RuntimeControlPools& PageWindows::RuntimeControls() {
  if (!runtime_)
    runtime_ = std::make_unique<RuntimeControlPools>(*host_.window, clock_,
                                                     [](QAbstractScrollArea* list) { SkinScrollBars(list); });
  return *runtime_;
}

GameProfileHost& PageWindows::GameProfileHostObject() {
  if (!gameProfiles_)
    gameProfiles_ = std::make_unique<GameProfileWindowHost>(
        *host_.window, slots_, profiles_, files_, [this](bool suspended) {
          programs_.WatchPrograms(suspended ? false : programs_.WatchRemembered(), false);
        });
  return *gameProfiles_;
}

// Centred on the main window, wherever that is on the screen.
int PageWindows::EditGameProfiles() {
  return dialogs_ ? orvik::EditGameProfiles(dialogs_->GameProfileEditor(), QRect()) : -1;
}

void PageWindows::CreateUpdateWindow(BootloaderSession* bootloaders) {
  updateHost_ = std::make_unique<UpdateWindowAdapter>(*host_.window, slots_, flags_, bootloaders);
  UpdateWindowSeams seams;
  seams.shell = seams_.shell;
  seams.messageBox = MessageBox();
  updateWindow_ =
      std::make_unique<TFormUpdate>(SkinFolderText(), folders_.ConfigFolder, clock_, *updateHost_, seams);
}

void PageWindows::OpenUpdateWindow() {
  if (!updateWindow_) return;
  programs_.WatchPrograms(false, false);
  updateWindow_->Show(true);
  programs_.WatchPrograms(programs_.WatchRemembered(), false);
}

void PageWindows::ShowMacroManager(int slot) {
  TClassDevice* device = slots_.DeviceAt(slot);
  if (!device || !device->Pages[Q48317_PAGE_MACRO]) return;
  TSkin* page = device->Pages[Q48317_PAGE_MACRO]->Skin();
  if (!page) return;
  ButtonSlot opening = DefaultSlot();
  if (macroManager_ && &macroManager_->Page() == page) {
    macroManager_->Open(opening);
    return;
  }
  MacroManagerEnv env;
  env.configFolder = folders_.ConfigFolder;
  env.skinFolder = SkinFolderText();
  env.keys = seams_.keys;
  env.keyNames = seams_.keyNames;
  env.clock = &clock_;
  env.messageBox = [this](const QString& skinFile, int row) {
    return ShowMessageBox(MessageBox(), skinFile, GetQText(row), QString(), QString());
  };
  env.menuRunner = host_.menuRunner ? host_.menuRunner() : MenuRunner{};
  env.buttonMenuRunner = host_.buttonMenu;
  env.fileDialog = host_.macroFileDialog;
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
  env.closed = [this](int) {
    if (host_.macroPageClosed) host_.macroPageClosed();
  };
  macroManager_ = EmbedMacroManager(*page, opening, std::move(env));
}

void PageWindows::StopMacroRecording() {
  if (macroManager_) macroManager_->StopRecording();
}

void PageWindows::CloseMacroManager() { macroManager_.reset(); }

}  // namespace orvik
