#include "ui/main/progress_outputs.h"

#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {

void ProgressOutputs::SetProgressTarget(TSkin* page, const QString& statusName, const QString& progressName) {
  page_ = page;
  status_ = statusName;
  bar_ = progressName;
}

void ProgressOutputs::SetProgressRange(int min, int max, int value) {
  if (!page_) return;
  min_ = min;
  max_ = max;
  value_ = value;
  page_->SetProgressRange(bar_, min, max, value);
}

void ProgressOutputs::SetProgressValue(int value) {
  if (!page_) return;
  value_ = value;
  page_->SetProgressValue(bar_, value);
}

void ProgressOutputs::CompleteProgress() {
  if (!page_) return;
  const TSkinButton* b = page_->FindButton(bar_);
  SetProgressValue(b ? b->progressMax : max_);
}

void ProgressOutputs::StepProgress(int n) {
  if (!page_) return;
  const TSkinButton* b = page_->FindButton(bar_);
  SetProgressValue((b ? b->progressValue : value_) + n);
}

void ProgressOutputs::SetStatusText(const QString& text) {
  if (page_) page_->SetCaption(status_, text);
}

void ProgressOutputs::SetStatusRow(int row) { SetStatusText(GetQText(row)); }

}  // namespace orvik
