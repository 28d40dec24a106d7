// The tray's state, closing the window, the private messages, the foreground
// program watch, raw mouse input and the language menu.
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/instance_message.h"
#include "lifecycle/application.h"
#include "macros/keysetting/form_setup.h"
#include "macros/manager/macro_manager.h"
#include "messagebox/message_box.h"
#include "profiles/gameprofile/form_edit.h"
#include "seams/foreground_watch.h"
#include "seams/key_capture.h"
#include "seams/shell_actions.h"
#include "seams/tray_presence.h"
#include "skin/skin.h"
#include "text/core/current_language.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/main_page_style.h"
#include "ui/main/main_window.h"
#include "ui/main/private_message_event.h"
#include "ui/main/tray_icon.h"
#include "ui/main/tray_state.h"
#include "ui/main/write_status.h"
#include "ui/runtime/window_dialogs.h"
#include "update/window/form_update.h"

namespace orvik {
namespace {

// While the end waits for the mouse: how often it looks, and how long at most
// (a report-rate restore and the echo of its command).
constexpr std::uint32_t kEndCheckMs = 100;
constexpr std::uint32_t kEndWaitLimitMs = 25000;

}  // namespace

void TForm1::SetTrayConnected(int state) {
  bool connected = state == 1;
  if (state < 0) connected = PresentCount() > 0;
  tray_->SetConnected(connected);
  if (!connected) std::fill(batteryPercent_.begin(), batteryPercent_.end(), -1);
  // Back after an unplug with edits made meanwhile: they are kept, and said so.
  if (connected && wasUnplugged_ && !EditedProfileLabels().isEmpty())
    writeStatus_->ShowResult(GetQText(ROW_RECONNECT_KEPT));
  wasUnplugged_ = !connected;
  RefreshUnpluggedPanel();
  RefreshEditMarks();  // no profile is the mouse's while it is away; the tray and help line follow
}

void TForm1::RefreshTray() {
  const int slot = CurrentDevice();
  const bool known = slot >= 0 && slot < static_cast<int>(batteryPercent_.size());
  const int percent = known ? batteryPercent_[static_cast<std::size_t>(slot)] : -1;
  tray_->SetDeviceState(TrayStateOf(ShownDevice(), percent));
  ShowBatteryHelp(percent);
}

void TForm1::ShowTrayBattery() {
  const int slot = CurrentDevice();
  const bool known = slot >= 0 && slot < static_cast<int>(batteryPercent_.size());
  tray_->SetBatteryPercent(known ? batteryPercent_[static_cast<std::size_t>(slot)] : -1);
  RefreshTray();
}

void TForm1::TrayExitClick() {
  // The program ends anyway when nothing is asked or the answer is to apply
  // or discard; a failed write or "keep editing" keeps it running.
  if (!AskAboutUnappliedEdits()) {
    if (!isVisible()) ShowMainWindow(true, false);
    return;
  }
  ExitClick();
}

void TForm1::ExitClick() {
  if (++endRequests_ == 1) endRequestTick_ = clock_.TickMs();
  // From here on a copy started meanwhile is told this one is ending.
  app_.instanceHandlers.ending = true;
  hide();
  tray_->Hide();
  EndWhenSettled();
}

void TForm1::EndWhenSettled() {
  // A request can arrive inside a write's own waits (a signal is handled from
  // the event loop those waits run), so it cannot wait here: it looks again
  // from the event loop until the write is over.
  const auto devices = Devices();
  const bool busy = std::any_of(devices.begin(), devices.end(),
                                [](TClassDevice* d) { return d && d->HasUnfinishedWrite(); });
  const bool waitedEnough = clock_.TickMs() - endRequestTick_ >= kEndWaitLimitMs;
  if (busy && endRequests_ == 1 && !waitedEnough) {
    if (!endTimer_) endTimer_ = clock_.CreateTimer([this] { EndWhenSettled(); });
    if (!endTimer_->IsActive()) endTimer_->Start(kEndCheckMs);
    return;
  }
  if (endTimer_) endTimer_->Stop();
  finalClose_ = true;
  close();
  app_.Terminate();
}

void TForm1::closeEvent(QCloseEvent* e) {
  const CloseIntent intent = std::exchange(closeIntent_, CloseIntent::Ask);
  if (!finalClose_ && intent == CloseIntent::Ask && isVisible() && !AskAboutUnappliedEdits()) {
    e->ignore();  // keep editing
    return;
  }
  SetKeyCapture(false);
  CloseOwnDialogs();
  if (dialogs_) {
    dialogs_->MessageBox().CloseBox();
    dialogs_->GameProfileEditor().CloseEditor();
  }
  if (!finalClose_) {
    hide();
    e->ignore();
  } else {
    e->accept();
  }
  DiscardAll(finalClose_);
}

void TForm1::CloseOwnDialogs() {
  // A popup menu or file dialog of the pages (the macro manager's export and
  // import included), the key-setting dialog and the update window never
  // outlive the window they belong to. The update window refuses while it writes firmware.
  for (int guard = 0; guard < 8; ++guard) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) break;
    popup->close();
  }
  for (QFileDialog* dialog : findChildren<QFileDialog*>())
    if (dialog->isVisible()) dialog->reject();
  if (dialogs_) dialogs_->KeySetting().CloseWithOwner();
  if (macroManager_) macroManager_->StopRecording();
  if (QDialog* update = updateWindow_.get(); update && update->isVisible()) update->reject();
}

