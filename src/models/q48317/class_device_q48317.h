#pragma once
// TClassDeviceQ48317: the Q48317 gaming mouse (USB 0x12C9:0x1225). It keeps the
// five profiles, the trophy record and the state of the last write for the
// whole run, writes the shown profile to the mouse (ApplyToDevice) and follows
// what the mouse reports (battery, DPI level, hand mode).
//
// Files: this one declares the class; class_device_q48317.cpp holds the
// constant answers and the records; class_device_q48317_protocol.cpp the
// command sequence and timers; class_device_q48317_events.cpp the mouse's
// events and the battery; class_device_q48317_pointer.cpp the desktop pointer
// settings.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/atomic_file.h"
#include "device/class_device.h"
#include "models/q48317/core/device_identity.h"
#include "models/q48317/core/profile_defaults.h"
#include "models/q48317/core/protocol_battery.h"
#include "models/q48317/core/protocol_commands.h"
#include "models/q48317/core/trophy.h"
#include "models/q48317/q48317_host.h"
#include "models/q48317/q48317_page_view.h"
#include "seams/pointer_settings.h"

namespace orvik {

inline constexpr std::uint32_t RATE_RESTORE_MS = 15000;
inline constexpr std::uint32_t RATE_RESTORE_SHORT_MS = 100;  // after the mouse's 'b'
inline constexpr std::uint32_t COMMAND_PAUSE_MS = 100;  // after 'S' and 'R' echoes, and after the buttons
// Counts that changed are written at most this often, so a crash or a power
// cut costs at most these minutes of clicks.
inline constexpr std::uint32_t TROPHY_SAVE_INTERVAL_MS = 5 * 60 * 1000;

class TClassDeviceQ48317 : public TClassDevice {
 public:
  // files: where the model's settings files in configFolder are written.
  TClassDeviceQ48317(Clock& clock, HidBus& bus, FileSystem& files, PointerSettingsControl& pointer,
                     Q48317Host& host, std::filesystem::path configFolder);
  ~TClassDeviceQ48317() override;

  // ---- TClassDevice ----
  void DeviceDisconnected() override;
  void DeviceConnected() override;
  bool HandleInputReport(std::uint8_t reportId, std::span<const std::uint8_t> data) override;
  std::uint8_t OutputReportId() override { return Q48317_DESCRIPTION.outputReportId; }
  bool AcceptHidDevice(const orvik::HidDevice& device) override;
  void ProfileSelected(int index) override;
  void PageShown(int index) override;
  void SelectActiveProfile() override;
  void DiscardChanges(bool closing) override;
  void ApplyChanges(bool makeActive) override;
  void ResetProfileToDefaults() override;
  bool IsForeignFile(const std::string& path) override;
  bool TransferProfileFile(bool import, int profile, const std::u16string& path) override;
  std::optional<WriteFailure> ExportProfileFile(int profile, const std::u16string& path) override;
  bool IsImportableProfileFile(const std::u16string& path) override;
  ButtonSlot* GetButtonFunction(int button) override;
  const ButtonFunction* GetDefaultButtonFunction(int button) override;
  char16_t* GetLaunchPath(int button, std::uint8_t& slot) override;
  char16_t* GetSendText(int button, std::uint8_t& slot) override;
  bool SetLaunchPath(int button, const std::u16string& path) override;
  bool SetSendText(int button, const std::u16string& text) override;
  char16_t* GetProfileRecord(int profile, char16_t*& programPath) override;
  int BuildPages(const std::string& skinFolder, QWidget* owner, int width, int height, int left,
                 int top) override;
  void ApplyLanguage() override;
  void CountUsage(std::uint32_t buttonFlags, std::uint32_t distance) override;
  bool DeleteSettingsFiles() override;
  bool HasUnfinishedWrite() override;
  std::string DeviceImageFile() override;
  void GetDeviceName(std::u16string& name) override { name = Q48317_DESCRIPTION.deviceName; }
  // The pure constant answers, from the model's table (Q48317_DESCRIPTION);
  // the base class answers the others from it.
  int DeviceKindMask() override { return Q48317_DESCRIPTION.kindMask; }
  std::uint16_t MinFirmwareVersion() override { return Q48317_DESCRIPTION.minFirmwareVersion; }
  std::uint16_t MaxFirmwareVersion() override { return Q48317_DESCRIPTION.maxFirmwareVersion; }
  std::string ProfileFileExtension() override { return std::string(Q48317_DESCRIPTION.profileFileExtension); }
  std::string ProfileFileTitle() override { return std::string(Q48317_DESCRIPTION.profileFileTitle); }
  bool SupportsOnlineFirmwareUpdate() override { return Q48317_DESCRIPTION.onlineFirmwareUpdate; }
  int BootloaderKind() override { return Q48317_DESCRIPTION.bootloaderKind; }
  std::string FirmwareFileMask() override { return std::string(Q48317_DESCRIPTION.firmwareFileMask); }
  std::string FirmwareNamePattern() override { return std::string(Q48317_DESCRIPTION.firmwareNamePattern); }
  std::string BootloaderParameter() override { return std::string(Q48317_DESCRIPTION.bootloaderParameter); }

