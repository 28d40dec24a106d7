#pragma once
// The program-wide state (flags, folders, device slots) and the steps that
// start and end the program. Steps that belong to windows and modules built
// elsewhere (language, tray, pages, lighting synchronisation) are hooks: an
// absent hook is skipped, so start-up runs with whatever exists.
#include <functional>
#include <string>
#include <vector>

#include "lifecycle/core/app_flags.h"
#include "lifecycle/core/folders.h"
#include "lifecycle/core/instance_dispatch.h"
#include "lifecycle/core/options.h"
#include "lifecycle/device_slots.h"
#include "lifecycle/instance_control.h"
#include "seams/clock.h"
#include "seams/instance_channel.h"

namespace orvik {

struct StartupHooks {
  // PrepareSettings
  std::function<void()> loadLightSync;                      // lighting synchronisation data
  std::function<void(int languageSetting)> chooseLanguage;  // language tables
  // InitializeApplication, once settings and devices are there
  std::function<void()> showTray;       // tray icon with its hint, shown unplugged
  std::function<bool()> buildMainPage;  // false: "Application Init Fail!!"
  // FinishStartup
  std::function<void()> applyLanguage;  // texts and font
  std::function<void()> giveTrayMenu;
  std::function<void()> hidChanged;  // the first enumeration
  std::function<void()> enableTray;  // "Check Update" item and tray icon
  std::function<void()> startLightSyncTimer;
  // Program end, before settings are deleted and devices destroyed
  std::function<void()> beforeEnd;  // remove hooks, free pages
};

class Application {
 public:
  // files: where every settings write of the program goes.
  Application(Clock& clock, FileSystem& files, InstanceChannel& channel, FolderEnvironment folderEnv,
              FolderProbe probe);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  ApplicationFlags flags;
  AppFolders folders;  // SkinFolder from the start; ConfigFolder once this copy starts
  DeviceSlots devices;
  std::vector<DeviceFactory> models;  // one per device model, in slot order
  StartupHooks hooks;
  FatalMessage fatalMessage;  // fixed English texts of fatal start-up errors

  FileSystem& SettingsFiles() const { return files_; }
  InstanceHandlers instanceHandlers;  // the main window installs its own
  std::function<void()> quit;         // leaves the event loop

  // Single-instance check and start-up. False when this copy does not run
  // (another copy runs, "Destroy" was given, or start-up failed); the program
  // is terminating then.
  bool InitializeApplication(const StartOptions& options);
  // Its first step alone: true when this copy only hands over (show, or
  // close with "Destroy") and stops; false when it is to start itself (no
  // copy runs, or the running one ended meanwhile).
  bool HandOver(const StartOptions& options);
  bool PrepareSettings();
  bool CreateDevices();
  void FinishStartup();
  // Program end: hooks, settings deletion when asked for, devices, the lock.
  void EndProgram();
  void DeleteSettingsFiles();
  void DestroyDevices();

  void Terminate();
  // Ends the program as the user's "Exit" does (signals, the session's end):
  // through the main window's close handler when there is one.
  void RequestEnd();
  bool IsTerminating() const { return terminating_; }
  // 0, or 1 when start-up failed.
  int ExitCode() const { return exitCode_; }
  // True while other copies can reach this one.
  bool IsListening() const { return listening_; }

 private:
  void Fail(const char* message);
  InstanceChannel::LockResult FindCopyBySettingsFolder();
  RunningInstanceOutcome ReachRunningCopy(bool destroy);
  bool StopHere();

  Clock& clock_;
  FileSystem& files_;
  InstanceChannel& channel_;
  FolderEnvironment folderEnv_;
  FolderProbe probe_;
  bool terminating_ = false;
  bool listening_ = false;
  bool ended_ = false;
  std::string activationToken_;
  InstanceChannel::LockResult lock_ =
      InstanceChannel::LockResult::Unavailable;  // handed to the running copy with the show request
  int exitCode_ = 0;
};

}  // namespace orvik
