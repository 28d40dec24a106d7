#include "update/window/page_progress_host.h"

#include "messagebox/message_box.h"
#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {

int ShowFirmwareMessageBox(TFormHint& box, const FirmwareMessage& message) {
  const QString text = GetQText(message.messageRow) + QString::fromStdU16String(message.suffix);
  const int answer =
      box.Show(QStringLiteral("skin_message.ini"), text, QString::fromStdU16String(message.title), QString());
  return answer == MESSAGE_BOX_OK ? MESSAGE_OK : MESSAGE_CANCEL;
}

void PageProgressHost::Bind(TSkin* page, const QString& statusName, const QString& progressName) {
  page_ = page;
  status_ = statusName;
  progress_ = progressName;
}

void PageProgressHost::SetStatusText(const QString& text) {
  if (page_) page_->SetCaption(status_, text);
}

void PageProgressHost::SetStatusRow(int row) { SetStatusText(GetQText(row)); }

void PageProgressHost::SetProgressRange(int minimum, int maximum, int value) {
  if (page_) page_->SetProgressRange(progress_, minimum, maximum, value);
}

void PageProgressHost::SetProgressValue(int value) {
  if (page_) page_->SetProgressValue(progress_, value);
}

void PageProgressHost::StepProgress(int step) {
  if (!page_) return;
  // The step is added to the value the bar holds now: 40 and a step of 5 give 45. An unknown
  // control name changes nothing.
  if (const TSkinButton* bar = page_->FindButton(progress_))
    page_->SetProgressValue(progress_, bar->progressValue + step);
}

void PageProgressHost::CompleteProgress() {
  if (!page_) return;
  if (const TSkinButton* bar = page_->FindButton(progress_))
    page_->SetProgressValue(progress_, bar->progressMax);
}

int PageProgressHost::ShowFirmwareMessage(const FirmwareMessage& message) {
  // With an empty message function nobody can be asked, so the answer is cancel.
  return message_ ? message_(message) : MESSAGE_CANCEL;
}

void PageProgressHost::SetWindowEnabled(bool enabled) {
  if (enable_) enable_(enabled);
}

}  // namespace orvik
