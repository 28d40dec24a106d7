#include "app/program.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/screen_fit.h"
#include "base/startup_trace.h"
#include "lifecycle/application.h"
#include "lifecycle/core/folders.h"
#include "platform/linux/free_memory.h"
#include "platform/linux/single_instance.h"
#include "platform/linux/single_instance_folder.h"
#include "platform/linux/single_instance_signals.h"

namespace orvik {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

FolderEnvironment ProgramFolderEnvironment(const StartOptions& options) {
  FolderEnvironment env;
  env.executableDir = QCoreApplication::applicationDirPath().toStdString();
  env.executablePath = QCoreApplication::applicationFilePath().toStdString();
  env.xdgConfigHome = Env("XDG_CONFIG_HOME");
  env.home = Env("HOME");
  env.installedSkinDir = ORVIK_INSTALLED_SKIN_DIR;
  // An install tree moved away from its configured prefix still finds its skin.
  const std::filesystem::path relocated = std::filesystem::path(env.executableDir) / ORVIK_SKIN_DIR_FROM_BIN;
  std::error_code error;
  if (std::filesystem::is_directory(relocated, error)) env.installedSkinDir = relocated.lexically_normal();
  env.configOverride = options.configDir;
  return env;
}

std::optional<std::filesystem::path> InstanceFolder() {
  InstanceFolderResult where = ResolveInstanceFolderFromEnvironment();
  if (!where.folder)
    std::fprintf(stderr, "orvik-mouse: running without single-instance guard: %s\n", where.error.c_str());
  return where.folder;
}

}  // namespace

std::unique_ptr<InstanceChannel> CreateInstanceChannel() {
  return std::make_unique<UnixInstanceChannel>(InstanceFolder());
}

bool OnlyHandsOver(InstanceChannel& channel, const StartOptions& options) {
  return options.destroy || channel.AcquireLock() == InstanceChannel::LockResult::HeldByOther;
}

std::optional<int> HandOverToRunningCopy(const StartOptions& options, Clock& clock, FileSystem& files,
                                         InstanceChannel& channel) {
  Application application(clock, files, channel, ProgramFolderEnvironment(options), RealFolderProbe(files));
  if (!application.HandOver(options)) {
    // The running copy ended meanwhile: this copy starts in its place (and
    // takes the lock again for that).
    return std::nullopt;
  }
  application.EndProgram();
  return application.ExitCode();
}

void FitWindowsToScreen(const StartOptions& options, FileSystem& files,
                        const std::vector<std::string>& args) {
  const std::filesystem::path skins =
      ResolveSkinFolder(ProgramFolderEnvironment(options), RealFolderProbe(files));
  FitScaleToScreen(SkinPageSize(skins.string(), "skin_main.ini"), args);
}

int RunProgram(const StartOptions& options, Clock& clock, FileSystem& files, InstanceChannel& channel,
               std::vector<DeviceFactory> models, const std::function<void(Application&)>& setup) {
  Application application(clock, files, channel, ProgramFolderEnvironment(options), RealFolderProbe(files));
  application.models = std::move(models);
  application.fatalMessage = ShowFatalMessage;
  application.quit = [] { QCoreApplication::quit(); };
  if (setup) setup(application);
  // Taken over before this copy becomes reachable: a SIGTERM sent as soon as
  // it answers must end it cleanly, not kill it in the middle of start-up.
  // Logout, shutdown and `kill` end it as "Exit" does, so nothing is lost.
  TerminationSignals endOnSignal([&application] { application.RequestEnd(); });
  if (!application.InitializeApplication(options)) {
    application.EndProgram();
    return application.ExitCode();
  }
  // The main window's construction is complete here.
  application.flags.StartupComplete = true;
  application.FinishStartup();
  // The pictures start-up decoded and let go of are not needed again.
  ReturnFreeMemory();
  StartupMark("start-up done");

  if (!application.IsTerminating()) QCoreApplication::exec();
  application.EndProgram();
  return application.ExitCode();
}

}  // namespace orvik
