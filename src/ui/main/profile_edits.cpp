#include "ui/main/profile_edits.h"

#include <QTimer>

#include "device/class_device.h"
#include "messagebox/message_box.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/busy_mode.h"
#include "ui/main/slot_view.h"
#include "ui/main/write_status.h"

namespace orvik {

QString ProfileLabelOf(TClassDevice& device, int profile) {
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

ProfileEdits::ProfileEdits(const SlotView& slotView, const BusyMode& busy, Clock& clock, EditsWindow window)
    : slots_(slotView), busy_(busy), window_(std::move(window)) {
  status_ = std::make_unique<WriteStatusLine>(
      clock, [this](int profile) { return ProfileLabel(profile); },
      [this] {
        if (window_.statusChanged) window_.statusChanged();
      });
}

ProfileEdits::~ProfileEdits() = default;

QString ProfileEdits::ProfileLabel(int profile) const {
  TClassDevice* device = slots_.ShownDevice();
  if (!device) return {};
  if (profile < 0 || profile >= PROFILE_COUNT) profile = device->ShownProfile;
  return ProfileLabelOf(*device, profile);
}

QStringList ProfileEdits::EditedProfileLabels() const {
  QStringList labels;
  for (int slot = 0; slot < slots_.Count(); ++slot) {
    TClassDevice* device = slots_.DeviceAt(slot);
    if (!device || !device->IsPresent(true)) continue;
    for (int k = 0; k < PROFILE_COUNT; ++k)
      if (device->HasUnappliedEdits(k)) labels << ProfileLabelOf(*device, k);
  }
  return labels;
}

int ProfileEdits::MouseProfile() const {
  TClassDevice* device = slots_.ShownDevice();
  if (!device || !device->IsPresent(true)) return -1;
  return device->ActiveProfile >= 0 && device->ActiveProfile < PROFILE_COUNT ? device->ActiveProfile : -1;
}

QString ProfileEdits::ShowingOtherProfileText() const {
  TClassDevice* device = slots_.ShownDevice();
  const int active = MouseProfile();
  if (!device || active < 0 || device->ShownProfile == active) return {};
  return GetQTextWith(ROW_SHOWING_OTHER_PROFILE,
                      {GetQText(ROW_PROFILE) + QString::number(device->ShownProfile + 1),
                       GetQText(ROW_PROFILE) + QString::number(active + 1)});
}

bool ProfileEdits::AskAboutUnappliedEdits() {
  const QStringList edited = EditedProfileLabels();
  if (edited.isEmpty() || busy_.IsBusy()) return true;
  MessageBoxAnswers answers{GetQText(ROW_APPLY), GetQText(ROW_DISCARD), GetQText(ROW_KEEP_EDITING)};
  const int answer = ShowMessageBox(box_, "skin_message_choice.ini",
                                    GetQTextWith(ROW_UNAPPLIED_MESSAGE, {edited.join(", ")}),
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

bool ProfileEdits::AskToDiscard() {
  const QStringList edited = EditedProfileLabels();
  if (edited.isEmpty() || busy_.IsBusy()) return true;
  const MessageBoxAnswers answers{GetQText(ROW_DISCARD), QString(), GetQText(ROW_KEEP_EDITING)};
  return ShowMessageBox(box_, "skin_message.ini", GetQTextWith(ROW_RESET_QUESTION, {edited.join(", ")}),
                        GetQText(ROW_UNAPPLIED_TITLE), QString(), answers) == MESSAGE_BOX_OK;
}

void ProfileEdits::ApplyAll() {
  lastWriteFailed_ = false;
  for (TClassDevice* d : slots_.Devices())
    if (d) d->ApplyChanges(true);
  if (window_.hostTick) window_.hostTick();
  if (window_.marksChanged) window_.marksChanged();
}

void ProfileEdits::DiscardAll(bool closing) {
  for (TClassDevice* d : slots_.Devices())
    if (d) d->DiscardChanges(closing);
}

void ProfileEdits::ReportWrite(int slot, const WriteNews& news) {
  if (news.stage == WriteStage::Written || news.stage == WriteStage::NotWritten) {
    if (news.stage == WriteStage::NotWritten || news.notSaved) lastWriteFailed_ = true;
    if (window_.marksChanged) window_.marksChanged();
  }
  if (slot != slots_.CurrentDevice()) return;  // the line speaks of the shown device
  status_->Report(news);
}

QString ProfileEdits::NotSavedText(int slot, const NotSavedNews& news) const {
  TClassDevice* device = slots_.DeviceAt(slot);
  const QString name = device ? ProfileLabelOf(*device, news.profile)
                              : GetQText(ROW_PROFILE) + QString::number(news.profile + 1);
  const QString why = QString::fromStdString(WriteFailureText(news.failure));
  return GetQTextWith(news.written ? ROW_WRITTEN_NOT_SAVED : ROW_NOT_SAVED, {name, why});
}

void ProfileEdits::ReportNotSaved(int slot, const NotSavedNews& news) {
  // Unsaved, the change would be gone at the next start: the user must know,
  // but the box waits for a click, and a write or a request must not.
  const QString text = NotSavedText(slot, news);
  QTimer::singleShot(0, window_.owner, [this, text] {
    ShowMessageBox(box_, "skin_message_hint.ini", text, QString(), QString());
  });
}

}  // namespace orvik
