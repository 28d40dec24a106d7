#pragma once
// The progress outputs of the firmware update: a status caption and a
// progress button on whatever page the update shows. Every call does nothing
// while no page is bound.
#include <QString>

namespace orvik {

class TSkin;

class ProgressOutputs {
 public:
  // Binds the outputs to a page (null unbinds) and the names of its status
  // caption and progress button.
  void SetProgressTarget(TSkin* page, const QString& statusName, const QString& progressName);
  void SetProgressRange(int min, int max, int value);
  void SetProgressValue(int value);
  // The value to the button's maximum.
  void CompleteProgress();
  void StepProgress(int n);
  void SetStatusText(const QString& text);
  // The status caption from a language row.
  void SetStatusRow(int row);
  // The page is going away.
  void Forget() { page_ = nullptr; }

 private:
  TSkin* page_ = nullptr;
  QString status_;
  QString bar_;
  int min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace orvik
