// What the window tells the user about edits and writes: the marks of the
// profiles that hold unapplied edits, the question when the window closes
// with such edits, what "Cancel" discards, the status line while a profile
// goes to the mouse, the import question and result, and the notice of an
// automatic profile switch.
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include "lifecycle/application.h"
#include "messagebox/message_box.h"
#include "skin/skin.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_icon.h"
#include "ui/main/write_status.h"

namespace orvik {
namespace {

// Appended to a profile's caption while it holds unapplied edits.
constexpr char kEditMark = '*';
// Appended to the caption of the profile the mouse uses.
constexpr const char16_t* kActiveMark = u"\u2022";

QString Label(TClassDevice& device, int profile) {
  const QString caption = GetQText(ROW_PROFILE) + QString::number(profile + 1);
  char16_t* program = nullptr;
  const char16_t* name = device.GetProfileRecord(profile, program);
  const QString own = name ? QString::fromStdU16String(name).trimmed() : QString();
  // The factory names ("PROFILE2") say nothing the caption does not.
  if (own.isEmpty() || own.compare(caption, Qt::CaseInsensitive) == 0 ||
      own.compare(QString("PROFILE%1").arg(profile + 1), Qt::CaseInsensitive) == 0)
    return caption;
  return QString("%1 \u201C%2\u201D").arg(caption, own);
}

}  // namespace

QString TForm1::ProfileLabel(int profile) const {
  TClassDevice* device = ShownDevice();
  if (!device) return {};
  if (profile < 0 || profile >= PROFILE_COUNT) profile = device->ShownProfile;
  return Label(*device, profile);
}

QStringList TForm1::EditedProfileLabels() const {
  QStringList labels;
  for (int slot = 0; slot < app_.devices.DeviceCount; ++slot) {
    TClassDevice* device = DeviceAt(slot);
    if (!device || !device->IsPresent(true)) continue;
    for (int k = 0; k < PROFILE_COUNT; ++k)
      if (device->HasUnappliedEdits(k)) labels << Label(*device, k);
  }
  return labels;
}

int TForm1::MouseProfile() const {
  TClassDevice* device = ShownDevice();
  if (!device || !device->IsPresent(true)) return -1;
  return device->ActiveProfile >= 0 && device->ActiveProfile < PROFILE_COUNT ? device->ActiveProfile : -1;
}

QString TForm1::ShowingOtherProfileText() const {
  TClassDevice* device = ShownDevice();
  const int active = MouseProfile();
  if (!device || active < 0 || device->ShownProfile == active) return {};
  return GetQTextWith(ROW_SHOWING_OTHER_PROFILE,
                      {GetQText(ROW_PROFILE) + QString::number(device->ShownProfile + 1),
                       GetQText(ROW_PROFILE) + QString::number(active + 1)});
}

void TForm1::RefreshEditMarks() {
  RefreshTray();  // its check follows the mouse's profile too
  TClassDevice* device = ShownDevice();
  const int active = MouseProfile();
  const QList<QAction*> items = profileMenu_->actions();
  for (int k = 0; k < PROFILE_COUNT; ++k) {
    const bool edited = device && device->HasUnappliedEdits(k);
    if (k < items.size()) {
      QString text = items[k]->text();
      const QString mark = QString(" ") + QChar(kEditMark);
      if (text.endsWith(mark)) text.chop(mark.size());
      items[k]->setText(edited ? text + mark : text);
      // The check is the mouse's profile; the default (bold) item the shown one.
      items[k]->setCheckable(true);
      items[k]->setChecked(k == active);
    }
    if (!mainPage_) continue;
    const QString name = QString("Profile%1").arg(k + 1);
    const QString label = GetQText(ROW_PROFILE) + QString::number(k + 1);
    QString caption = label;
    if (k == active) caption += QString::fromUtf16(kActiveMark);
    if (edited) caption += QChar(kEditMark);
    TSkinButton* b = mainPage_->FindButton(name);
    if (!b) continue;
    b->helpOnHover = true;
    b->helpTextId = -1;
    b->helpText = GetQTextWith(k == active ? ROW_ACTIVE_PROFILE_HELP : ROW_SHOWS_PROFILE_HELP, {label});
    if (b->caption != caption) mainPage_->SetCaption(name, caption);
  }
  RefreshHelpLine();
  if (!mainPage_) return;
  if (TSkinButton* cancel = mainPage_->FindButton("Cancel")) {
    const QStringList edited = EditedProfileLabels();
    cancel->helpOnHover = true;
    cancel->helpTextId = -1;
    cancel->helpText =
        edited.isEmpty() ? GetQText(ROW_HELP_CANCEL) : GetQTextWith(ROW_CANCEL_DISCARDS, {edited.join(", ")});
  }
}

bool TForm1::AskAboutUnappliedEdits() {
  const QStringList edited = EditedProfileLabels();
  if (edited.isEmpty() || IsBusy()) return true;
  MessageBoxAnswers answers{GetQText(ROW_APPLY), GetQText(ROW_DISCARD), GetQText(ROW_KEEP_EDITING)};
  const int answer =
      ShowMessageBox("skin_message_choice.ini", GetQTextWith(ROW_UNAPPLIED_MESSAGE, {edited.join(", ")}),
                     GetQText(ROW_UNAPPLIED_TITLE), GetQText(ROW_UNAPPLIED_QUESTION), answers);
  if (answer == MESSAGE_BOX_OK) {
    ApplyAll();
    // A write that failed keeps the window open on its result. Apply writes
    // the shown profile only: the window stays open on other profiles' edits
    // too, still marked, rather than hide them until a reload drops them.
    return !lastWriteFailed_ && EditedProfileLabels().isEmpty();
  }
  return answer == MESSAGE_BOX_OTHER;
}

bool TForm1::AskToDiscard() {
  const QStringList edited = EditedProfileLabels();
  if (edited.isEmpty() || IsBusy()) return true;
  const MessageBoxAnswers answers{GetQText(ROW_DISCARD), QString(), GetQText(ROW_KEEP_EDITING)};
  return ShowMessageBox("skin_message.ini", GetQTextWith(ROW_RESET_QUESTION, {edited.join(", ")}),
                        GetQText(ROW_UNAPPLIED_TITLE), QString(), answers) == MESSAGE_BOX_OK;
}

void TForm1::ApplyAll() {
  lastWriteFailed_ = false;
  for (TClassDevice* d : Devices())
    if (d) d->ApplyChanges(true);
  SendHostTickAll(-1);
  RefreshEditMarks();
}

// ---- The status line of a write ----

void TForm1::ReportWrite(int slot, const WriteNews& news) {
  if (news.stage == WriteStage::Written || news.stage == WriteStage::NotWritten) {
    if (news.stage == WriteStage::NotWritten || news.notSaved) lastWriteFailed_ = true;
    RefreshEditMarks();
  }
  if (slot != CurrentDevice()) return;  // the line speaks of the shown device
  writeStatus_->Report(news);
}

QString TForm1::NotSavedText(int slot, const NotSavedNews& news) {
  TClassDevice* device = DeviceAt(slot);
  const QString name =
      device ? Label(*device, news.profile) : GetQText(ROW_PROFILE) + QString::number(news.profile + 1);
  const QString why = QString::fromStdString(WriteFailureText(news.failure));
  return GetQTextWith(news.written ? ROW_WRITTEN_NOT_SAVED : ROW_NOT_SAVED, {name, why});
}

void TForm1::ReportNotSaved(int slot, const NotSavedNews& news) {
  // Unsaved, the change would be gone at the next start: the user must know,
  // but the box waits for a click, and a write or a request must not.
  const QString text = NotSavedText(slot, news);
  QTimer::singleShot(0, this,
                     [this, text] { ShowMessageBox("skin_message_hint.ini", text, QString(), QString()); });
}

// ---- Import ----

bool TForm1::ImportProfileDialog(int profile) {
  TClassDevice* shown = ShownDevice();
  if (!shown) return false;
  if (profile < 0 || profile >= PROFILE_COUNT) profile = shown->ShownProfile;
  const QString ext = QString::fromStdString(shown->ProfileFileExtension());
  const QString filter = QString("%1 (*%2)").arg(QString::fromStdString(shown->ProfileFileTitle()), ext);
  const QString path = fileDialog_(this, false, ProfileDialogFolder(), filter, QString(), ext);
  if (path.isEmpty()) return false;
  RememberProfileDialogFolder(path);
  const QString file = QFileInfo(path).fileName();
  const QString title = GetQText(ROW_OPEN_IMPORT);
  // The file is judged before the user is asked to give up a profile for it.
  for (TClassDevice* d : Devices())
    if (d && !d->IsForeignFile(path.toStdString())) {
      ShowMessageBox("skin_message_hint.ini", GetQTextWith(ROW_IMPORT_OWN_FILE, {file}), title, QString());
      return false;
    }
  if (!shown->IsImportableProfileFile(path.toStdU16String())) {
    ShowMessageBox("skin_message_hint.ini", GetQTextWith(ROW_IMPORT_INVALID, {file}), title, QString());
    return false;
  }
  if (ShowMessageBox("skin_message.ini", GetQTextWith(ROW_IMPORT_QUESTION, {Label(*shown, profile), file}),
                     title, QString()) != MESSAGE_BOX_OK)
    return false;
  // Checked above; it can still have changed on disk since.
  if (!shown->TransferProfileFile(true, profile, path.toStdU16String())) {
    ShowMessageBox("skin_message_hint.ini", GetQTextWith(ROW_IMPORT_INVALID, {file}), title, QString());
    return false;
  }
  SwitchProfile(-1, -1);
  writeStatus_->ShowResult(GetQTextWith(ROW_IMPORTED, {Label(*shown, profile)}));
  return true;
}

QString TForm1::ProfileDialogFolder() const {
  // The settings folder holds the program's own files, which are never
  // imported or exported: the dialogs start where the user keeps files.
  if (!profileDialogFolder_.isEmpty() && QFileInfo(profileDialogFolder_).isDir()) return profileDialogFolder_;
  return QDir::homePath();
}

void TForm1::RememberProfileDialogFolder(const QString& chosenFile) {
  profileDialogFolder_ = QFileInfo(chosenFile).absolutePath();
}

// ---- Notices ----

void TForm1::NotifyAutomaticSwitch(int slot, int profile, int activeBefore) {
  const auto cause = switchCause_.extract(slot << 8 | profile);
  TClassDevice* device = DeviceAt(slot);
  // Another window of a program whose profile is on already changes nothing.
  if (!device || cause.empty() || activeBefore == profile) return;
  const QString program = QFileInfo(QString::fromStdU16String(cause.mapped())).fileName();
  tray_->Notify(GetQTextWith(ROW_SWITCHED_TO, {Label(*device, profile)}),
                GetQTextWith(ROW_SWITCH_CAUSE, {program}), false);
}

}  // namespace orvik
