// Writing a profile to the mouse: the buttons, the DPI levels (which carry the
// lighting), the report rate, and the 250 Hz detour a change at 125 Hz needs.
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/write_marker.h"
#include "models/q48317/q48317_write_guard.h"

namespace orvik {

void TClassDeviceQ48317::Pause(std::uint32_t ms) { DeviceClock().Sleep(ms); }

// One command and its echo. The mouse needs a pause after it has taken a
// button ('S') or closed a key stream ('R') before it listens again.
bool TClassDeviceQ48317::Send(const MouseCommand& command) {
  const auto& p = command.params;
  if (!SendCommand(command.code, p[0], p[1], p[2], p[3], p[4])) return false;
  if (NeedsPauseAfter(command.code)) Pause(COMMAND_PAUSE_MS);
  return true;
}

bool TClassDeviceQ48317::SendButton(int button) {
  if (button < 0 || button >= BUTTON_COUNT) return false;
  const ButtonFunction& function = Shown().DeviceButtons[static_cast<std::size_t>(button)];
  for (const MouseCommand& command : ButtonCommands(function, button)) {
    if (!Send(command)) return false;  // no 'R' after a chunk that was not taken
  }
  return true;
}

bool TClassDeviceQ48317::SendDpiLevel(int level) {
  // Only a damaged profile names a level outside 0..3; it is not sent.
  if (level < 0 || level >= DPI_LEVEL_COUNT) return false;
  const std::array<std::uint8_t, 4> params = DpiLevelParams(Shown().Settings, level);
  building_.DpiParams[static_cast<std::size_t>(level)] = params;
  return Send(DpiLevelCommand(level, params));
}

bool TClassDeviceQ48317::SendReportRate(std::uint8_t rateCode) {
  return Send(ReportRateCommand(rateCode, building_.ModeFlags));
}

void TClassDeviceQ48317::ApplyToDevice() {
  // A restore tick that is sending must finish first. Everything runs on one
  // thread, so a call made now is nested inside the tick's wait for its echo:
  // waiting here for the tick would never end. The write follows the tick.
  if (rateRestoreSending_) {
    applyAfterRestore_ = true;
    lastWriteOk_ = false;  // not written yet
    return;
  }
  Q48317WriteGuard guard(writeInProgress_);
  host_.SetInteractive(false);

  // This write's rate wins over a restore still pending from the last one.
  rateRestoreTimer_->Stop();

  ActiveProfile = ShownProfile;
  TakeWriteFailure();  // earlier failures were answered where they happened
  WriteActiveProfile(ConfigFile(), ActiveProfile);
  // Saved before anything is sent: a failed write is simply sent again next
  // time, the files already hold what the user chose.
  PrepareDeviceBlocks();
  SaveProfiles(-1);
  saveFailure_ = TakeWriteFailure();
  MarkWriteStarted(configFolder_, ActiveProfile);

  const DeviceSettings& settings = Shown().Settings;
  building_.CurrentDpiLevel = settings.CurrentDpiLevel;
  building_.ModeFlags = RateModeFlags(settings);
  building_.Zero = 0;
  pendingRate_ = settings.ReportRate;

  bool ok = true;
  for (int button = 0; ok && button < BUTTON_COUNT; ++button) ok = SendButton(button);
  Pause(COMMAND_PAUSE_MS);
  for (int level = 0; ok && level < DPI_LEVEL_COUNT; ++level) ok = SendDpiLevel(level);

  bool restoreDue = false;
  if (ok) {
    // At 125 Hz a block that differs from the last one sent goes out at
    // 250 Hz; the restore timer (cut short by the mouse's restore trigger)
    // then brings the mouse back to 125 Hz. An unchanged block goes straight.
    std::uint8_t rate = pendingRate_;
    if (rate == RATE_125 && !(building_ == lastSent_)) {
      rate = RATE_250;
      restoreDue = true;
    }
    ok = SendReportRate(rate);
  }
  if (ok) ok = SendDpiLevel(settings.CurrentDpiLevel);
  if (ok && restoreDue) rateRestoreTimer_->Start(RATE_RESTORE_MS);
  // A failed write keeps the marker: the next connection sends it again.
  if (ok && !restoreDue) MarkWriteFinished(configFolder_);

  lastSent_ = building_;
  lastWriteOk_ = ok;
  host_.SetInteractive(true);
  // Unsaved, the change would be gone at the next start: the user must know.
  if (saveFailure_)
    host_.ReportNotSaved((ok ? "Written to the mouse, but not saved: " : "Not saved: ") + WriteFailureText(*saveFailure_));
}

void TClassDeviceQ48317::OnRateRestoreTick() {
  if (DeviceClock().IsTerminating() || !rateRestoreTimer_->IsActive()) return;
  rateRestoreSending_ = true;
  rateRestoreTimer_->Stop();
  if (SendReportRate(pendingRate_)) MarkWriteFinished(configFolder_);
  rateRestoreSending_ = false;
  if (applyAfterRestore_) {
    applyAfterRestore_ = false;
    ApplyToDevice();
  }
}

void TClassDeviceQ48317::SendProfileAgainIfUnfinished() {
  resendTimer_->Stop();
  if (!IsPresent(true) || HasUnfinishedWrite() || !IsWriteUnfinished(configFolder_)) return;
  // What the files hold for the active profile goes out again; edits not yet
  // applied in the window stay out of it.
  SelectActiveProfile();
  ApplyToDevice();
}

}  // namespace orvik
