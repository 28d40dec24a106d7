#include <QLineEdit>

#include "device/class_device.h"
#include "messagebox/message_box.h"
#include "seams/shell_actions.h"
#include "skin/skin.h"
#include "text/language_font.h"
#include "update/window/form_update.h"
#include "update/window/update_window_host.h"

namespace orvik {
namespace {

const QString kRowPrefix = QStringLiteral("DeviceSel");

// The row of a "DeviceSel1".."DeviceSel8" button (0..7), or -1.
int RowOf(const QString& name) {
  if (!name.startsWith(kRowPrefix)) return -1;
  bool ok = false;
  const int number = name.mid(kRowPrefix.size()).toInt(&ok);
  // "DeviceSel3" gives row 2; "DeviceSel9" and "DeviceSelX" both give -1.
  return ok && number >= 1 && number <= UPDATE_ROW_COUNT ? number - 1 : -1;
}

}  // namespace

void TFormUpdate::PageEvent(TSkin& page, TSkinButton& button) {
  // A row name counts only on the online page. Names that match no branch are ignored.
  if (const int row = RowOf(button.name); row >= 0 && &page == onlinePage_.get()) {
    RowClicked(row, button.checked);
  } else if (button.name == "Update") {
    UpdateClicked();
  } else if (button.name == "Download") {
    DownloadClicked();
  } else if (button.name == "Cancel") {
    done(QDialog::Rejected);
  } else if (button.name == "Close") {
    CloseClicked();
  } else if (button.name == "Borwse") {
    BrowseClicked();
  }
}

// The choice is stored outside the page, so it survives when the pages are freed and FillRows can
// show it again. Row 0 has no device and uses the offer's flag.
void TFormUpdate::RowClicked(int row, bool checked) {
  if (!rowUsed_[row]) return;
  if (row == 0)
    offer_.excluded = !checked;
  else if (TClassDevice* device = rowDevice_[row])
    device->OnlineFirmwareSkipped = !checked;
  onlinePage_->SetEnabledList({"Update", "Download"}, AnyRowTicked());
}

// Looks at the check marks themselves, so FillRows can use it right after setting them.
bool TFormUpdate::AnyRowTicked() const {
  if (!onlinePage_) return false;
  for (int row = 0; row < UPDATE_ROW_COUNT; ++row)
    if (rowUsed_[row] && onlinePage_->IsChecked(QStringLiteral("DeviceSel%1").arg(row + 1))) return true;
  return false;
}

bool TFormUpdate::SoftwareRowTicked() const { return offer_.available && !offer_.excluded; }

int TFormUpdate::ConfirmInstall() {
  const QString text = GetQText(ROW_INSTALLING_NEW_SOFTWARE_VERSION);
  if (seams_.confirmInstall) return seams_.confirmInstall(text);
  return ShowMessageBox(seams_.messageBox, QStringLiteral("skin_message.ini"), text, QString(), QString()) ==
                 MESSAGE_BOX_OK
             ? MESSAGE_OK
             : MESSAGE_CANCEL;
}

void TFormUpdate::UpdateClicked() {
  if (!AnyRowTicked()) return;
  // The installer replaces the program and its settings: only on a clear yes.
  if (SoftwareRowTicked() && ConfirmInstall() != MESSAGE_OK) return;
  // The empty folder is not used here: an update run creates a temporary one.
  DownloadAndUpdate(QString(), false);
}

void TFormUpdate::DownloadClicked() {
  if (!AnyRowTicked() || !seams_.folderDialog) return;
  const QString folder = seams_.folderDialog();
  // An empty folder means the dialog was cancelled. It must not be passed on, as PrepareTarget
  // would take it for the default download folder.
  if (!folder.isEmpty()) DownloadAndUpdate(folder, true);
}

void TFormUpdate::CloseClicked() {
  TClassDevice* shown = host_.ShownUpdateDevice();
  if (onlineMode_ && !fromPageButton_ && shown && shown->IsOpen()) {
    // Clearing the flag makes the next Close leave the window, and lets "Borwse" choose a firmware
    // file instead of opening a folder.
    onlineMode_ = false;
    EnterPage(UpdateMode::Local);
    return;
  }
  done(QDialog::Rejected);
}

void TFormUpdate::BrowseClicked() {
  if (onlineMode_) {
    // After a download the edit shows the folder the files went to.
    if (seams_.shell && !edit_->text().isEmpty()) seams_.shell->Open(edit_->text().toStdU16String());
    return;
  }
  TClassDevice* device = host_.ShownUpdateDevice();
  BootloaderSession* session = host_.Bootloaders();
  if (!device || !session || !device->SupportsOnlineFirmwareUpdate()) return;
  // The buttons are locked and busy_ raised before the request, so the window cannot be closed by
  // Close or Escape while the device is being written.
  SetLocalButtonsEnabled(false);
  ++busy_;
  progress_.Bind(localPage_.get(), "Caption State", "ProgressBar");
  RequestFirmwareUpdate(*session, *device, progress_, seams_.firmwareDialog,
                        [this](const QString& path) { edit_->setText(path); });
  // Undone in reverse order: progress_ lets go of the page before closing is possible again.
  progress_.Bind(nullptr, {}, {});
  --busy_;
  SetLocalButtonsEnabled(true);
}

// Close and Cancel call done() directly and do not pass through this check.
void TFormUpdate::reject() {
  if (busy_ == 0) QDialog::reject();
}

void TFormUpdate::SetLocalButtonsEnabled(bool on) {
  if (localPage_) localPage_->SetEnabledList({"Close", "Borwse"}, on);
}

}  // namespace orvik