  // ---- Profiles (n < 0 = all five, n > 4 = nothing) ----
  void LoadProfiles(int n);
  // All five from their files, except that a profile with unapplied edits
  // keeps them (still unapplied): nothing the user typed is lost to a reload.
  void ReloadKeepingEdits();
  void SaveProfiles(int n);
  void ResetProfile(int n);
  // Lighting blocks, device copies of the buttons and checksums of all five
  // profiles, then the pointer settings of the shown profile.
  void PrepareDeviceBlocks();
  void ApplyPointerSettings(int profile);
  // Where the desktop applies the pointer speed and acceleration.
  PointerScope PointerSettingsScope() { return pointer_.Scope(); }
  void ApplyPointerSettings(const PointerSettings& wanted);
  std::filesystem::path ProfileFilePath(int n) const;
  std::optional<WriteFailure> ExportProfile(int profile, const std::filesystem::path& path);
  bool ImportProfile(int profile, const std::filesystem::path& path);
  // Profile numbers outside 0..4 mean the shown profile.
  int EffectGetSet(int value, int profile);
  std::uint32_t CurrentColourGetSet(std::uint32_t colour, int profile);

  ProfileRecord& Profile(int n) { return (*profiles_)[static_cast<std::size_t>(n)]; }
  ProfileArray& Profiles() { return *profiles_; }
  TrophyRecord& Trophies() { return trophies_; }
  const std::filesystem::path& ConfigFolder() const { return configFolder_; }
  FileSystem& SettingsFiles() const { return files_; }
  std::filesystem::path ConfigFile() const;

  // ---- Protocol ----
  bool SendButton(int button);
  bool SendDpiLevel(int level);
  bool SendReportRate(std::uint8_t rateCode);
  // Writes the shown profile to the mouse and makes it the active profile.
  void ApplyToDevice();
  // Writes a profile as it was last applied (or read from its file) and makes
  // it the active profile; edits not applied yet stay in memory, unsent and
  // unsaved. The automatic per-program switch writes this way.
  void WriteAppliedProfile(int profile);
  // Whether a profile holds edits that were not applied (or saved) yet.
  bool HasUnappliedEdits(int profile) override;
  // A profile as it was last applied, loaded or saved.
  const ProfileRecord& AppliedCopy(int profile) const {
    return (*applied_)[static_cast<std::size_t>(profile)];
  }
  int SmoothBattery(int raw);
  // The last shown battery level on the main window again (main page refresh).
  void ShowBattery();

  // ---- Pages ----
  // Filled by the main window before BuildPages: key-setting dialog, message
  // boxes, profile file dialogs, web addresses.
  Q48317PageHooks& PageHooks() { return pageHooks_; }
  // What builds the pages; without one (a model without windows) BuildPages
  // builds none and answers 0.
  void SetPageMaker(Q48317PageMaker maker) { pageMaker_ = std::move(maker); }
  // The page controller while pages exist, else null.
  Q48317PageView* PageControl() { return pages_.get(); }
  // Page refreshes; each does nothing while the pages are not built.
  void RefreshMainPage();
  void RefreshLightingPage(bool flag);

  bool WriteInProgress() const { return writeInProgress_[0] || writeInProgress_[1]; }
  // Whether every report of the last write to the mouse went through.
  bool LastWriteOk() const { return lastWriteOk_; }
  const WriteBlock& LastSentBlock() const { return lastSent_; }
  // The file the last write to the mouse could not save, and why.
  const std::optional<WriteFailure>& LastSaveFailure() const { return saveFailure_; }
  const Timer& RateRestoreTimer() const { return *rateRestoreTimer_; }
  const Timer& ChargeHoldTimer() const { return *chargeHoldTimer_; }
  const Timer& TrophySaveTimer() const { return *trophySaveTimer_; }
  int ReportedDpiLevel() const { return reportedDpi_; }
  int ReportedHandMode() const { return reportedHand_; }
  const BatterySmoother& Battery() const { return battery_; }

