#pragma once
// A firmware-update host that reports on a skinned page: the status line is
// one caption button, the progress one progress button, questions go to the
// skinned message box and the enabled state to a callback. The update window
// uses it for its local page; the main window can use it for its firmware
// page as well.
#include <QString>
#include <functional>

#include "update/firmware_update_host.h"

namespace orvik {

class TFormHint;
class TSkin;

// Shows a firmware question or warning; MESSAGE_OK or MESSAGE_CANCEL.
using FirmwareMessageFunction = std::function<int(const FirmwareMessage&)>;

// The skinned message box with "skin_message.ini".
int ShowFirmwareMessageBox(TFormHint& box, const FirmwareMessage& message);

class PageProgressHost final : public FirmwareUpdateHost {
 public:
  PageProgressHost() = default;

  // Binds the outputs to a page (null unbinds: every output does nothing).
  void Bind(TSkin* page, const QString& statusName, const QString& progressName);

  void SetMessageFunction(FirmwareMessageFunction f) { message_ = std::move(f); }
  void SetEnableFunction(std::function<void(bool)> f) { enable_ = std::move(f); }

  void SetStatusText(const QString& text);
  void SetStatusText(const std::u16string& text) override { SetStatusText(QString::fromStdU16String(text)); }
  void SetStatusRow(int row) override;
  void SetProgressRange(int minimum, int maximum, int value) override;
  void SetProgressValue(int value) override;
  void StepProgress(int step) override;
  void CompleteProgress() override;
  int ShowFirmwareMessage(const FirmwareMessage& message) override;
  void SetWindowEnabled(bool enabled) override;

 private:
  TSkin* page_ = nullptr;
  QString status_;
  QString progress_;
  FirmwareMessageFunction message_;  // none: every question counts as declined
  std::function<void(bool)> enable_;
};

}  // namespace orvik