void TForm1::PostPrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam) {
  QCoreApplication::postEvent(this, new PrivateMessageEvent(message, wParam, lParam));
}

bool TForm1::event(QEvent* e) {
  if (e->type() == kPrivateMessageEvent) {
    const auto* m = static_cast<PrivateMessageEvent*>(e);
    HandlePrivateMessage(m->Message(), m->WParam(), m->LParam());
    return true;
  }
  if (e->type() == kWindowMovedEvent) {
    const auto* m = static_cast<SkinWindowMovedEvent*>(e);
    HandlePrivateMessage(WM_WINDOW_MOVED, m->WParam(), m->LParam());
    return true;
  }
  return QWidget::event(e);
}

void TForm1::HandlePrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam) {
  const bool marked = lParam == InstanceMarker;
  switch (message) {
    case WM_INSTANCE_CLOSE:
      if (!marked || (wParam != InstanceCommand && wParam != InstanceDeleteCommand)) return;
      app_.flags.DeleteSettingsOnExit = wParam == InstanceDeleteCommand;
      ExitClick();
      return;
    case WM_INSTANCE_SHOW:
      if (marked && wParam == InstanceCommand && app_.flags.HidEventsEnabled && app_.flags.StartupComplete)
        ShowMainWindow(true, false);
      return;
    case WM_SELECT_PROFILE:
      if (const auto pick = CheckSelectProfile(wParam, lParam, AppHandle(), app_.devices.DeviceCount)) {
        TClassDevice* d = DeviceAt(pick->slot);
        const int activeBefore = d ? d->ActiveProfile : -1;
        SwitchProfile(pick->profile, pick->slot);
        // Sent as last applied; edits in the window stay there, unsent.
        if (d) d->ApplyChanges(false);
        SendHostTickAll(pick->slot);
        NotifyAutomaticSwitch(pick->slot, pick->profile, activeBefore);
      }
      return;
    case WM_BUTTON_ACTION:
      HandleButtonAction(wParam, lParam);
      return;
    case WM_WINDOW_MOVED:
      if (marked && wParam == InstanceCommand)
        for (TClassDevice* d : Devices())
          if (d) d->MainWindowMoved();
      return;
    default:
      return;
  }
}

void TForm1::HandleButtonAction(std::uintptr_t wParam, std::uintptr_t lParam) {
  const auto action = CheckButtonAction(wParam, lParam, AppHandle(), app_.devices.DeviceCount);
  TClassDevice* device = action ? DeviceAt(action->slot) : nullptr;
  if (!device || !seams_.shell) return;
  std::uint8_t slot = 0;
  if (action->typeText) {
    const char16_t* text = device->GetSendText(action->button, slot);
    if (!text || !*text) return;
    if (seams_.shell->FocusedWindowTakesText()) {
      seams_.shell->TypeText(text);
    } else if (!toldCannotType_ && mainPage_) {
      // Said once: the button keeps working wherever the text can go.
      mainPage_->SetCaption("Help Display", GetQText(ROW_CANNOT_TYPE_IN_WAYLAND_WINDOW));
      toldCannotType_ = true;
    }
  } else if (const char16_t* path = device->GetLaunchPath(action->button, slot); path && *path) {
    seams_.shell->Open(path);
  }
}

void TForm1::WatchPrograms(bool on, bool remember) {
  if (remember) watchRemembered_ = on;
  if (on) on = watchRemembered_;
  if (seams_.foreground) seams_.foreground->SetActive(on);
}