 private:
  ProfileRecord& Shown() { return Profile(ShownProfile); }
  // The profile the mouse uses; a damaged configuration never indexes past
  // the array.
  ProfileRecord& Active() {
    return Profile(ActiveProfile >= 0 && ActiveProfile < PROFILE_COUNT ? ActiveProfile : 0);
  }
  ProfileRecord& AppliedActive() {
    return (*applied_)[static_cast<std::size_t>(
        ActiveProfile >= 0 && ActiveProfile < PROFILE_COUNT ? ActiveProfile : 0)];
  }
  void CopyProgramPaths();
  // The applied copies take what the profiles hold now (n < 0: all five).
  void TakeApplied(int n);
  enum class WriteKind { Shown, Applied };
  struct PendingWrite {
    WriteKind kind;
    int profile;
  };
  // A write in named steps: the record to send is prepared, saved (the shown
  // kind only), then sent; the result is reported.
  void Write(WriteKind kind, int profile);
  // Null for the shown profile (sent from the profiles), else the applied copy.
  std::unique_ptr<ProfileRecord> PrepareWrite(WriteKind kind, int profile);
  // The active profile and (the shown kind) the written profile's file; the
  // first failure.
  std::optional<WriteFailure> SaveWrite(WriteKind kind, int profile);
  void ReportWritten(int profile, bool restoreDue);
  // The write sequence for the record being written; true when the 125 Hz
  // restore is due.
  bool SendProfile();
  void RecordSentModes(const DeviceSettings& settings);
  // The record SendButton and SendDpiLevel read: the one a write names, else
  // the shown profile.
  const ProfileRecord& Source();
  bool Send(const MouseCommand& command);
  void Pause(std::uint32_t ms);
  void OnRateRestoreTick();
  void SendProfileAgainIfUnfinished();
  void SaveChangedTrophies();
  void OnDpiLevelEvent(std::uint8_t level);
  void OnHandModeEvent(std::uint8_t hand);
  void OnBatteryEvent(std::uint8_t raw);
  char16_t* CopyOut(std::array<char16_t, PATH_UNITS>& buffer, const std::uint8_t* field);

  FileSystem& files_;
  PointerSettingsControl& pointer_;
  Q48317Host& host_;
  const std::filesystem::path configFolder_;

  std::unique_ptr<ProfileArray> profiles_;
  std::unique_ptr<ProfileArray> applied_;  // each profile as last applied, loaded or saved
  const ProfileRecord* writeSource_ = nullptr;
  std::array<ButtonFunction, BUTTON_COUNT> defaultFunctions_{};
  // Kept at a 4-byte boundary: the counting code works on its u32 counters
  // in place.
  alignas(4) TrophyRecord trophies_{};

  bool writeInProgress_[2] = {false, false};
  WriteBlock building_ = FilledWriteBlock(0x00);
  WriteBlock lastSent_ = FilledWriteBlock(0xFF);
  bool lastWriteOk_ = false;
  std::optional<WriteFailure> saveFailure_;
  std::uint8_t pendingRate_ = RATE_1000;
  bool rateRestoreSending_ = false;           // the restore tick is sending
  std::optional<PendingWrite> afterRestore_;  // a write was asked for meanwhile
  int settleProfile_ = 0;                     // the profile whose 125 Hz is pending
  std::unique_ptr<Timer> rateRestoreTimer_;
  std::unique_ptr<Timer> chargeHoldTimer_;
  std::unique_ptr<Timer> resendTimer_;      // a write cut short last time
  std::unique_ptr<Timer> trophySaveTimer_;  // runs while counts are unsaved
  bool trophiesChanged_ = false;
  int reportedDpi_ = -1;
  int reportedHand_ = -1;
  BatterySmoother battery_;

  // Aligned copies handed out by GetLaunchPath / GetSendText (the record's
  // text fields sit at odd offsets).
  std::array<char16_t, PATH_UNITS> launchPathOut_{};
  std::array<char16_t, PATH_UNITS> sendTextOut_{};

  Q48317PageHooks pageHooks_;
  Q48317PageMaker pageMaker_;
  std::unique_ptr<Q48317PageView> pages_;
};

}  // namespace orvik
