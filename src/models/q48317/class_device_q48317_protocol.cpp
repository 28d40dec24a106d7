// Writing a profile to the mouse: the buttons, the DPI levels (which carry the
// lighting), the report rate, and the 250 Hz detour a change at 125 Hz needs.
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_files.h"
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

const ProfileRecord& TClassDeviceQ48317::Source() { return writeSource_ ? *writeSource_ : Shown(); }

bool TClassDeviceQ48317::SendButton(int button) {
  if (button < 0 || button >= BUTTON_COUNT) return false;
  const ButtonFunction& function = Source().DeviceButtons[static_cast<std::size_t>(button)];
  for (const MouseCommand& command : ButtonCommands(function, button)) {
    if (!Send(command)) return false;  // no 'R' after a chunk that was not taken
  }
  return true;
}

bool TClassDeviceQ48317::SendDpiLevel(int level) {
  // Only a damaged profile names a level outside 0..3; it is not sent.
  if (level < 0 || level >= DPI_LEVEL_COUNT) return false;
  const std::array<std::uint8_t, 4> params = DpiLevelParams(Source().Settings, level);
  building_.DpiParams[static_cast<std::size_t>(level)] = params;
  return Send(DpiLevelCommand(level, params));
}

bool TClassDeviceQ48317::SendReportRate(std::uint8_t rateCode) {
  return Send(ReportRateCommand(rateCode, building_.ModeFlags));
}

void TClassDeviceQ48317::ApplyToDevice() { Write(WriteKind::Shown, ShownProfile); }

void TClassDeviceQ48317::WriteAppliedProfile(int profile) {
  if (profile < 0 || profile >= PROFILE_COUNT) return;
  Write(WriteKind::Applied, profile);
}

void TClassDeviceQ48317::Write(WriteKind kind, int profile) {
  // A restore tick that is sending must finish first. Everything runs on one
  // thread, so a call made now is nested inside the tick's wait for its echo:
  // waiting here for the tick would never end. The write follows the tick.
  if (rateRestoreSending_) {
    afterRestore_ = PendingWrite{kind, profile};
    lastWriteOk_ = false;  // not written yet
    return;
  }
  {
    Q48317WriteGuard guard(writeInProgress_);
    host_.ReportWrite(MakeWriteNews(WriteStage::Writing, profile));
    host_.SetInteractive(false);
    // This write's rate wins over a restore still pending from the last one.
    rateRestoreTimer_->Stop();
    ActiveProfile = profile;
    // A failed save is simply sent anyway: the mouse has what the user chose
    // and the window says the file does not.
    const std::unique_ptr<ProfileRecord> applied = PrepareWrite(kind, profile);
    saveFailure_ = SaveWrite(kind, profile);
    MarkWriteStarted(files_, configFolder_, ActiveProfile);
    writeSource_ = applied.get();
    const bool restoreDue = SendProfile();
    writeSource_ = nullptr;
    host_.SetInteractive(true);
    ReportWritten(profile, restoreDue);
  }
  // Said once the write is over and its guard gone: whoever shows it may
  // wait for the user, and nothing may then wait on this write.
  if (saveFailure_) host_.ReportNotSaved(NotSavedNews{profile, lastWriteOk_, *saveFailure_});
}

std::unique_ptr<ProfileRecord> TClassDeviceQ48317::PrepareWrite(WriteKind kind, int profile) {
  // The shown profile as edited; or a profile as it was last applied, which
  // leaves edits in the window and in memory alone.
  if (kind == WriteKind::Shown) {
    PrepareDeviceBlock(Profile(profile), profile);
    ApplyPointerSettings(profile);
    return nullptr;
  }
  auto applied = std::make_unique<ProfileRecord>(AppliedCopy(profile));
  PrepareDeviceBlock(*applied, profile);
  ApplyPointerSettings(applied->Pointer);
  return applied;
}

std::optional<WriteFailure> TClassDeviceQ48317::SaveWrite(WriteKind kind, int profile) {
  std::optional<WriteFailure> failure = SaveActiveProfile(files_, ConfigFile(), profile);
  if (kind == WriteKind::Applied) return failure;
  // Saved before anything is sent: a failed send is simply sent again next
  // time, the files already hold what the user chose. Other profiles' edits
  // stay edits; their files keep what was last saved.
  Q48317WriteGuard guard(writeInProgress_);
  auto profiles = SaveWrittenProfile(files_, *profiles_, *applied_, configFolder_, profile);
  CopyProgramPaths();
  // Applied now, whether or not the file could be written (the failure is
  // reported): the mouse and the window agree on it.
  TakeApplied(profile);
  return failure ? failure : profiles;
}

void TClassDeviceQ48317::ReportWritten(int profile, bool restoreDue) {
  WriteNews news = MakeWriteNews(lastWriteOk_ ? WriteStage::Written : WriteStage::NotWritten, profile);
  news.notSaved = saveFailure_;
  host_.ReportWrite(news);
  if (restoreDue) host_.ReportWrite(MakeWriteNews(WriteStage::Settling, profile, RATE_RESTORE_MS));
}

bool TClassDeviceQ48317::SendProfile() {
  const DeviceSettings& settings = Source().Settings;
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
  restoreDue = ok && restoreDue;
  if (restoreDue) {
    rateRestoreTimer_->Start(RATE_RESTORE_MS);
    settleProfile_ = ActiveProfile;
  }
  // A failed write keeps the marker: the next connection sends it again.
  if (ok && !restoreDue) MarkWriteFinished(configFolder_);
  if (ok) RecordSentModes(settings);

  lastSent_ = building_;
  lastWriteOk_ = ok;
  return restoreDue;
}

void TClassDeviceQ48317::RecordSentModes(const DeviceSettings& settings) {
  // The mouse now has the level and hand mode it was sent, whatever it
  // reported before: the configuration file says so, or the next load would
  // lay the old report over the profile and the next write would send it back.
  const int level = settings.CurrentDpiLevel;
  const int hand = settings.HandMode != 0 ? 1 : 0;
  if (level >= 0 && level < DPI_LEVEL_COUNT && level != reportedDpi_) {
    reportedDpi_ = level;
    WriteReportedDpi(files_, ConfigFile(), level);
  }
  if (hand != reportedHand_) {
    reportedHand_ = hand;
    WriteReportedHand(files_, ConfigFile(), hand);
  }
}

void TClassDeviceQ48317::OnRateRestoreTick() {
  if (DeviceClock().IsTerminating() || !rateRestoreTimer_->IsActive()) return;
  rateRestoreSending_ = true;
  rateRestoreTimer_->Stop();
  const bool ok = SendReportRate(pendingRate_);
  if (ok) MarkWriteFinished(configFolder_);
  rateRestoreSending_ = false;
  host_.ReportWrite(MakeWriteNews(ok ? WriteStage::Settled : WriteStage::SettleFailed, settleProfile_));
  if (afterRestore_) {
    const PendingWrite next = *afterRestore_;
    afterRestore_.reset();
    Write(next.kind, next.profile);
  }
}

void TClassDeviceQ48317::SendProfileAgainIfUnfinished() {
  resendTimer_->Stop();
  if (!IsPresent(true) || HasUnfinishedWrite() || !IsWriteUnfinished(configFolder_)) return;
  // What the files hold for the active profile goes out again; edits not yet
  // applied in the window stay there, out of it.
  WriteAppliedProfile(ActiveProfile);
}

}  // namespace orvik