void TForm1::OnProgramWindow(bool created, const std::u16string& path) {
  if (!created || path.size() < 2) return;
  for (int slot = 0; slot < app_.devices.DeviceCount; ++slot) {
    TClassDevice* device = DeviceAt(slot);
    if (!device) continue;
    for (int profile = 0; profile < PROFILE_COUNT; ++profile)
      if (device->MatchProgram(profile, path) >= 0) {
        switchCause_[slot << 8 | profile] = path;
        PostPrivateMessage(WM_SELECT_PROFILE, MakeSelectProfileParam(profile, slot), AppHandle());
      }
  }
}

void TForm1::WmInput1MouseDataIn(const RawMouseRecord& record) {
  if (!app_.flags.HidEventsEnabled || app_.IsTerminating()) return;
  const std::optional<UsageReport> report = usage_.Take(record);
  if (!report) return;
  for (TClassDevice* d : Devices())
    if (d && d->IsPresent(true)) d->CountUsage(report->flags, report->distance);
}

void TForm1::SetKeyCapture(bool on) {
  if (seams_.keys && seams_.keys->IsCapturing() != on) seams_.keys->SetCapture(on);
}

// ---- Language ----

// Made with the language step at start, after the tray is ready: its flags
// are pictures read from the skin folder.
void TForm1::BuildLanguageMenu() {
  if (!languageMenu_->isEmpty()) return;
  const QString skinFolder = SkinFolderText();
  for (const LanguageMenuEntry& entry : CurrentLanguage().LanguageMenu()) {
    QAction* item = languageMenu_->addAction(QString::fromStdString(entry.caption));
    item->setData(entry.tag);
    const QString flag = skinFolder + QString::fromUtf8(entry.flagBitmap.data(), entry.flagBitmap.size());
    if (flag.endsWith(".bmp", Qt::CaseInsensitive) && QFileInfo(flag).isFile()) {
      item->setIcon(QIcon(flag));
      // The skinned menus draw the flag themselves (see SkinMenusOnce).
      item->setProperty("flagPath", flag);
    }
  }
  if (menusSkinned_) SkinLanguageFlags();
}

void TForm1::ChangeLanguage(int index) {
  orvik::ChangeLanguage(CurrentLanguage(), index, *this, app_.folders.ConfigFolder);
  app_.flags.LanguageSetting = CurrentLanguage().LanguageSetting();
}

void TForm1::ApplyLanguageFont() { orvik::ApplyLanguageFont(CurrentLanguage(), *this); }

void TForm1::SetLanguageFont(const QString& family, Charset charset) {
  QFont f = font();
  f.setFamily(family);
  setFont(f);
  if (mainPage_) mainPage_->SetFont(family, static_cast<int>(charset), true);
  // Dialogs build their pages when they open: they take the language's font
  // from here, so Japanese text is not drawn in a Chinese font's glyphs.
  SkinEnv().fontName = family;
  SkinEnv().charset = static_cast<int>(charset);
  for (TClassDevice* d : Devices())
    if (d) d->SetPagesFont(family.toStdU16String(), static_cast<int>(charset));
}

void TForm1::ApplyLanguageTexts() {
  tray_->ApplyLanguageTexts();
  if (mainPage_) {
    ApplyMainPageCaptions(*mainPage_);
    mainPage_->SetCaption("SW Version", QString("%1\n%2").arg(app_.flags.DemoMode ? "DEMO" : "",
                                                              QCoreApplication::applicationVersion()));
    if (const auto current = CurrentLanguage().CurrentTable()) {
      const auto& flag = kLanguageList[static_cast<std::size_t>(TableTag(*current))].flagBitmap;
      mainPage_->ShowPicture("Language Flag", SkinFolderText(), QString::fromUtf8(flag.data(), flag.size()));
      const std::string_view name = LanguageName(*current);
      mainPage_->SetCaption("Language Name",
                            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    UpdateProfileMenu();
    UpdateDeviceCaptions();
    RebuildPageTabs();
  }
  if (macroManager_) macroManager_->ApplyLanguage();
  for (TClassDevice* d : Devices())
    if (d) d->ApplyLanguage();
}

void TForm1::FollowTray() {
  if (!seams_.tray || tray_->Attached()) {
    tray_->Attach();
    return;
  }
  if (seams_.tray->Current() != TrayHostKind::None) {
    tray_->Attach();
    return;
  }
  if (noTraySaid_) return;
  noTraySaid_ = true;
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const bool gnome = desktop && std::strstr(desktop, "GNOME");
  std::fprintf(stderr,
               "orvik-mouse: this desktop shows no tray icons%s; the window opens when the mouse is found, "
               "and the icon appears once a panel with a tray starts\n",
               gnome ? " (on GNOME the AppIndicator extension adds them)" : "");
  // Started with "Hide", the program would run where nobody can reach it.
  app_.flags.ShowOnFirstDevice = true;
}

}  // namespace orvik
