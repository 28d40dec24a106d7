// What the mouse tells the program: the echo of each command, the restore
// trigger, battery readings, and DPI level and hand mode changed on the mouse.
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/model_config.h"

namespace orvik {

bool TClassDeviceQ48317::HandleInputReport(std::uint8_t reportId, std::span<const std::uint8_t> data) {
  if (reportId != MOUSE_REPORT_ID || data.size() != MOUSE_EVENT_DATA_SIZE) return false;
  // Every such report is also the echo of the command with the same code; the
  // transport compares that after this returns.
  const std::uint8_t value = data[1];
  switch (data[0]) {
    case EVT_RESTORE_TRIGGER:
      // The mouse is ready for the rate to come back: no need to wait longer.
      if (rateRestoreTimer_->IsActive()) {
        rateRestoreTimer_->Start(RATE_RESTORE_SHORT_MS);
        host_.ReportWrite(MakeWriteNews(WriteStage::Settling, settleProfile_, RATE_RESTORE_SHORT_MS));
      }
      break;
    case EVT_BATTERY:
      OnBatteryEvent(value);
      break;
    case EVT_DPI_LEVEL:
      OnDpiLevelEvent(value);
      break;
    case EVT_HAND_MODE:
      OnHandModeEvent(value);
      break;
    default:
      break;
  }
  return true;
}

void TClassDeviceQ48317::OnDpiLevelEvent(std::uint8_t level) {
  if (level >= DPI_LEVEL_COUNT || level == reportedDpi_) return;
  reportedDpi_ = level;
  WriteReportedDpi(files_, ConfigFile(), level);
  // During a write the profile being sent must not change under it; the
  // configuration file carries the level into the next load.
  if (WriteInProgress()) return;
  // The mouse's own choice, not an edit: the applied copy follows it too.
  Active().Settings.CurrentDpiLevel = level;
  AppliedActive().Settings.CurrentDpiLevel = level;
  if (ActiveProfile != ShownProfile) return;
  if (pages_) pages_->RefreshDpiMode();
  host_.MarkDpiLevel();
}

void TClassDeviceQ48317::OnHandModeEvent(std::uint8_t hand) {
  if (hand >= 2 || hand == reportedHand_) return;
  reportedHand_ = hand;
  WriteReportedHand(files_, ConfigFile(), hand);
  if (WriteInProgress()) return;
  Active().Settings.HandMode = hand;
  AppliedActive().Settings.HandMode = hand;
  if (ActiveProfile == ShownProfile) {
    host_.SetInteractive(false);
    if (pages_) pages_->RefreshHand();
    host_.RedrawHandMode();
    host_.SetInteractive(true);
  }
}

void TClassDeviceQ48317::OnBatteryEvent(std::uint8_t raw) {
  host_.ShowBatteryLevel(BatteryPercent(SmoothBattery(raw)));
}

int TClassDeviceQ48317::SmoothBattery(int raw) {
  bool startHold = false;
  const int shown = battery_.Smooth(raw, chargeHoldTimer_->IsActive(), startHold);
  if (startHold) chargeHoldTimer_->Start(CHARGE_HOLD_MS);
  return shown;
}

}  // namespace orvik
