// Construction, the constant answers, the records and the file operations of
// the mouse model.
#include "models/q48317/class_device_q48317.h"

#include <algorithm>
#include <cstring>

#include "hid/hid_requirement.h"
#include "models/q48317/core/function_templates.h"
#include "models/q48317/core/lighting.h"
#include "models/q48317/core/model_config.h"
#include "models/q48317/core/profile_edits.h"
#include "models/q48317/core/profile_files.h"
#include "models/q48317/core/write_marker.h"
#include "models/q48317/q48317_write_guard.h"

namespace orvik {

namespace {

// Must pass before a button number is cast to size_t, where a negative one would turn into a huge
// index.
bool ValidButton(int button) { return button >= 0 && button < BUTTON_COUNT; }

}  // namespace

TClassDeviceQ48317::TClassDeviceQ48317(Clock& clock, HidBus& bus, FileSystem& files,
                                       PointerSettingsControl& pointer, Q48317Host& host,
                                       std::filesystem::path configFolder)
    : TClassDevice(Q48317_VENDOR_ID, Q48317_PRODUCT_ID, Q48317_DESCRIPTION, clock, bus),
      files_(files),
      pointer_(pointer),
      host_(host),
      configFolder_(std::move(configFolder)),
      profiles_(std::make_unique<ProfileArray>()),
      applied_(std::make_unique<ProfileArray>()) {
  ActiveProfile = ReadActiveProfile(files_, ConfigFile());
  ShownProfile = ActiveProfile;
  AppliedProfile = ActiveProfile;
  ProgramPaths = {};
  LoadTrophies(files_, trophies_, TrophyFilePath(configFolder_));
  for (int j = 0; j < BUTTON_COUNT; ++j) defaultFunctions_[j] = *DefaultButtonFunction(j);
  // Until the files are read the profiles hold the factory defaults, never
  // undefined bytes.
  ResetProfiles(*profiles_, -1);
  TakeApplied(-1);
  // The timers live as long as the model, so no handler ever finds them gone.
  rateRestoreTimer_ = clock.CreateTimer([this] { OnRateRestoreTick(); });
  chargeHoldTimer_ = clock.CreateTimer([this] { chargeHoldTimer_->Stop(); });
  resendTimer_ = clock.CreateTimer([this] { SendProfileAgainIfUnfinished(); });
  trophySaveTimer_ = clock.CreateTimer([this] { SaveChangedTrophies(); });
}

TClassDeviceQ48317::~TClassDeviceQ48317() { DestroyPages(); }

std::filesystem::path TClassDeviceQ48317::ConfigFile() const { return ModelConfigPath(configFolder_); }

bool TClassDeviceQ48317::AcceptHidDevice(const orvik::HidDevice& device) {
  return MeetsRequirement(device, Q48317_HID_REQUIREMENT);
}

void TClassDeviceQ48317::DeviceDisconnected() {
  if (rateRestoreTimer_->IsActive())
    host_.ReportWrite(MakeWriteNews(WriteStage::SettleCancelled, settleProfile_));
  rateRestoreTimer_->Stop();
  chargeHoldTimer_->Stop();
  resendTimer_->Stop();
  if (pages_) pages_->RefreshVersion();
  host_.RefreshVersionCaption();
}

void TClassDeviceQ48317::DeviceConnected() {
  // Nothing is known about the mouse's state: the first write at 125 Hz goes
  // through 250 Hz and the restore.
  lastSent_ = FilledWriteBlock(0xFF);
  building_ = FilledWriteBlock(0x00);
  rateRestoreTimer_->Stop();
  battery_.Reset();
  // A mouse that comes back finds the edits made meanwhile still there.
  if (!HasUnappliedEdits(ActiveProfile)) LoadProfiles(ActiveProfile);
  SettingsRead = true;
  if (pages_) pages_->RefreshVersion();
  host_.RefreshVersionCaption();
  // Sent from the event loop, once the connection's own handling is over.
  if (IsWriteUnfinished(configFolder_)) resendTimer_->Start(COMMAND_PAUSE_MS);
}

// The number passed in is not used; the refresh works from the model's own state. A macro
// recording is ended before the pages change to the other profile.
void TClassDeviceQ48317::ProfileSelected(int) {
  host_.StopMacroRecording();
  RefreshMainPage();
  host_.RefreshMainPage();
}

// Index 1 is the lighting page and 2 the macro page; other indexes need no work here.
void TClassDeviceQ48317::PageShown(int index) {
  if (index == 1) {
    RefreshLightingPage(true);
    host_.RefreshLightingPage();
  }
  if (index == 2) host_.ShowMacroPage();
}

void TClassDeviceQ48317::SelectActiveProfile() {
  if (!IsVirtual() && !IsOpen()) return;
  ReloadKeepingEdits();
  RefreshMainPage();
  host_.RefreshMainPage();
  SelectProfile(ActiveProfile);
}

void TClassDeviceQ48317::DiscardChanges(bool closing) {
  battery_.ForgetShown();
  if (closing) {
    trophySaveTimer_->Stop();
    trophiesChanged_ = false;
    // The last chance to keep the counts: the user must hear when it fails
    // (the file keeps the counts it had).
    if (auto failure = SaveTrophyFile(files_, trophies_, TrophyFilePath(configFolder_)))
      host_.ReportTrophiesNotSaved(*failure);
    return;
  }
  host_.StopMacroRecording();
  LoadProfiles(-1);
  SelectProfile(ActiveProfile);
}

void TClassDeviceQ48317::ApplyChanges(bool makeActive) {
  host_.StopMacroRecording();
  TClassDevice::ApplyChanges(makeActive);
  // Without makeActive the write is the automatic switch to a program's
  // profile: it sends what the user last applied, never edits in progress.
  if (makeActive)
    ApplyToDevice();
  else
    WriteAppliedProfile(ShownProfile);
}

// Resets the shown profile in memory, redraws both main pages from it and then sends it on to the
// device.
void TClassDeviceQ48317::ResetProfileToDefaults() {
  ResetProfile(ShownProfile);
  RefreshMainPage();
  host_.RefreshMainPage();
  ApplyToDevice();
}

void TClassDeviceQ48317::CountUsage(std::uint32_t buttonFlags, std::uint32_t distance) {
  const TrophyRecord before = trophies_;
  const UsageChange change = orvik::CountUsage(trophies_, buttonFlags, distance);
  if (pages_ && change.Counters) pages_->RefreshCounters();
  if (pages_ && change.Level) pages_->RefreshTrophy();
  if (change.Counters || change.Level) host_.RefreshTrophies(change);
  // The first change since the last save starts the wait; more changes in the
  // meantime ride on it, so the file is written at most once per interval.
  if (std::memcmp(&before, &trophies_, sizeof before) != 0) {
    trophiesChanged_ = true;
    if (!trophySaveTimer_->IsActive()) trophySaveTimer_->Start(TROPHY_SAVE_INTERVAL_MS);
  }
}

void TClassDeviceQ48317::SaveChangedTrophies() {
  trophySaveTimer_->Stop();
  if (!trophiesChanged_) return;
  trophiesChanged_ = false;
  SaveTrophies(files_, trophies_, TrophyFilePath(configFolder_), false);
}

bool TClassDeviceQ48317::HasUnfinishedWrite() {
  return WriteInProgress() || rateRestoreSending_ || rateRestoreTimer_->IsActive();
}

bool TClassDeviceQ48317::DeleteSettingsFiles() {
  DeleteModelSettingsFiles(configFolder_);
  return true;
}

std::string TClassDeviceQ48317::DeviceImageFile() {
  return (std::filesystem::path("Q48317") / "Device_Image.bmp").generic_string();
}

// ---- Records ----

ButtonSlot* TClassDeviceQ48317::GetButtonFunction(int button) {
  // The pointer leads into the shown profile itself, so writing through it edits that profile. It
  // does not follow a later change of ShownProfile. An invalid button gives null.
  return ValidButton(button) ? &Shown().ButtonSlots[static_cast<std::size_t>(button)] : nullptr;
}

const ButtonFunction* TClassDeviceQ48317::GetDefaultButtonFunction(int button) {
  return ValidButton(button) ? &defaultFunctions_[static_cast<std::size_t>(button)] : nullptr;
}

// The field is raw bytes, so it is copied into a real char16_t buffer instead of being cast. It
// must hold PATH_UNITS units; the last one is overwritten with the terminator, which leaves
// PATH_UNITS - 1 for text.
char16_t* TClassDeviceQ48317::CopyOut(std::array<char16_t, PATH_UNITS>& buffer, const std::uint8_t* field) {
  std::memcpy(buffer.data(), field, sizeof(char16_t) * PATH_UNITS);
  buffer[PATH_UNITS - 1] = u'\0';
  return buffer.data();
}

// The text lives in one buffer shared by the buttons, so the next call overwrites it. For an
// invalid button the result is null and slot is left untouched.
char16_t* TClassDeviceQ48317::GetLaunchPath(int button, std::uint8_t& slot) {
  if (!ValidButton(button)) return nullptr;
  slot = static_cast<std::uint8_t>(button);
  return CopyOut(launchPathOut_, Shown().LaunchPaths[static_cast<std::size_t>(button)].data());
}

// Uses a buffer of its own, so a launch path and a send text can be held at the same time.
char16_t* TClassDeviceQ48317::GetSendText(int button, std::uint8_t& slot) {
  if (!ValidButton(button)) return nullptr;
  slot = static_cast<std::uint8_t>(button);
  return CopyOut(sendTextOut_, Shown().SendTexts[static_cast<std::size_t>(button)].data());
}

bool TClassDeviceQ48317::SetLaunchPath(int button, const std::u16string& path) {
  if (!ValidButton(button)) return false;
  orvik::SetLaunchPath(Shown(), button, path);
  return true;
}

bool TClassDeviceQ48317::SetSendText(int button, const std::u16string& text) {
  if (!ValidButton(button)) return false;
  orvik::SetSendText(Shown(), button, text);
  return true;
}

// A negative number means the shown profile. A number past the end gives null for both the name
// and the program path.
char16_t* TClassDeviceQ48317::GetProfileRecord(int profile, char16_t*& programPath) {
  programPath = nullptr;
  if (profile >= PROFILE_COUNT) return nullptr;
  ProfileRecord& record = profile < 0 ? Shown() : Profile(profile);
  // Name and bound program sit at even offsets of a record that starts at an
  // even address, so they can be handed out as UTF-16 in place (the game
  // profile editor writes the bound program through this pointer).
  programPath = reinterpret_cast<char16_t*>(record.BoundProgram.data());
  return reinterpret_cast<char16_t*>(record.ProfileName.data());
}

// ProgramPaths is a separate, terminated copy. A program written through GetProfileRecord's
// pointer appears in it after the next call of this method, as at the end of a load or save.
void TClassDeviceQ48317::CopyProgramPaths() {
  for (int p = 0; p < PROFILE_COUNT; ++p) {
    ProgramPath& copy = ProgramPaths[static_cast<std::size_t>(p)];
    std::memcpy(copy.data(), Profile(p).BoundProgram.data(), sizeof(char16_t) * PROGRAM_PATH_UNITS);
    copy[PROGRAM_PATH_UNITS - 1] = u'\0';
  }
}

void TClassDeviceQ48317::LoadProfiles(int n) {
  if (n >= PROFILE_COUNT) return;
  Q48317WriteGuard guard(writeInProgress_);
  const ReportedState reported = orvik::LoadProfiles(files_, *profiles_, configFolder_, n, ActiveProfile);
  reportedDpi_ = reported.Dpi;
  reportedHand_ = reported.Hand;
  CopyProgramPaths();
  TakeApplied(n);
}

void TClassDeviceQ48317::SaveProfiles(int n) {
  if (n >= PROFILE_COUNT) return;
  Q48317WriteGuard guard(writeInProgress_);
  orvik::SaveProfiles(files_, *profiles_, configFolder_, n);
  CopyProgramPaths();
  // Applied now, whether or not the file could be written (that failure is
  // reported on its own): the mouse and the window agree on it.
  TakeApplied(n);
}

void TClassDeviceQ48317::ReloadKeepingEdits() {
  std::array<std::optional<ProfileRecord>, PROFILE_COUNT> edited;
  for (int p = 0; p < PROFILE_COUNT; ++p)
    if (HasUnappliedEdits(p)) edited[static_cast<std::size_t>(p)] = Profile(p);
  LoadProfiles(-1);
  for (int p = 0; p < PROFILE_COUNT; ++p)
    if (const auto& kept = edited[static_cast<std::size_t>(p)]) Profile(p) = *kept;
}

void TClassDeviceQ48317::TakeApplied(int n) {
  for (int p = 0; p < PROFILE_COUNT; ++p)
    if (n < 0 || n == p) (*applied_)[static_cast<std::size_t>(p)] = Profile(p);
}

bool TClassDeviceQ48317::HasUnappliedEdits(int profile) {
  if (profile < 0 || profile >= PROFILE_COUNT) return false;
  return !SameUserSettings(Profile(profile), AppliedCopy(profile), ReportedFields::Compared);
}

void TClassDeviceQ48317::ResetProfile(int n) {
  Q48317WriteGuard guard(writeInProgress_);
  ResetProfiles(*profiles_, n);
}

// The device blocks are prepared from the whole profile array, while the pointer settings are
// applied for the shown profile alone.
void TClassDeviceQ48317::PrepareDeviceBlocks() {
  orvik::PrepareDeviceBlocks(*profiles_);
  ApplyPointerSettings(ShownProfile);
}

std::filesystem::path TClassDeviceQ48317::ProfileFilePath(int n) const {
  return orvik::ProfileFilePath(configFolder_, n);
}

std::optional<WriteFailure> TClassDeviceQ48317::ExportProfile(int profile,
                                                              const std::filesystem::path& path) {
  if (profile >= PROFILE_COUNT) return WriteFailure{path, std::make_error_code(std::errc::invalid_argument)};
  return orvik::ExportProfile(files_, profile < 0 ? Shown() : Profile(profile), path);
}

// A failed import returns before the path copy, so ProgramPaths stays as it was.
bool TClassDeviceQ48317::ImportProfile(int profile, const std::filesystem::path& path) {
  if (profile >= PROFILE_COUNT) return false;
  if (!orvik::ImportProfile(profile < 0 ? Shown() : Profile(profile), path)) return false;
  CopyProgramPaths();
  return true;
}

bool TClassDeviceQ48317::IsForeignFile(const std::string& path) {
  return orvik::IsForeignFile(configFolder_, std::filesystem::path(path));
}

bool TClassDeviceQ48317::IsImportableProfileFile(const std::u16string& path) {
  const std::filesystem::path file(path);
  return orvik::IsForeignFile(configFolder_, file) && ReadProfileFile(file).has_value();
}

std::optional<WriteFailure> TClassDeviceQ48317::ExportProfileFile(int profile, const std::u16string& path) {
  const std::filesystem::path target(path);
  // Neither a profile file nor any other settings file of the folder is
  // overwritten by an export.
  if (!orvik::IsForeignFile(configFolder_, target) || !orvik::IsOutsideSettings(configFolder_, target))
    return WriteFailure{target, std::make_error_code(std::errc::operation_not_permitted)};
  return ExportProfile(profile, target);
}

bool TClassDeviceQ48317::TransferProfileFile(bool import, int profile, const std::u16string& path) {
  const std::filesystem::path target(path);
  if (profile < 0) profile = ShownProfile;
  if (profile >= PROFILE_COUNT || !orvik::IsForeignFile(configFolder_, target)) return false;
  if (!import) {
    // No settings file of the folder is overwritten by a profile.
    return !ExportProfileFile(profile, path);
  }
  if (!ImportProfile(profile, target)) return false;
  RefreshMainPage();
  host_.RefreshMainPage();
  return true;
}

// ResolveProfile gets the shown profile as its fallback and must yield a valid index, since
// Profile is called with the result directly.
int TClassDeviceQ48317::EffectGetSet(int value, int profile) {
  return orvik::EffectGetSet(Profile(ResolveProfile(profile, ShownProfile)).Settings, value);
}

std::uint32_t TClassDeviceQ48317::CurrentColourGetSet(std::uint32_t colour, int profile) {
  return orvik::CurrentColourGetSet(Profile(ResolveProfile(profile, ShownProfile)).Settings, colour);
}

}  // namespace orvik
