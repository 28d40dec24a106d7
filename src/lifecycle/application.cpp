#include "lifecycle/application.h"

#include <cstdio>
#include <system_error>

#include "base/atomic_file.h"
#include "base/ini_file.h"
#include "base/startup_trace.h"
#include "lifecycle/core/autostart.h"
#include "lifecycle/core/settings_cleanup.h"
#include "lifecycle/instance_control.h"

namespace orvik {
namespace fs = std::filesystem;

Application::Application(Clock& clock, FileSystem& files, InstanceChannel& channel,
                         FolderEnvironment folderEnv, FolderProbe probe)
    : clock_(clock),
      files_(files),
      channel_(channel),
      folderEnv_(std::move(folderEnv)),
      probe_(std::move(probe)) {
  folders.SkinFolder = ResolveSkinFolder(folderEnv_, probe_);
  instanceHandlers.close = [this] { Terminate(); };
}

Application::~Application() { EndProgram(); }

void Application::Terminate() {
  terminating_ = true;
  clock_.SetTerminating(true);
  if (quit) quit();
}

void Application::RequestEnd() {
  if (instanceHandlers.close)
    instanceHandlers.close();
  else
    Terminate();
}

void Application::Fail(const char* message) {
  if (fatalMessage) fatalMessage(message);
}

bool Application::HandOver(const StartOptions& options) {
  ApplyStartOptions(options, flags);
  activationToken_ = options.activationToken;
  // Unavailable (no usable lock folder): the settings folder lock below still
  // keeps a second copy off the same files.
  InstanceChannel::LockResult lock = channel_.AcquireLock();
  lock_ = lock;
  // "Destroy" never starts this copy, whether or not another one runs.
  if (lock == InstanceChannel::LockResult::HeldByOther || options.destroy) {
    const InstanceChannel::LockResult held =
        lock == InstanceChannel::LockResult::Unavailable ? FindCopyBySettingsFolder() : lock;
    const bool endedMeanwhile = held == InstanceChannel::LockResult::HeldByOther &&
                                ReachRunningCopy(options.destroy) == RunningInstanceOutcome::Ended;
    // The running copy was ending: once it is gone this copy takes its place.
    if (endedMeanwhile) lock_ = channel_.AcquireLock();
    if (!endedMeanwhile || lock_ == InstanceChannel::LockResult::HeldByOther) {
      StopHere();
      return true;
    }
  }
  return false;
}

bool Application::InitializeApplication(const StartOptions& options) {
  if (HandOver(options)) return false;
  const InstanceChannel::LockResult lock = lock_;
  folders.ConfigFolder = ResolveConfigFolder(folderEnv_, probe_);
  std::error_code ec;
  fs::create_directories(folders.ConfigFolder, ec);
  InstanceChannel::LockResult settingsLock = channel_.AcquireSettingsLock(folders.ConfigFolder);
  if (settingsLock == InstanceChannel::LockResult::HeldByOther) {
    std::fprintf(stderr, "orvik-mouse: another copy is using the settings folder %s\n",
                 folders.ConfigFolder.c_str());
    if (ReachRunningCopy(false) == RunningInstanceOutcome::Ended)
      settingsLock = channel_.AcquireSettingsLock(folders.ConfigFolder);
  }
  if (settingsLock == InstanceChannel::LockResult::HeldByOther) {
    folders.ConfigFolder.clear();  // never this copy's to touch
    return StopHere();
  }
  StartupMark("locks");
  if (PrepareSettings() && !IsTerminating()) {
    StartupMark("settings and devices");
    if (hooks.showTray) hooks.showTray();
    StartupMark("tray");
    const bool pageBuilt = hooks.buildMainPage ? hooks.buildMainPage() : true;
    StartupMark("main page");
    if (pageBuilt) {
      // Only a copy whose start-up succeeded is reachable: a later copy that
      // comes while this one is still starting finds nobody and just ends.
      if (lock == InstanceChannel::LockResult::Acquired ||
          settingsLock == InstanceChannel::LockResult::Acquired)
        listening_ = channel_.Listen([this](std::span<const std::vector<std::uint8_t>> messages) {
          const InstanceReply reply = DispatchInstanceConversation(messages, flags, instanceHandlers);
          return ChannelReply{reply.needMore, reply.answer};
        });
      StartupMark("instance socket");
      return true;
    }
    Fail("Application Init Fail!!");
  }
  exitCode_ = 1;
  Terminate();
  return false;
}

InstanceChannel::LockResult Application::FindCopyBySettingsFolder() {
  // Without a runtime folder the running copy listens in its settings folder.
  // Only an existing folder is looked at: a copy that does not start creates
  // no settings folder.
  FolderProbe lookOnly = probe_;
  lookOnly.existsOrCreate = probe_.isDirectory;
  const fs::path folder = ResolveConfigFolder(folderEnv_, lookOnly);
  if (!probe_.isDirectory || !probe_.isDirectory(folder)) return InstanceChannel::LockResult::Unavailable;
  return channel_.AcquireSettingsLock(folder);
}

RunningInstanceOutcome Application::ReachRunningCopy(bool destroy) {
  const RunningInstanceOutcome outcome =
      ControlRunningInstance(channel_, clock_, destroy, flags.DeleteSettingsOnExit, activationToken_);
  if (outcome == RunningInstanceOutcome::StillEnding)
    std::fprintf(stderr, "orvik-mouse: the running copy is ending and did not end in time\n");
  if (!destroy) return outcome;
  // "Destroy" succeeds only when no copy runs any more.
  if (outcome == RunningInstanceOutcome::StillRunning) {
    std::fprintf(stderr, "orvik-mouse: the running copy did not end\n");
    exitCode_ = 1;
  } else if (outcome == RunningInstanceOutcome::NotReachable) {
    std::fprintf(stderr, "orvik-mouse: a copy holds the lock but cannot be reached\n");
    exitCode_ = 1;
  }
  return outcome;
}

bool Application::StopHere() {
  // The running copy deletes its own settings; this one has none in use.
  flags.DeleteSettingsOnExit = false;
  Terminate();
  return false;
}

bool Application::PrepareSettings() {
  // Without a settings folder every change would be lost at the next start.
  if (const auto failure = SaveSettingsFolder(files_, folders.ConfigFolder)) {
    const std::string text = "cannot use the settings folder " + WriteFailureText(*failure);
    Fail(text.c_str());
    Terminate();
    return false;
  }
  if (hooks.loadLightSync) hooks.loadLightSync();
  flags.LanguageSetting =
      ReadIniInt(files_, folders.ConfigFolder / "config_main.ini", "Setting", "Language", -1, false);
  if (hooks.chooseLanguage) hooks.chooseLanguage(flags.LanguageSetting);
  // A failed write only costs the login start; the program runs on.
  if (ApplyAutostartSetting(files_, folders.ConfigFolder / "config_main.ini", folderEnv_) ==
      AutostartChange::Failed)
    std::fprintf(stderr, "orvik-mouse: cannot change the autostart entry %s\n",
                 EscapedPath(AutostartEntryPath(folderEnv_)).c_str());
  if (!CreateDevices()) {
    Fail("CreateClassDevice...Fail!!");
    Terminate();
    return false;
  }
  return true;
}

bool Application::CreateDevices() {
  return orvik::CreateDevices(devices, models, folders, flags.DemoMode, fatalMessage);
}

void Application::FinishStartup() {
  if (IsTerminating() || !flags.StartupComplete) return;
  if (hooks.applyLanguage) hooks.applyLanguage();
  if (hooks.giveTrayMenu) hooks.giveTrayMenu();
  StartupMark("language and tray menu");
  flags.HidEventsEnabled = true;
  if (hooks.hidChanged) hooks.hidChanged();
  StartupMark("first enumeration");
  if (hooks.enableTray) hooks.enableTray();
  if (hooks.startLightSyncTimer) hooks.startLightSyncTimer();
}

void Application::DeleteSettingsFiles() {
  if (folders.ConfigFolder.empty()) return;
  DeleteSettingsFolderFiles(folders.ConfigFolder, [this] {
    for (int i = 0; i < devices.DeviceCount && i < DEVICE_MAX_COUNT; ++i)
      if (devices.DeviceList[i]) devices.DeviceList[i]->DeleteSettingsFiles();
  });
}

void Application::DestroyDevices() { orvik::DestroyDevices(devices); }

void Application::EndProgram() {
  if (ended_) return;
  ended_ = true;
  if (hooks.beforeEnd) hooks.beforeEnd();
  if (flags.DeleteSettingsOnExit) DeleteSettingsFiles();
  DestroyDevices();
  if (flags.DeleteSettingsOnExit) channel_.RemoveSettingsLockOnClose();
  // Last: a later copy may take over only once this one is done with its files.
  channel_.Close();
  listening_ = false;
  // The settings lock was the last file in a folder whose settings were
  // deleted; the folder goes when nothing else is left in it.
  if (flags.DeleteSettingsOnExit && !folders.ConfigFolder.empty()) {
    std::error_code ec;
    fs::remove(folders.ConfigFolder, ec);
  }
}

}  // namespace orvik
