// The tray's state, closing the window, the private messages' arrival and
// the language menu.
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <utility>

#include "lifecycle/application.h"
#include "macros/keysetting/form_setup.h"
#include "macros/manager/macro_manager.h"
#include "messagebox/message_box.h"
#include "profiles/gameprofile/form_edit.h"
#include "skin/skin.h"
#include "skin/skin_icon.h"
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
void TForm1::SetTrayConnected(int state) {
  bool connected = state == 1;
  if (state < 0) connected = slots_.PresentCount() > 0;
  Tray().SetConnected(connected);
  if (!connected) session_.ForgetBatteries();
  // Back after an unplug with edits made meanwhile: they are kept, and said so.
  if (connected && wasUnplugged_ && !edits_.EditedProfileLabels().isEmpty())
    edits_.Status().ShowResult(GetQText(ROW_RECONNECT_KEPT));
  wasUnplugged_ = !connected;
  RefreshUnpluggedPanel();
  RefreshEditMarks();  // no profile is the mouse's while it is away; the tray and help line follow
}

void TForm1::RefreshTray() {
  const int percent = session_.BatteryPercent(CurrentDevice());
  Tray().SetDeviceState(TrayStateOf(ShownDevice(), percent));
  ShowBatteryHelp(percent);
}

void TForm1::ShowTrayBattery() {
  Tray().SetBatteryPercent(session_.BatteryPercent(CurrentDevice()));
  RefreshTray();
}

void TForm1::TrayExitClick() {
  // The program ends anyway when nothing is asked or the answer is to apply
  // or discard; a failed write or "keep editing" keeps it running.
  if (!AskAboutUnsavedMacros() || !edits_.AskAboutUnappliedEdits()) {
    if (!isVisible()) ShowMainWindow(true, false);
    return;
  }
  ExitClick();
}

void TForm1::ExitClick() {
  // From here on a copy started meanwhile is told this one is ending.
  app_.instanceHandlers.ending = true;
  hide();
  Tray().Hide();
  end_.Request();
}

void TForm1::closeEvent(QCloseEvent* e) {
  const CloseIntent intent = std::exchange(closeIntent_, CloseIntent::Ask);
  if (!finalClose_ && intent == CloseIntent::Ask && isVisible() &&
      (!AskAboutUnsavedMacros() || !edits_.AskAboutUnappliedEdits())) {
    e->ignore();  // keep editing
    return;
  }
  desktop_->SetKeyCapture(false);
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
  edits_.DiscardAll(finalClose_);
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
  windows_.StopMacroRecording();
  if (QDialog* update = windows_.UpdateWindow(); update && update->isVisible()) update->reject();
}

void TForm1::PostPrivateMessage(std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam) {
  QCoreApplication::postEvent(this, new PrivateMessageEvent(message, wParam, lParam));
}

bool TForm1::event(QEvent* e) {
  if (e->type() == kPrivateMessageEvent) {
    const auto* m = static_cast<PrivateMessageEvent*>(e);
    messages_.HandlePrivateMessage(m->Message(), m->WParam(), m->LParam());
    return true;
  }
  if (e->type() == kWindowMovedEvent) {
    const auto* m = static_cast<SkinWindowMovedEvent*>(e);
    messages_.HandlePrivateMessage(WM_WINDOW_MOVED, m->WParam(), m->LParam());
    return true;
  }
  return QWidget::event(e);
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
      // Read by our own reader: the toolkit's image plugins stay unloaded.
      item->setIcon(LoadSkinIcon(flag));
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
  Tray().ApplyLanguageTexts();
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
  if (TMacroManager* macros = windows_.MacroManager()) macros->ApplyLanguage();
  for (TClassDevice* d : Devices())
    if (d) d->ApplyLanguage();
}

}  // namespace orvik
