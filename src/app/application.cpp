#include "app/application.h"

#include <cstdio>
#include <system_error>

#include "app/core/atomic_file.h"
#include "app/core/autostart.h"
#include "app/core/ini_file.h"
#include "app/core/settings_cleanup.h"
#include "app/instance_control.h"

namespace orvik {
namespace fs = std::filesystem;

Application::Application(Clock& clock, InstanceChannel& channel, FolderEnvironment folderEnv,
                         FolderProbe probe)
    : clock_(clock), channel_(channel), folderEnv_(std::move(folderEnv)), probe_(std::move(probe)) {
  folders.SkinFolder = ResolveSkinFolder(folderEnv_, probe_);
  instanceHandlers.close = [this] { Terminate(); };
}

Application::~Application() { EndProgram(); }

void Application::Terminate() {
  terminating_ = true;
  clock_.SetTerminating(true);
  if (quit) quit();
}

void Application::Fail(const char* message) {
  if (fatalMessage) fatalMessage(message);
}

bool Application::InitializeApplication(const StartOptions& options) {
  ApplyStartOptions(options, flags);
  // Unavailable (no usable lock folder): the program still runs, unguarded.
  const InstanceChannel::LockResult lock = channel_.AcquireLock();
  // "Destroy" never starts this copy, whether or not another one runs.
  if (lock == InstanceChannel::LockResult::HeldByOther || options.destroy) {
    if (lock != InstanceChannel::LockResult::Acquired)
      ControlRunningInstance(channel_, clock_, options.destroy, flags.DeleteSettingsOnExit);
    // The running copy deletes its own settings; this one has none in use.
    flags.DeleteSettingsOnExit = false;
    Terminate();
    return false;
  }
  folders.ConfigFolder = ResolveConfigFolder(folderEnv_, probe_);
  if (PrepareSettings() && !IsTerminating()) {
    if (hooks.showTray) hooks.showTray();
    const bool pageBuilt = hooks.buildMainPage ? hooks.buildMainPage() : true;
    if (pageBuilt) {
      // Only a copy whose start-up succeeded is reachable: a later copy that
      // comes while this one is still starting finds nobody and just ends.
      if (lock == InstanceChannel::LockResult::Acquired)
        listening_ = channel_.Listen([this](std::span<const std::uint8_t> frame) {
          DispatchInstanceFrame(frame, flags, instanceHandlers);
        });
      return true;
    }
    Fail("Application Init Fail!!");
  }
  exitCode_ = 1;
  Terminate();
  return false;
}

bool Application::PrepareSettings() {
  // Without a settings folder every change would be lost at the next start.
  if (!CreateSettingsFolder(folders.ConfigFolder)) {
    const auto failure = TakeWriteFailure();
    const std::string text = "cannot use the settings folder " +
                             (failure ? WriteFailureText(*failure) : EscapedPath(folders.ConfigFolder));
    Fail(text.c_str());
    Terminate();
    return false;
  }
  if (hooks.loadLightSync) hooks.loadLightSync();
  flags.LanguageSetting =
      ReadIniInt(folders.ConfigFolder / "config_main.ini", "Setting", "Language", -1, false);
  if (hooks.chooseLanguage) hooks.chooseLanguage(flags.LanguageSetting);
  // A failed write only costs the login start; the program runs on.
  if (ApplyAutostartSetting(folders.ConfigFolder / "config_main.ini", folderEnv_) == AutostartChange::Failed)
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
  flags.HidEventsEnabled = true;
  if (hooks.hidChanged) hooks.hidChanged();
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
  // Last: a later copy may take over only once this one is done with its files.
  channel_.Close();
  listening_ = false;
}

}  // namespace orvik
