#include "ui/main/profile_file_dialogs.h"

#include <QFileInfo>
#include <algorithm>

#include "device/class_device.h"
#include "messagebox/message_box.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/profile_edits.h"
#include "ui/main/slot_view.h"
#include "ui/main/write_status.h"

namespace orvik {

ProfileFileDialogs::ProfileFileDialogs(
    const SlotView& slotView, ProfileEdits& edits, QWidget* owner,
    std::function<QString(bool, const QString&, const QString&, const QString&, const QString&)> fileDialog,
    std::function<void()> showImported)
    : slots_(slotView),
      edits_(edits),
      owner_(owner),
      fileDialog_(std::move(fileDialog)),
      showImported_(std::move(showImported)) {}

// One of the profile files of a device's settings folder.
bool ProfileFileDialogs::IsOwnProfileFile(const QString& path) const {
  const std::string file = path.toStdString();
  const auto devices = slots_.Devices();
  return std::any_of(devices.begin(), devices.end(),
                     [&](TClassDevice* d) { return d && !d->IsForeignFile(file); });
}

bool ProfileFileDialogs::ImportProfileDialog(int profile) {
  TClassDevice* shown = slots_.ShownDevice();
  if (!shown) return false;
  if (profile < 0 || profile >= PROFILE_COUNT) profile = shown->ShownProfile;
  const QString ext = QString::fromStdString(shown->ProfileFileExtension());
  const QString filter = QString("%1 (*%2)").arg(QString::fromStdString(shown->ProfileFileTitle()), ext);
  const QString path = fileDialog_(false, ProfileDialogFolder(), filter, QString(), ext);
  if (path.isEmpty()) return false;
  folder_.Remember(path);
  const QString file = QFileInfo(path).fileName();
  const QString title = GetQText(ROW_OPEN_IMPORT);
  // The file is judged before the user is asked to give up a profile for it.
  if (IsOwnProfileFile(path)) {
    ShowMessageBox(box_, "skin_message_hint.ini", GetQTextWith(ROW_IMPORT_OWN_FILE, {file}), title,
                   QString());
    return false;
  }
  if (!shown->IsImportableProfileFile(path.toStdU16String())) {
    ShowMessageBox(box_, "skin_message_hint.ini", GetQTextWith(ROW_IMPORT_INVALID, {file}), title, QString());
    return false;
  }
  if (ShowMessageBox(box_, "skin_message.ini",
                     GetQTextWith(ROW_IMPORT_QUESTION, {ProfileLabelOf(*shown, profile), file}), title,
                     QString()) != MESSAGE_BOX_OK)
    return false;
  // Checked above; it can still have changed on disk since.
  if (!shown->TransferProfileFile(true, profile, path.toStdU16String())) {
    ShowMessageBox(box_, "skin_message_hint.ini", GetQTextWith(ROW_IMPORT_INVALID, {file}), title, QString());
    return false;
  }
  if (showImported_) showImported_();
  edits_.Status().ShowResult(GetQTextWith(ROW_IMPORTED, {ProfileLabelOf(*shown, profile)}));
  return true;
}

void ProfileFileDialogs::ExportProfileDialog(int profile) {
  TClassDevice* shown = slots_.ShownDevice();
  if (!shown) return;
  const QString ext = QString::fromStdString(shown->ProfileFileExtension());
  const QString filter = QString("%1 (*%2)").arg(QString::fromStdString(shown->ProfileFileTitle()), ext);
  char16_t* program = nullptr;
  const char16_t* name = shown->GetProfileRecord(profile, program);
  const QString proposed = name ? QString::fromStdU16String(name) : QString();
  const QString path = fileDialog_(true, ProfileDialogFolder(), filter, proposed, ext);
  if (path.isEmpty()) return;
  folder_.Remember(path);
  const QString file = QFileInfo(path).fileName();
  const QString title = GetQText(ROW_SAVE_EXPORT);
  // One of the program's own profile files is never a target.
  if (IsOwnProfileFile(path)) {
    ShowMessageBox(box_, "skin_message_hint.ini", GetQTextWith(ROW_EXPORT_OWN_FILE, {file}), title,
                   QString());
    return;
  }
  if (const auto failure = shown->ExportProfileFile(profile, path.toStdU16String()))
    ShowMessageBox(box_, "skin_message_hint.ini",
                   GetQTextWith(ROW_NOT_SAVED, {file, QString::fromStdString(failure->error.message())}),
                   title, QString());
}

}  // namespace orvik
